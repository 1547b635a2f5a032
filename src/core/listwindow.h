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
//   user did not change, keeps the typing in the others, and EntryReloaded() computes again what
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

#include "core/listplace.h"
#include "core/qvfunctions.h"
#include "core/recordbinding.h"
#include "core/refusal.h"
#include "core/readscope.h"
#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <deque>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>

class QScrollBar;

namespace rt::ui {
class bwErrorBox;
}

class ListWindow : public rt::ui::Form {
    Q_OBJECT
public:
    explicit ListWindow(const QString& name, QWidget* parent = nullptr);
    ~ListWindow() override;

    // The back and text colours of a row's cells, as a window's row colour chooser answers them.
    struct RowColours {
        int back = 0;
        int fore = 0;
    };

    // The letter of the list's state: " " browsing, "A" adding, "E" editing.
    const QString& editMode() const { return strEditMode; }
    // The list's public commands, as the buttons and keys run them.
    void ListAdd();
    void ListEdit();
    void ListDelete();
    void ListUpdate();
    void ListCancel();
    void ListExit();

protected:
    // ---- configuration (constructor) --------------------------------------------------------
    // A column: its row labels (one per row, index = row), the field shown and, for an in-place
    // list, the edit box laid over the row (null for a column that is not edited). Columns count
    // from 1 in the order added; the first column decides whether a row is blank. The field of
    // every column is declared to the entry and to a delete's image (see the contract).
    void addColumn(const rt::ui::ControlArray<rt::ui::Label>& cells, const QString& field,
                   rt::ui::TextBox* editBox = nullptr);
    // The label a column's field is named by in the messages of a refused save or delete.
    // Default: columnHeading().
    void setColumnLabel(int column, const QString& label);
    // What a column's edit box stores, when not its text as it stands (a rate typed "1,250.00").
    void setColumnStored(int column, RecordBinding::Stored stored);
    // The field a column shows, for a window that knows it only at its load (before the list is
    // loaded); empty: none. The entry declares the field of every column with an edit box.
    void setColumnField(int column, const QString& field);
    // A marker column: "}" (Wingdings 3) on the current row, "w" (Wingdings) on the end row when it
    // is not current, " " elsewhere.
    void setRowStart(const rt::ui::ControlArray<rt::ui::Label>& marks);
    // The focus holder and the picture strip, built at `left` with the tops of Home, Page Up, Up,
    // the action button, Down, Page Down and End; the holder lies under the action button. The
    // buttons are named `prefix` + HOME, PGUP, UPARROW, ACTION, DNARROW, PGDN, END; an
    // actionHeight of 0 leaves the action button out (the holder then lies at its top).
    void addNavigationStrip(int left, const std::array<int, 7>& tops, int width = 240, int height = 285,
                            int actionHeight = 675, const QString& prefix = QStringLiteral("cmdQVB"),
                            const QString& holderName = QStringLiteral("hsbMAIN"));
    // The commands. Print and Update may be null (a list without printing, a list with a record
    // window). The commands are hidden while a row is edited; so are the extra commands given here.
    void setCommands(rt::ui::CommandButton* add, rt::ui::CommandButton* edit, rt::ui::CommandButton* del,
                     rt::ui::CommandButton* print, rt::ui::CommandButton* update, rt::ui::CommandButton* exit,
                     const QList<QWidget*>& extraCommands = {});
    // A button that sits beside the edit boxes (20 twips lower) and is shown with them.
    void setBesideButton(rt::ui::CommandButton* button) { besideButton_ = button; }
    // A further control of the edit row (a label that is not typed into): laid over the row and
    // shown with the edit boxes, parked and hidden with them.
    void addEditRowControl(QWidget* control) { editRowControls_.append(control); }
    // The texts of the end row and of an empty list, written into column `column` (from 1).
    void setMarkers(const QString& endText, const QString& emptyText, int column);
    // Edit and Delete (also the Delete key) without a current record say so in the box "No Active
    // Record." instead of doing nothing.
    void setNoRecordBox(bool on) { noRecordBox_ = on; }
    // A selector of the list's range above the rows: entering it while browsing turns the list keys
    // off and calls active(true); leaving it turns them on, calls active(false), then chosen(), which
    // takes the choice and loads the range when it changed. While a row is edited it does nothing.
    // A row picked in a lookup of a selector of the maker's kind (rt::ui::ChoiceControl) is chosen
    // at once, while the focus stays in the selector.
    void setRangeSelector(QWidget* selector, std::function<void(bool)> active, std::function<void()> chosen);
    // A click on the end row makes it the cursor row (no current record); a second click adds.
    void setEndRowClickable(bool on) { endRowClickable_ = on; }
    // Re-read the table on every activation after the first, while browsing.
    void setReloadOnActivate(bool on) { reloadOnActivate_ = on; }
    // A re-read that finds records while the bar stood on an end row on row 0 shows the last
    // record on row 0 and the bar on the end row in row 1 (else the end row stays on row 0).
    void setLastRecordAboveEndRow(bool on) { lastAboveEndRow_ = on; }
    // A list empty when first filled paints no row as current (a re-read still paints its end row).
    void setEmptyLoadUnmarked(bool on) { emptyLoadUnmarked_ = on; }
    // Deleting the last record of the list brings its predecessor up in row 0, the end row under it
    // (else the predecessor takes the deleted record's row).
    void setPredecessorOnTopAfterDelete(bool on) { predecessorOnTop_ = on; }
    // A list that shows only some rows of a span of the index: the list walks the rows of `span`
    // (the fixed keys of the rows the index keeps together, in place of ListRange) and shows those
    // `shown` accepts; the others are passed over by every move, page, count and end of the list.
    void setRowFilter(std::function<KeyList(rt::db::Recordset&)> span,
                      std::function<bool(rt::db::Recordset&)> shown);
    // The field-error list of an in-place list whose fields are checked as they are left: Update is
    // refused while it holds errors (the box of the first failing field number, counted as columns,
    // takes the focus), and leaving the edit clears it.
    void setErrorBox(rt::ui::bwErrorBox* box, int normalColour);
    // The other way of checking an in-place row: one message box per failing field. `check(column)`
    // judges the edit box of that column (from 1), shows its own box and puts the focus back on a
    // failure, and answers false then. Entering a box judges the box left before; Update judges
    // every box in column order and stops at the first failure, so no box goes unchecked.
    void setFieldChecks(std::function<bool(int column)> check) { fieldCheck_ = std::move(check); }
    void setRowColours(int markColour, int rowColour);
    // Update and Delete run in one transaction of the save workspace: the row, what SaveEntry,
    // WriteDependentRows and DeleteRecord write, are stored or removed together or not at all.
    // A list whose table sits in a workspace other than the one its dependent rows are written
    // in names that one here (it must hold the list's table too). Default: the workspace of the
    // list's recordset.
    void setSaveWorkspace(const rt::db::Workspace& ws) { saveWs_ = ws; }
    rt::db::Workspace saveWorkspace() const;
    // The end row keeps its end mark "w" when it is current (only its cells take the bar colour).
    void setEndMarkKept(bool on) { endMarkKept_ = on; }
    // The end of a range (ListRange) is found with one seek "<=" on its keys instead of a walk
    // through it; for long ranges whose rows are all shown. Default: the walk.
    void setRangeEndBySeek(bool on) { rangeEndBySeek_ = on; }
    // A click on a cell of `column` (from 1) opens the edit with the focus in the box of
    // `editColumn` (a column shown beside the box it belongs to); an `editColumn` of 0 makes the
    // column take no clicks at all. Default: the clicked column's box.
    void setClickEditColumn(int column, int editColumn) { clickEditColumns_.insert(column, editColumn); }
    // A column without an edit box whose cell click opens the edit with the focus in `control`
    // (an edit-row control such as a drop-down list).
    void setColumnEditControl(int column, QWidget* control) { columnControls_.insert(column, control); }
    // After an Update or a Delete the list is read again from its first record, current on row 0
    // (else the current record keeps its row).
    void setLoadAfterSave(bool on) { loadAfterSave_ = on; }
    // Whole-column scroll of a grid wider than its window: `bar` holds the number of leading
    // columns hidden, times 1000 (steps of 1000); a column hides and shows as a whole with its
    // heading (headings[i] belongs to column i + 1; columns beyond the headings never scroll).
    // Shown columns stand from `leftEdge`, each at the previous one's Left plus its width less 15;
    // scrolling right shows those that now start before `rightEdge`, scrolling left hides those
    // that now start after it. The Right and Left keys move the bar by one column; a value between
    // steps goes on to the next whole column in the direction moved. Default: none (Right and Left
    // move the bar down and up).
    void setColumnScroll(QScrollBar* bar, const QList<QWidget*>& headings, int leftEdge, int rightEdge);
    // The number of leading columns the column scroll hides.
    int hiddenColumns() const { return intFirstCol; }
    // Colours of a row chosen by the window (a tagged row, for instance): `chooser(row, onBar)`
    // answers the back and text colours of the row's cells, or nothing for the list's own colours
    // (black text). Asked whenever a row is drawn, shifted, or takes or leaves the bar. Default: none.
    void setRowColourChooser(std::function<std::optional<RowColours>(int row, bool onBar)> chooser)
    {
        rowColours_ = std::move(chooser);
    }
    // A status column (from 1): left out of the row colours and of row clicks; its back colour is
    // `colour(caption)` whenever the row is drawn, or stays as it is when that answers nothing.
    void setStatusColumn(int column, std::function<std::optional<int>(const QString& caption)> colour)
    {
        statusColumn_ = column;
        statusColour_ = std::move(colour);
    }
    // A number kept with each row and moved with it (the record's tag in `field`): rowTag(row) is 0
    // for a row without a record.
    void setRowTagField(const QString& field) { rowTagField_ = field; }
    std::int32_t rowTag(int row) const { return row >= 0 && row < rowTags_.size() ? rowTags_[row] : 0; }
    // The list's records open in a record window of their own, a record's tag in `field`: View
    // (ViewListRecord) and Add, Edit and Delete (the default OpenRecordWindow) then run
    // OpenListRecord.
    void setRecordTagField(const QString& field) { recordTagField_ = field; }
    // Delete (its button) takes the current record out of the list itself, also in a list without
    // edit boxes: at once, or with `asked` after the question (DeleteQuestion); never in a record
    // window. Default: the question, and in a list with a record window, that window.
    void setDeleteInList(bool on, bool asked = false)
    {
        deleteInList_ = on;
        deleteAsked_ = asked;
    }

