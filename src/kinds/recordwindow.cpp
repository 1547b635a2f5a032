/*
 * Joins a window's captions, buttons and focus to the write flow in edit_, which loads, saves and
 * removes the record. setRecordset() must come before load() and editAdded(), as both dereference
 * rs_, and setMode() before showLooks(), which picks its row by the current mode.
 */
#include "kinds/recordwindow.h"

#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "platform/ui/controls.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/form.h"
#include "platform/ui/seams.h"
#include "search/selectors.h"

#include <QWidget>

using rt::db::Error;
using rt::db::Recordset;
using namespace rt::ui;

namespace rt::kinds {

LooksByMode modeLooks(const QString& caption, const QString& update)
{
    const QString cancel = QStringLiteral("&Cancel");
    // showLooks() uses the mode's number as the index into these rows, so their order must stay
    // that of RecordMode.
    return {{{caption + QStringLiteral(" - Add"), update, cancel},
             {caption + QStringLiteral(" - Edit"), update, cancel},
             {caption + QStringLiteral(" - Delete"), QStringLiteral("&Delete"), cancel},
             {caption + QStringLiteral(" - View"), QString(), QStringLiteral("E&xit")}}};
}

void RecordWindow::setLooks(const LooksByMode& looks, CommandButton* update, CommandButton* cancel)
{
    looks_ = looks;
    updateButton_ = update;
    cancelButton_ = cancel;
}

void RecordWindow::showLooks()
{
    const ModeLooks& l = looks_[int(edit_.mode())];
    window_.setCaption(l.caption);
    if (updateButton_) {
        updateButton_->setVisible(!l.update.isEmpty());
        if (!l.update.isEmpty()) updateButton_->setCaption(l.update);
    }
    if (cancelButton_) cancelButton_->setCaption(l.cancel);
}

RecordBinding::Box companyBox(bwCoNumber* selector)
{
    // The company travels as decimal text; text that is no number comes back as 0, because toInt()
    // answers 0 for it.
    return {selector, [selector] { return QString::number(selector->SelectedCONO()); },
            [selector](const QString& t) { selector->setSelectedCONO(std::int16_t(t.toInt())); }};
}

RecordBinding::Box jobBox(bwCoJobNumber* selector)
{
    return {selector, [selector] { return selector->SelectedJOBNO(); },
            [selector](const QString& t) { selector->setSelectedJOBNO(t); }};
}

RecordWindow::RecordWindow(Form& window, Hooks hooks) : window_(window), edit_(window, std::move(hooks)) {}

void RecordWindow::setErrorBox(bwErrorBox* box, std::function<QWidget*(int)> fieldControl)
{
    edit_.setErrorBox(box, std::move(fieldControl));
}

void RecordWindow::load(const QString& bookmark)
{
    Recordset& rs = *rs_;
    rs.setBookmark(bookmark);
    edit_.load(rs);
}

void RecordWindow::startAdd()
{
    edit_.binding().clear();
}

void RecordWindow::editAdded(const QString& bookmark)
{
    const UnreadableToldOnce once;   // as at the load
    Recordset& rs = *rs_;
    const RecordBinding& binding = edit_.binding();
    // The image is the row as the add's transaction stored it; the row is read again only where
    // the window moved meanwhile.
    if (!binding.loaded() || binding.image().bookmark() != bookmark) {
        rs.setBookmark(bookmark);
        edit_.take(rs);
    } else if (rs.bookmark() != bookmark) {
        // The image is right already and only the recordset stands elsewhere; show() below is
        // given this recordset, so it is put back on the row first.
        rs.setBookmark(bookmark);
    }
    // From here the next update() changes this row; left in Add, it would store a second one.
    edit_.setMode(RecordMode::Edit);
    edit_.setStaysOpen(true);
    edit_.show(rs);
}

bool RecordWindow::enter(QWidget* box)
{
    if (changesAllowed()) {
        qvSelectAll(box);
        return true;
    }
    MsgBox(QStringLiteral("Changes Not Allowed When Viewing."), vbInformation, QStringLiteral("Changes Not Allowed"));
    if (exit_) exit_->setFocus();
    return false;
}

RecordWindow::Outcome RecordWindow::update()
{
    return edit_.update();
}

RecordWindow::Outcome RecordWindow::remove(const QString& question, const QString& title, int buttons)
{
    // A Changed outcome is not handed on as it stands: reload() runs and its own answer goes to
    // the caller. The other outcomes pass through unaltered.
    const Outcome done = edit_.remove({{}, [&](Recordset&) {
                                           return RecordEdit::Question{true, question, title, buttons};
                                       }});
    // the window shows the row as another user left it
    return done == Outcome::Changed ? edit_.reload() : done;
}

}   // namespace rt::kinds
