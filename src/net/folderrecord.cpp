/*
 * Ties a dialog's text box to the Path field of one database row and saves it with a check against
 * the row as loaded. load() fills the box through edit_; save() later opens the table in its own
 * workspace, lends that recordset to edit_ for one update and translates the outcome for the
 * dialog. stored_ follows the row in the form the box shows, after a load as well as after a save.
 */
#include "folderrecord.h"

#include "core/qvfunctions.h"
#include "platform/ui/controls.h"
#include "platform/ui/seams.h"

using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;

// The callbacks capture this and read what_, shown_ and rs_ when they run, so the object has to
// stay at one address.
FolderRecord::FolderRecord(const rt::ui::Form& window, rt::ui::TextBox* text, RecordBinding::Label label,
                           std::function<QString(const QString&)> shown, std::function<QString(const QString&)> stored)
    : edit_(window, {.name = [this](Recordset&) { return what_; },
                     .fill =
                         [this](Recordset& rs) {
                             stored_ = shown_(qvNullCheck(rs[QStringLiteral("Path")]).toString());
                         },
                     .saved =
                         [this](bool) {
                             // What the box shows now is what the row holds: the next change starts from it.
                             edit_.binding().keepShown();
                             stored_ = shown_(qvNullCheck((*rs_)[QStringLiteral("Path")]).toString());
                         }}),
      shown_(std::move(shown))
{
    edit_.binding().bind(
        RecordBinding::box(text), QStringLiteral("Path"), std::move(label),
        [this](const Value& v) { return shown_(v.toString()); },
        [stored = std::move(stored)](const QString& t) { return Value(stored(t)); });
    // the row is saved as loaded, and the image stays the load's
    edit_.setFollowsSave(false);
    edit_.setMode(RecordMode::Edit);
}

void FolderRecord::load(Recordset& rs, const QString& what)
{
    what_ = what;
    edit_.load(rs);
}

RecordBinding::Saved FolderRecord::save(const QString& workspace, const QString& database, const QString& table,
                                        const QString& place)
{
    edit_.setPlace(place);
    rt::db::Workspace ws;
    Recordset rs;
    try {
        ws = rt::db::Workspace::create(workspace);
        rs = ws.openDatabase(database).openRecordset(table);
    } catch (const Error& e) {
        // The failure may have come from create() itself, so the workspace is closed only if it
        // was opened.
        if (ws.isOpen()) ws.close();
        edit_.refuse(e);
        return RecordBinding::Saved::Failed;
    }
    // rs is local to this call. edit_ and rs_ point at it just for the update, where the saved
    // callback reads Path through rs_; both are cleared before the workspace closes.
    rs_ = &rs;
    edit_.setRecordset(&rs);
    const RecordEdit::Outcome done = edit_.update();
    edit_.setRecordset(nullptr);
    rs_ = nullptr;
    ws.close();
    switch (done) {
    case RecordEdit::Outcome::Done: return RecordBinding::Saved::Done;
    case RecordEdit::Outcome::Changed: return RecordBinding::Saved::Changed;
    case RecordEdit::Outcome::Gone: return RecordBinding::Saved::Deleted;
    case RecordEdit::Outcome::Refused:
    case RecordEdit::Outcome::Cancelled: return RecordBinding::Saved::Refused;
    // Failed leaves the switch and shares the return at the end.
    case RecordEdit::Outcome::Failed: break;
    }
    return RecordBinding::Saved::Failed;
}
