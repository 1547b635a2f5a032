/*
 * Carries out the load, save and delete of one record for a window, over a RecordBinding that
 * holds the bound boxes and the image of the loaded row. The window's own parts come in as hooks,
 * some standing in for a default step and others running beside it. A load takes the image first
 * and shows it after; a save runs its checks outside the transaction, then writes the row, checks
 * again and writes the dependents inside it. Errors met before the transaction go through
 * refuse(), those inside it through the binding, and both end as an Outcome with the error kept in
 * failure_.
 */
#include "core/recordedit.h"

#include "core/qvfunctions.h"
#include "core/sharedtext.h"
#include "platform/db/error.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/form.h"
#include "platform/ui/seams.h"

using rt::db::Error;
using rt::db::Recordset;
using namespace rt::ui;

// The match is exact: "E" gives Edit, while "e", an empty text or any other letter gives View, the
// mode that changes nothing by mistake.
RecordMode recordMode(const QString& letter)
{
    if (letter == QLatin1String("A")) return RecordMode::Add;
    if (letter == QLatin1String("E")) return RecordMode::Edit;
    if (letter == QLatin1String("D")) return RecordMode::Delete;
    return RecordMode::View;
}

QChar recordLetter(RecordMode mode)
{
    switch (mode) {
    case RecordMode::Add: return u'A';
    case RecordMode::Edit: return u'E';
    case RecordMode::Delete: return u'D';
    case RecordMode::View: break;
    }
    return u'V';
}

RecordEdit::RecordEdit(const Form& window, Hooks hooks) : window_(&window), hooks_(std::move(hooks)) {}

RecordEdit::RecordEdit(QString windowName, Hooks hooks)
    : windowName_(std::move(windowName)), hooks_(std::move(hooks))
{
}

void RecordEdit::setErrorBox(bwErrorBox* box, std::function<QWidget*(int)> fieldControl)
{
    errorBox_ = box;
    fieldControl_ = std::move(fieldControl);
}

// The workspace set for the window wins while it is open; otherwise the recordset's own is used,
// so rs_ must be set before a save or delete.
rt::db::Workspace RecordEdit::saveWorkspace() const
{
    return ws_.isOpen() ? ws_ : rs_->workspace();
}

// A fixed place_ counts only where the caller names no handler. Otherwise the parts are joined:
// window "Orders" with handler "Delete_Click" gives "Orders: Delete_Click".
QString RecordEdit::place(const QString& handler) const
{
    if (!place_.isEmpty() && handler.isEmpty()) return place_;
    const QString window = window_ ? window_->name() : windowName_;
    return window + QStringLiteral(": ") + (handler.isEmpty() ? handler_ : handler);
}

void RecordEdit::take(Recordset& rs)
{
    binding_.take(rs, hooks_.name ? hooks_.name(rs) : QString());
}

// The image must be taken before the row is shown: show() ends in keepShown(), which declares the
// fields to that image and compares the boxes with the values take() held.
void RecordEdit::load(Recordset& rs)
{
    const UnreadableToldOnce once;
    take(rs);
    show(rs);
}

void RecordEdit::show(Recordset& rs)
{
    // The bound boxes and the window's own filling read a field each: a fault told once.
    const UnreadableToldOnce once;
    // A showRow hook replaces the whole filling, so it has to fill the bound boxes itself; the
    // fill hook only adds to what the binding shows.
    if (hooks_.showRow) {
        hooks_.showRow(rs);
    } else {
        binding_.fill(rs);
        if (hooks_.fill) hooks_.fill(rs);
    }
    // Last, after every filling: a box set later would differ from its text at load, count as
    // typed and be written by the next save.
    binding_.keepShown();
}

// For errors met outside the binding's save, which shows its own. The box appears at once, so no
// transaction may be open here.
RecordEdit::Outcome RecordEdit::refuse(const Error& e, const QString& handler)
{
    failure_ = e;
    qvShowError(place(handler), QString::number(e.number), e.description);
    return rt::db::rowGone(e) ? Outcome::Gone : Outcome::Failed;
}

