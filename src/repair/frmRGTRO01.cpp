/*
 * Runs the repair-order list: a page of sixteen rows and fifteen columns read from RGTROLIST, with
 * commands that open the header, labor, materials and print windows. Form_Load opens the site and
 * user databases and fills the first page; filters, searches and Find then go through RefreshList,
 * which settles the current bookmark, picks the index and reads again. WriteCellText writes the
 * cells, taking names from other tables through look-ups kept in paint_. Before another window
 * opens, the current order is recorded as the hot tag under the list's window tag, and
 * Form_Activate reads it back on return.
 */
#include "repair/frmRGTRO01.h"

#include "repair/frmRGTRO02.h"
#include "repair/frmRGTRO03.h"
#include "repair/frmRGTRO04A.h"

#include "kinds/documentheader.h"
#include "repair/frmRGTRO07.h"
#include "repair/frmRGTRO09.h"
#include "repair/frmRGTRO10.h"
#include "repair/frmRGTRO11.h"
#include "repair/rostatus.h"

#include "kinds/documenttags.h"
#include "kinds/looks.h"

#include "core/cvlfunctions.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/sharedtext.h"
#include "net/qvnet.h"
#include "net/qvwintag.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "search/lookups.h"
#include "platform/db/characters.h"

#include <QScrollBar>

#include <iterator>
#include <tuple>

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;
using namespace rt::kinds;

namespace {

constexpr int kRows = 16;
constexpr int kRowTop = 690;
constexpr int kBarColor = RGB(255, 255, 0);
constexpr int kTaggedColor = RGB(0, 255, 0);
constexpr int kTaggedBarColor = RGB(0, 100, 255);
// With lngDBTAG, these three values are the key under which this list's tags stand in TAGLIST.
// Tagging, testing and clearing must pass the same ones, or they would work on different sets of
// tags.
const QString kDocCode = QStringLiteral("RGT");
constexpr std::int32_t kDocTag = 1;
// The trailing blank belongs to the code; the print command passes the same three characters to
// hasTags.
const QString kItemCode = QStringLiteral("RO ");

// The row whose one-field index `index` holds the tag `key`, the recordset left on it; false when
// there is none. The index is chosen only when another one is current: choosing it reads its
// first row, which the seek leaves at once. A failure is told as qvSeek tells it.
bool seekTag(Recordset& rs, const QString& index, std::int32_t key)
{
    try {
        cvlUseIndex(rs, index);
        rs.seek(QStringLiteral("="), {Value::longValue(key)});
        return !rs.noMatch();
    } catch (const Error&) {
        MsgBox(QStringLiteral("Error: qvSeek Function ") + index, vbCritical, QStringLiteral("Error"));
        // After the message a failed seek counts as no match, so the caller writes a blank cell
        // and the page goes on.
        return false;
    }
}

// Whether the text is empty or blanks only (qvIsBlank of it).
bool blankView(QStringView text)
{
    for (QChar c : text)
        if (c != u' ') return false;
    // An empty text never enters the loop and so counts as blank; a tab or a line end does not.
    return true;
}

// The cell of `field` of the row that `tag` names (" " when none), sought once and then taken
// from `known`.
QString lookedUp(QHash<std::int32_t, QString>& known, Recordset& rs, const QString& index, const QString& field,
                 std::int32_t tag)
{
    auto it = known.constFind(tag);
    // A miss is kept too, so a tag without a row costs one seek and not one for each order that
    // carries it.
    if (it == known.cend())
        it = known.insert(tag, seekTag(rs, index, tag) ? kBlank + qvNullCheck(rs[field]).toString() : kBlank);
    return *it;
}

// Columns count from 1 here, while kGrid and grid_ count from 0, hence the "- 1" wherever a column
// picks a label. The order must match kGrid: cROSTATUS is 9, and kGrid[8] is the status column.
enum Column {
    cRGTRONO = 1,
    cROTYPE,
    cFDATE,
    cCUSNO,
    cCUSNAME,
    cINVNO,
    cUNITNO,
    cCUSPONO,
    cROSTATUS,
    cCONTACT,
    cMAKE,
    cWRITTENBY,
    cCONO,
    cJOBNO,
    cSHORTINST
};

// One column of the grid, which the constructor turns into a heading and an array of kRows cell
// labels.
struct GridColumn {
    const char* cells;
    const char* heading;
    const char* caption;
    int left;
    int width;
    int align;   // cells
    // Centres the heading alone; the cells below it follow `align`.
    bool headCentred;
};
// Each column begins 15 units before its left neighbour ends: R/O No. runs from 345 to 1245 and
// R/T starts at 1230. A changed width therefore means moving the columns after it. The last one
// ends at 25470, far beyond the client width of 15510, and is reached with the scroll bar.
const GridColumn kGrid[15] = {
    {"lblRGTRONO", "lblHRGTRONO", "R/O No.", 345, 900, vbRightJustify, true},
    {"lblROTYPE", "lblHROTYPE", "R/T", 1230, 465, vbCenter, true},
    {"lblFDATE", "lblHFDATE", "Date", 1680, 1005, vbCenter, true},
    {"lblCUSNO", "lblHCUSNO", "Customer #", 2670, 915, vbLeftJustify, true},
    {"lblCUSNAME", "lblHCUSNAME", " Customer Name", 3570, 3660, vbLeftJustify, false},
    {"lblINVNO", "lblHINVNO", "Invoice Number", 7215, 1845, vbLeftJustify, true},
    {"lblUNITNO", "lblHUNITNO", " Unit Number", 9045, 1290, vbLeftJustify, false},
    {"lblCUSPONO", "lblHCUSPONO", " Custdomer PO #", 10320, 1950, vbLeftJustify, false},
    {"lblROSTATUS", "lblHROSTATUS", "Status", 12255, 885, vbCenter, true},
    {"lblCONTACT", "lblHCONTACT", " Contact", 13125, 1785, vbLeftJustify, false},
    {"lblMAKE", "lblHMAKE", " Make", 14895, 1755, vbLeftJustify, false},
    {"lblWRITTENBY", "lblHWRITTENBY", " Written By", 16635, 1755, vbLeftJustify, false},
    {"lblCONO", "lblHCONO", "Co. #", 18375, 510, vbCenter, true},
    {"lblJOBNO", "lblHJOBNO", "Job Number", 18870, 1110, vbCenter, true},
    {"lblSHORTINST", "lblHSHORTINST", " Instructions", 19965, 5505, vbLeftJustify, false}};

}   // namespace

