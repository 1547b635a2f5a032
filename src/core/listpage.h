#pragma once
// The page of a list window: a page of N label rows showing consecutive records of one table in the
// order of one index, one current row marked, paging by keys, by a strip of picture buttons and by
// clicks, the strip's thumb, and the reading and drawing of the rows. The entry over it (the
// commands, the in-place edit and its hooks) is ListWindow's (core/listwindow.h), which windows
// derive from and whose contract covers both parts; the page runs the commands through the pure
// virtual List* members and parks the entry's controls at the load (ParkEntry).

#include "core/listplace.h"
#include "core/qvfunctions.h"
#include "core/recordbinding.h"
#include "core/readscope.h"
#include "core/recordedit.h"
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

class ListWindow;

class ListPage : public rt::ui::Form {
    Q_OBJECT
public:
    explicit ListPage(const QString& name, QWidget* parent = nullptr);
    ~ListPage() override;

    // The back and text colours of a row's cells, as a window's row colour chooser answers them.
    struct RowColours {
        int back = 0;
        int fore = 0;
    };

    // The list's state: View while browsing, Add or Edit while its entry is open.
    RecordMode editMode() const { return editMode_; }
    // The list's public commands, as the buttons, keys and clicks of the page run them: the
    // entry's (ListWindow).
    virtual void ListAdd() = 0;
    virtual void ListEdit() = 0;
    virtual void ListDelete() = 0;
    virtual void ListUpdate() = 0;
    virtual void ListCancel() = 0;
    virtual void ListExit() = 0;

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
    // A list that shows only some rows of a span of the index: the list walks the rows of `span`
    // (the fixed keys of the rows the index keeps together, in place of ListRange) and shows those
    // `shown` accepts; the others are passed over by every move, page, count and end of the list.
    void setRowFilter(std::function<KeyList(rt::db::Recordset&)> span,
                      std::function<bool(rt::db::Recordset&)> shown);
    void setRowColours(int markColour, int rowColour);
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
        explicit ListReads(const ListPage& w);
        ~ListReads();
        ListReads(const ListReads&) = delete;
        ListReads& operator=(const ListReads&) = delete;

    private:
        ListPage& w_;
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
        qsizetype size_ = 0;    // letters written: of the caption matched, or in the storage once built
        QChar* at_ = nullptr;   // the storage's letters, once built
        qsizetype room_ = 0;    // and how many it holds
        // The text differs from the caption while it keeps its first `differs_` letters: the
        // fragment that did not match ends there.
        static constexpr qsizetype kUnknown = std::numeric_limits<qsizetype>::max();
        qsizetype differs_ = kUnknown;
    };
    // The text of column `column` written into the cell's writer: what the list shows in a cell.
    // A window that writes its texts here, rather than answering new strings, leaves a cell that
    // keeps its caption untouched without making a string. Default: CellText(column, rs) written.
    virtual void WriteCellText(int column, rt::db::Recordset& rs, CellWriter& text);
    // WriteCellText of the list's own recordset, a value that cannot be read written "#Error".
    void writeCellText(int column, CellWriter& text);
    // Further keys of the window, seen before the list's own; true when handled.
    virtual bool ListKey(int keyCode, int shift)
    {
        (void)keyCode;
        (void)shift;
        return false;
    }
    virtual void PrintList() {}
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
    bool IsOnRecord();
    // Moves the bar as the movement key does (Down, Up, Page Down, Page Up, Home, End).
    void MoveBar(int keyCode) { MoveInList(keyCode); }
    // Makes the record of the bookmark current for the next ReloadList (a record window's change).
    void setCurrentBookmark(const QString& bookmark) { strCurBookmark = bookmark; }
    const QString& currentBookmark() const { return strCurBookmark; }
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
    // The entry over the page: it edits the page's rows and state.
    friend class ListWindow;
    // At the load, before the table is read: the entry's edit row hidden and parked.
    virtual void ParkEntry() = 0;

    struct Column {
        rt::ui::ControlArray<rt::ui::Label> cells;
        QString field;
        rt::ui::TextBox* editBox = nullptr;
    };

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
    // Both colours of a row's cells (but its status cell) in one pass; no text colour: kept.
    void paintRowTogether(int row, int back, std::optional<int> fore);
    bool drawingPage_ = false;   // FillRows draws each row once, its colours with its marker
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
        explicit KeptRange(ListPage& w);
        ~KeptRange();
        KeptRange(const KeptRange&) = delete;
        KeptRange& operator=(const KeptRange&) = delete;

    private:
        ListPage& w_;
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
    // lastOfList, noting the reads it was found by: while the same command's reads go on and the
    // file's content stamp stays, that row is still the list's last (lastStands).
    QString findLastOfList();
    bool lastStands();
    // Whether the list's recordset stands on the bookmark's row (false with no current row).
    bool standsOn(const QString& bookmark);
    std::uint64_t lastStamp_ = 0;     // the list's file's stamp before the last row was found
    std::uint64_t lastFoundIn_ = 0;   // the outermost ListReads it was found in (readsBegun_)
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
    QList<QWidget*> extraCommands_;
    QString strEndMarker_;
    QString strEmptyMarker_;
    int markerColumn_ = 1;
    bool reloadOnActivate_ = false;
    bool lastAboveEndRow_ = false;
    bool emptyLoadUnmarked_ = false;
    bool noRecordBox_ = false;
    bool endRowClickable_ = false;
    bool endMarkKept_ = false;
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
    int listReads_ = 0;              // the ListReads alive
    std::uint64_t readsBegun_ = 0;   // the outermost ListReads begun so far
    bool ownsDatabase_ = false;
    QString table_;
    QString index_;
    rt::db::Recordset rs_;
    QHash<int, QString> columnLabels_;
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
    int intEndRow = -1;
    QSet<int> markedRows_;
    QString strTopBookmark = QStringLiteral(" ");
    QString strCurBookmark = QStringLiteral(" ");
    QString strFirstBookmark = QStringLiteral(" ");
    QString strLastBookmark = QStringLiteral(" ");
    RecordMode editMode_ = RecordMode::View;
    int intEditColumn = 1;
    int lngMarkColor = 0;
    int lngRowColor = 0;
    bool bolLoaded = false;
};
