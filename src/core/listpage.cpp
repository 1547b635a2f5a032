#include "listpage.h"

#include "core/qvformat.h"
#include "core/qvkeys.h"
#include "core/readscope.h"
#include "core/sharedtext.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "platform/ui/strippictures.h"

#include <QRegion>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <charconv>
#include <deque>
#include <utility>

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;

namespace {

// A cell keeps a colour it already has: setting a palette costs far more than reading the colour,
// and a page sets the colours of every cell several times (setColors compares them).
void paintBack(Label* cell, int colour) { setColors(cell, colour, std::nullopt); }

void paintFore(Label* cell, int colour) { setColors(cell, std::nullopt, colour); }

}   // namespace

ListPage::ListPage(const QString& name, QWidget* parent) : Form(name, parent)
{
    lngMarkColor = kYellow;
    lngRowColor = kWhite;
}

ListPage::~ListPage() = default;

// ---- configuration -------------------------------------------------------------------------------

void ListPage::addColumn(const ControlArray<Label>& cells, const QString& field, TextBox* editBox)
{
    const int column = columns_.size() + 1;
    columns_.append(Column{cells, field, editBox});
    intLastRow = cells.count() - 1;
    // The cells are written on every move and page: they paint their captions themselves.
    for (Label* cell : cells)
        if (cell) cell->setCaptionDrawn(true);
    for (int r = 0; r < cells.count(); ++r)
        connect(cells[r], &Label::clicked, this, [this, r, column] { ClickRow(r, column); });
}

void ListPage::setRowStart(const ControlArray<Label>& marks)
{
    rowStart_ = marks;
    hasRowStart_ = true;
    for (Label* mark : marks)
        if (mark) mark->setCaptionDrawn(true);
}

void ListPage::addNavigationStrip(int left, const std::array<int, 7>& tops, int width, int height,
                                  int actionHeight, const QString& prefix, const QString& holderName)
{
    strip_ = addNavigationButtons(
        left, tops, width, height, actionHeight,
        [this](int keyCode) { stripClick(keyCode); }, [this] { actionClick(); }, prefix);
    // The holder lies under the action button, which is raised over it.
    hsbMAIN = addHScroll(holderName, {left + width / 2 - 15, tops[3] + actionHeight / 2 - 15, 30, 30});
    if (strip_[3]) {
        strip_[3]->raise();
        rt::ui::prepareStripPlace(strip_[3]);
    }
}

void ListPage::setCommands(CommandButton* add, CommandButton* edit, CommandButton* del, CommandButton* print,
                           CommandButton* update, CommandButton* exit, const QList<QWidget*>& extraCommands)
{
    cmdAdd_ = add;
    cmdEdit_ = edit;
    cmdDelete_ = del;
    cmdPrint_ = print;
    cmdUpdate_ = update;
    cmdExit_ = exit;
    extraCommands_ = extraCommands;
    for (QWidget* w : {static_cast<QWidget*>(add), static_cast<QWidget*>(edit), static_cast<QWidget*>(del),
                       static_cast<QWidget*>(print), static_cast<QWidget*>(exit)})
        if (w) setTabStop(w, false);
    for (QWidget* w : extraCommands) setTabStop(w, false);
    if (add) connect(add, &QPushButton::clicked, this, &ListPage::ListAdd);
    if (edit) connect(edit, &QPushButton::clicked, this, &ListPage::ListEdit);
    if (del) connect(del, &QPushButton::clicked, this, &ListPage::ListDelete);
    if (print) connect(print, &QPushButton::clicked, this, [this] {
        if (editMode_ == RecordMode::View) PrintList();
    });
    if (update) connect(update, &QPushButton::clicked, this, &ListPage::ListUpdate);
    if (exit) {
        connect(exit, &QPushButton::clicked, this, &ListPage::ListExit);
        setCancelButton(exit);
        setExitButton(exit);
    }
}

void ListPage::setRangeSelector(QWidget* selector, std::function<void(bool)> active,
                                std::function<void()> chosen)
{
    rangeSelector_ = selector;
    auto browsing = [this, selector] { return selector->isVisible() && editMode_ == RecordMode::View; };
    onGotFocus(selector, [this, browsing, active] {
        if (!browsing()) return;
        setKeyPreview(false);
        active(true);
    });
    onLostFocus(selector, [this, browsing, active, chosen] {
        if (!browsing()) return;
        setKeyPreview(true);
        active(false);
        chosen();
    });
    if (auto* choice = qobject_cast<ChoiceControl*>(selector)) {
        connect(choice, &ChoiceControl::picked, this, [browsing, chosen] {
            if (browsing()) chosen();
        });
    }
}

void ListPage::setRowFilter(std::function<KeyList(Recordset&)> span, std::function<bool(Recordset&)> shown)
{
    filterSpan_ = std::move(span);
    rowShown_ = std::move(shown);
}

void ListPage::setMarkers(const QString& endText, const QString& emptyText, int column)
{
    strEndMarker_ = endText;
    strEmptyMarker_ = emptyText;
    markerColumn_ = column;
}

void ListPage::setRowColours(int markColour, int rowColour)
{
    lngMarkColor = markColour;
    lngRowColor = rowColour;
}

// ---- column scroll -------------------------------------------------------------------------------

void ListPage::setColumnScroll(QScrollBar* bar, const QList<QWidget*>& headings, int leftEdge, int rightEdge)
{
    columnBar_ = bar;
    columnHeads_ = headings;
    columnLeftEdge_ = leftEdge;
    columnRightEdge_ = rightEdge;
    intFirstCol = 0;
    bar->setRange(0, qMax(0, int(headings.size()) - 1) * 1000);
    bar->setSingleStep(1000);
    bar->setPageStep(1000);
    bar->setValue(0);
    intScrollValue = bar->value();
    for (int c = 0; c < headings.size(); ++c) placeGridColumn(c, rt::ui::left(headings[c]));
    connect(bar, &QScrollBar::valueChanged, this, &ListPage::ColumnScrollChanged);
}

void ListPage::showGridColumn(int column, bool shown)
{
    columnHeads_[column]->setVisible(shown);
    if (column < columns_.size())
        for (Label* cell : columns_[column].cells) cell->setVisible(shown);
}

// A column is seen only left of the right edge: one that runs past it is cut there, as the window's
// strip would cover it, instead of showing again beyond the strip.
static void clipAtEdge(QWidget* w, int rightEdge)
{
    const int room = rt::ui::twipsToPixels(rightEdge) - w->x();
    if (room >= w->width()) w->clearMask();
    else w->setMask(QRegion(0, 0, qMax(room, 0), w->height()));
}

void ListPage::placeGridColumn(int column, int left)
{
    setLeft(columnHeads_[column], left);
    clipAtEdge(columnHeads_[column], columnRightEdge_);
    if (column < columns_.size())
        for (Label* cell : columns_[column].cells) {
            setLeft(cell, left);
            clipAtEdge(cell, columnRightEdge_);
        }
}