    // ---- the table (Form_Load) ---------------------------------------------------------------
    // Opens `table` of the open database as a table recordset on `index` and fills the page from
    // the first record of the list. Throws rt::db::Error on failure.
    void LoadListWindow(const rt::db::Database& db, const QString& table, const QString& index);
    // The same for a list that keeps its database to itself: opens the database file `path` in a
    // workspace of its own named `workspace`, then loads as above. A failure is shown in the
    // load-error box, which leaves only `exitButton`, and answers false. closeList() then closes
    // that database and workspace (once the load has completed).
    bool LoadListWindow(const QString& workspace, const QString& path, const QString& table, const QString& index,
                        QWidget* exitButton);
    // Releases the recordset (Form_Unload); the window closes its database and workspace, unless
    // the list keeps its own.
    void closeList();
    rt::db::Recordset& listRecordset() { return rs_; }
    // Counts the openings of the list's table: a field taken from the list's recordset (rs[name],
    // which stands for that recordset) may be kept and read row after row while this is unchanged.
    std::uint64_t listOpenings() const { return listOpenings_; }
    // A workspace the page's cells read besides the list's own (look-ups, the tag list): a page
    // is then read under one read lock of its files rather than one per seek. Only for a
    // workspace whose databases are all open, since none can be opened while a page is read.
    void readPagesThrough(const rt::db::Workspace& ws) { pageReads_.append(ws); }
    // The reads of one command under one read lock of each workspace its pages read through (the
    // list's own, those of readPagesThrough) instead of one per seek and move: for a window's
    // command that reads before it re-reads or pages the list. Like every read scope it ends
    // before a box or yield, and adds nothing inside another or inside a transaction.
    class ListReads {
    public:
        explicit ListReads(const ListWindow& w);
        ~ListReads();
        ListReads(const ListReads&) = delete;
        ListReads& operator=(const ListReads&) = delete;