// Builds the controls and hands them to ListWindow through its setters. No database is opened
// here: that waits for Form_Load, which needs strDATAPATH and strUSERPATH to be filled in.
frmRGTRO01::frmRGTRO01() : ListWindow(QStringLiteral("frmRGTRO01"))
{
    setCaption(QStringLiteral("Repair Orders"));
    setClientSize(15510, 6900);
    setBackColor(this, kGrey);

    Label* gray = addLabel(QStringLiteral("lblGrayArea"), {375, 450, 14520, 4575});
    setBackColor(gray, kGrey);
    Label* top = addLabel(QStringLiteral("lblRowTop"), {150, 450, 210, 255});
    headings({top});
    lblRowStart = addArray<Label>(QStringLiteral("lblRowStart"), kRows, rowPlaces(150, 210, kRowTop));
    cells(lblRowStart, kHeading);
    for (Label* l : lblRowStart) l->setTextAlign(vbCenter);
    QList<QWidget*> heads;
    for (int c = 0; c < kColumns; ++c) {
        const GridColumn& g = kGrid[c];
        Label* h = addLabel(QString::fromLatin1(g.heading), {g.left, 450, g.width, 255}, QString::fromLatin1(g.caption));
        headings({h});
        if (g.headCentred) h->setTextAlign(vbCenter);
        heads << h;
        grid_[size_t(c)] = addArray<Label>(QString::fromLatin1(g.cells), kRows, rowPlaces(g.left, g.width, kRowTop));
        cells(grid_[size_t(c)]);
        for (Label* l : grid_[size_t(c)]) {
            l->setTextAlign(g.align);
            // Counted from 0, these are the R/T and Status columns.
            if (c == 1 || c == 8) rt::ui::setFont(l, QStringLiteral("Arial"), 8);
        }
        // Columns are added in kGrid's order, the same order the Column numbers follow.
        addColumn(grid_[size_t(c)], QString());
    }
    heads[1]->setToolTip(QStringLiteral("Repair Order Type"));
    Label* hide = addLabel(QStringLiteral("lblHideStuff"), {14910, 435, 600, 4755});
    setBackColor(hide, kGrey);
    // The columns run on past 14895, so this label covers the area from 14910 to 15510. It has to
    // lie above the cells made before it, or they would show beside the grid.
    hide->raise();
    addNavigationStrip(14925, {450, 735, 1020, 1305, 4170, 4455, 4740}, 255, 285, 2865);
    HScroll1 = addHScroll(QStringLiteral("HScroll1"), {225, 5025, 14670, 270});
    setColumnScroll(HScroll1, heads, 345, 14925);

    lblHFilterMode = addLabel(QStringLiteral("lblHFilterMode"), {150, 90, 1200, 255}, QStringLiteral("Filter Mode:"));
    lblFilterMode = addLabel(QStringLiteral("lblFilterMode"), {1380, 90, 2400, 255});

    struct Command {
        const char* name;
        const char* caption;
        int left;
        int top;
        int width;
    };
    static const Command commands[] = {
        {"CmdAdd", "&Add", 150, 5460, 900},
        {"CmdEdit", "&Edit", 1110, 5460, 900},
        {"CmdView", "&View", 2070, 5460, 900},
        {"CmdDelete", "&Delete", 3030, 5460, 900},
        {"cmdSearch", "&Search ", 3990, 5460, 900},
        {"cmdFind", "&Find", 4950, 5460, 900},
        {"cmdTAGEM", "&Tag", 5910, 5460, 900},
        {"cmdClearTags", "&Clear Tags", 6870, 5460, 1100},
        {"cmdStatus", "Stat&us", 8030, 5460, 900},
        {"cmdLabor", "&Labor", 8990, 5460, 900},
        {"cmdMaterials", "&Materials", 9950, 5460, 1000},
        {"cmdPrint", "&Print", 11010, 5460, 900},
        {"cmdPrintInternal", "Print &Internal", 11970, 5460, 1300},
        {"cmdFilterbyCust", "&1 - Filter by Customer", 150, 5940, 2300},
        {"cmdFilterbyROType", "2 - Filter by R/O Type", 2510, 5940, 2300},
        {"cmdFilterbyROStatus", "&3 - Filter by R/O Status", 4870, 5940, 2300},
        {"cmdFilterOFF", "&4 - Turn Filter Off", 7230, 5940, 2300},
        {"CmdExit", "E&xit", 14250, 5940, 1000}};
    // Buttons by name, for the connections below. A misspelt name still compiles: QHash's
    // operator[] then inserts a null pointer, and the connection is not made.
    QHash<QString, CommandButton*> b;
    for (const Command& c : commands)
        b.insert(QString::fromLatin1(c.name), addButton(QString::fromLatin1(c.name), {c.left, c.top, c.width, 375},
                                                        QString::fromLatin1(c.caption)));
    CmdAdd = b["CmdAdd"];
    CmdEdit = b["CmdEdit"];
    CmdView = b["CmdView"];
    CmdDelete = b["CmdDelete"];
    CmdExit = b["CmdExit"];
    QList<QWidget*> extra;
    // Collects the fourteen buttons that setCommands has no parameter of their own for.
    for (const Command& c : commands) {
        const QString n = QString::fromLatin1(c.name);
        if (n != QLatin1String("CmdAdd") && n != QLatin1String("CmdEdit") && n != QLatin1String("CmdDelete") &&
            n != QLatin1String("CmdExit"))
            extra << b[n];
    }
    setRowStart(lblRowStart);
    setCommands(CmdAdd, CmdEdit, CmdDelete, nullptr, nullptr, CmdExit, extra);
    setRowColours(kBarColor, kWhite);
    // cmdTAGEM_Click stores RGTROTAG values in the tag list, so the rows must be known by the same
    // field for IsTagged to find them.
    setRowTagField(QStringLiteral("RGTROTAG"));
    setEmptyLoadUnmarked(true);
    // A filtered set can hold most of the orders: its last one is sought, not walked to.
    setRangeEndBySeek(true);
    setRowColourChooser([this](int row, bool onBar) -> std::optional<RowColours> {
        // No value leaves the row in the colours given to setRowColours. A tagged row is green, or
        // blue under the bar, so the tag can be seen in both states.
        if (!IsTagged(rowTag(row))) return std::nullopt;
        return onBar ? RowColours{kTaggedBarColor, kWhite} : RowColours{kTaggedColor, kBlack};
    });

    connect(CmdView, &QPushButton::clicked, this, &frmRGTRO01::CmdView_Click);
    connect(b["cmdLabor"], &QPushButton::clicked, this, [this] {
        // The labor window of the current order, with the captions of its row.
        if (qvIsBlank(currentBookmark())) {
            focusHolder();
            return;
        }
        lngHOTTAG = orderTag(currentBookmark());
        // The hot tag is recorded before the window opens, because Form_Activate uses it to return
        // to this order. On 0 nothing is opened.
        if (qvSetHOTTAG(strUSERPATH, intLISTWINTAG, lngHOTTAG) == 0) {
            focusHolder();
            return;
        }
        const RepairOrderCaptions captions = rowCaptions();
        openRepairOrderLabor(currentBookmark(), strDATAPATH, strUSERPATH, strUSERNAME, strZYPPATH, lngDBTAG,
                             bolDIDEVOXREF, intSITETYPE, lngPROJTAG, lngMAINHeight, lngMAINWidth, captions);
    });
    connect(b["cmdMaterials"], &QPushButton::clicked, this, [this] {
        // The materials window of the current order, at the list's own place, with the markup of
        // the order's type.
        if (editMode() != RecordMode::View || !bolLOADED || qvIsBlank(currentBookmark())) {
            focusHolder();
            return;
        }
        lngHOTTAG = orderTag(currentBookmark());
        const std::int32_t rottag = qvNullCheck(rsRO[QStringLiteral("ROTTAG")]).toLong();
        if (qvSetHOTTAG(strUSERPATH, intLISTWINTAG, lngHOTTAG) == 0) {
            focusHolder();
            return;
        }
        // Stays 0 when the order's type has no row in ROTYPES.
        float markup = 0;
        if (qvIsNotBlank(qvSeek(rsROTYPES, QStringLiteral("ROTTAG"), {{Value::longValue(rottag), rsROTYPES["ROTTAG"]}})))
            markup = float(qvNullCheck(rsROTYPES[QStringLiteral("MARKUP")]).toDouble());
        // The window takes its inputs from public fields, so they are filled before showFor
        // displays it.
        auto* w = new frmRGTRO04A();
        w->strDATAPATH = strDATAPATH;
        w->strUSERPATH = strUSERPATH;
        w->strZYPPATH = strZYPPATH;
        w->strUSERNAME = strUSERNAME;
        w->strMODULEID = strMODULEID;
        w->strRGTROBookmark = currentBookmark();
        w->bolDIDEVOXREF = bolDIDEVOXREF;
        w->intSITETYPE = intSITETYPE;
        w->lngPROJTAG = lngPROJTAG;
        w->lngDBTAG = lngDBTAG;
        w->lngMAINHeight = lngMAINHeight;
        w->lngMAINWidth = lngMAINWidth;
        w->lngUSERTAG = lngUSERTAG;
        w->lngSESSION = lngSESSION;
        w->lngRGTROTAG = lngHOTTAG;
        w->sngROTMARKUP = markup;
        w->intParentWINTAG = intLISTWINTAG;
        w->showFor(rowCaptions(), rt::ui::left(this), rt::ui::top(this));
    });
    // The printed orders: every tagged order when any is tagged, else the current one (recorded as
    // the hot tag first); the tags stay in place.
    auto print = [this](bool internal) {
        const bool tagged = bolLOADED && DocumentPrintWindow::hasTags(strUSERPATH, lngDBTAG, QStringLiteral("RO "));
        const QString bookmark = currentBookmark();
        // Tagged orders can be printed without a current order; the hot tag is then left as it is.
        // Writing it stands last in the condition, so a print refused by the earlier tests records
        // nothing.
        if (!bolLOADED || (!tagged && qvIsBlank(bookmark)) ||
            (qvIsNotBlank(bookmark) && qvSetHOTTAG(strUSERPATH, intLISTWINTAG, orderTag(bookmark)) == 0)) {
            focusHolder();
            return;
        }
        frmRGTRO05* w = internal ? new frmRGTRO11() : new frmRGTRO05();
        // With tags the bookmark is a single blank, so no one order is named to the print window.
        openRepairOrderPrint(w, strDATAPATH, strUSERPATH, lngDBTAG, tagged ? QStringLiteral(" ") : bookmark,
                             lngMAINHeight, lngMAINWidth);
    };
    connect(b["cmdPrint"], &QPushButton::clicked, this, [print] { print(false); });
    connect(b["cmdPrintInternal"], &QPushButton::clicked, this, [print] { print(true); });
    connect(b["cmdSearch"], &QPushButton::clicked, this, &frmRGTRO01::cmdSearch_Click);
    connect(b["cmdFind"], &QPushButton::clicked, this, &frmRGTRO01::cmdFind_Click);
    connect(b["cmdTAGEM"], &QPushButton::clicked, this, &frmRGTRO01::cmdTAGEM_Click);
    connect(b["cmdClearTags"], &QPushButton::clicked, this, &frmRGTRO01::cmdClearTags_Click);
    connect(b["cmdStatus"], &QPushButton::clicked, this, &frmRGTRO01::cmdStatus_Click);
    connect(b["cmdFilterbyCust"], &QPushButton::clicked, this, &frmRGTRO01::cmdFilterbyCust_Click);
    connect(b["cmdFilterbyROType"], &QPushButton::clicked, this, &frmRGTRO01::cmdFilterbyROType_Click);
    connect(b["cmdFilterbyROStatus"], &QPushButton::clicked, this, &frmRGTRO01::cmdFilterbyROStatus_Click);
    connect(b["cmdFilterOFF"], &QPushButton::clicked, this, &frmRGTRO01::cmdFilterOFF_Click);
}

