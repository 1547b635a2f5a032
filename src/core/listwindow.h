#pragma once
// The list window: a page of N label rows showing consecutive records of one table in the order of
// one index, one current row marked, paging by keys, by a strip of picture buttons and by clicks,
// and the commands Add, Edit, Delete, Print and Exit, with either an in-place edit of the current
// row (edit boxes laid over the row) or a record window of its own.
//
// A list window derives from ListWindow, builds its controls in its constructor and hands them over
// (addColumn, addNavigationStrip, setCommands, ...), opens its database in Form_Load and calls
// LoadListWindow(), and overrides the hooks that make it particular (the range of keys it shows,
// its checks, the fields it writes, the delete question, print and exit steps, further keys).
//
// Contract:
// - Bookmarks are held as text; " " means none. The current bookmark is " " on the end row (the
//   row after the last record, which stands for a new record) and on an empty list.
// - While browsing the window's key preview is on and the focus rests on the holder (`hsbMAIN`);
//   while adding or editing, key preview is off and the strip and row clicks do nothing.
// - After an Update or a Delete the table is closed and re-opened (others' changes show) and the
//   current record keeps its screen row when enough records precede it.
// - The strip's action button shows the page's place in the whole list as a scroll bar's thumb
//   (rt::ui::setStripPlace): at the end when the page shows the end row, moving with every page.
// - Engine failures of Update and Delete, also of the reads of Update's checks, are shown in the
//   processing error box, once; nothing is written and the list stays as it was (an edit stays
//   open). A move or re-read that meets rows other users removed or hold reads the page again
//   where it stood, from the first of its rows still there (else the nearest row after its top,
//   else the one before it, else the list's start), without a box; any other failure of the re-read
//   is shown once and restarts the list at its first record. Failures while loading are the
//   window's (LoadListWindow throws).
// - The in-place entry is a record of the record binding (core/recordbinding.h): its edit boxes
//   are bound to their columns' fields, so that an Edit saves only what the user changed, and is
//   refused whenever another user changed since the Edit began any field the entry shows in a box
//   or declares (entryBinding(): the fields its checks read, those it computes), named by the
//   column's label. After that refusal the entry shows the row as stored now in every box the
//   user did not change, keeps the typing in the others, and reloaded() computes again what
//   the row shows; the next Update runs the checks on that.
// - Every column a row shows is declared, with an edit box or not (a column without a field, or
//   one without a box whose cells a layout hides, is none); the messages name it by its heading
//   (columnHeading).
// - A Delete is judged as a save is: the row under the bar must still draw as the list drew it, the
//   question is asked on it, and the delete runs against that image inside its transaction
//   (Recordset::seekUnchanged), so that another user's change since to any field the row shows,
//   or the row's deletion, refuses it with its box ("Changed by Another User", "Deleted by Another
//   User"); the list then shows the row as stored. An Update of a row another user deleted
//   meanwhile is refused as such, also where another row took its key since (isAnotherRecord).
//
// The window is made of two parts: the page (core/listpage.h: the table, paging, drawing, keys,
// clicks, the strip and its thumb) is the base ListPage; ListWindow adds the entry over it (the
// commands Add, Edit, Delete, Update, Cancel and Exit, the in-place edit row and its hooks, the
// record window of its own). Windows derive from ListWindow. The entry's Update and Delete run
// the record windows' write flow (core/recordedit.h), its hooks wired to the entry's.

#include "core/listpage.h"
#include "core/recordbinding.h"
#include "core/recordedit.h"
#include "core/refusal.h"

#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

class ListWindow : public ListPage {
    Q_OBJECT
public:
    explicit ListWindow(const QString& name, QWidget* parent = nullptr);
    ~ListWindow() override;