void ListPage::ScrollColumnsRight()
{
    const int last = int(columnHeads_.size()) - 1;
    if (intFirstCol >= last) return;
    showGridColumn(intFirstCol, false);
    int left = columnLeftEdge_;
    for (int c = intFirstCol + 1; c <= last; ++c) {
        placeGridColumn(c, left);
        if (left < columnRightEdge_) showGridColumn(c, true);
        left += rt::ui::width(columnHeads_[c]) - 15;
    }
    ++intFirstCol;
    intScrollValue = intFirstCol * 1000;
    columnBar_->setValue(intScrollValue);
}

void ListPage::ScrollColumnsLeft()
{
    if (intFirstCol <= 0) return;
    const int last = int(columnHeads_.size()) - 1;
    // The column coming back still stands at the left edge; the others move right of it.
    int left = columnLeftEdge_ + rt::ui::width(columnHeads_[intFirstCol - 1]) - 15;
    for (int c = intFirstCol; c <= last; ++c) {
        placeGridColumn(c, left);
        if (left > columnRightEdge_) showGridColumn(c, false);
        left += rt::ui::width(columnHeads_[c]) - 15;
    }
    --intFirstCol;
    showGridColumn(intFirstCol, true);
    intScrollValue = intFirstCol * 1000;
    columnBar_->setValue(intScrollValue);
}

void ListPage::ColumnScrollChanged(int value)
{
    // The scroll routines' own setting of the bar arrives here equal and does nothing.
    if (value == intScrollValue) return;
    const int last = int(columnHeads_.size()) - 1;
    if (value > intScrollValue) {
        const int target = qMin((value + 999) / 1000, last);
        while (intFirstCol < target) ScrollColumnsRight();
    } else {
        const int target = value / 1000;
        while (intFirstCol > target) ScrollColumnsLeft();
    }
    if (columnBar_->value() != intScrollValue) columnBar_->setValue(intScrollValue);
    focusHolder();
}

// ---- load and unload -----------------------------------------------------------------------------

void ListPage::LoadListWindow(const rt::db::Database& db, const QString& table, const QString& index)
{
    setKeyPreview(true);
    if (cmdExit_) setCancelButton(cmdExit_);
    if (cmdUpdate_) cmdUpdate_->setVisible(false);
    ParkEntry();
    editMode_ = RecordMode::View;
    intEditColumn = 1;
    intCurRow = 0;

    QList<QWidget*> order;
    if (hsbMAIN) order << hsbMAIN;
    for (const Column& c : columns_)
        if (c.editBox) order << c.editBox;
    if (cmdUpdate_) order << cmdUpdate_;
    if (cmdExit_) order << cmdExit_;
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

    db_ = db;
    table_ = table;
    index_ = index;
    openTable();
    LoadList();
    bolLoaded = true;
}

bool ListPage::LoadListWindow(const QString& workspace, const QString& path, const QString& table,
                              const QString& index, QWidget* exitButton)
{
    try {
        ownWorkspace_ = rt::db::Workspace::create(workspace);
        ownsDatabase_ = true;
        LoadListWindow(ownWorkspace_.openDatabase(path), table, index);
        return true;
    } catch (const Error& e) {
        qvShowLoadError(*this, exitButton, name(), QString::number(e.number), e.description);
        return false;
    }
}

void ListPage::closeList()
{
    rs_.close();
    rs_ = Recordset();
    placeCounter_ = Recordset();
    cellFields_.clear();
    if (ownsDatabase_ && bolLoaded) {
        db_.close();
        ownWorkspace_.close();
    }
    db_ = rt::db::Database();
}

void ListPage::openTable()
{
    // Opened again, the table reads with its rows what the page's cells read from the old one,
    // instead of whole rows until the cells have read them again.
    const QList<int> cells = rs_.isOpen() ? rs_.fieldsRead() : QList<int>();
    rs_.close();
    rs_ = db_.openRecordset(table_);
    ++listOpenings_;
    place_.forget();
    if (!cells.isEmpty()) rs_.readFields(cells);
    rs_.setIndex(index_);
}

// ---- reading the list ------------------------------------------------------------------------------

KeyList ListPage::walkRange()
{
    if (keptRange_) return *keptRange_;
    return filterSpan_ ? filterSpan_(rs_) : ListRange(rs_);
}

ListPage::KeptRange::KeptRange(ListPage& w) : w_(w)
{
    if (w_.keptRange_) return;
    w_.keptRange_ = w_.walkRange();
    keeps_ = true;
}

ListPage::KeptRange::~KeptRange()
{
    if (keeps_) w_.keptRange_.reset();
}

bool ListPage::IsOnRecord()
{
    return qvInbounds(rs_, walkRange()) && (!rowShown_ || rowShown_(rs_));
}

bool ListPage::skipHidden(bool forward)
{
    while (qvInbounds(rs_, walkRange())) {
        if (!rowShown_ || rowShown_(rs_)) return true;
        if (forward)
            rs_.moveNext();
        else
            rs_.movePrevious();
    }
    return false;
}

bool ListPage::bookmarksOnly()
{
    // a row filter asks each row's fields, and a range's bounds are the rows' own keys
    return !rowShown_ && walkRange().isEmpty();
}

bool ListPage::stepNext()
{
    if (rs_.eof()) return false;
    rs_.moveNext();
    return skipHidden(true);
}

bool ListPage::stepPrevious()
{
    if (rs_.bof()) return false;
    rs_.movePrevious();
    return skipHidden(false);
}

QString ListPage::neighbourOf(const QString& bookmark)
{
    gotoBookmark(bookmark);
    if (stepNext()) return rs_.bookmark();
    gotoBookmark(bookmark);
    if (stepPrevious()) return rs_.bookmark();
    return kBlank;
}

void ListPage::gotoBookmark(const QString& bookmark)
{
    rs_.setBookmark(bookmark);
}

bool ListPage::pageDownInOneWalk(int count)
{
    // The current record stands intCurRow records below the top one, as the page shows it; the
    // rows from the top one to `count` records below the current one give both new places. When
    // the page no longer matches the table (others added or deleted rows in between), the two
    // walks of the caller find them as before.
    const KeptRange range(*this);
    QVector<QString> seen;
    seen.reserve(intCurRow + count + 1);
    seen.append(strTopBookmark);
    // Every row of the whole table shows: the rows passed over are found in the index alone, their
    // fields unread, and the page is read from its new top.
    const bool bare = bookmarksOnly();
    // With the bar on the top row the walk ends on the new top: one run reads it and the page.
    const bool barOnTop = intCurRow == 0 && !bare;
    if (bare) {
        seen += rs_.bookmarksAfter(strTopBookmark, intCurRow + count);
    } else {
        gotoBookmark(strTopBookmark);
        rs_.readAhead(barOnTop ? count + intLastRow + 1 : intCurRow + count);
        while (seen.size() <= intCurRow + count && stepNext()) seen.append(rs_.bookmark());
    }
    if (seen.size() <= intCurRow || seen[intCurRow] != strCurBookmark) return false;
    const int last = int(seen.size()) - 1;
    const int top = qMin(count, last), current = qMin(intCurRow + count, last);
    const QString from = strTopBookmark;
    strTopBookmark = seen[top];
    movedTop(from, top);
    strCurBookmark = seen[current];
    intCurRow = qMin(current - top, intLastRow);
    FillRows(barOnTop && last == count);
    return true;
}