// ---- load, activation, unload -----------------------------------------------------------------

void frmRGTRO01::Form_Load()
{
    // Turns true once the tables, the settings and the first page are in place. The command
    // handlers and Form_Activate test it, and Form_Unload goes by it when closing.
    bolLOADED = false;
    bolACTIVATED = false;
    // Filter modes: 1 none, 2 customer, 3 R/O type, 4 R/O status. ListRange, ModeIndex and
    // RefreshList share these numbers.
    intFILTERMODE = 1;
    lblHFilterMode->setVisible(false);
    lblFilterMode->setVisible(false);
    try {
        wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
        {
            // The files opened, the tables opened, the settings read and the first page filled
            // under one read lock of each file, instead of one for every open and setting read.
            const ReadScope siteReads(wksCVLRGT);
            // Named as the site's file is named, so that it is found without reading the folder.
            dbCVLRGT = wksCVLRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.mdb"));
            rsRO = dbCVLRGT.openRecordset(QStringLiteral("RGTROLIST"));
            rsRGTROILIST = dbCVLRGT.openRecordset(QStringLiteral("RGTROILIST"));
            rsROTYPES = dbCVLRGT.openRecordset(QStringLiteral("ROTYPES"));
            rsCUSTOMERS = dbCVLRGT.openRecordset(QStringLiteral("CUSTOMERS"));
            wksUseR = rt::db::Workspace::create(QStringLiteral("wksUseR"));
            const ReadScope userReads(wksUseR);
            dbUSER = wksUseR.openDatabase(strUSERPATH + QStringLiteral("\\CVLUSER.mdb"));
            rsRGTSETTINGS = dbUSER.openRecordset(QStringLiteral("RGTSETTINGS"));
            rsTAGLIST = dbUSER.openRecordset(QStringLiteral("TAGLIST"));
            readPagesThrough(wksCVLRGT);
            readPagesThrough(wksUseR);
            const QList<Value> settings = cvlGetRGTSettings(
                rsRGTSETTINGS, lngDBTAG, {QStringLiteral("USESTATUSCOLORS"), QStringLiteral("LASTACTIVEROTAG")});
            // The values come back in the order the names were asked for, so a new setting belongs
            // at the end of that list.
            intUSESTATUSCOLORS = settings[0].toInteger();
            lngLASTACTIVEROTAG = settings[1].toLong();
            // Comes after the settings, because StartOfList seeks lngLASTACTIVEROTAG and
            // RowPainted looks at intUSESTATUSCOLORS.
            ShowFirstPage();
        }
        bolLOADED = true;
        // Registered through the user database the list keeps open, in one step of its own.
        intLISTWINTAG = qvSetWINTAG(wksUseR, dbUSER);
    } catch (const Error& e) {
        // An error before bolLOADED is set leaves it false, and the handlers that test it then do
        // nothing.
        qvShowLoadError(*this, CmdExit, name(), QString::number(e.number), e.description);
    }
}