    // The list's public commands, as the buttons and keys run them.
    void ListAdd() override;
    void ListEdit() override;
    void ListDelete() override;
    void ListUpdate() override;
    void ListCancel() override;
    void ListExit() override;

protected:
    // ---- configuration (constructor) --------------------------------------------------------
    // The page's column (ListPage::addColumn), its field declared to the entry and its edit box
    // bound to that field.
    void addColumn(const rt::ui::ControlArray<rt::ui::Label>& cells, const QString& field,
                   rt::ui::TextBox* editBox = nullptr);
    // What a column's edit box stores, when not its text as it stands (a rate typed "1,250.00").
    void setColumnStored(int column, RecordBinding::Stored stored);
    // The field a column shows, for a window that knows it only at its load (before the list is
    // loaded); empty: none. The entry declares the field of every column with an edit box.
    void setColumnField(int column, const QString& field);
    // A button that sits beside the edit boxes (20 twips lower) and is shown with them.
    void setBesideButton(rt::ui::CommandButton* button) { besideButton_ = button; }
    // A further control of the edit row (a label that is not typed into): laid over the row and
    // shown with the edit boxes, parked and hidden with them.
    void addEditRowControl(QWidget* control) { editRowControls_.append(control); }
    // Deleting the last record of the list brings its predecessor up in row 0, the end row under it
    // (else the predecessor takes the deleted record's row).
    void setPredecessorOnTopAfterDelete(bool on) { predecessorOnTop_ = on; }
    // The field-error list of an in-place list whose fields are checked as they are left: Update is
    // refused while it holds errors (the box of the first failing field number, counted as columns,
    // takes the focus), and leaving the edit clears it.
    void setErrorBox(rt::ui::bwErrorBox* box, int normalColour);
    // The other way of checking an in-place row: one message box per failing field. `check(column)`
    // judges the edit box of that column (from 1), shows its own box and puts the focus back on a
    // failure, and answers false then. Entering a box judges the box left before; Update judges
    // every box in column order and stops at the first failure, so no box goes unchecked.
    void setFieldChecks(std::function<bool(int column)> check) { fieldCheck_ = std::move(check); }
    // Update and Delete run in one transaction of the save workspace: the row, what saveRow,
    // writeDependents and deleteRecord write, are stored or removed together or not at all.
    // A list whose table sits in a workspace other than the one its dependent rows are written
    // in names that one here (it must hold the list's table too). Default: the workspace of the
    // list's recordset.
    void setSaveWorkspace(const rt::db::Workspace& ws) { edit_.setSaveWorkspace(ws); }
    rt::db::Workspace saveWorkspace() const;
    // The list's rows are lines of one document: a line's save holds that the document is still
    // stored (RecordEdit::setDocument).
    void setDocument(RecordEdit::Document document) { edit_.setDocument(std::move(document)); }
    // After an Update or a Delete the list is read again from its first record, current on row 0
    // (else the current record keeps its row).
    void setLoadAfterSave(bool on) { loadAfterSave_ = on; }
    // The list's records open in a record window of their own, a record's tag in `field`: View
    // (ViewListRecord) and Add, Edit and Delete (the default OpenRecordWindow) then run
    // OpenListRecord.
    void setRecordTagField(const QString& field) { recordTagField_ = field; }
    // Delete (its button) takes the current record out of the list itself, also in a list without
    // edit boxes: at once, or with `asked` after the question (deleteQuestion); never in a record
    // window. Default: the question, and in a list with a record window, that window.
    void setDeleteInList(bool on, bool asked = false)
    {
        deleteInList_ = on;
        deleteAsked_ = asked;
    }

