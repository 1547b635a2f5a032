#pragma once
// The write flow of one record: the update, remove and reload steps that every record window
// (rt::kinds::RecordWindow, which adds the looks per mode, enter() and the focus) and the in-place
// entry of the list windows (ListWindow) run, over the record binding (core/recordbinding.h).
// One flow, so that a rule both must hold (a refusal, a check inside the write's transaction) is
// built once.
//
// Contract:
// - update() (Add, Edit): `checks`, the "Errors Detected" refusal of the error box (its first
//   failing field takes the focus), `validate`, `prepareAdd` (Add), then the save as one
//   transaction of the save workspace: the row's AddNew or loaded Edit, the bound boxes the user
//   changed (every box when adding; `writeRow` in their place), `writeRecord`, the row's Update
//   (`saveRow` in place of the three; with nothing to write it is judged against the load as a
//   save that writes), `writeDependents` (none for an edit that changed nothing of the row),
//   all or nothing (a key another user stored meanwhile, which the table's unique index refuses,
//   in the words refuseTakenKey gives). Nothing inside shows a box or yields. After the commit
//   `saved` runs (its failure is shown, or told by `handBackFailed`; the row stays stored).
// - remove() (Delete): `take` (the row judged as the window shows it), the row found again,
//   `mayDelete`, the question, then in one transaction the row compared with what the window was
//   shown and `deleteRecord` (default: `deleteDependents`, then the row).
// - A line of a document (setDocument): inside a save's transaction, before `holdsInside`, the
//   document is found still stored, or the save is refused in the window's words (documentGone).
// - Inside either transaction `holdsInside` runs the checks that must hold when the write lands
//   (a save's after the row's Update, its compare: under the write lock, the row written among
//   the rows the checks read, an add's as rs.lastModified(); a delete's after the row's compare);
//   its refusal rolls the transaction back and is shown after it in the check's
//   own words (a delete's, with `refusalAfter`, by the caller once it has shown the rows again:
//   refusal()), and the step answers Refused.
// - A failure is one path: the open edits are cancelled, the transaction rolled back, the error
//   shown once under the window's name and handler (a delete's `told` may name it first: a
//   list's row gone by what the list showed) and the typing kept. A failure of the checks' reads is shown so too.
// - Another user's change since the load refuses the save (Changed); reload() then shows the row
//   as stored now in every box the user did not change (`showRow`, else the bound boxes and
//   `fill`), keeps the typing in the others and runs `reloaded`. A row deleted meanwhile is Gone.
// - The outcome: Done (stored or removed), Refused (a check, the error box, prepareAdd or
//   mayDelete said no), Cancelled (the question answered Cancel), Failed (shown), Changed
//   (another user's change: shown and, on an update, reloaded), Gone (deleted meanwhile: shown).

#include "core/recordbinding.h"
#include "core/refusal.h"

#include "platform/db/engine.h"

#include <QList>
#include <QString>
#include <QVarLengthArray>

#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace rt::ui {
class bwErrorBox;
class Form;
}   // namespace rt::ui

enum class RecordMode { Add,
                        Edit,
                        Delete,
                        View };
// The modes as the openers pass them: "A", "E", "D", "V".
RecordMode recordMode(const QString& letter);
QChar recordLetter(RecordMode mode);