QString ListPage::walk(const QString& bookmark, int count, int* moved)
{
    if (moved) *moved = 0;
    const KeptRange range(*this);
    if (count != 0 && bookmarksOnly()) {
        const QStringList passed = rs_.bookmarksAfter(bookmark, qAbs(count), count < 0);
        if (moved) *moved = int(passed.size());
        return passed.isEmpty() ? bookmark : passed.last();
    }
    gotoBookmark(bookmark);
    rs_.readAhead(qAbs(count));
    QString result = bookmark;
    for (int i = 0; i < qAbs(count); ++i) {
        if (!(count > 0 ? stepNext() : stepPrevious())) break;
        result = rs_.bookmark();
        if (moved) ++*moved;
    }
    return result;
}

int ListPage::rowsBetween(const QString& top, const QString& target)
{
    const KeptRange range(*this);
    if (intLastRow > 0 && top != target && bookmarksOnly()) {
        const QStringList below = rs_.bookmarksAfter(top, intLastRow);
        const qsizetype at = below.indexOf(target);
        return int(at >= 0 ? at + 1 : below.size());
    }
    gotoBookmark(top);
    rs_.readAhead(intLastRow);
    int rows = 0;
    while (rows < intLastRow && rs_.bookmark() != target) {
        if (!stepNext()) break;
        ++rows;
    }
    return rows;
}

QString ListPage::firstOfList()
{
    const KeyList keys = walkRange();
    if (keys.isEmpty()) {
        if (!rs_.moveFirstIfAny()) return kBlank;
    } else if (qvSeek(rs_, index_, keys).isEmpty()) {
        return kBlank;
    }
    return skipHidden(true) ? rs_.bookmark() : kBlank;
}

QString ListPage::findLastOfList()
{
    // Taken before the reads: what they find stands while the stamp stays (lastStands).
    std::uint64_t stamp = 0;
    try {
        stamp = listReads_ > 0 ? db_.contentStamp() : 0;
    } catch (const Error&) {
        // nothing read stands: the fill walks on as without it
    }
    lastFoundIn_ = 0;
    const QString last = lastOfList();
    lastStamp_ = stamp;
    lastFoundIn_ = readsBegun_;
    return last;
}

bool ListPage::lastStands()
{
    if (listReads_ == 0 || lastStamp_ == 0 || lastFoundIn_ != readsBegun_ || qvIsBlank(strLastBookmark)) return false;
    try {
        return db_.contentStamp() == lastStamp_;
    } catch (const Error&) {
        return false;
    }
}

bool ListPage::standsOn(const QString& bookmark)
{
    try {
        return !rs_.bof() && !rs_.eof() && rs_.bookmark() == bookmark;
    } catch (const Error&) {
        return false;   // no current row: it is sought
    }
}

QString ListPage::lastOfList()
{
    if (walkRange().isEmpty()) {
        rs_.moveLast();
        return skipHidden(false) ? rs_.bookmark() : kBlank;
    }
    // A range is walked to its end, its keys taken once for the walk; the last row the list shows
    // is then found back from the first row past the range.
    const KeyList keys = walkRange();
    if (rangeEndBySeek_ && !rowShown_) {
        QList<rt::db::Value> values;
        for (const KeyPair& k : keys) {
            if (!k.given) break;
            values << k.key;
        }
        rs_.seek(QStringLiteral("<="), values);
        if (!rs_.noMatch() && qvInbounds(rs_, keys)) return rs_.bookmark();
    }
    gotoBookmark(strFirstBookmark);
    while (!rs_.eof()) {
        rs_.moveNext();
        if (!qvInbounds(rs_, keys)) break;
        doEvents();
    }
    if (rs_.eof())
        rs_.moveLast();
    else
        rs_.movePrevious();
    return skipHidden(false) ? rs_.bookmark() : strFirstBookmark;
}

// ---- the rows ----------------------------------------------------------------------------------------

const ListPage::CellField& ListPage::cellField(int column)
{
    // Each is asked by name when first read (a window's own column may name no field of the
    // table), then kept until the table is opened again.
    if (cellFieldsOpening_ != listOpenings_ || cellFields_.size() != columns_.size() + 1) {
        cellFields_.clear();
        cellFields_.resize(columns_.size() + 1);
        cellFieldsOpening_ = listOpenings_;
    }
    CellField& f = cellFields_[column];
    if (!f.isValid()) f = CellField(rs_[column == 0 ? rowTagField_ : columns_[column - 1].field]);
    return f;
}

ListPage::CellField::CellField(const rt::db::Field& field) : field_(field)
{
    try {
        const rt::db::FieldType type = field.type();
        const int size = field.size();
        nullBlanks_ = type == rt::db::FieldType::Text ? size : kNotText;
        nullLong_ = qvNullDefault(type, size).toLong();
    } catch (const Error&) {
        // asked again at each Null, where a failure shows as qvNullCheck shows it
    }
}

QString ListPage::CellText(int column, Recordset& rs)
{
    if (&rs != &rs_) return qvNullCheck(rs[columns_[column - 1].field]).toString();
    QString text;
    qvAppendNullCheck(text, cellField(column).field());
    return text;
}

void ListPage::WriteCellText(int column, Recordset& rs, CellWriter& text)
{
    text.append(CellText(column, rs));
}

namespace {

// The blanks a cell's text is compared with and copied from: most empty fields are short.
constexpr auto kCellBlanks = [] {
    std::array<QChar, 256> blanks{};
    for (QChar& c : blanks) c = u' ';
    return blanks;
}();

}   // namespace

void ListPage::CellWriter::build(qsizetype extra)
{
    // The storage is taken again unless a caption still shares it; its whole room is written in.
    if (!out_.isDetached()) out_ = QString();
    out_.resize(qMax(qMax(out_.capacity(), size_ + extra), qsizetype(64)));
    at_ = out_.data();
    room_ = out_.size();
    if (size_ > 0) std::memcpy(static_cast<void*>(at_), caption_.constData(), size_t(size_) * sizeof(QChar));
}

void ListPage::CellWriter::grow(qsizetype extra)
{
    out_.resize(qMax(2 * room_, size_ + extra));
    at_ = out_.data();
    room_ = out_.size();
}