// Starts on the index by R/O number, the one ModeIndex gives for mode 1, which Form_Load has just
// set.
void frmRGTRO01::ShowFirstPage()
{
    LoadListWindow(dbCVLRGT, QStringLiteral("RGTROLIST"), QStringLiteral("RGTRONO"));
}

// Chooses the order the first page is built around and the row, counted from 0, where it stands:
// the order remembered from the last session if its tag is still found, else the last order in the
// table.
bool frmRGTRO01::StartOfList(QString& bookmark, int& row)
{
    // 0 means that no order is remembered: orderTag gives 0 for a blank bookmark, and Form_Unload
    // saves that value.
    if (lngLASTACTIVEROTAG != 0) {
        // Seek searches the current index, so the index on the tag has to be chosen first.
        rsRO.setIndex(QStringLiteral("RGTROTAG"));
        rsRO.seek(QStringLiteral("="), {Value::longValue(lngLASTACTIVEROTAG)});
        if (!rsRO.noMatch()) {
            bookmark = rsRO.bookmark();
            row = 0;
            return true;
        }
    }
    // The last order on row 2, the two before it above.
    bookmark = lastBookmark();
    row = 2;
    return true;
}

// The first activation is passed to ListWindow. Later ones are returns from another window: a
// window action of 1 has the list read again around the hot tag, while anything else just fills
// the rows again in place, which picks up changed tags.
void frmRGTRO01::Form_Activate()
{
    if (!bolLOADED) return;
    if (!bolACTIVATED) {
        bolACTIVATED = true;
        ListWindow::Form_Activate();
        return;
    }
    if (!holder() || !holder()->isVisible()) return;
    if (editMode() != RecordMode::View) return;
    forgetPaintReads();   // other lists of the user may have tagged meanwhile
    try {
        if (qvGetWINACTION(strUSERPATH, intLISTWINTAG) == 1) {
            lngHOTTAG = qvGetHOTTAG(strUSERPATH, intLISTWINTAG);
            QString current = kBlank;
            // -1 takes the neighbour that OpenRecordWindow kept before it opened the delete
            // window, since a deleted order can no longer be sought. 0 leaves the bookmark blank.
            if (lngHOTTAG == -1) {
                current = strNEXTBookmark;
            } else if (lngHOTTAG != 0) {
                rsRO.setIndex(QStringLiteral("RGTROTAG"));
                rsRO.seek(QStringLiteral("="), {Value::longValue(lngHOTTAG)});
                // An order that has gone meanwhile is replaced by the first one of the list.
                current = rsRO.noMatch() ? firstBookmark() : rsRO.bookmark();
            }
            setCurrentBookmark(current);
            RefreshList();
        } else {
            FillRows();
        }
    } catch (const Error&) {
        // If the hot tag or the order cannot be read, the list is read again around the bookmark
        // it has.
        RefreshList();
    }
    focusHolder();
}

// Undoes Form_Load, and the order of steps matters. orderTag needs rsRO, so the last active order
// is saved before the list is closed, and the recordsets are let go before their databases close.
void frmRGTRO01::Form_Unload(int& cancel)
{
    (void)cancel;
    // Removed through the user database the list kept open: a write of another session would
    // make it read that file afresh on its next opening.
    if (bolLOADED) qvDELWINTAG(dbUSER, intLISTWINTAG);
    else qvDELWINTAG(strUSERPATH, intLISTWINTAG);
    if (bolLOADED) {
        try {
            cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("LASTACTIVEROTAG"),
                              Value::longValue(orderTag(currentBookmark())));
        } catch (const Error&) {
            // The order it was left on is not remembered.
        }
    }
    closeList();
    for (Recordset* rs : {&rsRO, &rsRGTROILIST, &rsROTYPES, &rsCUSTOMERS, &rsRGTSETTINGS, &rsTAGLIST})
        *rs = Recordset();
    // These fields were taken from the list's recordset, so they are dropped along with it.
    rowFields_ = {};
    // After a load that failed part of the way, either database may never have been opened.
    if (bolLOADED) {
        dbCVLRGT.close();
        wksCVLRGT.close();
        dbUSER.close();
        wksUseR.close();
    }
}

// ---- the rows -------------------------------------------------------------------------------------

KeyList frmRGTRO01::ListRange(Recordset& rs)
{
    // Pairs the wanted key with the field it must equal. The field has to go with the index that
    // ModeIndex names for the same mode. In mode 3 with lngFILTERROTTAG at 7, the range is the
    // orders whose ROTTAG is 7. An empty list sets no limit.
    switch (intFILTERMODE) {
    case 2: return {{Value::longValue(lngFILTERCUSTAG), rs[QStringLiteral("CUSTAG")]}};
    case 3: return {{Value::longValue(lngFILTERROTTAG), rs[QStringLiteral("ROTTAG")]}};
    case 4: return {{Value(strFILTERROSTATUS), rs[QStringLiteral("ROSTATUS")]}};
    default: return {};
    }
}

QString frmRGTRO01::ModeIndex() const
{
    // Entry 0 fills the place below mode 1. A mode outside 1 to 4 takes entry 1, so the array is
    // never read beyond its ends.
    static const char* const indexes[] = {"RGTRONO", "RGTRONO", "RGTROCUSTAG", "RGTROROTTAG", "RGTROROSTATUS"};
    return QString::fromLatin1(indexes[intFILTERMODE >= 1 && intFILTERMODE <= 4 ? intFILTERMODE : 1]);
}

void frmRGTRO01::takeRowFields(Recordset& rs)
{
    // A page asks some 200 fields: each is found by name once per opening of the list's table.
    static const char* const names[] = {"RGTRONO", "ROTTAG", "FDATE", "CUSTAG", "RGTROINVTAG",
                                        "UNITNO", "CUSPONO", "ROSTATUS", "CONTACT", "MAKE",
                                        "WRITTENBY", "CONO", "JOBNO", "INSTRUCTIONS"};
    // Catches a missing or extra name while compiling. Two swapped names would still compile and
    // put the wrong fields in the cells, because the fields are kept by position.
    static_assert(std::size(names) == std::tuple_size_v<decltype(rowFields_)>);
    for (size_t i = 0; i < rowFields_.size(); ++i) rowFields_[i] = CellField(rs[QLatin1String(names[i])]);
    // Remembers which opening the fields belong to, so that a later one can be told apart and the
    // fields taken again.
    rowFieldsOpening_ = listOpenings();
}

// Gives a cell as a string of its own. It runs WriteCellText, so both ways of getting a cell
// follow the same rules, including that the customer number comes before the name.
QString frmRGTRO01::CellText(int column, Recordset& rs)
{
    QString text;
    const QString none;
    CellWriter out(none, text);
    WriteCellText(column, rs, out);
    return out.finish();
}