    private:
        ListWindow& w_;
        std::deque<ReadScope> scopes_;
    };
    // Whether a command's reads are running (a ListReads lives): every repaint, move, click and
    // re-read of the list runs inside one. What a window looks up for its cells may be kept while
    // it is true and let go in ListReadsEnded.
    bool readingList() const { return listReads_ > 0; }
    // The index that every later re-read of the table opens it on (the first read keeps the
    // index given to LoadListWindow).
    void setListIndex(const QString& index) { index_ = index; }
    bool listLoaded() const { return bolLoaded; }

    // ---- hooks -------------------------------------------------------------------------------
    // The fixed keys of the list's range on the given recordset (none: the whole table). Asked
    // once for each fill or walk of the list, whose rows it then bounds: it may change between
    // commands (a filter), not within one.
    virtual KeyList ListRange(rt::db::Recordset& rs)
    {
        (void)rs;
        return {};
    }
    // Where the first fill of the list puts the cursor: the record to make current and the row it
    // should stand on (it stands higher when fewer records precede it). False (the default): the
    // first record on row 0.
    virtual bool StartOfList(QString& bookmark, int& row)
    {
        (void)bookmark;
        (void)row;
        return false;
    }
    // False while the window has no range chosen: row 0 shows the prompt, the list is empty.
    virtual bool RangeChosen() { return true; }
    virtual QString RangePrompt() const { return QString(); }
    virtual int RangePromptColumn() const { return 1; }
    // The text of column `column` (from 1) for the current record; default its field through
    // qvNullCheck, untrimmed.
    virtual QString CellText(int column, rt::db::Recordset& rs);
    // The heading a column is named by in the messages: the label given by setColumnLabel, else
    // the caption of the window's label "lblH" + its field or its box's name without "txt", else
    // its heading of the column scroll, else the caption of the label standing nearest above its
    // first cell over the cell's middle (a column whose cells are hidden has none), else its field.
    QString columnHeading(int column) const;
    // A field of the list's recordset as its cells read it: the handle, with what its Null shows,
    // taken once. A recordset keeps the definitions it was opened with, so both hold while the
    // list's table stays open (see listOpenings()); a window keeps them no longer.
    class CellField {
    public:
        CellField() = default;
        explicit CellField(const rt::db::Field& field);
        const rt::db::Field& field() const { return field_; }
        bool isValid() const { return field_.isValid(); }
        // The blanks a Null of a text field shows as (its size); kNotText for other types, kAsk
        // when the definition could not be read with the handle.
        int nullBlanks() const { return nullBlanks_; }
        static constexpr int kNotText = -1;
        static constexpr int kAsk = -2;
        // qvNullCheck(field).toLong() (qvNullLong), its Null answered from the definition.
        std::int32_t toLong() const { return qvNullLong(field_, nullLong_); }

