/*
 * Shows the material lines of one order in an eight-row grid and opens a line window to add, edit,
 * delete or view them, or fills the order from a purchase order. A deriving window builds the grid
 * and buttons first, then opens the tables, finds the job and loads the lines, since each step
 * uses what the one before made. The list and the line window talk through a window tag and a hot
 * tag: the tag is stored before a line opens and read back on the next activation to choose the
 * line to show. The fill swaps one set of buttons for another and hands the chosen order's
 * bookmark to the deriving window's UploadItems.
 */
#include "orderkinds/materialswindow.h"

#include "orderkinds/frmRGTPONOFIND.h"
#include "orderkinds/materiallines.h"

#include "core/refusal.h"
#include "core/cvlfunctions.h"
#include "kinds/looks.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/sharedtext.h"
#include "net/qvwintag.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "search/lookups.h"

#include <QScrollBar>

#include <algorithm>

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;
using namespace rt::kinds;

namespace {

constexpr int kMaterialsRows = 8;
constexpr int kMaterialsHeadTop = 1980;
constexpr int kMaterialsRowTop = 2220;
// The Amount column ends exactly here (10065 + 1200 = 11265), so the cost codes and the columns
// after them lie beyond the strip until the grid is scrolled sideways.
constexpr int kStripLeft = 11265;

// Column numbers start at 1, while grid_ and heads_ start at 0: cCOSTCODEA is 9 and its labels are
// in slot 8. The order must match the array put together in buildGrid, or CellText fills the wrong
// columns.
enum ColumnMaterials {
    cLINETYPE = 1,
    cITEM1,
    cQTY,
    cUNIT,
    cDESC,
    cUNITPRICE,
    cUNITFACT,
    cAMOUNT,
    cCOSTCODEA,
    cCOSTCODEB,
    cCOSTCODEC,
    cFDATE,
    cITEM2,
    cPONO
};

}   // namespace

// `lines` carries what differs between the kinds of order: the line table, its indexes, the tag
// and item field names, and two switches for line breaks and for a cancelled search.
MaterialsWindow::MaterialsWindow(const QString& name, const Lines& lines) : ListWindow(name), lines_(lines) {}