// Appends the text of one cell, from the row `rs` stands on, to what `out` already holds; earlier
// text must stay, so the cases that cut do so from a remembered start. Within a row cCUSNO has to
// be written before cCUSNAME, which only shows what the number's case left behind.
void frmRGTRO01::WriteCellText(int column, Recordset& rs, CellWriter& out)
{
    auto text = [&](RowField f) { out.appendField(rowField(f, rs)); };
    auto spacedText = [&](RowField f) {
        out.append(QLatin1Char(' '));
        text(f);
    };
    auto tag = [&](RowField f) { return rowField(f, rs).toLong(); };
    switch (column) {
    case cRGTRONO:
        text(fRGTRONO);
        out.append(QLatin1String("  "));
        return;
    case cROTYPE: {
        const std::int32_t t = tag(fROTTAG);
        // A tag of 0 means no type is set, so neither the stamp nor the types table is read.
        if (t == 0) {
            out.append(kBlank);
            return;
        }
        // Has to come before the look-up, as it may empty the very hash that is searched next.
        armLookUps();
        out.append(lookedUp(paint_.types, rsROTYPES, QStringLiteral("ROTTAG"), QStringLiteral("ROTYPE"), t));
        return;
    }
    case cFDATE: text(fFDATE); return;
    case cCUSNO: {
        // Reset first, so that an order without a customer does not show the name of the row
        // above: with one blank and a start of 0, the name cell gets just that blank.
        strCusName = kBlank;
        cusNameFrom_ = 0;
        const std::int32_t t = tag(fCUSTAG);
        if (t == 0) {
            out.append(kBlank);
            return;
        }
        armLookUps();
        auto known = paint_.customers.constFind(t);
        if (known == paint_.customers.cend()) {
            // " " and the number, then " " and the name's first 26 letters, in one string made
            // here: one that shared the row's texts would have the next seek copy them.
            QString cells;
            qsizetype nameFrom = 1;
            if (seekTag(rsCUSTOMERS, QStringLiteral("CUSTAG"), t)) {
                const QString number = qvNullCheck(rsCUSTOMERS[QStringLiteral("CUSNO")]).toString();
                const QString name = qvNullCheck(rsCUSTOMERS[QStringLiteral("Name")]).toString();
                // Cut by characters and not by string units, so a character that takes two units
                // is not split.
                const QStringView shown = QStringView(name).left(rt::db::unitsOfCharacters(name, 26));
                cells.reserve(2 + number.size() + shown.size());
                cells.append(QLatin1Char(' ')).append(number).append(QLatin1Char(' ')).append(shown);
                // The place where the name cell begins. Number "1042" and name "ABC" make " 1042
                // ABC" and a start of 5, so the number cell is " 1042" and the name cell " ABC".
                nameFrom = 1 + number.size();
            } else {
                // With no customer row the two blanks are split at 1, giving each of the two cells
                // one blank.
                cells = QStringLiteral("  ");
            }
            known = paint_.customers.insert(t, {cells, nameFrom});
        }
        strCusName = known->first;
        cusNameFrom_ = known->second;
        out.append(QStringView(strCusName).first(cusNameFrom_));
        return;
    }
    // Reads nothing itself: it shows the rest of the string that cCUSNO kept for this row.
    case cCUSNAME: out.append(QStringView(strCusName).sliced(cusNameFrom_)); return;
    case cINVNO: {
        const std::int32_t t = tag(fRGTROINVTAG);
        if (t == 0) {
            out.append(kBlank);
            return;
        }
        armLookUps();
        out.append(lookedUp(paint_.invoices, rsRGTROILIST, QStringLiteral("RGTROINVTAG"), QStringLiteral("INVNO"), t));
        return;
    }
    case cUNITNO: spacedText(fUNITNO); return;
    case cCUSPONO: spacedText(fCUSPONO); return;
    case cROSTATUS: {
        const qsizetype from = out.size();
        text(fROSTATUS);
        // Looks at what this case has added, not at text that stood in `out` before.
        if (!blankView(out.text().sliced(from))) return;
        // A blank status is repaired as the order is shown.
        rs.edit();
        rs[QStringLiteral("ROSTATUS")].setValue(QStringLiteral("Open"));
        rs.update();
        // Takes the blank status off again, so that "Open" stands in its place and not after it.
        out.truncate(from);
        out.append(QLatin1String("Open"));
        return;
    }
    case cCONTACT: spacedText(fCONTACT); return;
    case cMAKE: spacedText(fMAKE); return;
    case cWRITTENBY: spacedText(fWRITTENBY); return;
    case cCONO: out.appendPadded(std::int16_t(rowField(fCONO, rs).toLong()), 2); return;
    case cJOBNO: text(fJOBNO); return;
    case cSHORTINST: {
        // The first fifty letters up to a line's end, else padded to fifty, after a blank.
        const qsizetype from = out.size();
        out.append(QLatin1Char(' '));
        text(fINSTRUCTIONS);
        const QStringView written = out.text();
        const qsizetype end = from + 1 + rt::db::unitsOfCharacters(written.sliced(from + 1), 50);
        // For "Oil change", a line end and more text, with `from` at 0, the carriage return is
        // found at 11. The cell is cut there to " Oil change" and gets no padding.
        for (qsizetype i = from + 1; i + 1 < end; ++i) {
            if (written[i] == u'\r' && written[i + 1] == u'\n') {
                out.truncate(i);
                return;
            }
        }
        // Counted before the cut, while `written` still matches the text it views. Padding goes by
        // letters: twelve letters get 38 blanks, which makes fifty after the leading one.
        const qsizetype letters = rt::db::characterCount(written.sliced(from + 1, end - from - 1));
        out.truncate(end);
        out.appendBlanks(50 - letters);
        return;
    }
    default: out.append(kBlank); return;
    }
}

// Gives the status cell a background of its own when status colours are on, whether or not the bar
// is on the row. An empty cell keeps the row's colour, and a status that statusIndex does not know
// turns white.
void frmRGTRO01::RowPainted(int row, bool onBar)
{
    (void)onBar;
    if (intUSESTATUSCOLORS != 1) return;
    Label* cell = grid_[cROSTATUS - 1][row];
    const QString status = cell->caption().trimmed();
    if (status.isEmpty()) return;
    const int index = frmRGTRO07::statusIndex(status);
    setBackColor(cell, index >= 0 ? frmRGTRO07::statusColour(index) : kWhite);
}

// Kept answers hold just while the list is being read. Outside such a read nothing marks when they
// end, so they are dropped and the question goes to the tables again.
void frmRGTRO01::armPaintReads()
{
    if (!readingList()) forgetPaintReads();
}

// Decides, at most once per repaint, whether the names kept from earlier repaints can still be
// used. They can while the content stamp of the site database is the same as when they were
// gathered.
void frmRGTRO01::armLookUps()
{
    armPaintReads();
    // Outside a list read armPaintReads has just emptied everything, so there is nothing to check.
    if (!readingList() || paint_.namesChecked) return;
    paint_.namesChecked = true;
    // The stamp is taken before this repaint's first look-up: a change after it moves the stamp.
    // A long walk through many customers starts its names afresh now and then.
    constexpr qsizetype kNamesKept = 4096;
    const std::uint64_t stamp = dbCVLRGT.contentStamp();
    // A stamp of 0 is never taken as a match. The limit counts the three hashes together: 4000
    // customers, 60 invoices and 37 types make 4097, and all three are emptied.
    if (stamp == 0 || stamp != paint_.namesStamp ||
        paint_.types.size() + paint_.customers.size() + paint_.invoices.size() > kNamesKept) {
        paint_.types.clear();
        paint_.customers.clear();
        paint_.invoices.clear();
        paint_.namesStamp = stamp;
    }
}