    private:
        rt::db::Field field_;
        int nullBlanks_ = kAsk;
        std::optional<std::int32_t> nullLong_;
    };
    // A cell's text as it is written, fragment after fragment: while the fragments match the cell's
    // caption nothing is copied; from the first fragment that differs the text is built in storage
    // reused from cell to cell. So a cell that keeps its caption costs no string at all.
    class CellWriter {
    public:
        // Compares with `caption` (which stays unchanged while the writer lives) and builds in
        // `storage` once they differ.
        CellWriter(const QString& caption, QString& storage) : caption_(caption), out_(storage) {}
        CellWriter(const CellWriter&) = delete;
        CellWriter& operator=(const CellWriter&) = delete;

        void append(QStringView fragment) { appendLetters(fragment.data(), fragment.size()); }
        void append(QChar c) { appendLetters(&c, 1); }
        void append(QLatin1StringView fragment);
        void appendBlanks(qsizetype count);
        // qvNullCheck(field).toString(), a failure shown as qvNullCheck shows it.
        void appendField(const CellField& field);
        // The decimal text of `value` after blanks to `width` (qvPadLong).
        void appendPadded(std::int32_t value, int width);
        // The text written so far, and cutting it back to its first `size` letters.
        QStringView text() const { return at_ ? QStringView(at_, size_) : QStringView(caption_).first(size_); }
        qsizetype size() const { return size_; }
        void truncate(qsizetype size)
        {
            size_ = qMin(size_, size);
            if (size_ < differs_) differs_ = kUnknown;
        }
        // Whether the text written differs from the caption.
        bool changed() const
        {
            if (!at_) return size_ != caption_.size();
            return size_ >= differs_ || QStringView(at_, size_) != QStringView(caption_);
        }
        // The text written, built in the storage (for a cell that takes it).
        QString& finish();