// Joins the deriving window's own columns with the shared ones, then makes a heading and eight
// cells for each. It must run before findJob, which rewrites three of the headings.
void MaterialsWindow::buildGrid(const OwnColumns& own)
{
    static constexpr Column kLineType{"lblLINETYPE", "lblHLINETYPE", "L/T", 345, 360, vbCenter};
    // Each column starts 15 before the previous one ends, so neighbours overlap: Unit Price runs
    // to 8655 + 1140 = 9795 and u/f starts at 9780. The deriving window's own columns have to fit
    // up to 8655.
    static constexpr std::array<Column, 7> kPriceToDate{
        {{"lblUNITPRICE", "lblHUNITPRICE", "Unit Price", 8655, 1140, vbRightJustify},
         {"lblUNITFACT", "lblHUNITFACT", "u/f", 9780, 300, vbCenter},
         {"lblAMOUNT", "lblHAMOUNT", "Amount", 10065, 1200, vbRightJustify},
         {"lblCOSTCODEA", "lblHCOSTCODEA", " Cost Code A", 11250, 1005, vbLeftJustify},
         {"lblCOSTCODEB", "lblHCOSTCODEB", " Cost Code B", 12240, 1005, vbLeftJustify},
         {"lblCOSTCODEC", "lblHCOSTCODEC", " Cost Code C", 13230, 1005, vbLeftJustify},
         {"lblFDATE", "lblHFDATE", "Date", 14220, 1005, vbCenter}}};
    // Slots: 0 the line type, 1 to 4 the own front columns, 5 to 11 price to date, 12 and 13 the
    // own back columns. A front of other than four or a back of other than two would break the
    // match with ColumnMaterials.
    std::array<Column, 14> columns;
    columns[0] = kLineType;
    std::copy(own.front.begin(), own.front.end(), columns.begin() + 1);
    std::copy(kPriceToDate.begin(), kPriceToDate.end(), columns.begin() + 5);
    std::copy(own.back.begin(), own.back.end(), columns.begin() + 12);
    Label* top = addLabel(QStringLiteral("lblRowTop"), {150, kMaterialsHeadTop, 210, 255});
    headings({top});
    lblRowStart = addArray<Label>(QStringLiteral("lblRowStart"), kMaterialsRows, rowPlaces(150, 210, kMaterialsRowTop));
    cells(lblRowStart, kHeading);
    for (Label* l : lblRowStart) l->setTextAlign(vbCenter);
    QList<QWidget*> heads;
    for (size_t c = 0; c < columns.size(); ++c) {
        const Column& g = columns[c];
        heads_[c] = addLabel(QString::fromLatin1(g.heading), {g.left, kMaterialsHeadTop, g.width, 255},
                             QString::fromLatin1(g.caption));
        headings({heads_[c]});
        heads << heads_[c];
        grid_[c] = addArray<Label>(QString::fromLatin1(g.cells), kMaterialsRows,
                                   rowPlaces(g.left, g.width, kMaterialsRowTop));
        cells(grid_[c]);
        for (Label* l : grid_[c]) l->setTextAlign(g.align);
        addColumn(grid_[c], QString());
    }
    // The tops follow from the heights: 1980 + 285 = 2265, the taller piece 2835 + 705 = 3540, and
    // the last ends at 4110 + 285 = 4395, where the scroll bar begins.
    addNavigationStrip(kStripLeft, {1980, 2265, 2550, 2835, 3540, 3825, 4110}, 240, 285, 705);
    HScroll1 = addHScroll(QStringLiteral("HScroll1"), {150, 4395, 11355, 270});
    // Scrolling starts at 345, the left of the first data column, so the row markers at 150 are
    // not among the columns handed over.
    setColumnScroll(HScroll1, heads, 345, kStripLeft);
    setRowStart(lblRowStart);
    setRowColours(RGB(255, 255, 0), kWhite);
}

// Creates the buttons in one row and stores each through the pointer in its Command. It has to run
// before setMaterialCommands, which connects those pointers.
void MaterialsWindow::addCommands(std::initializer_list<Command> commands)
{
    for (const Command& c : commands)
        *c.button = addButton(QString::fromLatin1(c.name), {c.left, 4770, c.width, 375}, QString::fromLatin1(c.caption));
}

// Sorts the buttons into the list's set and the fill's set, which ShowFillMode shows in turn, and
// connects the ones handled here. The extras are shown and hidden with the list's set but get no
// click handler here; the deriving window connects them itself.
void MaterialsWindow::setMaterialCommands(CommandButton* add, CommandButton* edit, CommandButton* del,
                                          CommandButton* view, CommandButton* poFill, CommandButton* exit,
                                          CommandButton* poEnter, CommandButton* poNoSearch,
                                          CommandButton* vendorSearch, CommandButton* fillCancel,
                                          const QList<CommandButton*>& extras)
{
    cmdExitButton = exit;
    listCommands_ = {add, edit, del, view, poFill};
    listCommands_ << extras;
    listCommands_ << exit;
    // The order matters: cmdPOFill_Click gives the focus to the first of these.
    fillCommands_ = {poEnter, poNoSearch, vendorSearch, fillCancel};
    QList<QWidget*> more{view, poFill};
    for (CommandButton* b : extras) more << b;
    for (CommandButton* b : fillCommands_) more << b;
    setCommands(add, edit, del, nullptr, nullptr, exit, more);
    connect(view, &QPushButton::clicked, this, &MaterialsWindow::cmdView_Click);
    connect(poFill, &QPushButton::clicked, this, &MaterialsWindow::cmdPOFill_Click);
    connect(fillCancel, &QPushButton::clicked, this, &MaterialsWindow::cmdFillCancel_Click);
    connect(poEnter, &QPushButton::clicked, this, &MaterialsWindow::cmdPOEnter_Click);
    connect(poNoSearch, &QPushButton::clicked, this, &MaterialsWindow::cmdPONOSearch_Click);
    connect(vendorSearch, &QPushButton::clicked, this, &MaterialsWindow::cmdSearchbyVendor_Click);
    ShowFillMode(false);
}