RecordEdit::Outcome RecordEdit::outcome(RecordBinding::Saved saved)
{
    // Empty after Done and also after Refused, since a refusal is not an engine error.
    failure_ = binding_.failure();
    switch (saved) {
    case RecordBinding::Saved::Done:
        return Outcome::Done;
    case RecordBinding::Saved::Changed:
        return Outcome::Changed;
    case RecordBinding::Saved::Deleted:
        return Outcome::Gone;
    case RecordBinding::Saved::Refused:
        return Outcome::Refused;
    case RecordBinding::Saved::Failed:
        break;
    }
    return Outcome::Failed;
}

// Answers Changed however the reload goes, because the save it follows was refused either way. The
// reloaded hook runs only when the row was still there to be taken; typed boxes keep their text.
RecordEdit::Outcome RecordEdit::reload()
{
    const UnreadableToldOnce once;
    try {
        if (binding_.reload(*rs_,
                            [this](Recordset& r) {
                                if (hooks_.showRow) {
                                    hooks_.showRow(r);
                                } else {
                                    binding_.fill(r);
                                    if (hooks_.fill) hooks_.fill(r);
                                }
                            }) &&
            hooks_.reloaded)
            hooks_.reloaded();
    } catch (const Error& e) {
        qvShowError(place(), QString::number(e.number), e.description);
    }
    return Outcome::Changed;
}

void RecordEdit::storeRow(Recordset& rs, bool add)
{
    if (add)
        rs.addNew();
    else
        binding_.edit(rs);
    // writeRow replaces the binding's writing of the boxes and computed fields, while writeRecord
    // adds to either. Both need the AddNew or Edit opened above and must leave it open for
    // update().
    if (hooks_.writeRow)
        hooks_.writeRow(rs, add);
    else
        binding_.write(rs, add);
    if (hooks_.writeRecord) hooks_.writeRecord(rs, add);
    rs.update();
}

// The refusal is built only when the key turns out to be taken, so it can name what the window
// shows then. The index is looked for in the error's text with its quotes: "No" is not found in
// 'NoTag'.
void RecordEdit::refuseTakenKey(const QString& index, std::function<rt::core::Refusal()> refusal)
{
    takenIndex_ = index;
    takenKey_ = std::move(refusal);
}

// Holds bare pointers, the record's own first. A save views this list as a span, so it has to live
// until that call returns, as a temporary in the call's arguments does.
QVarLengthArray<Recordset*, 4> RecordEdit::edited(Recordset& rs) const
{
    QVarLengthArray<Recordset*, 4> all{&rs};
    all.append(alsoEdited_.constData(), alsoEdited_.size());
    return all;
}

void RecordEdit::writes(Recordset& rs, bool add)
{
    // In the hook's own transaction, which cancels the record's edits and not the others'.
    try {
        writesOf(rs, add);
    } catch (...) {
        // Catches refusals as well as engine errors; the rethrow lets the transaction's owner undo
        // it and the binding tell the two apart.
        qvCancelOpenEdits(edited(rs));
        throw;
    }
}

void RecordEdit::writesOf(Recordset& rs, bool add)
{
    try {
        if (hooks_.saveRow)
            hooks_.saveRow(rs, add);
        else
            storeRow(rs, add);
    } catch (const Error& e) {
        // Taken only where the row's own Update failed (its edit still open) on the window's index,
        // which the engine's words name: another index (a tag) is no duplicate key, and neither is
        // an index of that name on another table that a list's save writes beside the row.
        if (e.number != rt::db::errc::Duplicate || !takenKey_ || rs.editMode() == rt::db::EditNone ||
            !e.description.contains(QLatin1Char('\'') + takenIndex_ + QLatin1Char('\'')))
            throw;
        // Thrown, not shown: a box may not open inside the transaction, so the binding shows it
        // after the rollback.
        throw rt::core::Refused{takenKey_()};
    }
    // Brings the values held for boxes that write what they show up to the row just stored. If a
    // later step here throws, the binding puts the earlier ones back.
    if (followsSave_ && !add) binding_.stored(rs);
    // After the row's Update: under the write lock, the row written among the rows the checks read.
    holdDocument(document_);
    if (hooks_.holdsInside) rt::core::holdOrRefuse(hooks_.holdsInside(rs));
    if (hooks_.writeDependents) hooks_.writeDependents(rs, add);
    // take() reads the current row, so rs is moved to the added one first.
    if (followsSave_ && add) {
        // the image of the row as this transaction stored it, for a window that stays on it
        rs.setBookmark(rs.lastModified());
        take(rs);
    }
}

