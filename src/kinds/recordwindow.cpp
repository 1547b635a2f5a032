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

RecordMode recordMode(const QString& letter)
{
    if (letter == QLatin1String("A")) return RecordMode::Add;
    if (letter == QLatin1String("E")) return RecordMode::Edit;
    if (letter == QLatin1String("D")) return RecordMode::Delete;
    return RecordMode::View;
}

LooksByMode modeLooks(const QString& caption, const QString& update)
{
    const QString cancel = QStringLiteral("&Cancel");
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
    const ModeLooks& l = looks_[int(mode_)];
    window_.setCaption(l.caption);
    if (updateButton_) {
        updateButton_->setVisible(!l.update.isEmpty());
        if (!l.update.isEmpty()) updateButton_->setCaption(l.update);
    }
    if (cancelButton_) cancelButton_->setCaption(l.cancel);
}

RecordBinding::Box companyBox(bwCoNumber* selector)
{
    return {selector, [selector] { return QString::number(selector->SelectedCONO()); },
            [selector](const QString& t) { selector->setSelectedCONO(std::int16_t(t.toInt())); }};
}

RecordBinding::Box jobBox(bwCoJobNumber* selector)
{
    return {selector, [selector] { return selector->SelectedJOBNO(); },
            [selector](const QString& t) { selector->setSelectedJOBNO(t); }};
}

RecordWindow::RecordWindow(Form& window, Hooks hooks) : window_(window), hooks_(std::move(hooks)) {}

void RecordWindow::setErrorBox(bwErrorBox* box, std::function<QWidget*(int)> fieldControl)
{
    errorBox_ = box;
    fieldControl_ = std::move(fieldControl);
}

QString RecordWindow::place() const
{
    return window_.name() + QStringLiteral(": ") + handler_;
}

void RecordWindow::load(const QString& bookmark)
{
    Recordset& rs = *rs_;
    rs.setBookmark(bookmark);
    binding_.take(rs, hooks_.name ? hooks_.name(rs) : QString());
    show(rs);
}

void RecordWindow::show(Recordset& rs)
{
    binding_.fill(rs);
    if (hooks_.fill) hooks_.fill(rs);
    binding_.keepShown();
}

void RecordWindow::startAdd()
{
    binding_.clear();
}

void RecordWindow::editAdded(const QString& bookmark)
{
    Recordset& rs = *rs_;
    // The image is the row as the add's transaction stored it; the row is read again only where
    // the window moved meanwhile.
    if (!binding_.loaded() || binding_.image().bookmark() != bookmark) {
        rs.setBookmark(bookmark);
        binding_.take(rs, hooks_.name ? hooks_.name(rs) : QString());
    } else if (rs.bookmark() != bookmark) {
        rs.setBookmark(bookmark);
    }
    mode_ = RecordMode::Edit;
    staysOpen_ = true;
    show(rs);
}

RecordWindow::Outcome RecordWindow::reloadShown()
{
    if (binding_.reload(*rs_, [this](Recordset& r) {
            binding_.fill(r);
            if (hooks_.fill) hooks_.fill(r);
        }) &&
        hooks_.reloaded)
        hooks_.reloaded();
    return Outcome::Changed;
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
    if (!changesAllowed()) return Outcome::Refused;
    if (hooks_.checks && !hooks_.checks(binding_.reloaded())) return Outcome::Refused;
    if (errorBox_ && errorBox_->HasErrors()) {
        refuseErrors(*errorBox_, QStringLiteral("Cannot Update"), fieldControl_);
        return Outcome::Refused;
    }
    binding_.checked();
    const bool add = adding();
    if (add && hooks_.prepareAdd && !hooks_.prepareAdd()) return Outcome::Refused;
    Recordset& rs = *rs_;
    const auto writes = [&] {
        if (add) {
            if (hooks_.holdsInside) rt::core::holdOrRefuse(hooks_.holdsInside(rs));
            rs.addNew();
        } else {
            binding_.edit(rs);
        }
        binding_.write(rs, add);
        if (hooks_.writeRecord) hooks_.writeRecord(rs, add);
        rs.update();
        if (!add) {
            binding_.stored(rs);
            if (hooks_.holdsInside) rt::core::holdOrRefuse(hooks_.holdsInside(rs));
        }
        if (hooks_.writeDependents) hooks_.writeDependents(rs, add);
        if (add) {
            // the image of the row as this transaction stored it, for a window that stays on it
            const QString added = rs.lastModified();
            rs.setBookmark(added);
            binding_.take(rs, hooks_.name ? hooks_.name(rs) : QString());
        }
    };
    bool stored = true;
    const RecordBinding::Saved saved = add && hooks_.addTogether
        ? binding_.saveTogether(place(), [&] { stored = hooks_.addTogether(writes); })
        : binding_.save(ws_.isOpen() ? ws_ : rs.workspace(), place(), writes, {&rs});
    if (saved == RecordBinding::Saved::Done && !stored) return Outcome::Refused;
    switch (saved) {
    case RecordBinding::Saved::Done:
        break;
    case RecordBinding::Saved::Refused:
        return Outcome::Refused;
    case RecordBinding::Saved::Changed:
        return reloadShown();
    case RecordBinding::Saved::Deleted:
        return Outcome::Gone;
    case RecordBinding::Saved::Failed:
        return Outcome::Failed;
    }
    if (hooks_.saved) hooks_.saved(add);
    // A window that stays open shows the row as stored, what another user stored meanwhile in
    // the fields it does not declare (totals, a recalculation) among it.
    if (!add && staysOpen_ && rs.isOpen()) {
        try {
            if (rs.bookmark() != binding_.image().bookmark()) rs.setBookmark(binding_.image().bookmark());
            show(rs);
        } catch (const Error& e) {
            qvShowError(place(), QString::number(e.number), e.description);
        }
    }
    return Outcome::Done;
}

RecordWindow::Outcome RecordWindow::remove(const QString& question, const QString& title, int buttons)
{
    Recordset& rs = *rs_;
    try {
        rs.seekLoaded(binding_.image());
        if (hooks_.mayDelete && !hooks_.mayDelete(rs)) return Outcome::Refused;
    } catch (const Error& e) {
        qvShowError(place(), QString::number(e.number), e.description);
        return rt::db::rowGone(e) ? Outcome::Gone : Outcome::Failed;
    }
    const int answer = MsgBox(question, buttons | vbQuestion, title);
    if (answer != vbOK && answer != vbYes) return Outcome::Cancelled;
    // The row the user confirmed, as the window shows it, or nothing.
    const RecordBinding::Saved saved = binding_.save(ws_.isOpen() ? ws_ : rs.workspace(), place(),
                                                     [&] {
                                                         binding_.seekUnchanged(rs);
                                                         if (hooks_.holdsInside)
                                                             rt::core::holdOrRefuse(hooks_.holdsInside(rs));
                                                         if (hooks_.deleteDependents) hooks_.deleteDependents(rs);
                                                         rs.seekLoaded(binding_.image());
                                                         rs.remove();
                                                     },
                                                     {&rs});
    switch (saved) {
    case RecordBinding::Saved::Done:
        return Outcome::Done;
    case RecordBinding::Saved::Changed:
        return reloadShown();
    case RecordBinding::Saved::Deleted:
        return Outcome::Gone;
    case RecordBinding::Saved::Refused:
        return Outcome::Refused;
    default:
        return Outcome::Failed;
    }
}

}   // namespace rt::kinds
