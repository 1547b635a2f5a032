/*
 * Keeps error messages in a map keyed by field number and mirrors them in a list widget that is
 * rebuilt from the map after a change. ErrorList() reads the same map, which iterates by ascending
 * key, so the box and the refusal text agree in order. The free functions show that text in a
 * message box and then move the focus.
 */
#include "errorbox.h"

#include "geometry.h"
#include "seams.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QVBoxLayout>

namespace rt::ui {

bwErrorBox::bwErrorBox(QWidget* parent) : QFrame(parent), list_(new QListWidget(this))
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    // Neither the box nor its list takes the focus, so a click on a message leaves the cursor
    // where it was.
    setFocusPolicy(Qt::NoFocus);
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setFrameStyle(QFrame::NoFrame);
    list_->setWordWrap(true);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    QPalette p = list_->palette();
    p.setColor(QPalette::Text, toQColor(RGB(192, 0, 0)));
    list_->setPalette(p);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(list_);
}

void bwErrorBox::showEvent(QShowEvent* e)
{
    QFrame::showEvent(e);
    // The box lies where the buttons that an edit hides stand; a button still shown stays on top
    // of it, whole and clickable.
    if (!parentWidget()) return;
    for (QObject* o : parentWidget()->children())
        if (auto* b = qobject_cast<QAbstractButton*>(o); b && b->isVisible() && b->geometry().intersects(geometry()))
            b->raise();
}

void bwErrorBox::AddError(const QString& message, int field)
{
    messages_.insert(field, message);
    refresh();
}

void bwErrorBox::ClearError(int field)
{
    // remove() gives the number of entries taken out, so nothing is rebuilt when the field held no
    // message.
    if (messages_.remove(field)) refresh();
}

void bwErrorBox::ClearAll(bool on)
{
    if (!on) return;
    messages_.clear();
    refresh();
}

QString bwErrorBox::ErrorList() const
{
    QStringList parts;
    for (const QString& m : messages_) parts << m;
    return parts.join(QStringLiteral("\r\n"));
}

void bwErrorBox::refresh()
{
    list_->clear();
    for (const QString& m : messages_) {
        QString shown = m;
        // The rows break lines at LF; the map keeps the CR LF text for ErrorList().
        shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        list_->addItem(shown);
    }
}

QString errorsDetected(const QString& list)
{
    return QStringLiteral("Errors Detected: \r\n\r\n") + list;
}

void showErrorsDetected(const QString& list, const QString& title)
{
    MsgBox(errorsDetected(list), vbCritical, title);
}

void refuseErrors(const bwErrorBox& errors, const QString& title, const std::function<QWidget*(int field)>& focusOf)
{
    showErrorsDetected(errors.ErrorList(), title);
    // An empty focusOf is tested first because calling an empty std::function throws; a null
    // result moves no focus either.
    if (QWidget* field = focusOf ? focusOf(errors.ErrorField()) : nullptr) field->setFocus();
}

void refuseErrors(const bwErrorBox& errors, const QString& title, QWidget* focus)
{
    showErrorsDetected(errors.ErrorList(), title);
    if (focus) focus->setFocus();
}

}   // namespace rt::ui