// Refuses the save when the document it belongs to is no longer stored. A Document without a gone
// function asks for no check. The tag is sought on the index that bears the tag field's name.
void RecordEdit::holdDocument(const Document& held)
{
    if (!held.gone) return;
    Recordset document = held.database.openRecordset(held.table);
    document.setIndex(held.tagField);
    document.seek(QStringLiteral("="), {rt::db::Value::longValue(held.tag)});
    const bool stored = !document.noMatch();
    document.close();
    if (!stored) throw rt::core::Refused{held.gone()};
}

rt::core::Refusal RecordEdit::documentGone(const QString& document, QWidget* focus)
{
    return {document + QStringLiteral(" was deleted by another user.") + kCRLF + kCRLF +
                QStringLiteral("Nothing was saved."),
            vbExclamation, QStringLiteral("Deleted by Another User"), focus};
}

// Reads the number now, since it could not be read once the document is gone, and keeps it in the
// refusal. Kind "Invoice" and number " 1042" give "Invoice 1042 was deleted by another user."; a
// document not found is named by its kind alone.
RecordEdit::Document RecordEdit::documentOf(const rt::db::Database& database, const QString& table,
                                            const QString& tagField, std::int32_t tag, const QString& numberField,
                                            const QString& kind)
{
    Recordset document = database.openRecordset(table);
    document.setIndex(tagField);
    document.seek(QStringLiteral("="), {rt::db::Value::longValue(tag)});
    const QString number = document.noMatch() ? QString() : qvNullCheck(document[numberField]).toString().trimmed();
    document.close();
    const QString named = (kind + QLatin1Char(' ') + number).trimmed();
    return {database, table, tagField, tag, [named] { return documentGone(named); }};
}

RecordEdit::Outcome RecordEdit::update()
{
    refusedInside_ = false;
    if (!changesAllowed()) return Outcome::Refused;
    failure_.reset();
    try {
        // A check that cannot read (another program holds the file) ends the Update as the save
        // would: one box, nothing written.
        if (hooks_.checks && !hooks_.checks(binding_.reloaded())) return Outcome::Refused;
        if (errorBox_ && errorBox_->HasErrors()) {
            refuseErrors(*errorBox_, QStringLiteral("Cannot Update"), fieldControl_);
            return Outcome::Refused;
        }
        if (hooks_.validate && !hooks_.validate()) return Outcome::Refused;
        // Only after the checks passed: a refused Update leaves the mark of the reload standing,
        // so the next one tells the checks of it again.
        binding_.checked();
        if (adding() && hooks_.prepareAdd && !hooks_.prepareAdd()) return Outcome::Refused;
    } catch (const Error& e) {
        return refuse(e);
    }
    const bool add = adding();
    Recordset& rs = *rs_;
    // addTogether may give up without an error by answering false. The binding then reports Done,
    // and this flag turns that into Refused.
    bool stored = true;
    // The binding would tell the change before the reload; it is held back here and told below. It
    // is set back after the save, so that a delete's change is told at once.
    binding_.setChangeToldByCaller(true);
    // With addTogether the hook runs the transaction, so writes() cancels the open edits itself;
    // otherwise the binding's save does, from the list it is given.
    const RecordBinding::Saved saved =
        add && hooks_.addTogether
            ? binding_.saveTogether(place(), [&] { stored = hooks_.addTogether([&] { writes(rs, add); }); })
            : binding_.save(saveWorkspace(), place(), [&] { writesOf(rs, add); }, edited(rs));
    binding_.setChangeToldByCaller(false);
    if (saved == RecordBinding::Saved::Done && !stored) return Outcome::Refused;
    refusedInside_ = saved == RecordBinding::Saved::Refused;
    const Outcome o = outcome(saved);
    if (o == Outcome::Changed) {
        // Told over the row as they left it, with what they stored where the user typed too: the
        // typing stays in the box, theirs would be seen nowhere else.
        reload();
        QString told = failure_->description;
        if (const QStringList& theirs = binding_.theirsUnderTyping(); !theirs.isEmpty())
            told += QStringLiteral("\r\n\r\nWhere you typed too, they stored:\r\n") + theirs.join(QStringLiteral("\r\n"));
        qvShowError(place(), QString::number(failure_->number), told);
        return Outcome::Changed;
    }
    if (o != Outcome::Done) return o;
    // The row is stored: whatever the hand-back meets, a second Update cannot store it again.
    if (hooks_.saved) {
        // An error here is shown or handed to handBackFailed, but the answer remains Done.
        try {
            hooks_.saved(add);
        } catch (const Error& e) {
            if (hooks_.handBackFailed)
                hooks_.handBackFailed(e);
            else
                qvShowError(place(), QString::number(e.number), e.description);
        }
    }
    // A window that stays open shows the row as stored, what another user stored meanwhile in
    // the fields it does not declare (totals, a recalculation) among it.
    if (!add && followsSave_ && staysOpen_ && rs.isOpen()) {
        try {
            // A hook may have left rs on another row; the image's bookmark leads back to the saved
            // one. Showing it also makes the saved text the new text at load, so no box still
            // counts as typed.
            if (rs.bookmark() != binding_.image().bookmark()) rs.setBookmark(binding_.image().bookmark());
            show(rs);
        } catch (const Error& e) {
            qvShowError(place(), QString::number(e.number), e.description);
        }
    }
    return Outcome::Done;
}