    // ---- hooks of the entry ------------------------------------------------------------------
    // The entry's steps. Those of the write flow bear its names (core/recordedit.h: showRow,
    // validate, prepareAdd, writeRow, saveRow, writeDependents, holdsInside, saved, reloaded,
    // deleteRecord); the list's own around them are named in its manner (mayBegin, showNewRow,
    // checkFields, fieldFocus, deleteTitle, deleteQuestion, removed). EntryName is the flow's
    // `name`: named so, it would hide Form::name() in every list window.
    // A guard before Add, Edit or Delete: false refuses (the window shows its own box).
    virtual bool mayBegin(RecordMode action)
    {
        (void)action;
        return true;
    }
    // Add: the edit boxes of a new row, after each has been filled with blanks (proposed values).
    virtual void showNewRow() {}
    // Edit: the edit boxes from the current record; default each box from its field. Also after
    // a refused save, on the row as stored now (the typing is put back after it).
    virtual void showRow(rt::db::Recordset& rs);
    // After another user's change refused an Update: the boxes show the row as stored now, with
    // the user's typing kept where they typed; the window computes again what it shows from them.
    // entryBinding().reloaded() holds until the next Update's checks have passed.
    virtual void reloaded() {}
    // Update: the window's checks; false keeps the edit open (the window showed its message and
    // may have left the edit with ListCancel()).
    virtual bool validate() { return true; }
    // Update, before anything is judged: fields that are checked again on every Update.
    virtual void checkFields() {}
    // Update refused for the field errors: the control that takes the focus, for the field number
    // the error box reports first. Default: the edit box of that column (field numbers are column
    // numbers), none when there is no such box.
    virtual QWidget* fieldFocus(int field);
    // Update in Add, after the checks and before the row is added: false refuses the add.
    virtual bool prepareAdd() { return true; }
    // Update: the fields of the new or edited row; default the edit boxes into their fields (an
    // Edit: those the user changed).
    virtual void writeRow(rt::db::Recordset& rs, bool adding);
    // Update, after the checks: saves the entry and answers the bookmark of the record to make
    // current. Default: adds a row (Add) or edits the current one, filled by writeRow. A list
    // whose entry changes other records (a row that takes a record into the list's range) saves
    // them here instead; a thrown rt::db::Error keeps the entry open.
    virtual QString saveRow(rt::db::Recordset& rs, bool adding);
    // Edit: how the messages of a save that another user's change refused name the entry.
    // Default: the first column's value and the window's caption.
    virtual QString EntryName(rt::db::Recordset& rs);
    // A command that sets a field from what the list shows (a mark toggled), inside its write with
    // rs on the row: the failure that another user's change of the field of `column` since the list
    // showed it gives, as the entry's saves are refused ("Changed by Another User", the column's
    // heading named; `what` names the record: "the period as they left it").
    rt::db::Error changedSinceShown(rt::db::Recordset& rs, int column, const QString& what);
    // The entry being edited as it stood when its edit began: a saveRow of the window's own
    // edits it with rt::db::Recordset::editLoaded, so that no other user's change made since is
    // written over without a word. Invalid while adding or browsing.
    const rt::db::LoadedRow& loadedEntry() const { return edit_.binding().image(); }
    // The binding of the entry's boxes: what it declares beside its columns (reads, computed,
    // keepLast, further boxes), and whether a box was typed into (typed).
    RecordBinding& entryBinding() { return edit_.binding(); }
    // Update: the row and its dependent rows have been committed; for what the window keeps for
    // the next entry (remembered defaults, settings) and the boxes the save left to show. The edit
    // ends after it in any case: a thrown rt::db::Error is shown and stores nothing twice.
    virtual void saved(bool adding) { (void)adding; }
    // Update, after the row is written and inside the save transaction: the dependent rows of the
    // record and its stamps; a thrown rt::db::Error undoes the whole save. No box or yield here.
    virtual void writeDependents(rt::db::Recordset& rs, bool adding)
    {
        (void)rs;
        (void)adding;
    }
    // Update and Delete, inside the write's transaction after the user's last answer: the
    // window's checks that read rows other than the entry's (dependents before a delete,
    // references, a duplicate the index does not refuse, a lock), judged again silently on the
    // rows as they stand under the write lock. `action` is Add or Edit (after saveRow: the row
    // written stands among the rows, its bookmark current; before writeDependents) or Delete
    // (after the row's compare, before deleteRecord, rs on the row). A refusal (the
    // check's own box and focus) rolls the write back and is shown after it: nothing is written
    // and the edit stays open with the typing (a delete: the list stays). Default: none.
    virtual std::optional<rt::core::Refusal> holdsInside(rt::db::Recordset& rs, RecordMode action)
    {
        (void)rs;
        (void)action;
        return std::nullopt;
    }
    // Delete: the title of the question; default "Confirm Delete".
    virtual QString deleteTitle() const { return QStringLiteral("Confirm Delete"); }
    // Delete: the question asked on the current record (OK deletes), titled by deleteTitle().
    virtual QString deleteQuestion(rt::db::Recordset& rs)
    {
        (void)rs;
        return QStringLiteral("OK to Delete?");
    }
    // Delete, after OK, inside the save transaction: removes the current record (the recordset
    // stands on it); a window whose records carry dependent rows removes them here too. No box or
    // yield here. Default: the record alone.
    virtual void deleteRecord(rt::db::Recordset& rs) { rs.remove(); }
    // Delete: the record is gone and its removal committed; before the list is read again.
    virtual void removed() {}
    // ---- hooks of the list's commands and its record window -----------------------------------
    // Exit while browsing; the default unloads the window.
    virtual void ExitList() { unload(); }
    // The commands have given way to Update and Cancel (true) or come back (false); for the
    // window's own buttons that follow the edit.
    virtual void EditCommandsShown(bool editing) { (void)editing; }
    // A list with a record window: Add, Edit and Delete ("A", "E", "D") open it. Default: with
    // a record tag field, OpenListRecord; else nothing.
    virtual void OpenRecordWindow(QChar mode)
    {
        if (!recordTagField_.isEmpty()) OpenListRecord(mode);
    }
    // With a record tag field: the record window for `mode` ("A", "E", "D", "V") on the record of
    // `bookmark` (" " for Add), to hand back hotTag(). False when it did not open (a lock taken is
    // then given back). Default: nothing opens.
    virtual bool OpenRecordEditor(const QString& mode, const QString& bookmark)
    {
        (void)mode;
        (void)bookmark;
        return false;
    }
    // Edit and Delete take the record's lock before its window opens: false when it is refused
    // (the focus then goes back to the holder and nothing opens). Default: no lock.
    virtual bool LockListRecord(std::int32_t tag)
    {
        (void)tag;
        return true;
    }
    virtual void UnlockListRecord(std::int32_t tag) { (void)tag; }