    private:
        // A page writes some two hundred fragments, most of a few letters: they are compared and
        // copied as letters, without a call into the string's own routines each time.
        void appendLetters(const QChar* letters, qsizetype n)
        {
            if (n == 0 || matched(n, [&](const QChar* caption) { return sameLetters(caption, letters, n); }))
                return;
            std::memcpy(static_cast<void*>(at_ + size_), letters, size_t(n) * sizeof(QChar));
            size_ += n;
        }
        // For `n` letters more: true when they are the caption's next ones (`same` tells, given
        // where those stand), taken as written; else the storage has room for them at at_ + size_.
        template <class Same> bool matched(qsizetype n, Same same)
        {
            if (!at_) {
                if (size_ + n <= caption_.size() && same(caption_.constData() + size_)) {
                    size_ += n;
                    return true;
                }
                build(n);
                differs_ = size_ + n;
            } else if (size_ + n > room_) {
                grow(n);
            }
            return false;
        }
        static bool sameLetters(const QChar* a, const QChar* b, qsizetype n)
        {
            return a[0] == b[0] && (n == 1 || std::memcmp(a + 1, b + 1, size_t(n - 1) * sizeof(QChar)) == 0);
        }
        // From the first fragment that differs: the storage holds the caption's letters matched
        // and room for `extra` more; the text is written into it and cut to its size by finish().
        void build(qsizetype extra);
        void grow(qsizetype extra);
        const QString& caption_;
        QString& out_;
        qsizetype size_ = 0;     // letters written: of the caption matched, or in the storage once built
        QChar* at_ = nullptr;    // the storage's letters, once built
        qsizetype room_ = 0;     // and how many it holds
        // The text differs from the caption while it keeps its first `differs_` letters: the
        // fragment that did not match ends there.
        static constexpr qsizetype kUnknown = std::numeric_limits<qsizetype>::max();
        qsizetype differs_ = kUnknown;
    };
    // The text of column `column` written into the cell's writer: what the list shows in a cell.
    // A window that writes its texts here, rather than answering new strings, leaves a cell that
    // keeps its caption untouched without making a string. Default: CellText(column, rs) written.
    virtual void WriteCellText(int column, rt::db::Recordset& rs, CellWriter& text);
    // Further keys of the window, seen before the list's own; true when handled.
    virtual bool ListKey(int keyCode, int shift)
    {
        (void)keyCode;
        (void)shift;
        return false;
    }
    // A guard before "A", "E" or "D": false refuses (the window shows its own box).
    virtual bool ActionAllowed(QChar action)
    {
        (void)action;
        return true;
    }
    // Add: the edit boxes of a new row, after each has been filled with blanks (proposed values).
    virtual void FillNewRow() {}
    // Edit: the edit boxes from the current record; default each box from its field. Also after
    // a refused save, on the row as stored now (the typing is put back after it).
    virtual void FillEditBoxes(rt::db::Recordset& rs);
    // After another user's change refused an Update: the boxes show the row as stored now, with
    // the user's typing kept where they typed; the window computes again what it shows from them.
    // entryBinding().reloaded() holds until the next Update's checks have passed.
    virtual void EntryReloaded() {}
    // Update: the window's checks; false keeps the edit open (the window showed its message and
    // may have left the edit with ListCancel()).
    virtual bool ValidateRow() { return true; }
    // Update, before anything is judged: fields that are checked again on every Update.
    virtual void RecheckFields() {}
    // Update refused for the field errors: the control that takes the focus, for the field number
    // the error box reports first. Default: the edit box of that column (field numbers are column
    // numbers), none when there is no such box.
    virtual QWidget* RefusedUpdateFocus(int field);
    // Update in mode "A", after the checks and before the row is added: false refuses the add.
    virtual bool PrepareNewRecord() { return true; }
    // Update: the fields of the new or edited row; default the edit boxes into their fields (an
    // Edit: those the user changed).
    virtual void WriteRow(rt::db::Recordset& rs, bool adding);
    // Update, after the checks: saves the entry and answers the bookmark of the record to make
    // current. Default: adds a row (mode "A") or edits the current one, filled by WriteRow. A list
    // whose entry changes other records (a row that takes a record into the list's range) saves
    // them here instead; a thrown rt::db::Error keeps the entry open.
    virtual QString SaveEntry(rt::db::Recordset& rs, bool adding);
    // Edit: how the messages of a save that another user's change refused name the entry.
    // Default: the first column's value and the window's caption.
    virtual QString EntryName(rt::db::Recordset& rs);
    // The entry being edited as it stood when its edit began: a SaveEntry of the window's own
    // edits it with rt::db::Recordset::editLoaded, so that no other user's change made since is
    // written over without a word. Invalid while adding or browsing.
    const rt::db::LoadedRow& loadedEntry() const { return entry_.image(); }
    // The binding of the entry's boxes: what it declares beside its columns (reads, computed,
    // keepLast, further boxes), and whether a box was typed into (typed).
    RecordBinding& entryBinding() { return entry_; }
    // Update: the row and its dependent rows have been committed; for what the window keeps for
    // the next entry (remembered defaults, settings) and the boxes the save left to show. The edit
    // ends after it in any case: a thrown rt::db::Error is shown and stores nothing twice.
    virtual void RowSaved(bool adding) { (void)adding; }
    // Update, after the row is written and inside the save transaction: the dependent rows of the
    // record and its stamps; a thrown rt::db::Error undoes the whole save. No box or yield here.
    virtual void WriteDependentRows(rt::db::Recordset& rs, bool adding)
    {
        (void)rs;
        (void)adding;
    }
    // Update and Delete, inside the write's transaction after the user's last answer: the
    // window's checks that read rows other than the entry's (dependents before a delete,
    // references, a duplicate the index does not refuse, a lock), judged again silently on the
    // rows as they stand. `action` is 'A' (before the row is added), 'E' (after the row's compare
    // and its Update, before WriteDependentRows) or 'D' (after the row's compare, before
    // DeleteRecord); rs stands on the entry's row (adding: nowhere in particular). A refusal (the
    // check's own box and focus) rolls the write back and is shown after it: nothing is written
    // and the edit stays open with the typing (a delete: the list stays). Default: none.
    virtual std::optional<rt::core::Refusal> HoldsInside(rt::db::Recordset& rs, QChar action)
    {
        (void)rs;
        (void)action;
        return std::nullopt;
    }
    // Delete: the title of the question; default "Confirm Delete".
    virtual QString DeleteTitle() const { return QStringLiteral("Confirm Delete"); }
    // Delete: the question asked on the current record (OK deletes), titled by DeleteTitle().
    virtual QString DeleteQuestion(rt::db::Recordset& rs)
    {
        (void)rs;
        return QStringLiteral("OK to Delete?");
    }
    // Delete, after OK, inside the save transaction: removes the current record (the recordset
    // stands on it); a window whose records carry dependent rows removes them here too. No box or
    // yield here. Default: the record alone.
    virtual void DeleteRecord(rt::db::Recordset& rs) { rs.remove(); }
    // Delete: the record is gone and its removal committed; before the list is read again.
    virtual void RecordDeleted() {}
    virtual void PrintList() {}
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
    // The outermost ListReads of a command has ended: what the window kept for its cells while
    // readingList() (names looked up, tags asked) is let go, or checked at the next command
    // against what tells a change (Database::contentStamp), so that the next command shows what
    // others changed meanwhile.
    virtual void ListReadsEnded() {}
    // A row has been drawn, shifted, or has taken or left the bar (its colours are set): a window
    // whose rows differ in colour paints them again here.
    virtual void RowPainted(int row, bool onBar)
    {
        (void)row;
        (void)onBar;
    }

