#pragma once
// The record window: a window that loads one record into its boxes and saves it later (the
// masters, customers, documents' headers and lines, settings), with the modes Add, Edit, Delete and
// View. Not a base class but a part the window holds (RecordWindow record_{*this, {...hooks}}),
// so that a window keeps the base it has (rt::ui::Form, or a kind of its own). It lives here
// beside the other window kinds (it shows its looks per mode and takes the window's focus, which
// core leaves to the kinds); its update, remove and reload are core's write flow (RecordEdit,
// core/recordedit.h) over core's RecordBinding, which ListWindow's in-place entry runs too, so
// that a list's entry and a record window save and delete by one piece of code.
//
// Contract:
// - The window binds its boxes to their fields once (binding().bind, reads, computed; see
//   core/recordbinding.h), sets the mode at its load and calls load() (Edit, Delete, View) or
//   startAdd() (Add). load() reads the record, takes its image, shows it in the bound boxes and
//   through the `fill` hook, and keeps what every box shows then.
// - enter(box) is every box's focus-in: in Add and Edit the box's text is selected; in Delete and
//   View the box "Changes Not Allowed When Viewing." is shown and the focus goes to the exit
//   button.
// - update() (Add, Edit): the window's `checks`, then the "Errors Detected" refusal of the error
//   box (its first failing field takes the focus), then `prepareAdd`, then the save as one
//   transaction of the record's workspace: the bound boxes the user changed (every box when
//   adding), the computed fields, `writeRecord`, the row's Update, `holdsInside` (the checks on
//   other rows, judged again there; an add's before its row) and `writeDependents`, all or
//   nothing. Nothing inside shows a box or yields. After the commit `saved` hands back what the
//   opener reads (the window tag, the settings row).
// - A failure is one path: the open edits are cancelled, the transaction rolled back, the error
//   shown (the processing-error box; "Changed by Another User" and "Deleted by Another User" boxes
//   of their own, naming the record and the fields by their labels) and the typing kept.
// - Another user's change since the load to any field the window binds, reads or computes
//   refuses the save (not only the fields this edit changes). The window then shows the row as
//   stored now in every box the user did not change, keeps the typing in the others, and
//   `reloaded` computes again what it shows; the box follows, naming what they stored in each box
//   the user typed into too, which the window does not show; the next update() runs `checks` with reloaded true
//   (every typed box and what depends on it) before anything is written. Fields the window does
//   not declare (another window's fields, totals it re-reads under the write lock, stamps kept
//   last) are no conflict. A record deleted meanwhile is never made again.
// - An add whose record takes a number in the same transaction (a new document) runs its writes
//   through `addTogether`, which opens that transaction itself; a window that stays open after
//   its first save (Update Now) calls editAdded(), and its next update() is an Edit of that row.
// - remove() (Delete): `mayDelete` (its own refusal box), the question, the removal with
//   `holdsInside` (the checks that must hold when it lands) and `deleteDependents` in one
//   transaction, judged as a save is: another user's change since the
//   load to any field the window declares refuses it ("Changed by Another User", the window then
//   shows the row as stored), a record deleted meanwhile (or deleted and added again) says so.
// - After a save, a window that stays open (editAdded, setStaysOpen) shows the row as stored
//   through the bound boxes and `fill`: its computed boxes and the names beside its codes are
//   taken again from it. An add takes that image inside its own transaction.
// - update() and remove() answer an Outcome: Done (stored or removed), Refused (a check, the
//   error box, prepareAdd or mayDelete said no), Cancelled (the question answered Cancel), Failed
//   (shown), Changed (another user's change: shown and reloaded), Gone (deleted meanwhile: shown).
//   Only Done ends the edit; the window decides whether it closes after the others.
// - A list whose rows are edited in place is no record window: ListWindow's entry follows the
//   same rules through the same binding (ListWindow::entryBinding(), reloaded()).
// - Captions, tab order, texts, focus after a refusal and the hand-backs are the window's: the
//   component adds no box of its own beyond the refusals above.
//
// Moving a window onto it:
// 1. Hold a RecordWindow built with the window and its hooks; in the constructor bind every box
//    that shows a field (binding().bind(RecordBinding::box(txtNAME), "Name", label("Name")), with a
//    Shown/Stored where the box shows or stores the value otherwise), declare the fields its checks
//    read (reads) and those it computes (computed, with their sources). Labels are the window's
//    captions ("Odometer", not the stored SPEEDOMETER). Models: frmRGTCUS2 (boxes alone, a
//    hand-back), frmRGTEQU02 (codes shown for tags, checks again after a reload), and for a list's
//    in-place lines frmRGTRA03 (the fee computed, reloaded).
// 2. Form_Load: open the tables, setRecordset(&rs...), setMode(strUpdateMode) (the one reading of
//    the opener's letter: the window asks adding(), deleting(), mode() after), setLooks with its row
//    per mode and showLooks(), then load(bookmark) or startAdd(); move what the load showed beyond the bound boxes (codes for
//    tags, names, captions) into `fill`.
// 3. The boxes' focus-in calls enter(); the Update button calls update() and, when it answers
//    Outcome::Done, closes the window as before; the delete button calls remove().
// 4. Move the window's checks into `checks`, its tag drawing into `prepareAdd`, fields written
//    from its state into `writeRecord` (or a Stored), dependent rows and header totals (read
//    under the write lock) into `writeDependents`, its hand-back into `saved`.
// 5. Drop the window's own editLoaded/loaded/addNew/update and its failure handling; keep its
//    two-user test table row expecting the refusal and the reload for fields it writes.

#include "core/recordbinding.h"
#include "core/recordedit.h"
#include "core/refusal.h"

#include "platform/db/engine.h"
#include "platform/ui/seams.h"