// Ends a repaint. The tag answers go, since tags can change in another list. The names stay, to be
// held against the stamp at the next look-up.
void frmRGTRO01::ListReadsEnded()
{
    paint_.anyTagged.reset();
    paint_.tagged.clear();
    paint_.namesChecked = false;
}

// Drops names and tag answers alike. It has to follow a change of tags, or the rows would be
// painted from the old answers.
void frmRGTRO01::forgetPaintReads()
{
    paint_ = PaintReads{};
}

bool frmRGTRO01::IsTagged(std::int32_t tag)
{
    // 0 names no order, as for a row without one, and is never looked up.
    if (tag == 0 || !rsTAGLIST.isOpen()) return false;
    armPaintReads();
    // Most of the time nothing is tagged: one look at the tag list answers every row.
    if (!paint_.anyTagged) paint_.anyTagged = !cvlIsTagListEmpty(rsTAGLIST, lngDBTAG, kDocCode, kDocTag, kItemCode);
    // anyTagged is empty until it is asked for, and then holds for the rest of the read.
    if (!*paint_.anyTagged) return false;
    auto known = paint_.tagged.constFind(tag);
    // Both answers are kept, tagged or not, so painting a row again in the same read needs no
    // second seek.
    if (known == paint_.tagged.cend())
        known = paint_.tagged.insert(tag, cvlIsItTagged(rsTAGLIST, lngDBTAG, kDocCode, kDocTag, kItemCode, tag));
    return *known;
}

// Takes the texts from the labels and not from the tables, so the window that opens shows what the
// row showed. The status colour comes along because RowPainted may have set it. The values fill
// the struct by position.
RepairOrderCaptions frmRGTRO01::rowCaptions()
{
    auto cell = [this](int column) { return grid_[column - 1][currentRow()]; };
    return RepairOrderCaptions{cell(cRGTRONO)->caption(), cell(cCUSNO)->caption(), cell(cCUSNAME)->caption(),
                               cell(cCONO)->caption(), cell(cJOBNO)->caption(), cell(cFDATE)->caption(),
                               cell(cSHORTINST)->caption(), cell(cROSTATUS)->caption(), backColor(cell(cROSTATUS))};
}

// Gives the order's RGTROTAG and leaves rsRO on that order. Callers rely on this: the materials
// command, OpenRecordWindow and cmdTAGEM_Click read further fields of the row straight afterwards.
// A blank bookmark gives 0 and does not move rsRO.
std::int32_t frmRGTRO01::orderTag(const QString& bookmark)
{
    if (qvIsBlank(bookmark)) return 0;
    rsRO.setBookmark(bookmark);
    return qvNullCheck(rsRO[QStringLiteral("RGTROTAG")]).toLong();
}

void frmRGTRO01::RefreshList()
{
    // The current order read, the filter's first order sought and the list read again under one
    // read lock.
    const ListReads reads(*this);
    try {
        const QString current = currentBookmark();
        if (qvIsNotBlank(current)) {
            rsRO.setBookmark(current);
            // In mode 2 the order wins over the filter: if a search lands on another customer's
            // order, the list goes over to that customer.
            if (intFILTERMODE == 2) {
                // The customer filter follows the current order's customer.
                lngFILTERCUSTAG = qvNullCheck(rsRO[QStringLiteral("CUSTAG")]).toLong();
            } else if (intFILTERMODE == 3 || intFILTERMODE == 4) {
                const bool byType = intFILTERMODE == 3;
                const bool differs =
                    byType ? qvNullCheck(rsRO[QStringLiteral("ROTTAG")]).toLong() != lngFILTERROTTAG
                           : qvNullCheck(rsRO[QStringLiteral("ROSTATUS")]).toString().trimmed() != strFILTERROSTATUS;
                // In modes 3 and 4 the filter wins. With the filter on type 7 and the current
                // order of type 9, that order is not in the range, so the first order of type 7
                // takes its place.
                if (differs) {
                    const QString first =
                        byType ? qvSeek(rsRO, QStringLiteral("RGTROROTTAG"),
                                        {{Value::longValue(lngFILTERROTTAG), rsRO["ROTTAG"]}})
                               : qvSeek(rsRO, QStringLiteral("RGTROROSTATUS"),
                                        {{Value(strFILTERROSTATUS), rsRO["ROSTATUS"]}});
                    // When no order matches the filter, the bookmark stays as it was.
                    if (qvIsNotBlank(first)) setCurrentBookmark(first);
                }
            }
        }
    } catch (const Error&) {
        // The order is gone: the re-read starts over.
    }
    // The index is set before the list is read, because ListRange's key belongs to the index of
    // the same mode.
    setListIndex(ModeIndex());
    ReloadList();
}

// ---- keys and the header window -----------------------------------------------------------------

bool frmRGTRO01::ListKey(int keyCode, int shift)
{
    (void)shift;
    // True means the key has been dealt with here.
    switch (keyCode) {
    case vbKeySpace:
    case vbKeyV:
        CmdView_Click();
        return true;
    case vbKeyT:
        cmdTAGEM_Click();
        return true;
    case vbKeyP:
        // Printing is a lambda in the constructor and has no method to call, so the key presses
        // the button.
        control<CommandButton>(QStringLiteral("cmdPrint"))->click();
        return true;
    case vbKeyF10:
        if (qvIsNotBlank(currentBookmark())) cvlShowUpdateHistory(rsRO, currentBookmark());
        return true;
    default:
        return false;
    }
}

// Asks for the user's right to change orders. Add, edit and delete pass here through mayBegin,
// whatever the action; CmdView_Click opens the header without asking.
bool frmRGTRO01::OK2ChangeRO()
{
    return qvOK2Access(QStringLiteral("RO02"), strUSERNAME, true);
}

bool frmRGTRO01::mayBegin(RecordMode action)
{
    (void)action;
    return OK2ChangeRO();
}

// Goes by the status the current row shows. When it returns true the refusal has been made and the
// focus is back on the list, so the caller just returns.
bool frmRGTRO01::IsStatusLocked()
{
    if (!rt::repair::refuseLockedStatus(grid_[cROSTATUS - 1][currentRow()]->caption())) return false;
    focusHolder();
    return true;
}

void frmRGTRO01::ShowInvoicedNotice(const QString& action)
{
    rt::kinds::invoicedDocumentRefusal(action).show();
}

// Opens the header window to add ('A'), delete ('D') or, with any other mode, work on the current
// order. The status lock, and for a delete the invoice, are checked before OpenROHeader records
// the hot tag.
void frmRGTRO01::OpenRecordWindow(QChar mode)
{
    const QString current = currentBookmark();
    if (mode == u'A') {
        // Adding records the current order too, though the header itself gets a blank bookmark.
        lngHOTTAG = orderTag(current);
        OpenROHeader(QStringLiteral("A"), kBlank);
        return;
    }
    if (IsStatusLocked()) return;
    lngHOTTAG = orderTag(current);
    if (mode == u'D') {
        // Read from the row orderTag has just moved to. An order with an invoice tag is not
        // deleted.
        if (qvNullCheck(rsRO[QStringLiteral("RGTROINVTAG")]).toLong() != 0) {
            ShowInvoicedNotice(QStringLiteral("Delete"));
            focusHolder();
            return;
        }
        // Has to be found while the order still exists, since its neighbour is reached from its
        // own bookmark.
        strNEXTBookmark = qvGetNextBookmark(listRecordset(), current);
    }
    OpenROHeader(QString(mode), current);
}