class RecordEdit {
public:
    // A record window (rt::kinds::RecordWindow) gives name, fill, checks, prepareAdd, writeRecord,
    // writeDependents, saved, reloaded, mayDelete, deleteDependents, holdsInside and addTogether;
    // the list entry (ListWindow) gives name, showRow, checks, validate, prepareAdd, writeRow,
    // saveRow, writeDependents, saved, reloaded, holdsInside and deleteRecord. Of each pair below
    // one serves in place of the other:
    // - fill / showRow, at the load and at the reload after another user's change: `fill` adds
    //   what the window shows beyond its bound boxes, which fill themselves first (record
    //   windows); `showRow` fills every box itself, the bound ones too (the list entry's columns,
    //   a window whose boxes show the row in a form of their own).
    // - checks / validate, at Update before the transaction: `checks` first (a record window's
    //   checks, told whether the boxes were reloaded; the list entry's field checks), then the
    //   error box's refusal, then `validate` (the list window's own checks, after the field errors).
    // - writeRow / writeRecord / saveRow, inside the transaction: the typed bound boxes are
    //   written, or `writeRow` writes the row's fields in their place (the list entry's default
    //   writes the boxes too); `writeRecord` adds fields after either (a record window's stamps
    //   and state); `saveRow` replaces the AddNew or Edit, those writes and the Update (a list
    //   entry whose save moves other rows).
    // - deleteDependents / deleteRecord, inside a delete's transaction after `holdsInside`:
    //   `deleteDependents` removes the dependent rows and the flow the row (record windows);
    //   `deleteRecord` removes both itself (the list entry).
    struct Hooks {
        // How the messages name the record ("Customer C7").
        std::function<QString(rt::db::Recordset&)> name;
        // What the window shows of the row beyond what the bound boxes show themselves; at the
        // load and again after another user's change refused a save.
        std::function<void(rt::db::Recordset&)> fill;
        // The row into the boxes in place of the bound boxes' own filling and `fill`.
        std::function<void(rt::db::Recordset&)> showRow;
        // The window's checks at Update, on what it shows; `reloaded`: the boxes were read again
        // since the last Update. False: refused (the window showed its box and set the focus).
        std::function<bool(bool reloaded)> checks;
        // After the error box's refusal: the window's last checks. False: refused.
        std::function<bool()> validate;
        // Add, before the transaction (a new record's tag): false refuses (the window said why).
        std::function<bool()> prepareAdd;
        // Inside the transaction, the record's AddNew or Edit open: the row's fields in place of
        // the bound boxes'.
        std::function<void(rt::db::Recordset&, bool adding)> writeRow;
        // Inside the transaction, the record's AddNew or Edit open: further fields.
        std::function<void(rt::db::Recordset&, bool adding)> writeRecord;
        // Inside the transaction: the row's save in place of its AddNew or Edit, writeRow and
        // Update (a save that changes other records too).
        std::function<void(rt::db::Recordset&, bool adding)> saveRow;
        // Inside the transaction, after the record's Update: dependent rows, totals computed from
        // the rows as read under the write lock, stamps. No box or yield. Run after every Update,
        // one with nothing typed too (a window's Update may price or total again); the stamp
        // (cvlSetSaveInfo) is left alone when the Update changed nothing of the row.
        std::function<void(rt::db::Recordset&, bool adding)> writeDependents;
        // After the commit: the hand-back.
        std::function<void(bool adding)> saved;
        // After the commit: a failure of `saved`, told by the window in place of the processing
        // error box under its name and handler (the row is stored: no failed save), for a list
        // whose hand-back reads the list again (what another user holds is met quietly).
        std::function<void(const rt::db::Error&)> handBackFailed;
        // After the reload: the window computes again what it shows.
        std::function<void()> reloaded;
        // Delete, before the question: false refuses (the window showed why).
        std::function<bool(rt::db::Recordset&)> mayDelete;
        // Delete, inside the transaction, the recordset on the record: its dependent rows.
        std::function<void(rt::db::Recordset&)> deleteDependents;
        // The window's checks that read rows other than the record (dependents before a delete,
        // references that must exist, a duplicate the index does not refuse, a period lock), run
        // again inside the write's transaction after the user's last answer, silently, on the rows
        // as they stand under the write lock: a save's after the row's Update (its compare; the
        // row written stands among the rows, an add's as rs.lastModified()) and before
        // `writeDependents`, a delete's after the row's compare and before `deleteDependents`. A
        // refusal (the check's own box, as it gives it before the question, and its focus) rolls
        // the write back and is shown after it: nothing is written, the window stays on the
        // record with the typing kept, and update() or remove() answers Refused. The window knows
        // its mode.
        std::function<std::optional<rt::core::Refusal>(rt::db::Recordset&)> holdsInside;
        // Delete, inside the transaction, the recordset on the record as compared: its removal in
        // place of deleteDependents and the row's.
        std::function<void(rt::db::Recordset&)> deleteRecord;
        // Add: runs the save's writes (`writes`: the AddNew to writeDependents) in a transaction
        // of its own in place of the record's workspace's, for a record whose number is drawn in
        // the same transaction (saveNewDocument, through DocumentHeader). False: nothing was
        // stored and the window said why (Refused). A failure of the writes is thrown on, for the
        // failure path, the open edits cancelled.
        std::function<bool(const std::function<void()>& writes)> addTogether;
    };
    enum class Outcome { Done,
                         Refused,
                         Cancelled,
                         Failed,
                         Changed,
                         Gone };