    // ---- a log written through the list ---------------------------------------------------------
    // A run that writes its log into the list's table (emptied by the caller) starts with
    // BeginLog: the table is opened again, the page blanked and the list emptied, so the keys do
    // nothing until EndLog. AppendLogLine adds a row with `field` = `text`, writes it at once and
    // shows it in the next row of the page, the page moving up a row once it is full. EndLog opens
    // the table again and shows the log from its first row. Engine failures are thrown.
    void BeginLog();
    void AppendLogLine(const QString& field, const QString& text);
    // The same for a log of several columns: `write` fills the new row's fields, `cells` are the
    // texts shown, one per column in the order added (missing ones blank).
    void AppendLogRow(const std::function<void(rt::db::Recordset&)>& write, const QStringList& cells);
    void EndLog();

    // ---- operations for the window -----------------------------------------------------------
    void LoadList();
    void ReloadList();
    // Opens the table again and fills the list from its first record, current on row 0 (after the
    // window has emptied or refilled the table behind the list's back).
    void ReadFromStart();
    // Draws the page from its top record (strTopBookmark), the bar on the current row; with
    // `standsOnTop` the recordset already stands on the top record, the page's rows read ahead.
    void FillRows(bool standsOnTop = false);
    void focusHolder();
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
    bool IsOnRecord();
    // Moves the bar as the movement key does (Down, Up, Page Down, Page Up, Home, End).
    void MoveBar(int keyCode) { MoveInList(keyCode); }
    // Makes the record of the bookmark current for the next ReloadList (a record window's change).
    void setCurrentBookmark(const QString& bookmark) { strCurBookmark = bookmark; }
    const QString& currentBookmark() const { return strCurBookmark; }
    // True when a seek "=" on the list's `index` with `keys` finds a row other than the one being
    // edited (any row while adding). A failed read is thrown (rt::db::Error): Update then stops
    // with the box of a failed save, as the save itself would have.
    bool isDuplicate(const QString& index, const KeyList& keys);
    // Whether `found`, a row of the list's table a check found under the key typed, is another
    // record than the one being edited (any row while adding): not while the row edited is gone,
    // deleted by another user meanwhile and perhaps added again under its key, which is no
    // duplicate of it (the Update says "Deleted by Another User"). " " is none.
    bool isAnotherRecord(const QString& found);
    int currentRow() const { return intCurRow; }
    // The screen row the next ReloadList keeps the current record on (as far as records precede it).
    void setCurrentRow(int row) { intCurRow = row; }
    // The row of the end mark on the page, -1 when the page shows none.
    int endRow() const { return intEndRow; }
    // Reads the list again after a record window it opened closed: on the record of tag `hot`
    // (found through tagIndex), on afterDelete when `hot` is -1, or, for a record gone meanwhile,
    // on the first in fallbackIndex order; kept on the end mark's row or else the last row.
    void ShowHandedBack(std::int32_t hot, const QString& afterDelete, const QString& tagIndex,
                        const QString& fallbackIndex);
    // Every row blank and unmarked until the list is filled again (a range selector taking the focus).
    void BlankRows() { clearPage(); }
    // The first and last records of the list, " " when it is empty.
    const QString& firstBookmark() const { return strFirstBookmark; }
    const QString& lastBookmark() const { return strLastBookmark; }
    QScrollBar* holder() const { return hsbMAIN; }

    // ---- Form events ---------------------------------------------------------------------------
    void Form_Activate() override;
    void Form_KeyDown(int& keyCode, int shift) override;

private:
    struct Column {
        rt::ui::ControlArray<rt::ui::Label> cells;
        QString field;
        rt::ui::TextBox* editBox = nullptr;
    };