void ListPage::CellWriter::append(QLatin1StringView fragment)
{
    const qsizetype n = fragment.size();
    if (n == 0 || matched(n, [&](const QChar* caption) { return QStringView(caption, n) == fragment; })) return;
    for (qsizetype i = 0; i < n; ++i) at_[size_ + i] = QLatin1Char(fragment[i]);
    size_ += n;
}

void ListPage::CellWriter::appendBlanks(qsizetype count)
{
    while (count > 0) {
        const qsizetype n = qMin(count, qsizetype(kCellBlanks.size()));
        appendLetters(kCellBlanks.data(), n);
        count -= n;
    }
}

void ListPage::CellWriter::appendField(const CellField& cellField)
{
    const rt::db::Field& field = cellField.field();
    try {
        const rt::db::Value v = field.value();
        if (const QString* text = v.get<QString>()) {
            append(QStringView(*text));
            return;
        }
        if (!v.isNull()) {
            append(QStringView(v.toString()));
            return;
        }
        const int blanks = cellField.nullBlanks();
        if (blanks >= 0) {
            appendBlanks(blanks);
            return;
        }
        if (blanks == CellField::kAsk && field.type() == rt::db::FieldType::Text) {
            appendBlanks(field.size());
            return;
        }
    } catch (const Error& e) {
        // a value stored that cannot be read costs its cell alone
        if (rt::db::unreadableValue(e)) {
            append(QLatin1StringView("#Error"));
            return;
        }
        // qvNullCheck tells the failure and answers its default.
    }
    append(QStringView(qvNullCheck(field).toString()));
}