    RecordEdit(const rt::ui::Form& window, Hooks hooks);
    // The flow of a window's model without the form (the usage entry's): its boxes name
    // `windowName`.
    RecordEdit(QString windowName, Hooks hooks);

    RecordBinding& binding() { return binding_; }
    const RecordBinding& binding() const { return binding_; }
    Hooks& hooks() { return hooks_; }

    void setMode(RecordMode mode) { mode_ = mode; }
    RecordMode mode() const { return mode_; }
    bool adding() const { return mode_ == RecordMode::Add; }
    bool changesAllowed() const { return mode_ == RecordMode::Add || mode_ == RecordMode::Edit; }
    // The recordset of the record's table, and the workspace the save runs in (default: the
    // recordset's).
    void setRecordset(rt::db::Recordset* rs) { rs_ = rs; }
    void setSaveWorkspace(const rt::db::Workspace& ws) { ws_ = ws; }
    rt::db::Workspace saveWorkspace() const;
    // The other recordsets the save's hooks edit (writeDependents): a failure cancels their open
    // edits with the record's.
    void setAlsoEdited(QList<rt::db::Recordset*> recordsets) { alsoEdited_ = std::move(recordsets); }
    // After a saved edit the image follows the row as stored and, with `staysOpen`, the window
    // shows it; after a saved add the image is the row added. (A list's entry ends instead.)
    void setFollowsSave(bool follows) { followsSave_ = follows; }
    void setStaysOpen(bool stays) { staysOpen_ = stays; }
    bool staysOpen() const { return staysOpen_; }
    // The handler a failure's box names beside the window. Default: "cmdUpdate_Click()".
    void setHandler(const QString& handler) { handler_ = handler; }
    // The whole place a failure's box names, for a dialog that names it otherwise than "window:
    // handler" ("frmNETSET cmdNETPATH"). Empty: the window's name and the handler.
    void setPlace(const QString& place) { place_ = place; }
    // The error box of checks that file their messages, and the control of a field number.
    void setErrorBox(rt::ui::bwErrorBox* box, std::function<QWidget*(int)> fieldControl);
    // A key the table's unique index `index` refuses at the row's write (another user stored it
    // after the checks passed) refuses the save as `refusal` tells it, not in the engine's words;
    // another index's refusal (a tag's), and one of another table's index of the same name (a
    // saveRow's other rows, writeDependents), stays the engine's. It holds until it is set again.
    void refuseTakenKey(const QString& index, std::function<rt::core::Refusal()> refusal);
    // A line of a document: the document's row (of `table` in `database`, a database of the save
    // workspace, found by `tag` on the index of `tagField`) is still stored when a save of the
    // line (Add, Edit) lands: inside its transaction, after the row's write and before
    // `holdsInside`. Another user deleted it meanwhile: the save is refused in `gone`'s words
    // (documentGone), nothing is written. A delete of the line is not judged on it. It holds
    // until it is set again; a document without `gone` is none.
    struct Document {
        rt::db::Database database;
        QString table;
        QString tagField;
        std::int32_t tag = 0;
        std::function<rt::core::Refusal()> gone;
    };
    void setDocument(Document document) { document_ = std::move(document); }
    // The refusal of a line whose document `document` ("Rental Agreement 2403") another user
    // deleted, the focus to `focus`.
    static rt::core::Refusal documentGone(const QString& document, QWidget* focus = nullptr);
    // The document `tag` of `table` in `database`, named as `kind` and its number (`numberField`
    // as read now: "Rental Agreement 2403"), refused in documentGone's words. Throws rt::db::Error.
    static Document documentOf(const rt::db::Database& database, const QString& table, const QString& tagField,
                               std::int32_t tag, const QString& numberField, const QString& kind);
    // Inside a write's transaction that adds lines to `document` by other means (a fill, a
    // search): the document still stored, else its refusal thrown (rt::core::Refused). None: no check.
    static void holdDocument(const Document& document);

