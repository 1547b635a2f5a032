/*
 * Queues a Tab keystroke, selects text in one- and multi-line boxes, lists a form's text boxes and
 * colours failing fields. The colour to restore is kept on the widget itself, as a dynamic
 * property. Marking and unmarking therefore need no table here.
 */
#include "entry.h"

#include "controls.h"
#include "form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QVariant>

namespace rt::ui {

void sendTab()
{
    QMetaObject::invokeMethod(
        qApp,
        [] {
            // The focus is looked up when the queued call runs, not when sendTab() is called. The
            // pointer turns null if handling the press deletes the widget.
            QPointer<QWidget> f = QApplication::focusWidget();
            if (!f) return;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
            QCoreApplication::sendEvent(f, &press);
            if (!f) return;
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
            QCoreApplication::sendEvent(f, &release);
        },
        Qt::QueuedConnection);
}

void selectAll(QWidget* control)
{
    if (auto* t = qobject_cast<QLineEdit*>(control)) {
        t->setSelection(0, int(t->displayText().size()));   // a masked box: its formatted text
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(control)) {
        m->selectAll();
    }
}

bool isTextBox(const QWidget* w)
{
    return qobject_cast<const TextBox*>(w) || qobject_cast<const MemoBox*>(w);
}

QList<QWidget*> textBoxes(const Form& form)
{
    QList<QWidget*> out;
    for (QWidget* w : form.controls())
        if (isTextBox(w)) out << w;
    return out;
}

namespace {
const char* const kNormalProp = "rtNormalColor";
}

void markFieldError(QWidget* field, int errorColour)
{
    if (!field) return;
    // Stored on the first mark only; a second mark would otherwise store the error colour as the
    // normal one.
    if (!field->property(kNormalProp).isValid()) field->setProperty(kNormalProp, backColor(field));
    setBackColor(field, errorColour);
}

void unmarkFieldError(QWidget* field, int normalColour)
{
    if (!field) return;
    const QVariant kept = field->property(kNormalProp);
    // An invalid QVariant removes the property, so the next mark stores the colour afresh.
    field->setProperty(kNormalProp, QVariant());
    if (normalColour >= 0) setBackColor(field, normalColour);
    else if (kept.isValid()) setBackColor(field, kept.toInt());
}

}   // namespace rt::ui