    bool inPlace() const;
    // Whether the list goes on to add, edit or delete in its own row: false when it is busy or not
    // loaded, when the action is refused or wants a record and there is none (the focus goes back
    // to the holder), or when the record window has been opened to do it.
    bool actionInPlace(QChar action, bool needsRecord);
    void HandleListKey(int keyCode, int shift);
    void ColumnScrollChanged(int value);
    void ScrollColumnsRight();
    void ScrollColumnsLeft();
    void showGridColumn(int column, bool shown);
    void placeGridColumn(int column, int left);
    void MoveInList(int keyCode);
    void ClickRow(int row, int column);
    void ClearRow(int row);
    void blankRow(int row);   // ClearRow without painting the row
    void ShowEndOfList(int row);
    void ShowEmptyList(int row);
    void showMarkerRow(int row, const QString& marker);
    void UnmarkRow(int row);
    void MarkRow(int row);
    void setRowMarked(int row, bool marked);
    void markRowColours(int row, bool marked);   // setRowMarked without painting the marker
    // The back and text colours the list last gave every cell of a row but its status cell,
    // while no colour has been set elsewhere since: painting a row as it is sets nothing.
    struct PaintedRow {
        std::optional<int> back, fore;
    };
    PaintedRow& paintedRow(int row);
    void paintRowBack(int row, int colour);
    void paintRowFore(int row, int colour);
    void paintRowColour(int row, int colour, bool back);
    QVector<PaintedRow> painted_;
    unsigned long long paintedAt_ = 0;   // rt::ui::colourChanges() after the list's own last set
    qint64 paintedPalette_ = 0;          // the window's palette then
    void clearPage();
    void paintMarker(int row);
    void paintRowColours(int row);
    void ShowRecordInRow(int row);
    void writeCells(int row);   // the cells of the row from the current record
    void ShiftRowsUp();
    void ShiftRowsDown();
    void PrepareAddRow();
    void BeginRowEdit();
    void EndRowEdit();
    // Add, Edit, Delete, Print and the extra commands give way to Update and Cancel while a row is
    // edited, and come back after.
    void showEditCommands(bool editing);
    void stripClick(int keyCode);
    void actionClick();
    // After a failure of a move or a re-read: shows it unless other users' changes explain it,
    // then reads the page again where it stood (pageAfterRemoval), or for any other failure from
    // the list's first record.
    void recoverList(const rt::db::Error& failure);
    // The record to draw the page from after others removed rows of it: the first row of the page
    // that is still there, else the nearest row after where its top row stood, else the row before
    // it; blank when the list has none of them.
    QString pageAfterRemoval();
    // What each row of the page shows, as it was drawn: its record and that record's keys in the
    // list's index (for finding its place once the record is gone).
    struct RowPlace {
        QString bookmark;
        QList<rt::db::Value> keys;
    };
    QVector<RowPlace> rowPlaces_;
    QStringList keyFields_;   // of index_, as keyFieldsOf_ named it
    QString keyFieldsOf_ = QStringLiteral("\n");
    void placeRow(int row);
    std::optional<std::pair<int, QString>> shownFailure_;   // a command's failure just shown (see recoverList)
    // The re-read after an Update or a Delete.
    void ReadAfterSave();
    // After another user's change refused the entry's save (see EntryReloaded).
    void ReloadEntry();
    // Delete: the current row (the recordset on it) taken as the entry's image, every column
    // declared, while it draws as the page shows it; else changedBeforeDelete is thrown, naming
    // the columns it now draws otherwise.
    void takeDrawnRow();
    // The entry's declaration of the columns without a box, as the layout shows them now.
    void declareShownColumns();

    // Moves: false when the move leaves the list.
    bool stepNext();
    bool stepPrevious();
    // Whether the walks may take the bookmarks of the rows they pass from the index alone: every
    // row shows, with no range to bound them.
    bool bookmarksOnly();
    // The keys of the rows the list walks: the filter's span, else ListRange.
    KeyList walkRange();
    // A fill or walk of the list asks walkRange once for all its rows, the keys kept while this
    // lives (the outermost of them): the filter's values and fields hold for the whole of it.
    class KeptRange {
    public:
        explicit KeptRange(ListWindow& w);
        ~KeptRange();
        KeptRange(const KeptRange&) = delete;
        KeptRange& operator=(const KeptRange&) = delete;

    private:
        ListWindow& w_;
        bool keeps_ = false;
    };
    std::optional<KeyList> keptRange_;
    // Passes over rows the filter rejects, forward or back; true on a row of the list.
    bool skipHidden(bool forward);
    // The record after the bookmark's, else the one before, else " ".
    QString neighbourOf(const QString& bookmark);
    void gotoBookmark(const QString& bookmark);
    // The bookmark `count` records on (negative: back) from `bookmark`, stopping at the list's end;
    // `moved` takes the number of records passed.
    QString walk(const QString& bookmark, int count, int* moved = nullptr);
    // Page Down's new top and current records found in one walk from the top one and the page
    // filled; false (nothing changed, nothing drawn) when the page does not match the table.
    bool pageDownInOneWalk(int count);
    // The number of rows from `top` down to `target` (at most N-1).
    int rowsBetween(const QString& top, const QString& target);
    QString firstOfList();
    QString lastOfList();
    void openTable();