    // ---- the load -----------------------------------------------------------------------------
    // The current row taken as the image of the load and shown.
    void take(rt::db::Recordset& rs);
    void show(rt::db::Recordset& rs);
    // take and show, a value stored that cannot be read told once for both (the record's name
    // reads a field its box reads too).
    void load(rt::db::Recordset& rs);

    // ---- the steps ----------------------------------------------------------------------------
    Outcome update();
    // A delete: `take` (none: the image of the load stands) makes the image of the row to
    // remove, `question` the question on it (OK or Yes confirms; not asked: none), both before
    // anything is removed; `handler` names the failure's box (empty: the flow's) and `told`
    // names a failure of this delete first.
    struct Question {
        bool asked = true;
        QString text;
        QString title;
        int buttons = 0;
    };
    struct Removal {
        std::function<void()> take;
        std::function<Question(rt::db::Recordset&)> question;
        QString handler;
        std::function<rt::db::Error(const rt::db::Error&)> told;
        bool refusalAfter = false;
    };
    Outcome remove(const Removal& removal);
    // After Changed: the row as stored now shown, the typing kept; then `reloaded`. A failure of
    // its read is shown.
    Outcome reload();
    // Inside the transaction: the row's own save, AddNew or the loaded Edit, the bound boxes (or
    // writeRow), writeRecord, Update; for a saveRow that saves the row so too.
    void storeRow(rt::db::Recordset& rs, bool add);
    // A failure around the steps, of the window's own: shown as the steps show theirs, once.
    Outcome refuse(const rt::db::Error& e, const QString& handler = QString());
    // The failure the last step showed.
    const std::optional<rt::db::Error>& failure() const { return failure_; }
    // The refusal of a check inside the last remove's transaction, for the caller to show
    // (Removal::refusalAfter).
    const std::optional<rt::core::Refusal>& refusal() const { return binding_.refusal(); }
    // The last update() or remove() was Refused inside its transaction (holdsInside): nothing was
    // written and the record stands as the window shows it, so the window stays on it, also where
    // it closes after its own refusal before the question.
    bool refusedInside() const { return refusedInside_; }

private:
    QString place(const QString& handler = QString()) const;
    // The save's writes, all inside its transaction (writesOf: without the cancel of the open
    // edits on a failure, which the guard of the record's workspace does).
    void writes(rt::db::Recordset& rs, bool add);
    void writesOf(rt::db::Recordset& rs, bool add);
    // The recordset of the record and those of setAlsoEdited: the edits a failed write cancels.
    QVarLengthArray<rt::db::Recordset*, 4> edited(rt::db::Recordset& rs) const;
    Outcome outcome(RecordBinding::Saved saved);

    const rt::ui::Form* window_ = nullptr;
    QString windowName_;   // without a form
    Hooks hooks_;
    RecordBinding binding_;
    RecordMode mode_ = RecordMode::View;
    bool followsSave_ = true;
    bool staysOpen_ = false;
    rt::db::Recordset* rs_ = nullptr;
    rt::db::Workspace ws_;
    QList<rt::db::Recordset*> alsoEdited_;
    QString handler_ = QStringLiteral("cmdUpdate_Click()");
    QString place_;
    rt::ui::bwErrorBox* errorBox_ = nullptr;
    std::function<QWidget*(int)> fieldControl_;
    std::optional<rt::db::Error> failure_;
    bool refusedInside_ = false;
    QString takenIndex_;   // refuseTakenKey
    std::function<rt::core::Refusal()> takenKey_;
    Document document_;
};
