/*
 * Shows a page of records from one indexed table and lets the user pick one. Loading opens the
 * table, splits the column lists and has fillGrid lay out the cells and find the range. From then
 * on the state is a few bookmarks (range ends, top row, selection) and the highlighted row number;
 * a blank bookmark means no record. Keys and strip buttons meet in handleSearchKey, which either
 * edits the typed text and seeks, or moves the selection. One recordset serves every step, so its
 * position must be set again by bookmark before a record is read.
 */
#include "frmqvSearch.h"

#include "core/qvfunctions.h"
#include "core/qvformat.h"
#include "core/qvkeys.h"
#include "core/sharedtext.h"
#include "platform/ui/strippictures.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"

#include <QDate>
#include <QScrollBar>

#include <cfenv>
#include <cmath>
#include <limits>

using namespace rt::ui;
using rt::db::Error;
using rt::db::FieldType;
using rt::db::Value;

namespace {

constexpr int kCyan = RGB(192, 255, 255);
constexpr int kInstructionRed = RGB(255, 192, 192);
constexpr int kHeadingGrey = RGB(192, 192, 192);
constexpr int kSearchableGrey = RGB(160, 160, 160);

constexpr int kFirstLeft = 285;
// The pitch is 15 twips less than the cell height, so neighbouring rows overlap by that much. Row
// 11 starts at 2295 + 11 * 240 = 4935 and ends at 5190, inside lblDisplay, whose lower edge is at
// 5235.
constexpr int kRowTop = 2295;
constexpr int kRowPitch = 240;
constexpr int kRowHeight = 255;
constexpr int kHeadingTop = 2025;
constexpr int kStripWidth = 255;
constexpr int kButtonWidth = 765;
constexpr int kClientHeight = 5895;

const QString kTypeFirst = QStringLiteral("1. Type the first few characters you are looking for.");
const QString kNumberFirst = QStringLiteral("1. Enter the number of the item you are searching for.");
// The typed text that greets its typist before the search goes on.
const QString kGreetingKeyword = QStringLiteral("RIGTALLY");

// A column list: at most seven entries, taken as they stand.
QStringList entries(const QString& list)
{
    // Empty entries are kept, so a skipped column still holds its place: "A||C" gives three
    // entries, the middle one empty. The error thrown for an eighth entry is caught in Form_Load
    // and fails the load.
    const QStringList parts = list.split(QLatin1Char('|'));
    if (parts.size() > frmqvSearch::kCols) throw Error(9, QStringLiteral("Subscript out of range"));
    return parts;
}

// The number at the start of an entry as a whole number, halves to the even neighbour.
double wholeNumber(const QString& text)
{
    const double v = qvVal(text);
    if (!std::isfinite(v)) return v;
    // nearbyint follows the thread's rounding mode, so the mode is set for this one call and then
    // put back. 2.5 becomes 2 and 3.5 becomes 4.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(v);
    std::fesetround(saved);
    return r;
}

// Converting a double outside the range of the target type is undefined in C++, so the limits are
// tested before the cast. A size of 40000 becomes 32767 as a 16-bit value. NaN would pass both
// comparisons and needs its own test.
template <class T>
T clampTo(double v)
{
    if (std::isnan(v)) return T(0);
    if (v < double(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (v > double(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return T(v);
}

}   // namespace

frmqvSearch::frmqvSearch() : Form(QStringLiteral("frmqvSearch"))
{
    setCaption(QStringLiteral("Search for an item"));
    setBackColor(this, kCyan);
    setClientSize(9000, kClientHeight);

    lblSearchTitle = addLabel(QStringLiteral("lblSearchTitle"), {270, 120, 8000, 255},
                              QStringLiteral("Name of Search Item "));
    setBackColor(lblSearchTitle, kCyan);
    rt::ui::setFont(lblSearchTitle, QStringLiteral("MS Sans Serif"), 8.25, true);
    lblInstruct1 = addLabel(QStringLiteral("lblInstruct1"), {270, 420, 3900, 225}, kTypeFirst);
    lblInstruct2 = addLabel(QStringLiteral("lblInstruct2"), {270, 705, 3900, 225},
                            QStringLiteral("2. If needed, click on desired item to highlight it."));
    lblInstruct3 = addLabel(QStringLiteral("lblInstruct3"), {255, 990, 3900, 225},
                            QStringLiteral("3. Click Select to choose highlighted item."));
    lblInstructC = addLabel(QStringLiteral("lblInstructC"), {255, 1275, 3900, 210},
                            QStringLiteral("To search by another column click on column title."));
    for (Label* l : {lblInstruct1, lblInstruct2, lblInstruct3, lblInstructC}) setBackColor(l, kInstructionRed);
    lblSearch = addLabel(QStringLiteral("lblSearch"), {255, 1605, 8000, 285});
    lblSearch->setBorderStyle(1);
    setBackColor(lblSearch, kWhite);

    lblDisplay = addArray<Label>(QStringLiteral("lblDisplay"), 1, [](int) { return Tw{240, 1980, 8000, 3255}; });
    lblDisplay[0]->setBorderStyle(1);
    setBackColor(lblDisplay[0], kWhite);

    for (int c = 0; c < kCols; ++c) {
        lblHCOL[size_t(c)] = addLabel(QStringLiteral("lblHCOL%1").arg(c), {kFirstLeft, kHeadingTop, 1000, 255},
                                      QStringLiteral("Col %1").arg(c));
        lblHCOL[size_t(c)]->setTextAlign(vbCenter);
        setBackColor(lblHCOL[size_t(c)], kHeadingGrey);
    }
    static const char* const kGridNames[kCols] = {"lblCOL0", "lblCol1", "lblCol2", "lblCol3",
                                                  "lblCol4", "lblCOL5", "lblCOL6"};
    // All cells are made once, at a provisional width; fillGrid later moves, sizes or hides them.
    // A cell's handlers need only its row, since a click in any column selects the whole record.
    for (int c = 0; c < kCols; ++c) {
        grid_[size_t(c)] = addArray<Label>(QString::fromLatin1(kGridNames[c]), kRows, [](int r) {
            return Tw{kFirstLeft, kRowTop + kRowPitch * r, 1000, kRowHeight};
        });
        for (int r = 0; r < kRows; ++r) {
            Label* l = cell(c, r);
            setBackColor(l, kWhite);
            connect(l, &Label::clicked, this, [this, r] {
                guarded("lblCOL_Click", [&] {
                    selectRow(r);
                    if (hsbMAIN->isVisible()) hsbMAIN->setFocus();
                });
            });
            connect(l, &Label::doubleClicked, this, [this, r] {
                guarded("lblCOL_DblClick", [&] {
                    selectRow(r);
                    choose();
                });
            });
        }
    }
    for (int c = 0; c < kCols; ++c) {
        connect(lblHCOL[size_t(c)], &Label::clicked, this, [this, c] {
            guarded("lblHCOL_Click", [&] {
                swapSearchColumn(c);
                if (hsbMAIN->isVisible()) hsbMAIN->setFocus();
            });
        });
    }

    // One entry of the button strip. The key is what the button stands for when clicked; 0 marks
    // the one button that has no key and gets its own handler below.
    struct Strip {
        CommandButton** button;
        const char* name;
        int top;
        int height;
        StripPicture picture;
        int key;
    };
    const Strip strip[] = {
        {&cmdQVBHOME, "cmdQVBHOME", 2010, 285, StripPicture::First, vbKeyHome},
        {&cmdQVBPGUP, "cmdQVBPGUP", 2295, 285, StripPicture::PageUp, vbKeyPageUp},
        {&cmdQVBUPARROW, "cmdQVBUPARROW", 2580, 285, StripPicture::Up, vbKeyUp},
        {&cmdQVBACTION, "cmdQVBACTION", 2865, 1470, StripPicture::Up, 0},
        {&cmdQVBDNARROW, "cmdQVBDNARROW", 4335, 285, StripPicture::Down, vbKeyDown},
        {&cmdQVBPGDN, "cmdQVBPGDN", 4620, 285, StripPicture::PageDown, vbKeyPageDown},
        {&cmdQVBEND, "cmdQVBEND", 4920, 285, StripPicture::Last, vbKeyEnd},
    };
    for (const Strip& s : strip) {
        *s.button = addButton(QString::fromLatin1(s.name), {8000, s.top, kStripWidth, s.height}, QString());
        // The key is copied because the handler outlives both the loop and the local table. Going
        // through handleSearchKey gives a button and its key the same effect.
        const int key = s.key;
        if (key == 0) continue;
        setStripPicture(*s.button, s.picture);
        connect(*s.button, &QPushButton::clicked, this, [this, key] {
            guarded("cmdQVB_Click", [&] {
                handleSearchKey(key, 0);
                if (hsbMAIN->isVisible()) hsbMAIN->setFocus();
            });
        });
    }
    // Unlike CmdSelect, this button does nothing on the empty line after the last record, so it
    // cannot close the window with a blank result.
    connect(cmdQVBACTION, &QPushButton::clicked, this, [this] {
        guarded("cmdQVBACTION_Click", [&] {
            if (!qvIsBlank(bmSel_)) choose();
        });
    });

    // The scroll bar is only 30 twips square and no scrolling is connected to it here; it serves
    // as the resting place of the focus.
    hsbMAIN = addHScroll(QStringLiteral("hsbMAIN"), {8020, 3555, 30, 30});
    hsbMAIN->setFocusPolicy(Qt::StrongFocus);

    CmdSelect = addButton(QStringLiteral("CmdSelect"), {6000, 5400, kButtonWidth, 345}, QStringLiteral("&Select"));
    CmdCancel = addButton(QStringLiteral("CmdCancel"), {7000, 5400, kButtonWidth, 345}, QStringLiteral("&Cancel"));
    connect(CmdSelect, &QPushButton::clicked, this, [this] { guarded("CmdSelect_Click", [&] { choose(); }); });
    // Cancel is connected without guarded, which would ignore the click after a failed load, when
    // this is the only way out.
    connect(CmdCancel, &QPushButton::clicked, this, [this] { cancel(); });

    setTabOrder({hsbMAIN, CmdSelect, CmdCancel});
    setDefaultButton(CmdSelect);
    setCancelButton(CmdCancel);
    setExitButton(CmdCancel);
}

frmqvSearch::~frmqvSearch()
{
    // Form_Unload normally closes the workspace, so this matters only when it did not run or could
    // not finish. An exception leaving a destructor would end the program, hence the catch.
    try {
        if (ws_.isOpen()) ws_.close();
    } catch (...) {
    }
}

template <class F>
void frmqvSearch::guarded(const char* handler, F&& fn)
{
    // Events that arrive before the columns are filled, after a failed load or during unload are
    // dropped without a message.
    if (!ready_) return;
    handle(QString::fromLatin1(handler), fn);
}

// ---- load and layout ---------------------------------------------------------------------------

void frmqvSearch::Form_Load()
{
    setKeyPreview(true);
    try {
        const QString path = qvIsBlank(strDATAPATH) ? strDBNAME
                                                    : strDATAPATH.trimmed() + QStringLiteral("\\") + strDBNAME;
        ws_ = rt::db::Workspace::create(QStringLiteral("wksSEARCH"));
        db_ = ws_.openDatabase(path + QStringLiteral(".mdb"));
        rs_ = db_.openRecordset(strTable, rt::db::Table);

        strSelBookmark = kBlank;
        typed_.clear();
        lblSearch->setCaption(QString());

        keyValue_ = {varIndexKey1, varIndexKey2, varIndexKey3, varIndexKey4};
        keyField_ = {strIndexField1, strIndexField2, strIndexField3, strIndexField4};
        keyCount_ = 0;
        // Counts up to the last named key field, not the number of named ones: names in slots 1
        // and 2 give 2, names in slots 1 and 3 give 3. All range tests use the slots below this
        // count.
        for (int k = 3; k >= 0; --k) {
            if (!qvIsBlank(keyField_[size_t(k)])) {
                keyCount_ = k + 1;
                break;
            }
        }
        hiRow_ = 0;

        const QStringList index = entries(strColIName);
        const QStringList field = entries(strColFName);
        const QStringList type = entries(strColFType);
        const QStringList size = entries(strColFSize);
        const QStringList heading = entries(strColHText);
        const QStringList width = entries(strColWidth);
        const QStringList align = entries(strColAlign);
        for (int c = 0; c < kCols; ++c) {
            Column& col = cols_[size_t(c)];
            // Starting from a fresh Column gives every missing entry its default and keeps nothing
            // from an earlier load.
            col = Column();
            if (c < index.size()) col.index = index[c];
            if (c < field.size()) col.field = field[c];
            if (c < type.size()) {
                // The first character is the type and the rest the display format: "N#,##0" is
                // split into "N" and "#,##0", while "C" alone leaves the format empty.
                col.type = type[c].left(1);
                if (type[c].size() > 1) col.format = type[c].mid(1);
            }
            if (c < size.size()) col.size = clampTo<std::int16_t>(wholeNumber(size[c]));
            if (c < heading.size()) col.heading = heading[c];
            if (c < width.size()) col.width = clampTo<std::int32_t>(wholeNumber(width[c]));
            if (c < align.size()) col.align = clampTo<std::int16_t>(wholeNumber(align[c]));
        }
        // Set once the columns are complete. If fillGrid then throws, for example on a field that
        // does not exist, the catch blocks below withdraw it, which leaves only cancelling
        // possible.
        ready_ = true;
        fillGrid(true);
    } catch (const Error& e) {
        ready_ = false;
        qvShowLoadError(*this, CmdCancel, name(), QString::number(e.number), e.description);
    } catch (const std::exception& e) {
        ready_ = false;
        qvShowLoadError(*this, CmdCancel, name(), QStringLiteral("0"), QString::fromUtf8(e.what()));
    }
}

// The focus rests on the scroll bar, so that the window sees every key; after a failed load on
// the only control left.
void frmqvSearch::Form_Activate()
{
    if (ready_ && hsbMAIN->isVisible()) hsbMAIN->setFocus();
    else if (!ready_ && CmdCancel->isVisible()) CmdCancel->setFocus();
}

// Lays out the grid from cols_, picks the search column, binds the fields and finds the range. It
// runs at load and again after a column swap, so it must set everything that depends on column
// order. The recordset has to be open and cols_ filled beforehand.
void frmqvSearch::fillGrid(bool atLoad)
{
    // Cells: the first column always; the others when they have a width, each placed after the
    // one before it with a 15-twip overlap.
    left_[0] = kFirstLeft;
    // Widths of 1000 and 800 in the first two columns give lefts of 285, 285 + 1000 - 15 = 1270
    // and 1270 + 800 - 15 = 2055.
    for (int c = 1; c < kCols; ++c) {
        const int before = cols_[size_t(c - 1)].width;
        const int beforeWidth = (c - 1 == 0 || before != 0) ? before : 0;
        left_[size_t(c)] = left_[size_t(c - 1)] + beforeWidth - 15;
    }
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            const Column& col = cols_[size_t(c)];
            Label* l = cell(c, r);
            // A hidden cell keeps its place in the grid arrays, so column numbers mean the same
            // everywhere. The first column stays visible even at width 0, because its captions
            // tell selectRow whether a row holds a record.
            if (c == 0 || col.width != 0) {
                l->setTextAlign(col.align);
                rt::ui::move(l, left_[size_t(c)], kRowTop + kRowPitch * r, std::max(col.width, 0), kRowHeight);
                l->setVisible(true);
            } else {
                l->setVisible(false);
                rt::ui::setWidth(l, 0);
            }
        }
        clearRow(r);
        paintRow(r, kWhite);
    }

    // intSearchCol counts from 1, so 3 means cols_[2]. A number out of range, or a column without
    // an index, falls back to the first column. After a swap the search column is the first one by
    // definition.
    if (atLoad) {
        searchCol_ = 0;
        if (intSearchCol >= 1 && intSearchCol <= kCols && !qvIsBlank(cols_[size_t(intSearchCol - 1)].index))
            searchCol_ = intSearchCol - 1;
    } else {
        searchCol_ = 0;
    }
    curIndex_ = cols_[size_t(searchCol_)].index;
    maxLength_ = cols_[size_t(searchCol_)].size;

    for (int c = 0; c < kCols; ++c) {
        Column& col = cols_[size_t(c)];
        // The first column's field is looked up even when its name is blank. Any other column with
        // a blank name stays unbound, and showRow leaves its cells empty.
        col.bound = (c == 0 || !qvIsBlank(col.field)) ? rs_[col.field] : rt::db::Field();
    }
    for (int k = 0; k < 4; ++k)
        keyBound_[size_t(k)] = qvIsBlank(keyField_[size_t(k)]) ? rt::db::Field() : rs_[keyField_[size_t(k)]];

    // Headings over the laid-out columns; searchable ones darker.
    auto headingAlign = [](int align) { return align == vbRightJustify ? int(vbCenter) : align; };
    // The position just right of the last visible column, where the button strip goes. It advances
    // only for columns that are shown: with widths 1000 and 800 it ends at 1270 + 800 + 10 = 2080.
    int edge = left_[0] + cols_[0].width + 10;
    rt::ui::setWidth(lblHCOL[0], std::max(cols_[0].width, 0));
    lblHCOL[0]->setTextAlign(headingAlign(cols_[0].align));
    lblHCOL[0]->setCaption(kBlank + cols_[0].heading);
    for (int c = 1; c < kCols; ++c) {
        const Column& col = cols_[size_t(c)];
        Label* h = lblHCOL[size_t(c)];
        if (col.width < 1) {
            h->setVisible(false);
            continue;
        }
        rt::ui::move(h, left_[size_t(c)], kHeadingTop, col.width, 255);
        h->setTextAlign(headingAlign(col.align));
        h->setCaption(kBlank + col.heading);
        h->setVisible(true);
        edge = left_[size_t(c)] + col.width + 10;
    }
    for (int c = 0; c < kCols; ++c)
        setBackColor(lblHCOL[size_t(c)], qvIsBlank(cols_[size_t(c)].index) ? kHeadingGrey : kSearchableGrey);

    for (CommandButton* b : {cmdQVBHOME, cmdQVBPGUP, cmdQVBUPARROW, cmdQVBACTION, cmdQVBDNARROW, cmdQVBPGDN, cmdQVBEND})
        rt::ui::setLeft(b, edge);
    rt::ui::setLeft(hsbMAIN, edge + 20);

    setSearchType(cols_[size_t(searchCol_)].type);
    lblInstructC->setVisible(!qvIsBlank(cols_[1].index));

    // The window follows the visible columns. Widths 1000 and 800 give a frame of 255 + 1800 + 10
    // = 2065 and a window of 2665, which puts Cancel at 2665 - 1145 = 1520 and Select at 1520 -
    // 865 = 655.
    int sum = std::max(cols_[0].width, 0);
    for (int c = 1; c < kCols; ++c)
        if (cols_[size_t(c)].width != 0) sum += cols_[size_t(c)].width;
    const int frame = kStripWidth + sum + 10;
    rt::ui::setWidth(lblDisplay[0], frame);
    rt::ui::setWidth(lblSearch, frame);
    rt::ui::setWidth(lblSearchTitle, frame);
    const int windowWidth = frame + 600;
    setClientSize(windowWidth, kClientHeight);
    rt::ui::setLeft(CmdCancel, windowWidth - (kButtonWidth + 380));
    rt::ui::setLeft(CmdSelect, windowWidth - (kButtonWidth + 380) - (kButtonWidth + 100));

    // Bookmarks from an earlier layout are dropped first, so an empty range leaves them all blank.
    // moveSelection and selectRow then do nothing. The index must be set before the search for the
    // first record, which depends on its order.
    bmFirst_ = bmLast_ = bmTop_ = bmSel_ = bmFirstCopy_ = kBlank;
    rs_.setIndex(curIndex_);
    const QString first = findFirstInRange();
    if (qvIsBlank(first)) {
        hiRow_ = 0;
        paintRow(0, kYellow);
        // With nothing to choose, Select is hidden. Return then no longer goes to the default
        // button but reaches handleSearchKey, which closes the window with a blank result.
        CmdSelect->setVisible(false);
        return;
    }
    bmFirst_ = bmTop_ = bmSel_ = bmFirstCopy_ = first;
    if (keyCount_ == 0) {
        rs_.moveLast();
        bmLast_ = rs_.bookmark();
    } else {
        rs_.setBookmark(first);
        bmLast_ = first;
        // The end of a keyed range is found by stepping through it, so the time taken grows with
        // the number of records in it. The bookmark is taken only after the range test, so it
        // stops on the last record that still matches.
        while (moveOn(true) && isInRange()) {
            bmLast_ = rs_.bookmark();
            doEvents();
        }
    }
    if (strTable == QLatin1String("PELIST")) applyPeriodEndingStart();
    showPage();
}

void frmqvSearch::setSearchType(const QString& type)
{
    // Only "N" brings up the number prompt, while typedSearch treats every type but "C" as a
    // number.
    searchType_ = type;
    lblInstruct1->setCaption(type == QLatin1String("N") ? kNumberFirst : kTypeFirst);
}

// The period-ending list opens on the period before the one that ends today or within six days.
void frmqvSearch::applyPeriodEndingStart()
{
    const QDate today = rt::ui::today();
    // Relies on the current index holding days as yyyyMMdd text. If today is a Monday and a period
    // ends on Friday, the seek hits at d = 4 and the page opens one record earlier. Without a hit
    // in the seven days the page stays at the start of the range.
    for (int d = 0; d < 7; ++d) {
        rs_.seek(QStringLiteral("="), {Value(today.addDays(d).toString(QStringLiteral("yyyyMMdd")))});
        if (rs_.noMatch()) continue;
        // Kept before stepping back, because at the first record the step leaves no current record
        // and the hit itself is used.
        const QString found = rs_.bookmark();
        bmTop_ = bmSel_ = moveOn(false) ? rs_.bookmark() : found;
        return;
    }
}

// ---- the range ---------------------------------------------------------------------------------

QString frmqvSearch::findFirstInRange()
{
    // An empty table has no first record to move to, so it is reported as a blank bookmark, just
    // like a range without a match.
    if (rs_.recordCount() == 0) return kBlank;
    if (keyCount_ == 0) {
        rs_.moveFirst();
        return rs_.bookmark();
    }
    KeyList keys;
    for (int k = 0; k < keyCount_; ++k) keys << KeyPair(keyValue_[size_t(k)], keyBound_[size_t(k)]);
    return qvSeek(rs_, curIndex_, keys);
}

// Tests the record the recordset stands on, so callers use it only after a bookmark, move or seek
// has given them a current record.
bool frmqvSearch::isInRange()
{
    KeyList keys;
    for (int k = 0; k < keyCount_; ++k) keys << KeyPair(keyValue_[size_t(k)], keyBound_[size_t(k)]);
    return qvInbounds(rs_, keys);
}

// Tells whether the recordset now stands on a record. After false it is past one end, and callers
// go back to a saved bookmark before reading fields.
bool frmqvSearch::moveOn(bool forward)
{
    if (forward) {
        if (rs_.eof()) return false;
        rs_.moveNext();
        return !rs_.eof();
    }
    if (rs_.bof()) return false;
    rs_.movePrevious();
    return !rs_.bof();
}

// The result is the last record that passed the range test. The recordset itself may stand one
// record further on, outside the range or past the end, so callers work with the returned
// bookmark. Asked for 5 steps with 3 records left, it returns the third and sets taken to 3.
QString frmqvSearch::walk(const QString& from, int steps, bool forward, int* taken)
{
    rs_.setBookmark(from);
    QString last = from;
    int n = 0;
    while (n < steps && moveOn(forward) && isInRange()) {
        last = rs_.bookmark();
        ++n;
    }
    if (taken) *taken = n;
    return last;
}

// Finds the line on which a record appears when the page starts at top, by stepping and comparing
// bookmarks. The paging code turns -1 into row 0.
int frmqvSearch::rowOf(const QString& top, const QString& target)
{
    rs_.setBookmark(top);
    for (int r = 0; r < kRows; ++r) {
        if (rs_.bookmark() == target) return r;
        if (!moveOn(true) || !isInRange()) return -1;
    }
    return -1;
}

// ---- the page ----------------------------------------------------------------------------------

void frmqvSearch::showPage()
{
    if (!qvIsBlank(bmTop_)) {
        rs_.setBookmark(bmTop_);
        // Once a row falls outside the range this stays false, so the remaining rows are cleared
        // without touching the recordset again.
        bool in = isInRange();
        for (int r = 0; r < kRows; ++r) {
            paintRow(r, kWhite);
            if (in) {
                showRow(r);
                in = moveOn(true) && isInRange();
            } else {
                clearRow(r);
            }
        }
    } else {
        for (int r = 0; r < kRows; ++r) {
            clearRow(r);
            paintRow(r, kWhite);
        }
    }
    // Comes last because the loops above paint every row white, including the highlighted one.
    paintRow(hiRow_, kYellow);
}

// Reads through the bound fields, so the recordset must already stand on the record meant for this
// row.
void frmqvSearch::showRow(int row)
{
    for (int c = 0; c < kCols; ++c) {
        const Column& col = cols_[size_t(c)];
        if (col.width <= 0) continue;
        if (!col.bound.isValid()) {
            cell(c, row)->setCaption(kBlank);
            continue;
        }
        const Value v = qvNullCheck(col.bound);
        // A plain value gets a space in front and a formatted one a space behind, which keeps
        // left-aligned text and right-aligned numbers off the cell border.
        cell(c, row)->setCaption(col.format.isEmpty() ? kBlank + v.toString()
                                                      : qvFormatNonZero(v, col.format, false) + kBlank);
    }
}

void frmqvSearch::clearRow(int row)
{
    // The blank caption in the first column is also how selectRow recognises a line without a
    // record.
    for (int c = 0; c < kCols; ++c) cell(c, row)->setCaption(kBlank);
}

void frmqvSearch::paintRow(int row, int colour)
{
    for (int c = 0; c < kCols; ++c) setBackColor(cell(c, row), colour);
}

// Copies captions only; no record is read. The loops run so that each caption is read before it is
// overwritten. The row left over, the last one when shifting up and the first when shifting down,
// keeps its old text until the caller fills it.
void frmqvSearch::shiftRows(bool up)
{
    for (int c = 0; c < kCols; ++c) {
        if (up) {
            for (int r = 0; r < kRows - 1; ++r) cell(c, r)->setCaption(cell(c, r + 1)->caption());
        } else {
            for (int r = kRows - 1; r > 0; --r) cell(c, r)->setCaption(cell(c, r - 1)->caption());
        }
    }
}

QString frmqvSearch::cellCaption(int col, int row) const { return cell(col, row)->caption(); }

// ---- moving ------------------------------------------------------------------------------------

void frmqvSearch::moveSelection(Move m)
{
    // With a blank bmFirst_ the range is empty. With bmFirst_ set, a blank bmSel_ means the
    // highlight is on the empty line after the last record, a state that Down creates and Up and
    // PageUp leave.
    if (qvIsBlank(bmFirst_)) return;
    switch (m) {
    case Move::Down: {
        if (qvIsBlank(bmSel_)) return;
        paintRow(hiRow_, kWhite);
        rs_.setBookmark(bmSel_);
        const bool in = moveOn(true) && isInRange();
        const QString next = in ? rs_.bookmark() : kBlank;
        // From row 11 the highlight stays at the bottom and the page scrolls by one: the top
        // record moves on and the captions shift up, so only the bottom row has to be read.
        if (++hiRow_ > kRows - 1) {
            hiRow_ = kRows - 1;
            bmTop_ = walk(bmTop_, 1, true);
            shiftRows(true);
        }
        bmSel_ = next;
        if (in) {
            // Scrolling may have moved the recordset to the new top record, so it is put back on
            // the selection before the row is read.
            rs_.setBookmark(bmSel_);
            showRow(hiRow_);
        } else {
            clearRow(hiRow_);
        }
        paintRow(hiRow_, kYellow);
        return;
    }
    case Move::Up: {
        // Leaving the empty line means going back to the last record, one row higher. If the empty
        // line was at row 0, that record becomes the top of a redrawn page.
        if (qvIsBlank(bmSel_)) {
            bmSel_ = bmLast_;
            paintRow(hiRow_, kWhite);
            if (--hiRow_ < 0) {
                hiRow_ = 0;
                bmTop_ = bmSel_;
                showPage();
                return;
            }
            paintRow(hiRow_, kYellow);
            return;
        }
        paintRow(hiRow_, kWhite);
        rs_.setBookmark(bmSel_);
        if (moveOn(false) && isInRange()) {
            bmSel_ = rs_.bookmark();
            if (--hiRow_ < 0) {
                hiRow_ = 0;
                bmTop_ = bmSel_;
                shiftRows(false);
                // Nothing has moved the recordset since the step back, so it still stands on the
                // newly selected record.
                showRow(0);
            }
        }
        paintRow(hiRow_, kYellow);
        return;
    }
    case Move::PageDown:
        if (qvIsBlank(bmSel_)) return;
        paintRow(hiRow_, kWhite);
        // Moving 11 of 12 rows keeps one row in common between pages. Counting records from 0 in a
        // range of 20, top 0 and selection 3 become 11 and 14, and the highlight stays on row 3.
        // The next PageDown stops both at record 19, which puts the highlight on row 0.
        bmSel_ = walk(bmSel_, kRows - 1, true);
        bmTop_ = walk(bmTop_, kRows - 1, true);
        hiRow_ = std::max(rowOf(bmTop_, bmSel_), 0);
        showPage();
        return;
    case Move::PageUp:
        paintRow(hiRow_, kWhite);
        if (qvIsBlank(bmSel_)) {
            bmSel_ = bmLast_;
            hiRow_ = std::max(hiRow_ - 1, 0);
        }
        bmSel_ = walk(bmSel_, kRows - 1, false);
        bmTop_ = walk(bmTop_, kRows - 1, false);
        hiRow_ = std::max(rowOf(bmTop_, bmSel_), 0);
        showPage();
        return;
    case Move::Home:
        bmTop_ = bmSel_ = bmFirst_;
        hiRow_ = 0;
        showPage();
        return;
    case Move::End:
        // The last record goes to the top line, with the rest of the page empty below it.
        bmTop_ = bmSel_ = bmLast_;
        hiRow_ = 0;
        showPage();
        return;
    }
}

// Finds the range again on the current index and rebuilds the page around bmSel_. Callers set
// bmSel_ and hiRow_ first; hiRow_ is the row on which the selection should appear, if enough
// records precede it.
void frmqvSearch::reposition()
{
    bmFirst_ = bmLast_ = kBlank;
    auto emptyGrid = [this] {
        bmTop_ = bmSel_ = kBlank;
        for (int r = 0; r < kRows; ++r) {
            clearRow(r);
            paintRow(r, kWhite);
        }
        hiRow_ = 0;
        paintRow(0, kYellow);
    };
    if (rs_.recordCount() == 0) {
        emptyGrid();
        return;
    }
    rs_.setIndex(curIndex_);
    if (keyCount_ > 0) {
        const QString first = findFirstInRange();
        bmFirstCopy_ = first;
        if (qvIsBlank(first)) {
            emptyGrid();
            return;
        }
        // After a column change the selection starts at the first record of the new order. The
        // flag is cleared here so that later searches keep their own selection.
        if (colChange_) {
            bmSel_ = first;
            colChange_ = false;
        }
        bmFirst_ = first;
        // The largest int as step count means no limit, so the walk ends only where the range
        // does.
        bmLast_ = walk(first, std::numeric_limits<int>::max(), true);
    } else {
        rs_.moveLast();
        bmLast_ = rs_.bookmark();
        rs_.moveFirst();
        bmFirst_ = bmFirstCopy_ = rs_.bookmark();
        if (colChange_) {
            bmSel_ = bmFirst_;
            colChange_ = false;
        }
    }
    if (qvIsBlank(bmSel_)) return;
    // The selection keeps its place on the page unless the range begins sooner.
    int taken = 0;
    // If the selection should appear on row 6 but only 4 records of the range precede it, the walk
    // stops after 4 steps and the highlight goes to row 4.
    bmTop_ = walk(bmSel_, hiRow_, false, &taken);
    hiRow_ = taken;
    showPage();
}

// ---- keys and typed search ---------------------------------------------------------------------

void frmqvSearch::Form_KeyDown(int& keyCode, int shift)
{
    // Copied first, because keyCode is handed back as 0 for every key but Escape. Escape is tested
    // before ready_, so it also closes the window after a failed load.
    const int key = keyCode;
    if (key == vbKeyEscape) {
        cancel();
        return;
    }
    keyCode = 0;
    if (!ready_) return;
    guarded("Form_KeyDown", [&] { handleSearchKey(key, shift); });
}

void frmqvSearch::handleSearchKey(int keyCode, int shift)
{
    if (keyCode == vbKeyEscape) {
        cancel();
        return;
    }
    // The comparison with this copy decides what the key does: changed text starts a search,
    // unchanged text falls through to the moves below. Backspace on empty text or a letter beyond
    // maxLength_ changes nothing and has no effect.
    const QString before = typed_;
    if (keyCode == vbKeyBack) {
        if (!typed_.isEmpty()) typed_.chop(1);
    } else if (keyCode == vbKeySpace) {
        if (typed_.size() < maxLength_) typed_ += kBlank;
    } else if (keyCode > vbKeyDown) {
        const QString ch = qvKeyToChar(keyCode, shift);
        if (!ch.isEmpty() && typed_.size() < maxLength_) typed_ += ch;
    }
    if (typed_ != before) {
        lblSearch->setCaption(typed_.isEmpty() ? kBlank : typed_);
        lblSearch->repaint();
        if (typed_.toUpper() == kGreetingKeyword)
            MsgBox(QStringLiteral("Hello from the people who built this search window. Happy hunting!"),
                   vbInformation, QStringLiteral("Greetings"));
        typedSearch();
        return;
    }
    switch (keyCode) {
    case vbKeyDown:
    case vbKeyRight: moveSelection(Move::Down); break;
    case vbKeyUp:
    case vbKeyLeft: moveSelection(Move::Up); break;
    case vbKeyPageDown: moveSelection(Move::PageDown); break;
    case vbKeyPageUp: moveSelection(Move::PageUp); break;
    case vbKeyHome: moveSelection(Move::Home); break;
    case vbKeyEnd: moveSelection(Move::End); break;
    case vbKeyReturn: finish(kBlank); break;   // only reached while Select is hidden
    default: break;
    }
}

// Seeks the first record at or after the typed value in index order. The fixed key values come
// first and the typed value last, so the index must have its fields in that order. With ADAMS,
// SMITH and STONE in the range, typing "SM" lands on SMITH.
void frmqvSearch::typedSearch()
{
    rs_.setIndex(curIndex_);
    QList<Value> keys;
    for (int k = 0; k < keyCount_; ++k) keys << keyValue_[size_t(k)];

    bool beyond = false;   // a number past the largest the column can hold: nothing lies at or after it
    if (searchType_ == QLatin1String("C")) {
        keys << Value(typed_);
    } else {
        // The number is sought as the column's own type, so large numbers of a long column are
        // found and a number too large for a small column finds nothing instead of wrapping.
        const double v = wholeNumber(typed_);
        const rt::db::Field& f = cols_[size_t(searchCol_)].bound;
        const FieldType type = f.isValid() ? f.type() : FieldType::Double;
        auto bounded = [&](double lo, double hi) {
            // Written as a negation so that NaN counts as beyond too. In a byte column 300 is
            // above 255 and sets the flag, while -5 is raised to 0 and the seek starts at the
            // smallest value.
            beyond = !(v <= hi);
            return std::max(v, lo);
        };
        switch (type) {
        case FieldType::Byte: keys << Value::byte(int(bounded(0, 255))); break;
        case FieldType::Integer: keys << Value::integer(int(bounded(-32768, 32767))); break;
        case FieldType::Long:
            keys << Value::longValue(std::int32_t(bounded(std::numeric_limits<std::int32_t>::min(),
                                                          std::numeric_limits<std::int32_t>::max())));
            break;
        default:
            if (std::isfinite(v)) keys << Value(v);
            else if (v > 0) beyond = true;
            else keys << Value(-std::numeric_limits<double>::max());
            break;
        }
    }

    bool found = false;
    if (!beyond) {
        rs_.seek(QStringLiteral(">="), keys);
        found = !rs_.noMatch();
    }
    if (found) {
        // The seek can land on a record with other fixed key values. With fixed key 7 and nothing
        // at or after the typed text, it may hit the first record of key 8; the selection then
        // stays where it was.
        if (isInRange()) {
            bmTop_ = bmSel_ = rs_.bookmark();
            hiRow_ = 0;
        }
    } else if (typed_.isEmpty()) {
        bmTop_ = bmSel_ = bmFirstCopy_;
        hiRow_ = 0;
    }
    reposition();
}

void frmqvSearch::swapSearchColumn(int c)
{
    Column& col = cols_[size_t(c)];
    if (qvIsBlank(col.index)) {
        MsgBox(QStringLiteral("There is no Search Available by Column: ") + col.heading, vbInformation,
               QStringLiteral("Search Not Available"));
        return;
    }
    // The column that is already being searched needs no swap, so the typed text and the selection
    // are kept.
    if (col.index == curIndex_) return;
    // The clicked column trades places with the first one: a click on column 2 turns the order 0,
    // 1, 2 into 2, 1, 0. After this, col refers to the former first column, which is why the lines
    // below read cols_[0].
    std::swap(cols_[size_t(c)], cols_[0]);
    searchCol_ = 0;
    curIndex_ = cols_[0].index;
    setSearchType(cols_[0].type);
    maxLength_ = cols_[0].size;
    hiRow_ = 0;
    typed_.clear();
    lblSearch->setCaption(kBlank);
    // Must be set before reposition, which reads it to select the first record in the new order.
    colChange_ = true;
    fillGrid(false);
    reposition();
}

void frmqvSearch::selectRow(int r)
{
    if (qvIsBlank(cellCaption(0, r)) || qvIsBlank(bmFirst_)) return;
    if (r == hiRow_) return;
    paintRow(hiRow_, kWhite);
    hiRow_ = r;
    paintRow(hiRow_, kYellow);
    // Cells hold no bookmarks, so the record is found by stepping from the top of the page: row 4
    // is four steps on.
    bmSel_ = walk(bmTop_, r, true);
}

// ---- closing -----------------------------------------------------------------------------------

void frmqvSearch::choose() { finish(bmSel_); }

void frmqvSearch::cancel() { finish(kBlank); }

void frmqvSearch::finish(const QString& result)
{
    // The result is stored before the window unloads, so it is in place when the opener regains
    // control.
    strSelBookmark = result;
    unload();
}

void frmqvSearch::Form_Unload(int& cancel)
{
    (void)cancel;
    // Cleared first so that events arriving while the tables close are ignored by guarded.
    ready_ = false;
    try {
        // Closed in the reverse order of opening. If one close throws, the rest are skipped and
        // the window still unloads; the destructor then tries the workspace again.
        if (rs_.isOpen()) rs_.close();
        if (db_.isOpen()) db_.close();
        if (ws_.isOpen()) ws_.close();
    } catch (...) {
    }
}