// ---- load, activation, unload -----------------------------------------------------------------

void MaterialsWindow::openMaterialTables()
{
    auto open = [](rt::db::Workspace& w, rt::db::Database& d, const char* name, const QString& path) {
        rt::kinds::openOwnDatabase(w, d, QString::fromLatin1(name), path);
    };
    open(wksCVLRGT, dbCVLRGT, "wksCVLRGT", strDATAPATH + QStringLiteral("\\CVLRGT.MDB"));
    open(wksBNW, dbBNW, "wksBNW", strDATAPATH + QStringLiteral("\\CVLBNW.MDB"));
    open(wksMAIN, dbMAIN, "wksMAIN", strDATAPATH + QStringLiteral("\\MAIN.MDB"));
    rsINVENTORY = dbBNW.openRecordset(QStringLiteral("INVENTORY"));
    // Set once for the life of the recordset: CellText seeks the item by this index without naming
    // it again.
    rsINVENTORY.setIndex(QStringLiteral("INVISNTAG"));
    rsPOLIST = dbBNW.openRecordset(QStringLiteral("POLIST"));
    rsRQILIST = dbBNW.openRecordset(QStringLiteral("RQILIST"));
    rsVENDORS = dbBNW.openRecordset(QStringLiteral("VENDORS"));
    rsJOBLIST = dbMAIN.openRecordset(QStringLiteral("JOBLIST"));
}

// Leaves rsJOBLIST on the order's job and its bookmark in strJobBookmark. When the job is not
// found the bookmark is blank and the cost-code headings keep their general captions.
void MaterialsWindow::findJob(std::int16_t cono, const QString& jobno)
{
    strJobBookmark = qvSeek(rsJOBLIST, QStringLiteral("JOBLIST"),
                            {{Value::integer(cono), rsJOBLIST[QStringLiteral("CONO")]},
                             {Value(jobno), rsJOBLIST[QStringLiteral("JOBNO")]}});
    if (qvIsBlank(strJobBookmark)) {
        strJobBookmark = kBlank;
        return;
    }
    // The group number picks both field and column: g = 1 reads CCNAMEB and writes the heading of
    // column 10, cCOSTCODEB.
    for (int g = 0; g < 3; ++g)
        heading(cCOSTCODEA + g)
            ->setCaption(kBlank + qvNullCheck(rsJOBLIST[QStringLiteral("CCNAME") + QChar(u'A' + g)]).toString());
}

// bolLOADED is set only once the list has loaded. If that throws, it stays false, and the
// commands, the activation and the order's closing write all hold back.
void MaterialsWindow::loadMaterialLines()
{
    LoadListWindow(dbCVLRGT, lines_.table, lines_.listIndex);
    bolLOADED = true;
    intWINTAG = qvSetWINTAG(strUSERPATH);
}

// The first activation goes to the base list. Later ones look for a result left under this
// window's tag and, when there is one, reload the list at the line it names.
void MaterialsWindow::Form_Activate()
{
    if (!bolLOADED) return;
    if (!bolACTIVATED) {
        bolACTIVATED = true;
        ListWindow::Form_Activate();
        return;
    }
    if (!holder() || !holder()->isVisible()) return;
    try {
        if (qvGetWINACTION(strUSERPATH, intWINTAG) == 1) {
            lngHOTTAG = qvGetHOTTAG(strUSERPATH, intWINTAG);
            QString current = kBlank;
            // -1 stands for a deleted line: the list moves to the neighbour that OpenRecordWindow
            // noted before the delete. Any other tag but 0 is sought, and the first line is shown
            // if it is gone.
            if (lngHOTTAG == -1) {
                current = strNEXTBookmark;
            } else if (lngHOTTAG != 0) {
                Recordset& rs = listRecordset();
                const QString found =
                    qvSeek(rs, lines_.tagIndex, {{Value::longValue(lngHOTTAG), rs[lines_.lineTag]}});
                current = qvIsNotBlank(found) ? found : firstBookmark();
            }
            // A full page shows the line on its bottom row, as far as lines precede it.
            if (endRow() < 0) setCurrentRow(kMaterialsRows - 1);
            setCurrentBookmark(current);
            ReloadList();
        }
    } catch (const Error&) {
        // If the engine fails while finding the line, the list starts again from the top without a
        // message.
        setCurrentBookmark(firstBookmark());
        setCurrentRow(0);
        ReloadList();
    }
    focusHolder();
}