void frmRGTRO01::CmdView_Click()
{
    if (editMode() != RecordMode::View || !bolLOADED) return;
    if (qvIsBlank(currentBookmark())) {
        focusHolder();
        return;
    }
    lngHOTTAG = orderTag(currentBookmark());
    OpenROHeader(QStringLiteral("V"), currentBookmark());
}

// Expects the caller to have set lngHOTTAG, which is recorded for the return and passed on as the
// header's RGTROTAG. If it cannot be recorded, no window is opened.
void frmRGTRO01::OpenROHeader(const QString& mode, const QString& bookmark)
{
    if (qvSetHOTTAG(strUSERPATH, intLISTWINTAG, lngHOTTAG) == 0) {
        focusHolder();
        return;
    }
    auto* header = new frmRGTRO02();
    header->strDATAPATH = strDATAPATH;
    header->strUSERPATH = strUSERPATH;
    header->strUSERNAME = strUSERNAME;
    header->strMODULEID = strMODULEID;
    header->strUpdateMode = mode;
    header->strROBookmark = bookmark;
    header->intWINTAG = intLISTWINTAG;
    header->lngDBTAG = lngDBTAG;
    header->lngRGTROTAG = lngHOTTAG;
    header->lngUSERTAG = lngUSERTAG;
    header->lngSESSION = lngSESSION;
    header->lngMAINHeight = lngMAINHeight;
    header->lngMAINWidth = lngMAINWidth;
    // Status and colour come from the current row, also when an order is being added.
    Label* status = grid_[cROSTATUS - 1][currentRow()];
    header->setROStatus(status->caption(), backColor(status));
    header->showChild(false);
    centreOnMain(header, lngMAINHeight, lngMAINWidth);
}

// ---- search, filters, find -----------------------------------------------------------------------

void frmRGTRO01::cmdSearch_Click()
{
    if (editMode() != RecordMode::View || !bolLOADED) return;
    frmRGTRO09 options;
    options.showModal();
    QString found;
    switch (options.intSearchOption) {
    case 1: {
        const QString customer = cvlRGTCUSSearch(strDATAPATH);
        if (qvIsBlank(customer)) break;
        // The customer search gives back a bookmark; the list's own CUSTOMERS recordset is moved
        // there to read the number, name and tag for the order search.
        rsCUSTOMERS.setBookmark(customer);
        found = cvlRGTROCUSUNITSearch(strDATAPATH, qvNullCheck(rsCUSTOMERS[QStringLiteral("CUSNO")]).toString(),
                                      qvNullCheck(rsCUSTOMERS[QStringLiteral("Name")]).toString(),
                                      qvNullCheck(rsCUSTOMERS[QStringLiteral("CUSTAG")]).toLong());
        break;
    }
    case 2: found = cvlRGTROSearch(strDATAPATH); break;
    case 3: found = cvlRGTROTDCSearch(strDATAPATH); break;
    case 4: found = cvlRGTROUNITNOSearch(strDATAPATH); break;
    case 5: found = cvlRGTROVINSearch(strDATAPATH); break;
    case 6: found = cvlRGTROCUSPONOSearch(strDATAPATH); break;
    default: break;
    }
    // No option chosen, or a search that finds nothing, leaves the list as it is.
    if (qvIsNotBlank(found)) {
        setCurrentBookmark(found);
        // Puts the order found on the top row, so the page goes on from there.
        setCurrentRow(0);
        RefreshList();
    }
    focusHolder();
}

// Callers must store the new filter's key first, because RefreshList uses it at once. Mode 1 hides
// both filter labels.
void frmRGTRO01::SetFilterMode(int mode, const QString& caption)
{
    intFILTERMODE = mode;
    lblHFilterMode->setVisible(mode != 1);
    lblFilterMode->setVisible(mode != 1);
    lblFilterMode->setCaption(caption);
    RefreshList();
}

// Works as a switch: in mode 2 it turns the filter off, and in another mode it filters by the
// current order's customer. The keys of the other two filters are cleared.
void frmRGTRO01::cmdFilterbyCust_Click()
{
    if (editMode() != RecordMode::View || !bolLOADED) return;
    if (qvIsNotBlank(currentBookmark())) {
        // Lasts to the end of the block, so the order and the list that SetFilterMode reads again
        // come under one read lock.
        const ListReads reads(*this);
        rsRO.setBookmark(currentBookmark());
        lngFILTERROTTAG = 0;
        strFILTERROSTATUS = kBlank;
        if (intFILTERMODE == 2) {
            lngFILTERCUSTAG = 0;
            SetFilterMode(1, QString());
        } else {
            lngFILTERCUSTAG = qvNullCheck(rsRO[QStringLiteral("CUSTAG")]).toLong();
            SetFilterMode(2, QStringLiteral("by Customer Number"));
        }
    }
    focusHolder();
}

void frmRGTRO01::cmdFilterbyROType_Click()
{
    if (editMode() != RecordMode::View || !bolLOADED) return;
    if (qvIsNotBlank(currentBookmark())) {
        const ListReads reads(*this);
        rsRO.setBookmark(currentBookmark());
        const std::int32_t type = qvNullCheck(rsRO[QStringLiteral("ROTTAG")]).toLong();
        // A filter on 0 would gather the orders that have no type, so it is refused.
        if (type == 0) {
            MsgBox(QStringLiteral("Cannot Filter. R/O Type is Undefined for this Line Item."), vbCritical,
                   QStringLiteral("Invalid R/O Type"));
        } else if (intFILTERMODE == 3) {
            lngFILTERROTTAG = 0;
            SetFilterMode(1, QString());
        } else {
            lngFILTERCUSTAG = 0;
            lngFILTERROTTAG = type;
            strFILTERROSTATUS = kBlank;
            SetFilterMode(3, QStringLiteral("by R/O Type"));
        }
    }
    focusHolder();
}

void frmRGTRO01::cmdFilterbyROStatus_Click()
{
    if (editMode() != RecordMode::View || !bolLOADED) return;
    if (qvIsNotBlank(currentBookmark())) {
        const ListReads reads(*this);
        rsRO.setBookmark(currentBookmark());
        // Trimmed because RefreshList compares the trimmed status of an order with this key;
        // blanks kept here would make the two differ.
        const QString status = qvNullCheck(rsRO[QStringLiteral("ROSTATUS")]).toString().trimmed();
        if (status.isEmpty()) {
            MsgBox(QStringLiteral("Cannot Filter. R/O Status is Undefined for this Line Item."), vbCritical,
                   QStringLiteral("Invalid R/O Status"));
        } else if (intFILTERMODE == 4) {
            strFILTERROSTATUS = kBlank;
            SetFilterMode(1, QString());
        } else {
            lngFILTERCUSTAG = 0;
            lngFILTERROTTAG = 0;
            strFILTERROSTATUS = status;
            SetFilterMode(4, QStringLiteral("by R/O Status"));
        }
    }
    focusHolder();
}