    // ---- operations for the window -----------------------------------------------------------
    // ---- a record window of its own (setRecordTagField)
    // The tag of the current record, 0 on the end row.
    std::int32_t currentRecordTag();
    // View: while browsing a loaded list, the current record opens in "V"; without one the focus
    // goes back to the holder.
    void ViewListRecord();
    // The record window for `mode`: the current record's tag is noted (hotTag(), 0 on the end
    // row), Delete notes the record the list shows after it (nextBookmark()), Edit and Delete
    // take the record's lock (LockListRecord), and OpenRecordEditor opens it.
    void OpenListRecord(QChar mode);
    std::int32_t hotTag() const { return hotTag_; }
    const QString& nextBookmark() const { return nextBookmark_; }
    // True when a seek "=" on the list's `index` with `keys` finds a row other than the one being
    // edited (any row while adding). A failed read is thrown (rt::db::Error): Update then stops
    // with the box of a failed save, as the save itself would have.
    bool isDuplicate(const QString& index, const KeyList& keys);
    // The same inside the save (holdsInside's `action`), where the row written holds the key
    // already: whether another row is filed under it (as a seek "=" finds rows), looked up on a
    // recordset of its own with the keys `keys` makes for it; if so the check's refusal, `message`
    // under "Cannot Update", the focus to `box`. None for a delete, nor for an Edit that left the
    // box as loaded. A failed read is thrown.
    // A key the table's unique index `index` refuses at the write (another user stored it after
    // the check passed) is refused as the check refuses it: `message` under "Cannot Update", the
    // focus to `box`, not in the engine's words. The check names its words each time it runs.
    void refuseTakenKey(rt::ui::TextBox* box, const QString& index, const QString& message);
    std::optional<rt::core::Refusal> duplicateInside(RecordMode action, rt::ui::TextBox* box, const QString& index,
                                                     const std::function<KeyList(rt::db::Recordset&)>& keys,
                                                     const QString& message);
    // The same for a check whose refusal has a box of its own: `refusal` when another row holds the key.
    std::optional<rt::core::Refusal> duplicateInside(RecordMode action, rt::ui::TextBox* box, const QString& index,
                                                     const std::function<KeyList(rt::db::Recordset&)>& keys,
                                                     const rt::core::Refusal& refusal);
    // Whether `found`, a row of the list's table a check found under the key typed, is another
    // record than the one being edited (any row while adding): not while the row edited is gone,
    // deleted by another user meanwhile and perhaps added again under its key, which is no
    // duplicate of it (the Update says "Deleted by Another User"). " " is none.
    bool isAnotherRecord(const QString& found);

private:
    void ParkEntry() override;
    bool inPlace() const;
    // Whether the list goes on to add, edit or delete in its own row: false when it is busy or not
    // loaded, when the action is refused or wants a record and there is none (the focus goes back
    // to the holder), or when the record window has been opened to do it.
    bool actionInPlace(RecordMode action, bool needsRecord);
    void PrepareAddRow();
    void BeginRowEdit();
    void EndRowEdit();
    // Add, Edit, Delete, Print and the extra commands give way to Update and Cancel while a row is
    // edited, and come back after.
    void showEditCommands(bool editing);
    // The re-read after an Update or a Delete.
    void ReadAfterSave();
    // The list's state and the flow's mode together.
    void setEntryMode(RecordMode mode)
    {
        editMode_ = mode;
        edit_.setMode(mode);
    }
    // The entry's hooks of the write flow.
    RecordEdit::Hooks entryHooks();
    // A delete's failure as it is shown: a row gone named by what the list showed of it.
    rt::db::Error toldOfDelete(const rt::db::Error& e);
    // Delete: the current row (the recordset on it) taken as the entry's image, every column
    // declared, while it draws as the page shows it; else changedBeforeDelete is thrown, naming
    // the columns it now draws otherwise.
    void takeDrawnRow();
    // The entry's declaration of the columns without a box, as the layout shows them now.
    void declareShownColumns();

    rt::ui::CommandButton* besideButton_ = nullptr;
    QList<QWidget*> editRowControls_;
    rt::ui::bwErrorBox* errorBox_ = nullptr;
    std::function<bool(int)> fieldCheck_;
    int intCurField = 0;   // the box being edited under setFieldChecks, 0 none
    int normalColour_ = 0;
    bool predecessorOnTop_ = false;
    bool loadAfterSave_ = false;
    bool deleteInList_ = false;
    bool deleteAsked_ = false;
    QString recordTagField_;
    std::int32_t hotTag_ = 0;
    QString nextBookmark_ = QStringLiteral(" ");
    RecordEdit edit_;
    RecordBinding& entry_ = edit_.binding();   // the flow's
    QString keptBookmark_;                     // the current record as the Update's save began
    bool saving_ = false;                      // the Update's transaction has begun
    QHash<int, int> columnBindings_;           // the binding of each column with an edit box
    int intAddRow = 0;
    int sngHomeTop = 0;
    int sngEditTop = 0;
};