// Runs after a failed load too, so each step copes with things that were never opened.
// OrderClosing comes before closeList and the releases because it may still need the tables.
void MaterialsWindow::Form_Unload(int& cancel)
{
    (void)cancel;
    if (intWINTAG != 0) qvDELWINTAG(strUSERPATH, intWINTAG);
    // After a failed load nothing is written: the order's row may never have been read.
    if (bolLOADED) OrderClosing();
    closeList();
    ReleaseTables();
    // Released from the inside out: recordsets, then databases, then the workspaces that hold
    // them.
    for (Recordset* rs : {&rsINVENTORY, &rsPOLIST, &rsRQILIST, &rsVENDORS, &rsJOBLIST}) *rs = Recordset();
    dbCVLRGT = dbBNW = dbMAIN = rt::db::Database();
    for (rt::db::Workspace* w : {&wksCVLRGT, &wksBNW, &wksMAIN})
        if (w->isOpen()) w->close();
    (void)qvUnloadWindow(strUSERPATH, intParentWINTAG, OrderTag());
}

// ---- the rows -------------------------------------------------------------------------------------

KeyList MaterialsWindow::ListRange(Recordset& rs)
{
    // Limits the list to this order's lines. The same key bounds the search for the next line
    // before a delete, so it does not run on into another order.
    return {{Value::longValue(OrderTag()), rs[lines_.orderTag]}};
}

QString MaterialsWindow::CellText(int column, Recordset& rs)
{
    auto v = [&rs](const char* f) { return qvNullCheck(rs[QString::fromLatin1(f)]); };
    switch (column) {
    // A line that came from a purchase order carries its tag and shows P; a line with tag 0 shows
    // K.
    case cLINETYPE: return v("POTAG").toLong() == 0 ? QStringLiteral("K") : QStringLiteral("P");
    case cITEM1: {
        // The item is sought once per line; its second field waits for its own column.
        strRowItem2 = kBlank;
        // The blanking above comes before the early returns, so a line without an item, or with
        // one not in INVENTORY, does not show the previous line's second field. This needs cITEM1
        // to be asked before cITEM2 in each row.
        const std::int32_t item = v("ISNTAG").toLong();
        if (item == 0) return kBlank;
        rsINVENTORY.seek(QStringLiteral("="), {Value::longValue(item)});
        if (rsINVENTORY.noMatch()) return kBlank;
        strRowItem2 = kBlank + qvNullCheck(rsINVENTORY[lines_.itemFields[1]]).toString();
        return kBlank + qvNullCheck(rsINVENTORY[lines_.itemFields[0]]).toString();
    }
    // The trailing blank keeps right-aligned figures off the cell's edge; 1234.5 shows as "1,234.5
    // ".
    case cQTY: return qvFormatNumber(v("QTY"), QStringLiteral("##,###.0")) + kBlank;
    case cUNIT: return v("UNIT").toString();
    // A line break is replaced in the cell only: showing a line never rewrites it.
    case cDESC:
        return kBlank + (lines_.breaksAsBlanks ? rt::kinds::shownShortDescription(v("SHORTDESC").toString())
                                               : v("SHORTDESC").toString());
    case cUNITPRICE: return qvFormatNumber(v("UNITPRICE"), QStringLiteral("#,###,###.00")) + kBlank;
    case cUNITFACT: return v("UNITFACT").toString();
    case cAMOUNT: return qvFormatNumber(v("AMOUNT"), QStringLiteral("###,###,###.00")) + kBlank;
    case cCOSTCODEA: return kBlank + v("COSTCODEA").toString();
    case cCOSTCODEB: return v("COSTCODEB").toString();
    case cCOSTCODEC: return v("COSTCODEC").toString();
    case cFDATE: return v("FDATE").toString();
    case cITEM2: return strRowItem2.isEmpty() ? kBlank : strRowItem2;
    case cPONO: {
        const std::int32_t po = v("POTAG").toLong();
        if (po == 0) return kBlank;
        // A purchase order no longer in POLIST leaves this cell blank, while the first column
        // still shows P.
        const QString found =
            qvSeek(rsPOLIST, QStringLiteral("POTAG"), {{Value::longValue(po), rsPOLIST[QStringLiteral("POTAG")]}});
        return qvIsBlank(found) ? kBlank : kBlank + qvNullCheck(rsPOLIST[QStringLiteral("PONO")]).toString();
    }
    default: return kBlank;
    }
}