void frmRGTRO01::cmdFilterOFF_Click()
{
    // Needs no current order, unlike the three filter commands, so a filter that shows no order
    // can still be left.
    if (editMode() != RecordMode::View || !bolLOADED) return;
    strFILTERROSTATUS = kBlank;
    SetFilterMode(1, QString());
    focusHolder();
}

void frmRGTRO01::cmdFind_Click()
{
    if (editMode() != RecordMode::View || !bolLOADED) return;
    frmRGTRO10 find;
    find.showModal();
    const QString number = find.strRGTRONO;
    if (qvIsNotBlank(number)) {
        rsRO.setIndex(QStringLiteral("RGTRONO"));
        rsRO.seek(QStringLiteral("="), {Value(number)});
        // The row found is compared with the number once more. Blanks around the stored number do
        // not count, but a difference in letter case does.
        if (rsRO.noMatch() || qvNullCheck(rsRO[QStringLiteral("RGTRONO")]).toString().trimmed() != number) {
            MsgBox(QStringLiteral("Cannot Find Repair Order Number: ") + number, vbExclamation, QStringLiteral("Error"));
        } else {
            // With a type or status filter on, RefreshList may still replace this order with the
            // first one of the filter.
            setCurrentBookmark(rsRO.bookmark());
            setCurrentRow(0);
            RefreshList();
        }
    }
    focusHolder();
}

// ---- tags and status ------------------------------------------------------------------------------

void frmRGTRO01::cmdTAGEM_Click()
{
    if (editMode() != RecordMode::View || !bolLOADED) return;
    if (qvIsNotBlank(currentBookmark())) {
        try {
            const std::int32_t tag = orderTag(currentBookmark());
            const QString number = qvNullCheck(rsRO[QStringLiteral("RGTRONO")]).toString();
            cvlToggleTag(rsTAGLIST, lngDBTAG, kDocCode, kDocTag, kItemCode, tag, number);
            // The row is painted again as the bar moves, so the old answer has to be gone by then.
            forgetPaintReads();
            // Moves on to the next order, so pressing Tag repeatedly goes down the list.
            MoveBrowseBar(vbKeyDown);
        } catch (const Error& e) {
            qvShowError(name() + QStringLiteral(" cmdTAGEM"), QString::number(e.number), e.description);
        }
    }
    focusHolder();
}

// Clears the tags under this list's key and drops the kept answers. It does not repaint; the
// caller fills the rows.
void frmRGTRO01::UnTagEmAll()
{
    try {
        cvlUnTagAll(rsTAGLIST, lngDBTAG, kDocCode, kDocTag, kItemCode);
        forgetPaintReads();
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(" UnTagEmAll"), QString::number(e.number), e.description);
    }
}

void frmRGTRO01::cmdClearTags_Click()
{
    if (editMode() != RecordMode::View || !bolLOADED) return;
    if (rsRO.recordCount() > 0) {
        UnTagEmAll();
        FillRows();
    }
    focusHolder();
}

void frmRGTRO01::ShowPositionNotice()
{
    MsgBox(QStringLiteral("Because the Order of Display for the Filter Mode\r\n") +
               QStringLiteral("you are in is Dependent on Repair Order Status the Repair Orders\r\n") +
               QStringLiteral("whose Status were Changed have Changed Position in the List."),
           vbCritical, QStringLiteral("Notice"));
}

// Changes the status of the tagged orders if there are any, and otherwise of the current one. The
// texts and keys go into a StatusChoice, which also does the writing; this method picks the
// orders, asks for the status and repaints.
void frmRGTRO01::cmdStatus_Click()
{
    if (editMode() != RecordMode::View || !bolLOADED) return;
    // Asked once, so that the choice of orders, the question and the notice below agree even if
    // tags change while the chooser is open.
    const bool tagged = !cvlIsTagListEmpty(rsTAGLIST, lngDBTAG, kDocCode, kDocTag, kItemCode);
    rt::kinds::StatusChoice choice{QStringLiteral("ROSTATUS"),
                                   QStringLiteral("Repair Order"),
                                   QStringLiteral("RGTRONO"),
                                   QStringLiteral("RGTROTAG"),
                                   QStringLiteral("Cannot Find Tagged Repair Order. Index File is Corrupt."),
                                   QStringLiteral("Status"),
                                   name() + QStringLiteral(" cmdStatus"),
                                   {},
                                   0};
    int index = 0;
    if (!tagged) {
        if (qvIsBlank(currentBookmark())) {
            MsgBox(QStringLiteral("Must be on a Repair Order to Change Status. "), vbCritical,
                   QStringLiteral("Error Displaying Form"));
            focusHolder();
            return;
        }
        // The order and its status as the page shows them: the choice is written over that only.
        const QString shown = grid_[cROSTATUS - 1][currentRow()]->caption();
        choice.takeShown(currentBookmark(), grid_[cRGTRONO - 1][currentRow()]->caption(), shown);
        // A status that is none of the six preselects "Open".
        index = qMax(0, frmRGTRO07::statusIndex(shown.trimmed()));
    } else {
        // Each tagged order as it stands when the change is asked.
        choice.takeTagged(rsTAGLIST, lngDBTAG, kItemCode, rsRO);
    }
    // A choice another user's change refused is offered again.
    if (keptStatus_) index = *std::exchange(keptStatus_, std::nullopt);
    frmRGTRO07 chooser;
    chooser.intSTATUS = std::int16_t(index);
    chooser.intUSESTATUSCOLORS = std::int16_t(intUSESTATUSCOLORS);
    chooser.showModal();
    // Cancelling drops the colour setting along with the status. A kept choice has been used up by
    // then, so the next opening starts from the usual one.
    if (!chooser.bolGoForIt) {
        focusHolder();
        return;
    }
    // Taken over and saved below even if the question about the tagged orders is answered with No.
    intUSESTATUSCOLORS = chooser.intUSESTATUSCOLORS;
    const QString status = frmRGTRO07::statusName(chooser.intSTATUS);
    // Just the tagged case is confirmed; a single order is written without a question.
    const bool asked = !tagged || MsgBox(QStringLiteral("OK to Change the Status of All Tagged Repair Orders?"),
                                         vbYesNo | vbQuestion, QStringLiteral("Confirm Status Update")) == vbYes;
    if (asked) {
        // Every order chosen takes the status, or none does.
        const rt::core::WriteOutcome outcome = choice.write(rsRO, status);
        // Kept for the next opening of the chooser, which then offers this status in place of the
        // one shown.
        if (outcome == rt::core::WriteOutcome::Refused) keptStatus_ = chooser.intSTATUS;
        if (outcome == rt::core::WriteOutcome::Done && tagged && (intFILTERMODE == 3 || intFILTERMODE == 4))
            ShowPositionNotice();
    }
    try {
        // Saved apart from the orders, so a failure here is reported but does not undo the new
        // status.
        cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("USESTATUSCOLORS"),
                          Value::integer(intUSESTATUSCOLORS));
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(" cmdStatus"), QString::number(e.number), e.description);
    }
    // Runs whatever the outcome, as the colour setting alone may change how the rows look.
    FillRows();
    focusHolder();
}