void ListPage::CellWriter::appendPadded(std::int32_t value, int width)
{
    char digits[16];
    const int n = int(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
    appendBlanks(width - n);
    append(QLatin1StringView(digits, n));
}

QString& ListPage::CellWriter::finish()
{
    if (!at_) build(0);
    out_.resize(size_);
    room_ = size_;
    return out_;
}

void ListPage::setRowTag(int row, std::int32_t tag)
{
    if (row >= rowTags_.size()) {
        if (tag == 0) return;
        rowTags_.resize(row + 1);
    }
    rowTags_[row] = tag;
}

void ListPage::blankRow(int row)
{
    for (const Column& c : columns_) c.cells[row]->setCaption(kBlank);
    setRowTag(row, 0);
    if (row < rowPlaces_.size()) rowPlaces_[row] = RowPlace();
    if (row == intEndRow) intEndRow = -1;
}

void ListPage::ClearRow(int row)
{
    blankRow(row);
    paintMarker(row);
}

// The row after the last record: blank but for the marker text, if any.
void ListPage::showMarkerRow(int row, const QString& marker)
{
    blankRow(row);
    if (!marker.isEmpty()) columns_[markerColumn_ - 1].cells[row]->setCaption(marker);
    intEndRow = row;
    paintMarker(row);
}

void ListPage::ShowEndOfList(int row)
{
    showMarkerRow(row, strEndMarker_);
}

void ListPage::ShowEmptyList(int row)
{
    showMarkerRow(row, strEmptyMarker_);
}

void ListPage::UnmarkRow(int row)
{
    setRowMarked(row, false);
}

void ListPage::MarkRow(int row)
{
    setRowMarked(row, true);
}

void ListPage::setRowMarked(int row, bool marked)
{
    markRowColours(row, marked);
    paintMarker(row);
}

ListPage::PaintedRow& ListPage::paintedRow(int row)
{
    // Colours set elsewhere since the list's own last ones (a window's RowPainted, an edit): what
    // the list knows of its rows no longer holds.
    // A palette of the window changed (its text colour, say) likewise.
    const qint64 palette = this->palette().cacheKey();
    if (rt::ui::colourChanges() != paintedAt_ || palette != paintedPalette_) {
        for (PaintedRow& p : painted_) p = PaintedRow();
        paintedAt_ = rt::ui::colourChanges();
        paintedPalette_ = palette;
    }
    if (row >= painted_.size()) painted_.resize(row + 1);
    return painted_[row];
}

void ListPage::paintRowBack(int row, int colour) { paintRowColour(row, colour, true); }

void ListPage::paintRowFore(int row, int colour) { paintRowColour(row, colour, false); }

void ListPage::paintRowColour(int row, int colour, bool back)
{
    PaintedRow& known = paintedRow(row);
    std::optional<int>& was = back ? known.back : known.fore;
    if (was == colour) return;
    for (int c = 0; c < columns_.size(); ++c)
        if (c + 1 != statusColumn_) (back ? paintBack : paintFore)(columns_[c].cells[row], colour);
    was = colour;
    paintedAt_ = rt::ui::colourChanges();   // the list's own sets
}

void ListPage::paintRowTogether(int row, int back, std::optional<int> fore)
{
    PaintedRow& known = paintedRow(row);
    const bool backDue = known.back != back;
    const bool foreDue = fore && known.fore != fore;
    if (!backDue && !foreDue) return;
    for (int c = 0; c < columns_.size(); ++c) {
        if (c + 1 == statusColumn_) continue;
        setColors(columns_[c].cells[row], backDue ? std::optional<int>(back) : std::nullopt,
                  foreDue ? fore : std::nullopt);
    }
    if (backDue) known.back = back;
    if (foreDue) known.fore = fore;
    paintedAt_ = rt::ui::colourChanges();   // the list's own sets
}

void ListPage::markRowColours(int row, bool marked)
{
    paintRowBack(row, marked ? lngMarkColor : lngRowColor);
    if (marked)
        markedRows_.insert(row);
    else
        markedRows_.remove(row);
}

void ListPage::paintRowColours(int row)
{
    if (drawingPage_) {
        // The row's mark colour and the chooser's colours, the cells painted once.
        const bool marked = markedRows_.contains(row);
        const std::optional<RowColours> chosen = rowColours_ ? rowColours_(row, marked) : std::nullopt;
        const int back = chosen ? chosen->back : marked ? lngMarkColor
                                                        : lngRowColor;
        paintRowTogether(row, back, rowColours_ ? std::optional<int>(chosen ? chosen->fore : 0) : std::nullopt);
    } else if (rowColours_) {
        const std::optional<RowColours> chosen = rowColours_(row, markedRows_.contains(row));
        if (chosen) paintRowBack(row, chosen->back);
        paintRowFore(row, chosen ? chosen->fore : 0);
    }
    if (statusColumn_ > 0 && statusColour_) {
        Label* cell = columns_[statusColumn_ - 1].cells[row];
        if (const std::optional<int> colour = statusColour_(cell->caption())) {
            paintedRow(row);   // what the list knows stays true: the status cell is none of it
            paintBack(cell, *colour);
            paintedAt_ = rt::ui::colourChanges();
        }
    }
}

void ListPage::paintMarker(int row)
{
    paintRowColours(row);
    const bool marked = markedRows_.contains(row);
    RowPainted(row, marked);
    if (!hasRowStart_) return;
    Label* mark = rowStart_[row];
    const bool current = marked && !(endMarkKept_ && row == intEndRow);
    const QString caption = current ? QStringLiteral("}") : row == intEndRow ? QStringLiteral("w")
                                                                             : kBlank;
    if (caption == kBlank) {
        // A blank shows in no font: a marker is given its font with the next symbol it shows
        // (a new window's blank rows cost no font).
        if (mark->caption() != caption) mark->setCaption(caption);
        return;
    }
    const QString font = current || row != intEndRow ? QStringLiteral("Wingdings 3") : QStringLiteral("Wingdings");
    // The symbol shown follows the font name: a marker of the same font and caption is as it was.
    const bool sameFont = rt::ui::fontName(mark) == font;
    rt::ui::setFont(mark, font, 12);
    if (!sameFont || mark->caption() != caption) mark->setCaption(caption);
}

void ListPage::ShowRecordInRow(int row)
{
    // A cell that shows the text already keeps it: paging leaves many cells as they were (dates,
    // statuses, blanks), and no list gives its cells a symbol font, whose caption would follow it.
    // A text is built only for a cell whose caption it changes, in one string's storage: the cell
    // takes that storage and gives its old caption's back for the next cell.
    writeCells(row);
    if (!rowTagField_.isEmpty()) setRowTag(row, cellField(0).toLong());
    placeRow(row);
    if (row == intEndRow) intEndRow = -1;
    paintMarker(row);
}

void ListPage::writeCells(int row)
{
    for (int c = 0; c < columns_.size(); ++c) {
        Label* cell = columns_[c].cells[row];
        CellWriter text(cell->caption(), cellText_);
        writeCellText(c + 1, text);
        if (text.changed()) cell->swapCaption(text.finish(), true);
    }
}

void ListPage::writeCellText(int column, CellWriter& text)
{
    try {
        const UnreadableToList unreadable;
        WriteCellText(column, rs_, text);
    } catch (const Error& e) {
        // a value stored that cannot be read costs its cell alone
        if (!rt::db::unreadableValue(e)) throw;
        text.truncate(0);
        text.append(QLatin1StringView("#Error"));
    }
}

void ListPage::placeRow(int row)
{
    if (row >= rowPlaces_.size()) rowPlaces_.resize(qMax(row, intLastRow) + 1);
    if (keyFieldsOf_ != index_) {
        keyFieldsOf_ = index_;
        keyFields_.clear();
        try {
            if (!index_.isEmpty()) keyFields_ = db_.tableDefs().item(table_).indexes().item(index_).fieldNames();
        } catch (const Error&) {
            // no keys known: the page is found again by its rows that remain
        }
    }
    RowPlace& place = rowPlaces_[row];
    place.bookmark = rs_.bookmark();
    place.keys.clear();
    try {
        for (const QString& field : std::as_const(keyFields_)) place.keys.append(rs_[field].value());
    } catch (const Error& e) {
        // a key stored that cannot be read: the row is found again by its bookmark
        if (!rt::db::unreadableValue(e)) throw;
        place.keys.clear();
    }
}

void ListPage::ShiftRowsUp()
{
    for (int r = 1; r <= intLastRow; ++r) {
        for (const Column& c : columns_) c.cells[r - 1]->setCaption(c.cells[r]->caption());
        setRowTag(r - 1, rowTag(r));
    }
    if (!rowPlaces_.isEmpty()) {
        rowPlaces_.removeFirst();
        rowPlaces_.append(RowPlace());
    }
    intEndRow = intEndRow > 0 ? intEndRow - 1 : -1;
    for (int r = 0; r <= intLastRow; ++r) paintMarker(r);
}

void ListPage::ShiftRowsDown()
{
    for (int r = intLastRow; r >= 1; --r) {
        for (const Column& c : columns_) c.cells[r]->setCaption(c.cells[r - 1]->caption());
        setRowTag(r, rowTag(r - 1));
    }
    if (!rowPlaces_.isEmpty()) {
        rowPlaces_.removeLast();
        rowPlaces_.prepend(RowPlace());
    }
    if (intEndRow >= 0) intEndRow = intEndRow + 1 > intLastRow ? -1 : intEndRow + 1;
    for (int r = 0; r <= intLastRow; ++r) paintMarker(r);
}

ListPage::ListReads::ListReads(const ListPage& w) : w_(const_cast<ListPage&>(w))
{
    if (++w_.listReads_ == 1) ++w_.readsBegun_;
    if (w.ownsDatabase_) scopes_.emplace_back(w.ownWorkspace_);
    for (const rt::db::Workspace& ws : w.pageReads_) scopes_.emplace_back(ws);
}

ListPage::ListReads::~ListReads()
{
    scopes_.clear();
    if (--w_.listReads_ == 0) w_.ListReadsEnded();
}

void ListPage::FillRows(bool standsOnTop)
{
    const ListReads reads(*this);
    const KeptRange range(*this);
    intEndRow = -1;
    if (qvIsNotBlank(strTopBookmark)) {
        if (!standsOnTop) {
            gotoBookmark(strTopBookmark);
            rs_.readAhead(intLastRow + 1);   // the page's rows and the one after them
        }
        bool endShown = false;
        bool pastLast = false;
        // Each row is painted once: marked (the bar's) or not before it is drawn, its back and
        // text colours set with its marker, in one pass over its cells (paintRowColours).
        const QScopedValueRollback<bool> once(drawingPage_, true);
        for (int r = 0; r <= intLastRow; ++r) {
            if (r == intCurRow)
                markedRows_.insert(r);
            else
                markedRows_.remove(r);
            if (!pastLast && IsOnRecord()) {
                ShowRecordInRow(r);
                // The list's last row, found by this command's reads of a file unchanged since:
                // no row of the list follows it, and none is sought.
                pastLast = rowPlaces_[r].bookmark == strLastBookmark && lastStands();
                if (!pastLast) stepNext();
            } else if (!endShown) {
                ShowEndOfList(r);
                endShown = true;
            } else {
                ClearRow(r);
            }
        }
    } else {
        for (int r = 0; r <= intLastRow; ++r) ClearRow(r);
        // An empty list keeps its own marker when the page is drawn again (after a cancelled add).
        if (qvIsBlank(strFirstBookmark) && RangeChosen())
            ShowEmptyList(0);
        else
            ShowEndOfList(0);
        for (int r = 0; r <= intLastRow; ++r) UnmarkRow(r);
        MarkRow(intCurRow);
    }
    showPlace();
}

void ListPage::clearPage()
{
    for (int r = 0; r <= intLastRow; ++r) {
        ClearRow(r);
        UnmarkRow(r);
    }
    // A blank page shows no part of a list.
    if (strip_[3]) rt::ui::setStripPlace(strip_[3], {0, intLastRow + 1, intLastRow + 1});
}

// ---- the page's place -------------------------------------------------------------------------------

ListCount ListPage::countPlace()
{
    // Without a row filter the rows of the list stand together in the index from its first record
    // to its last: the shared count reads the index alone. With one, the list's own walks of at
    // most kListPlaceWalk rows each way from the top record count the rows it shows.
    if (!rowShown_)
        return countListPlace(rs_, strTopBookmark, strFirstBookmark, strLastBookmark, walkRange().isEmpty());
    if (!placeCounter_.isOpen() || placeCounterOpening_ != listOpenings_ || placeCounter_.index() != rs_.index()) {
        placeCounter_ = db_.openRecordset(table_);
        placeCounter_.readFields({});
        placeCounter_.setIndex(rs_.index());
        placeCounterOpening_ = listOpenings_;
    }
    Recordset& c = placeCounter_;
    const KeyList keys = filterSpan_ ? filterSpan_(c) : ListRange(c);
    ListCount count;
    c.setBookmark(strTopBookmark);
    c.readAhead(kListPlaceWalk);
    for (int steps = 0; steps < kListPlaceWalk; ++steps) {
        c.movePrevious();
        if (!qvInbounds(c, keys)) break;
        if (rowShown_(c)) ++count.before;
    }
    c.setBookmark(strTopBookmark);
    c.readAhead(kListPlaceWalk);
    for (int steps = 0; steps < kListPlaceWalk; ++steps) {
        if (!qvInbounds(c, keys)) break;
        if (rowShown_(c)) ++count.after;
        c.moveNext();
    }
    return count;
}

void ListPage::movedTop(const QString& from, int records)
{
    place_.moved(from, strTopBookmark, records);
}

void ListPage::walkTop(QString from, int count)
{
    int moved = 0;
    strTopBookmark = walk(from, count, &moved);
    movedTop(from, count < 0 ? -moved : moved);
}

void ListPage::showPlace()
{
    QPushButton* action = strip_[3];
    if (!action) return;
    const std::optional<rt::ui::StripPlace> place = place_.place(
        strTopBookmark, strFirstBookmark, strLastBookmark, intLastRow + 1, intEndRow, [this] { return countPlace(); });
    if (place) rt::ui::setStripPlace(action, *place);
}

void ListPage::LoadList()
{
    intEndRow = -1;
    intCurRow = 0;
    place_.forget();
    strTopBookmark = strCurBookmark = strFirstBookmark = strLastBookmark = kBlank;
    // A page that is filled writes every row anyway: the page is cleared first only when it is
    // not filled, or when reading fails.
    try {
        // Read under one read lock, as a page is: a walk to the list's end that lets the window
        // system run ends it there.
        const ListReads reads(*this);
        // The table just opened has the index already: choosing it again reads its first row.
        if (rs_.index() != index_) rs_.setIndex(index_);
        if (!RangeChosen()) {
            clearPage();
            columns_[RangePromptColumn() - 1].cells[0]->setCaption(RangePrompt());
            MarkRow(0);
            return;
        }
        const QString first = firstOfList();
        if (qvIsBlank(first)) {
            clearPage();
            ShowEmptyList(0);
            if (!emptyLoadUnmarked_) MarkRow(0);
            return;
        }
        strFirstBookmark = strTopBookmark = strCurBookmark = first;
        strLastBookmark = findLastOfList();
        QString start;
        int row = 0;
        bool onTop = false;
        if (StartOfList(start, row) && qvIsNotBlank(start)) {
            // The start record stands `row` rows down, or as far as records precede it.
            strCurBookmark = strTopBookmark = start;
            // The last row, where the recordset still stands from finding it in these reads of
            // an unchanged file: not sought again.
            if (start != strLastBookmark || !lastStands() || !standsOn(start)) gotoBookmark(start);
            intCurRow = 0;
            while (intCurRow < qMin(row, intLastRow) && stepPrevious()) {
                strTopBookmark = rs_.bookmark();
                ++intCurRow;
            }
            // A start on the top row, no move tried: the page is read from where it stands.
            onTop = qMin(row, intLastRow) <= 0;
            if (onTop) rs_.readAhead(intLastRow + 1);
        }
        FillRows(onTop);
    } catch (...) {
        clearPage();
        throw;
    }
}

void ListPage::ReadFromStart()
{
    try {
        openTable();
        LoadList();
    } catch (const Error& e) {
        recoverList(e);
    }
}

void ListPage::BeginLog()
{
    openTable();
    clearPage();
    intCurRow = 0;
    intEndRow = -1;
    strTopBookmark = strCurBookmark = strFirstBookmark = strLastBookmark = kBlank;
}

void ListPage::AppendLogLine(const QString& field, const QString& text)
{
    AppendLogRow([&](rt::db::Recordset& rs) { rs[field].setValue(rt::db::Value(text)); }, {text});
}

void ListPage::AppendLogRow(const std::function<void(rt::db::Recordset&)>& write, const QStringList& cells)
{
    // No frame: a log page's row of the user's own work table (CVLUSER.mdb).
    rs_.addNew();
    try {
        write(rs_);
        rs_.update();
    } catch (const rt::db::Error&) {
        rs_.cancelUpdate();
        throw;
    }
    if (intCurRow > intLastRow) {
        ShiftRowsUp();
        intCurRow = intLastRow;
    }
    for (int c = 0; c < columns_.size(); ++c) columns_[c].cells[intCurRow]->setCaption(cells.value(c, kBlank));
    ++intCurRow;
}

void ListPage::EndLog()
{
    openTable();
    LoadList();
}

void ListPage::ShowHandedBack(std::int32_t hot, const QString& afterDelete, const QString& tagIndex,
                              const QString& fallbackIndex)
{
    try {
        QString current = QStringLiteral(" ");
        if (hot == -1) {
            current = afterDelete;
        } else if (hot != 0) {
            rs_.setIndex(tagIndex);
            rs_.seek(QStringLiteral("="), {rt::db::Value::longValue(hot)});
            if (!rs_.noMatch()) {
                current = rs_.bookmark();
            } else if (rs_.recordCount() > 0) {
                rs_.setIndex(fallbackIndex);
                rs_.moveFirst();
                current = rs_.bookmark();
            }
        }
        setCurrentBookmark(current);
        setCurrentRow(endRow() >= 0 ? endRow() : intLastRow);
    } catch (const rt::db::Error&) {
        setCurrentBookmark(QStringLiteral(" "));
    }
    ReloadList();
}

void ListPage::ReloadList()
{
    strTopBookmark = strFirstBookmark = strLastBookmark = kBlank;
    try {
        // The re-read under one read lock, as a page is read, the table's opening included: a
        // walk to the list's end that lets the window system run ends it there.
        const ListReads reads(*this);
        openTable();
        if (RangeChosen()) {
            strFirstBookmark = firstOfList();
            if (qvIsNotBlank(strFirstBookmark)) strLastBookmark = findLastOfList();
        }
        strTopBookmark = strCurBookmark;
        int count = 0;
        bool walkBack = false;
        if (qvIsNotBlank(strCurBookmark)) {
            gotoBookmark(strCurBookmark);
            count = intCurRow;
            walkBack = true;
        } else if (qvIsNotBlank(strLastBookmark)) {
            // An end row on row 0 (the list was empty, others have added since) goes below the
            // last record, which takes row 0, in the lists that ask for it.
            if (intCurRow == 0 && lastAboveEndRow_) intCurRow = 1;
            gotoBookmark(strLastBookmark);
            count = intCurRow - 1;
            walkBack = true;
        }
        if (walkBack) {
            bool ranOut = true;
            while (count >= 0) {
                if (!IsOnRecord()) break;
                strTopBookmark = rs_.bookmark();
                --count;
                if (count < 0) {
                    ranOut = false;
                    break;
                }
                if (!stepPrevious()) break;
            }
            if (ranOut && count >= 0) intCurRow -= count + 1;
            if (intCurRow < 0) intCurRow = 0;
        }
        if (qvIsBlank(strFirstBookmark)) {
            intCurRow = 0;
            strCurBookmark = kBlank;
            intEndRow = -1;
            clearPage();
            if (!RangeChosen())
                columns_[RangePromptColumn() - 1].cells[0]->setCaption(RangePrompt());
            else
                ShowEmptyList(0);
            MarkRow(0);
        } else {
            FillRows();
        }
    } catch (const Error& e) {
        recoverList(e);
    }
}

void ListPage::recoverList(const Error& failure)
{
    // A row that another user removed or holds sends the list back to its start, as a re-read
    // does; any other failure (a damaged file) is shown first, so the list never just stops,
    // unless the command that failed before this re-read has just shown it.
    const bool shown = shownFailure_ == std::pair{failure.number, failure.description};
    const bool others = rt::db::changedByOthers(failure);
    const bool told = !others || shown;
    if (told && !shown) qvShowError(name(), QString::number(failure.number), failure.description);
    if (!isVisible()) return;
    try {
        if (!rs_.isOpen()) openTable();
        rs_.setIndex(index_);
        strFirstBookmark = firstOfList();
        strLastBookmark = qvIsNotBlank(strFirstBookmark) ? findLastOfList() : kBlank;
        // Rows that others removed or hold: the page is read again where it stood, the bar on
        // its row as far as the rows reach, so the user goes on from there.
        const QString top = others && qvIsNotBlank(strFirstBookmark) ? pageAfterRemoval() : kBlank;
        if (qvIsNotBlank(top)) {
            const int row = qBound(0, intCurRow, intLastRow);
            int moved = 0;
            strTopBookmark = top;
            strCurBookmark = walk(top, row, &moved);
            intCurRow = moved;
        } else {
            strTopBookmark = strCurBookmark = strFirstBookmark;
            intCurRow = 0;
        }
        if (qvIsBlank(strFirstBookmark)) {
            clearPage();
            ShowEmptyList(0);
            MarkRow(0);
        } else {
            FillRows();
        }
    } catch (const Error& e) {
        // The table cannot be read at all: the page stays as it is, and says why.
        if (!told || e.number != failure.number || e.description != failure.description)
            qvShowError(name(), QString::number(e.number), e.description);
    }
    // A damaged file that the re-read met again raised its notice again: the box shown for the
    // failure told of it, so that one failure shows one box.
    if (told) rt::db::dropDamageNotices(failure.description);
    focusHolder();
}

QString ListPage::pageAfterRemoval()
{
    const KeptRange range(*this);
    for (const RowPlace& place : std::as_const(rowPlaces_)) {
        if (qvIsBlank(place.bookmark)) continue;
        try {
            gotoBookmark(place.bookmark);
        } catch (const Error& e) {
            if (rt::db::rowGone(e)) continue;
            throw;
        }
        if (IsOnRecord()) return rs_.bookmark();
    }
    const QList<rt::db::Value> keys = rowPlaces_.isEmpty() ? QList<rt::db::Value>() : rowPlaces_.first().keys;
    if (keys.isEmpty() || keys.size() != keyFields_.size()) return kBlank;
    rs_.seek(QStringLiteral(">="), keys);
    if (!rs_.noMatch() && skipHidden(true)) return rs_.bookmark();
    rs_.seek(QStringLiteral("<"), keys);
    if (!rs_.noMatch() && skipHidden(false)) return rs_.bookmark();
    return kBlank;
}

void ListPage::focusHolder()
{
    if (hsbMAIN && hsbMAIN->isVisible()) hsbMAIN->setFocus();
}

// ---- moving ------------------------------------------------------------------------------------------

void ListPage::MoveInList(int keyCode)
{
    if (qvIsBlank(strFirstBookmark)) return;
    const ListReads reads(*this);
    const int rows = intLastRow + 1;
    switch (keyCode) {
    case vbKeyDown: {
        if (qvIsBlank(strCurBookmark)) return;
        UnmarkRow(intCurRow);
        gotoBookmark(strCurBookmark);
        const bool onRecord = stepNext();
        const QString next = onRecord ? rs_.bookmark() : kBlank;
        ++intCurRow;
        strCurBookmark = next;
        const bool shifted = intCurRow > intLastRow;
        if (shifted) {
            intCurRow = intLastRow;
            walkTop(strTopBookmark, 1);
            ShiftRowsUp();
        }
        if (onRecord) {
            gotoBookmark(strCurBookmark);
            ShowRecordInRow(intCurRow);
        } else {
            ShowEndOfList(intCurRow);
        }
        MarkRow(intCurRow);
        if (shifted) showPlace();
        break;
    }
    case vbKeyUp: {
        if (qvIsBlank(strCurBookmark)) {
            // From the end row to the last record.
            strCurBookmark = strLastBookmark;
            UnmarkRow(intCurRow);
            --intCurRow;
            if (intCurRow < 0) {
                intCurRow = 0;
                strTopBookmark = strLastBookmark;
                FillRows();
            } else {
                MarkRow(intCurRow);
            }
            return;
        }
        UnmarkRow(intCurRow);
        gotoBookmark(strCurBookmark);
        if (stepPrevious()) {
            strCurBookmark = rs_.bookmark();
            --intCurRow;
            const bool shifted = intCurRow < 0;
            if (shifted) {
                intCurRow = 0;
                movedTop(std::exchange(strTopBookmark, strCurBookmark), -1);
                ShiftRowsDown();
            }
            gotoBookmark(strCurBookmark);
            ShowRecordInRow(intCurRow);
            if (shifted) showPlace();
        }
        MarkRow(intCurRow);
        break;
    }
    case vbKeyPageDown:
        // FillRows repaints every row, the bar's included.
        if (qvIsBlank(strCurBookmark)) return;
        if (pageDownInOneWalk(rows - 1)) break;   // it filled the page
        strCurBookmark = walk(strCurBookmark, rows - 1);
        walkTop(strTopBookmark, rows - 1);
        intCurRow = rowsBetween(strTopBookmark, strCurBookmark);
        FillRows();
        break;
    case vbKeyPageUp:
        if (qvIsBlank(strCurBookmark)) {
            strCurBookmark = strLastBookmark;
            --intCurRow;
        }
        strCurBookmark = walk(strCurBookmark, -(rows - 1));
        walkTop(qvIsBlank(strTopBookmark) ? strCurBookmark : strTopBookmark, -(rows - 1));
        intCurRow = rowsBetween(strTopBookmark, strCurBookmark);
        FillRows();
        break;
    case vbKeyHome:
        strTopBookmark = strCurBookmark = strFirstBookmark;
        intCurRow = 0;
        FillRows();
        break;
    case vbKeyEnd:
        strTopBookmark = strCurBookmark = strLastBookmark;
        intCurRow = 0;
        FillRows();
        break;
    default:
        break;
    }
}

void ListPage::HandleListKey(int keyCode, int shift)
{
    if (ListKey(keyCode, shift)) return;
    if (columnBar_ && (keyCode == vbKeyRight || keyCode == vbKeyLeft)) {
        const int value = columnBar_->value() + (keyCode == vbKeyRight ? 1000 : -1000);
        if (value >= columnBar_->minimum() && value <= columnBar_->maximum()) columnBar_->setValue(value);
        return;
    }
    switch (keyCode) {
    case vbKeyDown:
    case vbKeyRight:
        MoveInList(vbKeyDown);
        break;
    case vbKeyUp:
    case vbKeyLeft:
        MoveInList(vbKeyUp);
        break;
    case vbKeyPageDown:
    case vbKeyPageUp:
    case vbKeyHome:
    case vbKeyEnd:
        MoveInList(keyCode);
        break;
    case vbKeyReturn:
        if (qvIsBlank(strCurBookmark))
            ListAdd();
        else
            ListEdit();
        break;
    case vbKeyDelete:
        if (noRecordBox_ || qvIsNotBlank(strCurBookmark)) ListDelete();
        break;
    case vbKeyA:
        ListAdd();
        break;
    case vbKeyE:
        ListEdit();
        break;
    case vbKeyD:
        ListDelete();
        break;
    case vbKeyX:
        ListExit();
        break;
    default:
        break;
    }
}

void ListPage::Form_KeyDown(int& keyCode, int shift)
{
    if (!keyPreview() || editMode_ != RecordMode::View) return;
    const int code = keyCode;
    keyCode = 0;
    try {
        HandleListKey(code, shift);
    } catch (const Error& e) {
        recoverList(e);
    }
}

void ListPage::stripClick(int keyCode)
{
    if (editMode_ != RecordMode::View) return;
    try {
        HandleListKey(keyCode, 0);
    } catch (const Error& e) {
        recoverList(e);
    }
    focusHolder();
}

void ListPage::actionClick()
{
    if (editMode_ != RecordMode::View) return;
    if (qvIsNotBlank(strCurBookmark))
        ListEdit();
    else
        ListAdd();
}

void ListPage::ClickRow(int row, int column)
{
    if (editMode_ != RecordMode::View || !bolLoaded || column == statusColumn_) return;
    intEditColumn = clickEditColumns_.value(column, column);
    if (intEditColumn == 0) {
        intEditColumn = 1;
        return;
    }
    const bool endRow = endRowClickable_ && row == intEndRow;
    if ((!endRow && qvIsBlank(columns_[0].cells[row]->caption())) || qvIsBlank(strFirstBookmark)) {
        focusHolder();
        return;
    }
    if (row == intCurRow) {
        if (qvIsBlank(strCurBookmark))
            ListAdd();
        else
            ListEdit();
        return;
    }
    try {
        const ListReads reads(*this);
        UnmarkRow(intCurRow);
        // The bookmark first, so that the bar is drawn on the record it stands for.
        strCurBookmark = endRow ? kBlank : walk(strTopBookmark, row);
        intCurRow = row;
        MarkRow(row);
    } catch (const Error& e) {
        recoverList(e);
    }
}

void ListPage::Form_Activate()
{
    if (!activated_) {
        activated_ = true;
        // Opened on no valid selection, the list is empty and the keys belong to the selector.
        auto* choice = qobject_cast<ChoiceControl*>(rangeSelector_.data());
        QWidget* box = choice && choice->isVisible() && editMode_ == RecordMode::View ? choice->unchosenBox() : nullptr;
        if (box)
            box->setFocus();
        else
            focusHolder();
        return;
    }
    if (reloadOnActivate_ && bolLoaded && editMode_ == RecordMode::View) {
        ReloadList();
        focusHolder();
    }
}

void ListPage::setColumnLabel(int column, const QString& label)
{
    columnLabels_.insert(column, label);
}

QString ListPage::columnHeading(int column) const
{
    if (columnLabels_.contains(column)) return columnLabels_.value(column);
    if (column < 1 || column > columns_.size()) return QString();
    const Column& c = columns_.at(column - 1);
    const QList<QLabel*> labels = findChildren<QLabel*>();
    auto captioned = [](const QLabel* label) { return label ? RecordBinding::captionOf(label)() : QString(); };
    // named after its field or after its box
    QString boxName = c.editBox ? c.editBox->objectName() : QString();
    if (boxName.startsWith(QLatin1String("txt"))) boxName.remove(0, 3);
    for (const QString& named : {c.field, boxName}) {
        if (named.isEmpty()) continue;
        const QString name = QStringLiteral("lblH") + named;
        for (const QLabel* label : labels) {
            if (label->objectName().compare(name, Qt::CaseInsensitive) != 0) continue;
            if (const QString caption = captioned(label); !caption.isEmpty()) return caption;
        }
    }
    if (column - 1 < columnHeads_.size())
        if (const QString caption = captioned(qobject_cast<const QLabel*>(columnHeads_.at(column - 1)));
            !caption.isEmpty())
            return caption;
    // the label standing above the column's first cell
    const Label* first = c.cells.count() > 0 ? c.cells[0] : nullptr;
    if (first && !first->isHidden()) {
        const QRect cell(first->mapTo(this, QPoint(0, 0)), first->size());
        const QLabel* nearest = nullptr;
        int nearestBottom = 0;
        for (const QLabel* label : labels) {
            if (label->isHidden() || label == first) continue;
            const QRect r(label->mapTo(this, QPoint(0, 0)), label->size());
            if (r.top() >= cell.top() || r.bottom() > cell.top() + cell.height() / 2) continue;
            if (r.left() > cell.center().x() || r.right() < cell.center().x()) continue;
            if (!nearest || r.bottom() > nearestBottom) {
                nearest = label;
                nearestBottom = r.bottom();
            }
        }
        if (const QString caption = captioned(nearest); !caption.isEmpty()) return caption;
    }
    return c.field;
}