// ---- keys and the line window ---------------------------------------------------------------------

bool MaterialsWindow::ListKey(int keyCode, int shift)
{
    (void)shift;
    // Space and V view the current line; false tells the caller that the key was not used here.
    if (keyCode != vbKeySpace && keyCode != vbKeyV) return false;
    cmdView_Click();
    return true;
}

// Moves the list's recordset to the bookmark as a side effect. A blank bookmark gives 0 and moves
// nothing.
std::int32_t MaterialsWindow::lineTag(const QString& bookmark)
{
    if (qvIsBlank(bookmark)) return 0;
    Recordset& rs = listRecordset();
    rs.setBookmark(bookmark);
    return qvNullCheck(rs[lines_.lineTag]).toLong();
}

// Add passes a blank bookmark, yet the hot tag is still that of the current line. Engine errors
// are not caught here and go to the caller.
void MaterialsWindow::OpenRecordWindow(QChar mode)
{
    const QString current = currentBookmark();
    lngHOTTAG = lineTag(current);
    if (mode == u'A') {
        OpenLineEntry(QStringLiteral("A"), kBlank);
        return;
    }
    if (mode == u'D') {
        Recordset& rs = listRecordset();
        // The neighbour must be found now, while the line still exists; after the delete there is
        // no position to step on from.
        strNEXTBookmark = qvGetNextBookmark(rs, current, ListRange(rs));
    }
    OpenLineEntry(QString(mode), current);
}

void MaterialsWindow::cmdView_Click()
{
    if (!bolLOADED) return;
    try {
        if (qvIsBlank(currentBookmark())) {
            focusHolder();
            return;
        }
        lngHOTTAG = lineTag(currentBookmark());
        OpenLineEntry(QStringLiteral("V"), currentBookmark());
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(": cmdView_Click()"), QString::number(e.number), e.description);
    }
}

// Stores the hot tag under this window's tag before opening, because the next activation reads it
// from there. If it can't be stored, no line window opens.
void MaterialsWindow::OpenLineEntry(const QString& mode, const QString& lineBookmark)
{
    if (qvSetHOTTAG(strUSERPATH, intWINTAG, lngHOTTAG) == 0) {
        focusHolder();
        return;
    }
    OpenLineWindow(mode, lineBookmark, lngHOTTAG);
}

// Puts the line on the top row. A blank bookmark, as when a fill stored nothing, leaves the list
// as it is.
void MaterialsWindow::ShowNewLine(const QString& bookmark)
{
    if (qvIsBlank(bookmark)) return;
    setCurrentBookmark(bookmark);
    setCurrentRow(0);
    ReloadList();
}

// ---- the purchase-order fill ----------------------------------------------------------------------

void MaterialsWindow::ShowFillMode(bool fill)
{
    for (CommandButton* b : listCommands_) b->setVisible(!fill);
    for (CommandButton* b : fillCommands_) b->setVisible(fill);
}