    // The page's place in the whole list, drawn on the strip's action button. A move that knows
    // how far the top went tells it (movedTop); any other change of the top is counted again
    // around the new top (countPlace).
    ListPlace place_;
    rt::db::Recordset placeCounter_;   // the walk of a count, so the list's own stays where it is
    std::uint64_t placeCounterOpening_ = 0;
    ListCount countPlace();
    void movedTop(const QString& from, int records);
    // The top walked `count` records on (negative: back) from `from`, and the place told how far.
    void walkTop(QString from, int count);
    void showPlace();

    QList<Column> columns_;
    rt::ui::ControlArray<rt::ui::Label> rowStart_;
    bool hasRowStart_ = false;
    QScrollBar* hsbMAIN = nullptr;
    std::array<rt::ui::CommandButton*, 7> strip_{};
    rt::ui::CommandButton* cmdAdd_ = nullptr;
    rt::ui::CommandButton* cmdEdit_ = nullptr;
    rt::ui::CommandButton* cmdDelete_ = nullptr;
    rt::ui::CommandButton* cmdPrint_ = nullptr;
    rt::ui::CommandButton* cmdUpdate_ = nullptr;
    rt::ui::CommandButton* cmdExit_ = nullptr;
    rt::ui::CommandButton* besideButton_ = nullptr;
    QList<QWidget*> editRowControls_;
    QList<QWidget*> extraCommands_;
    rt::ui::bwErrorBox* errorBox_ = nullptr;
    std::function<bool(int)> fieldCheck_;
    int intCurField = 0;   // the box being edited under setFieldChecks, 0 none
    int normalColour_ = 0;
    QString strEndMarker_;
    QString strEmptyMarker_;
    int markerColumn_ = 1;
    bool reloadOnActivate_ = false;
    bool lastAboveEndRow_ = false;
    bool emptyLoadUnmarked_ = false;
    bool predecessorOnTop_ = false;
    bool noRecordBox_ = false;
    bool endRowClickable_ = false;
    bool endMarkKept_ = false;
    bool loadAfterSave_ = false;
    bool deleteInList_ = false;
    bool deleteAsked_ = false;
    QString recordTagField_;
    std::int32_t hotTag_ = 0;
    QString nextBookmark_ = QStringLiteral(" ");
    QHash<int, int> clickEditColumns_;
    QHash<int, QWidget*> columnControls_;
    bool activated_ = false;
    QPointer<QWidget> rangeSelector_;
    std::function<std::optional<RowColours>(int, bool)> rowColours_;
    int statusColumn_ = 0;
    std::function<std::optional<int>(const QString&)> statusColour_;
    QString rowTagField_;
    QVector<std::int32_t> rowTags_;   // per row, 0 for none
    void setRowTag(int row, std::int32_t tag);
    std::function<KeyList(rt::db::Recordset&)> filterSpan_;
    std::function<bool(rt::db::Recordset&)> rowShown_;
    QScrollBar* columnBar_ = nullptr;
    QList<QWidget*> columnHeads_;
    int columnLeftEdge_ = 0;
    int columnRightEdge_ = 0;
    int intFirstCol = 0;
    int intScrollValue = 0;
    bool rangeEndBySeek_ = false;

    rt::db::Database db_;
    rt::db::Workspace ownWorkspace_;
    QList<rt::db::Workspace> pageReads_;
    int listReads_ = 0;   // the ListReads alive
    rt::db::Workspace saveWs_;
    bool ownsDatabase_ = false;
    QString table_;
    QString index_;
    rt::db::Recordset rs_;
    RecordBinding entry_;
    QHash<int, QString> columnLabels_;
    QHash<int, int> columnBindings_;   // the binding of each column with an edit box
    std::uint64_t listOpenings_ = 0;
    // The tag field (0) and the columns' fields (from 1) of the list's recordset, each taken
    // once per opening.
    QVector<CellField> cellFields_;
    std::uint64_t cellFieldsOpening_ = 0;
    const CellField& cellField(int column);
    QString cellText_;   // the storage each cell's text is written into

    // The state of the list, by its usual names.
    int intLastRow = 0;
    int intCurRow = 0;
    int intAddRow = 0;
    int intEndRow = -1;
    QSet<int> markedRows_;
    QString strTopBookmark = QStringLiteral(" ");
    QString strCurBookmark = QStringLiteral(" ");
    QString strFirstBookmark = QStringLiteral(" ");
    QString strLastBookmark = QStringLiteral(" ");
    QString strEditMode = QStringLiteral(" ");
    int intEditColumn = 1;
    int lngMarkColor = 0;
    int lngRowColor = 0;
    int sngHomeTop = 0;
    int sngEditTop = 0;
    bool bolLoaded = false;
};
