#include "kinds/recordwindow.h"

#include "core/qvfunctions.h"
#include "core/qvkeys.h"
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

RecordMode recordMode(int number)
{
    switch (number) {
    case 0:
        return RecordMode::Add;
    case 1:
        return RecordMode::Edit;
    case 2:
        return RecordMode::Delete;
    default:
        return RecordMode::View;
    }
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
    rs.setBookmark(bookmark);
    binding_.take(rs, hooks_.name ? hooks_.name(rs) : QString());
    binding_.keepShown();
    mode_ = RecordMode::Edit;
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
        if (add)
            rs.addNew();
        else
            binding_.edit(rs);
        binding_.write(rs, add);
        if (hooks_.writeRecord) hooks_.writeRecord(rs, add);
        rs.update();
        if (hooks_.writeDependents) hooks_.writeDependents(rs, add);
    };
    bool stored = true;
    const RecordBinding::Saved saved = add && hooks_.addTogether
        ? binding_.saveTogether(place(), [&] { stored = hooks_.addTogether(writes); })
        : binding_.save(ws_.isOpen() ? ws_ : rs.workspace(), place(), writes, {&rs});
    if (saved == RecordBinding::Saved::Done && !stored) return Outcome::Refused;
    switch (saved) {
    case RecordBinding::Saved::Done:
        break;
    case RecordBinding::Saved::Changed:
        if (binding_.reload(rs,
                            [this](Recordset& r) {
                                binding_.fill(r);
                                if (hooks_.fill) hooks_.fill(r);
                            }) &&
            hooks_.reloaded)
            hooks_.reloaded();
        return Outcome::Changed;
    case RecordBinding::Saved::Deleted:
        return Outcome::Gone;
    case RecordBinding::Saved::Failed:
        return Outcome::Failed;
    }
    if (hooks_.saved) hooks_.saved(add);
    return Outcome::Done;
}

RecordWindow::Outcome RecordWindow::remove(const QString& question, const QString& title)
{
    Recordset& rs = *rs_;
    try {
        rs.seekLoaded(binding_.image());
        if (hooks_.mayDelete && !hooks_.mayDelete(rs)) return Outcome::Refused;
    } catch (const Error& e) {
        qvShowError(place(), QString::number(e.number), e.description);
        return rt::db::rowGone(e) ? Outcome::Gone : Outcome::Failed;
    }
    if (MsgBox(question, vbOKCancel | vbQuestion, title) != vbOK) return Outcome::Cancelled;
    const RecordBinding::Saved saved = binding_.save(ws_.isOpen() ? ws_ : rs.workspace(), place(),
                                                     [&] {
                                                         rs.seekLoaded(binding_.image());
                                                         if (hooks_.deleteDependents) hooks_.deleteDependents(rs);
                                                         rs.remove();
                                                     },
                                                     {&rs});
    switch (saved) {
    case RecordBinding::Saved::Done:
        return Outcome::Done;
    case RecordBinding::Saved::Deleted:
        return Outcome::Gone;
    default:
        return Outcome::Failed;
    }
}

}   // namespace rt::kinds