void MaterialsWindow::cmdPOFill_Click()
{
    // FillAllowed lets the deriving window refuse a step; the letter names the step: F to start
    // the fill, C to cancel it, N to enter a number.
    if (!bolLOADED || !FillAllowed(u'F')) {
        focusHolder();
        return;
    }
    ShowFillMode(true);
    // The list keeps its keys: the fill mode only changes the buttons.
    fillCommands_.first()->setFocus();
}

void MaterialsWindow::cmdFillCancel_Click()
{
    if (FillAllowed(u'C')) ShowFillMode(false);
    focusHolder();
}

void MaterialsWindow::cmdPOEnter_Click()
{
    if (!FillAllowed(u'N')) {
        focusHolder();
        return;
    }
    frmRGTPONOFIND find;
    find.showModal();
    // Typing is trimmed and put in capitals before the seek, so " ab12 " looks for "AB12". A blank
    // number ends the fill without a search.
    const QString number = find.strFindText.trimmed().toUpper();
    if (qvIsNotBlank(number)) {
        try {
            // Chosen anew each time, because CellText looks up the same recordset by POTAG.
            rsPOLIST.setIndex(QStringLiteral("PONO"));
            rsPOLIST.seek(QStringLiteral("="), {Value(number)});
            if (rsPOLIST.noMatch())
                MsgBox(QStringLiteral("Cannot Find PO Number: ") + number, vbOKOnly | vbExclamation,
                       QStringLiteral("Cannot Find Item"));
            else
                UploadPOItems(rsPOLIST.bookmark());
        } catch (const Error& e) {
            qvShowError(name() + QStringLiteral(": cmdPOEnter_Click()"), QString::number(e.number), e.description);
        }
    }
    // UploadPOItems has already left the fill mode; this covers the blank number, the number not
    // found and the error.
    ShowFillMode(false);
    focusHolder();
}

void MaterialsWindow::searchEnded()
{
    // Only matters when nothing was uploaded, since UploadPOItems hides the fill buttons itself.
    // With stayInFillOnCancel they stay up for another try.
    if (!lines_.stayInFillOnCancel) ShowFillMode(false);
    focusHolder();
}

void MaterialsWindow::cmdPONOSearch_Click()
{
    const QString found = cvlBNWPOSearch(strDATAPATH);
    if (qvIsNotBlank(found)) UploadPOItems(found);
    searchEnded();
}

void MaterialsWindow::cmdSearchbyVendor_Click()
{
    const QString vendor = cvlBNWVENDORSSearch(strDATAPATH);
    if (qvIsNotBlank(vendor)) {
        try {
            // Places rsVENDORS on the chosen vendor, whose tag, number and name then narrow the
            // purchase-order search.
            rsVENDORS.setBookmark(vendor);
            const QString found = cvlBNWPOVENSearch(
                strDATAPATH, qvNullCheck(rsVENDORS[QStringLiteral("VENTAG")]).toLong(),
                qvNullCheck(rsVENDORS[QStringLiteral("VENNO")]).toString(),
                qvNullCheck(rsVENDORS[QStringLiteral("Name")]).toString());
            if (qvIsNotBlank(found)) UploadPOItems(found);
        } catch (const Error& e) {
            qvShowError(name() + QStringLiteral(": cmdSearchbyVendor_Click()"), QString::number(e.number),
                        e.description);
        }
    }
    searchEnded();
}

// All three ways of choosing a purchase order end here. Whatever the outcome, the fill mode is
// left and the list gets the focus back.
void MaterialsWindow::UploadPOItems(const QString& poBookmark)
{
    try {
        bool refused = false;
        // Returns the bookmark of the line to show first, and sets `refused` when the deriving
        // window turned the fill down.
        const QString first = UploadItems(poBookmark, refused);
        // an item another user's fill took meanwhile: nothing stored, the next fill asks
        if (refused) ReloadList();
        ShowNewLine(first);
    } catch (const Error& e) {
        // Nothing of the purchase order was stored; the list shows what others wrote meanwhile.
        qvShowError(name() + QStringLiteral(": UploadPOItems()"), QString::number(e.number), e.description);
        ReloadList();
    }
    ShowFillMode(false);
    focusHolder();
}