// Finds the row and asks the user before the transaction, as no box may open inside it, then
// judges the row again within it. Changed is answered without a reload, which is left to the
// caller.
RecordEdit::Outcome RecordEdit::remove(const Removal& removal)
{
    Recordset& rs = *rs_;
    failure_.reset();
    refusedInside_ = false;
    const auto told = [&](const Error& e) { return removal.told ? removal.told(e) : e; };
    Question question;
    try {
        if (removal.take) removal.take();
        rs.seekLoaded(binding_.image());
        if (hooks_.mayDelete && !hooks_.mayDelete(rs)) return Outcome::Refused;
        if (removal.question) question = removal.question(rs);
    } catch (const Error& e) {
        return refuse(told(e), removal.handler);
    }
    if (question.asked) {
        // Either button set works: OK and Yes both confirm, and any other answer cancels with
        // nothing written.
        const int answer = MsgBox(question.text, question.buttons | vbQuestion, question.title);
        if (answer != vbOK && answer != vbYes) return Outcome::Cancelled;
    }
    // The row the user confirmed, as the window shows it, or nothing.
    binding_.setRefusalShownByCaller(removal.refusalAfter);
    const RecordBinding::Saved saved = binding_.save(saveWorkspace(), place(removal.handler),
                                                     [&] {
                                                         try {
                                                             // Another user may have changed or deleted the row
                                                             // while the question stood open, so the earlier seek
                                                             // is not enough.
                                                             binding_.seekUnchanged(rs);
                                                             if (hooks_.holdsInside)
                                                                 rt::core::holdOrRefuse(hooks_.holdsInside(rs));
                                                             // deleteRecord takes over the whole removal,
                                                             // dependents included; the steps below are then
                                                             // skipped.
                                                             if (hooks_.deleteRecord) {
                                                                 hooks_.deleteRecord(rs);
                                                                 return;
                                                             }
                                                             if (hooks_.deleteDependents) hooks_.deleteDependents(rs);
                                                             // The dependents' hook may have moved rs, and
                                                             // remove() deletes the current row, so the loaded
                                                             // row is sought again.
                                                             rs.seekLoaded(binding_.image());
                                                             rs.remove();
                                                         } catch (const Error& e) {
                                                             // The binding sees the error as told() words it, and
                                                             // that error's number decides between Changed, Gone
                                                             // and Failed.
                                                             throw told(e);
                                                         }
                                                     },
                                                     edited(rs));
    binding_.setRefusalShownByCaller(false);
    refusedInside_ = saved == RecordBinding::Saved::Refused;
    return outcome(saved);
}