#include <QPointer>
#include <QString>

#include <array>
#include <functional>

class QWidget;

namespace rt::ui {
class Form;
class CommandButton;
class bwErrorBox;
class bwCoNumber;
class bwCoJobNumber;
}   // namespace rt::ui

namespace rt::kinds {

// The modes (core's, as the list entry's).
using ::RecordMode;
using ::recordMode;

// What a window shows in one mode: its caption, the Update button's caption (empty: the button is
// hidden) and the Cancel button's. A window gives one row per mode, in the order Add, Edit,
// Delete, View.
struct ModeLooks {
    QString caption;
    QString update;
    QString cancel;
};
using LooksByMode = std::array<ModeLooks, 4>;
// The looks most windows have: `caption` and " - Add" (" - Edit", ...), the Update button reading
// `update` ("&Delete" in Delete, hidden in View), Cancel reading "&Cancel" ("E&xit" in View).
LooksByMode modeLooks(const QString& caption, const QString& update = QStringLiteral("&Update"));

// The company (and job) of the maker's selectors as bound boxes.
RecordBinding::Box companyBox(rt::ui::bwCoNumber* selector);
RecordBinding::Box jobBox(rt::ui::bwCoJobNumber* selector);

class RecordWindow {
public:
    // The hooks of the write flow (RecordEdit::Hooks): name, fill, checks, prepareAdd,
    // writeRecord, writeDependents, saved, reloaded, mayDelete, deleteDependents, holdsInside,
    // addTogether and the others it offers.
    using Hooks = RecordEdit::Hooks;

    RecordWindow(rt::ui::Form& window, Hooks hooks);

    RecordBinding& binding() { return edit_.binding(); }
    const RecordBinding& binding() const { return edit_.binding(); }

    // ---- the load ---------------------------------------------------------------------------
    void setMode(RecordMode mode) { edit_.setMode(mode); }
    // The opener's mode letter ("A", "E", "D", "V"), read once as the window loads.
    void setMode(const QString& letter) { edit_.setMode(recordMode(letter)); }
    // The window's looks per mode and the buttons they name (none: the window sets that button
    // itself); showLooks() shows the current mode's.
    void setLooks(const LooksByMode& looks, rt::ui::CommandButton* update = nullptr,
                  rt::ui::CommandButton* cancel = nullptr);
    void showLooks();
    bool deleting() const { return edit_.mode() == RecordMode::Delete; }
    RecordMode mode() const { return edit_.mode(); }
    bool adding() const { return edit_.adding(); }
    bool changesAllowed() const { return edit_.changesAllowed(); }
    // The window's recordset of the record's table, and the workspace the save runs in (default:
    // the recordset's).
    void setRecordset(rt::db::Recordset* rs)
    {
        rs_ = rs;
        edit_.setRecordset(rs);
    }
    void setSaveWorkspace(const rt::db::Workspace& ws) { edit_.setSaveWorkspace(ws); }
    // A window that stays open after a saved edit: it then shows the row as stored.
    void setStaysOpen(bool stays) { edit_.setStaysOpen(stays); }
    // Where a refused change puts the focus (the exit button).
    void setExitButton(QWidget* button) { exit_ = button; }
    // The handler a failure's box names beside the window ("txtCREW_LostFocus()" for a save
    // made as a box is left). Default: "cmdUpdate_Click()".
    void setHandler(const QString& handler) { edit_.setHandler(handler); }
    // The error box of checks that file their messages (Update refuses while it holds one), and
    // the control of a field number.
    void setErrorBox(rt::ui::bwErrorBox* box, std::function<QWidget*(int)> fieldControl);
    // A key another user stored meanwhile, which the table's unique index `index` refuses at the
    // write, refuses the save in `refusal`'s words (RecordEdit::refuseTakenKey).
    void refuseTakenKey(const QString& index, std::function<rt::core::Refusal()> refusal)
    {
        edit_.refuseTakenKey(index, std::move(refusal));
    }
    // The record is a line of a document, which its save holds is still stored (RecordEdit::setDocument).
    void setDocument(RecordEdit::Document document) { edit_.setDocument(std::move(document)); }
    // Edit, Delete, View: the record of `bookmark`. Engine failures are thrown (the load error).
    void load(const QString& bookmark);
    // Add: nothing loaded; every box is written.
    void startAdd();
    // After a saved add, for a window that stays open on the record it added ("Update Now"): the
    // row of `bookmark`, as the add's transaction stored it, becomes the image of the load in mode
    // Edit and is shown through the bound boxes and `fill`, so that the next update() edits that
    // row and writes only what is typed after. Engine failures are thrown.
    void editAdded(const QString& bookmark);
    const rt::db::LoadedRow& image() const { return edit_.binding().image(); }

    // ---- the user -----------------------------------------------------------------------------
    // A box entered; false when changes are not allowed (refused, the focus on the exit button).
    bool enter(QWidget* box);
    using Outcome = RecordEdit::Outcome;
    Outcome update();
    // `question` and `title` as the window asks them ("OK to Delete?", "Confirm Delete."), with
    // its buttons (OK or Yes confirms).
    Outcome remove(const QString& question, const QString& title, int buttons = rt::ui::vbOKCancel);
    // The last update() or remove() was refused inside its write (RecordEdit::refusedInside).
    bool refusedInside() const { return edit_.refusedInside(); }

private:
    rt::ui::Form& window_;
    RecordEdit edit_;
    rt::db::Recordset* rs_ = nullptr;
    QPointer<QWidget> exit_;
    LooksByMode looks_;
    rt::ui::CommandButton* updateButton_ = nullptr;
    rt::ui::CommandButton* cancelButton_ = nullptr;
};

}   // namespace rt::kinds
