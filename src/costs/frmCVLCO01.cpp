/*
 * Builds the company list window, fills it from COLIST and opens the record and print windows from
 * it. The ListWindow base runs the rows and buttons and calls back here for cell text, extra keys,
 * record windows and printing. A record window is shown without waiting for it, so no result comes
 * back to OpenCompanyRecord. Form_Activate picks the result up later through the tags kept under
 * strUSERPATH and intWINTAG, then chooses the row to show. A delete also depends on a neighbour's
 * bookmark saved before its window opens.
 */
#include "costs/frmCVLCO01.h"

#include "costs/frmCVLCO02.h"
#include "costs/frmCVLCO03.h"
#include "kinds/looks.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "net/qvwintag.h"
#include "platform/ui/keys.h"

#include <QScrollBar>

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;
using namespace rt::kinds;

namespace {

// Sizes all three label arrays, so a row index is valid in each of them; the bottom row is kRows -
// 1, that is 7.
constexpr int kRows = 8;
constexpr int kCO01RowTop = 435;

}   // namespace

frmCVLCO01::frmCVLCO01() : ListWindow(QStringLiteral("frmCVLCO01"))
{
    setCaption(QStringLiteral("Company Numbers"));
    setClientSize(7620, 3255);
    setBackColor(this, kGrey);

    Label* top = addLabel(QStringLiteral("lblRowTop"), {195, 180, 210, 255});
    Label* h1 = addLabel(QStringLiteral("LabelH1"), {390, 180, 1080, 255}, QStringLiteral("Number"));
    Label* h2 = addLabel(QStringLiteral("LabelH2"), {1455, 180, 5280, 255}, QStringLiteral(" Company Name"));
    h1->setTextAlign(vbCenter);
    headings({top, h1, h2});
    lblRowStart = addArray<Label>(QStringLiteral("lblRowStart"), kRows, rowPlaces(195, 210, kCO01RowTop));
    lblCONO = addArray<Label>(QStringLiteral("lblCONO"), kRows, rowPlaces(390, 1080, kCO01RowTop));
    lblCONAME = addArray<Label>(QStringLiteral("lblCONAME"), kRows, rowPlaces(1455, 5280, kCO01RowTop));
    cells(lblRowStart, kHeading);
    cells(lblCONO);
    cells(lblCONAME);
    for (Label* l : lblRowStart) l->setTextAlign(vbCenter);
    for (Label* l : lblCONO) l->setTextAlign(vbCenter);

    addNavigationStrip(6750, {195, 480, 765, 1065, 1740, 2025, 2310});

    CmdAdd = addButton(QStringLiteral("CmdAdd"), {195, 2760, 855, 375}, QStringLiteral("&Add"));
    CmdEdit = addButton(QStringLiteral("CmdEdit"), {1110, 2760, 855, 375}, QStringLiteral("&Edit"));
    CmdDelete = addButton(QStringLiteral("CmdDelete"), {2025, 2760, 855, 375}, QStringLiteral("&Delete"));
    CmdView = addButton(QStringLiteral("CmdView"), {2940, 2760, 855, 375}, QStringLiteral("&View"));
    CmdPrint = addButton(QStringLiteral("CmdPrint"), {3855, 2760, 855, 375}, QStringLiteral("&Print"));
    CmdExit = addButton(QStringLiteral("CmdExit"), {6105, 2760, 855, 375}, QStringLiteral("E&xit"));

    // The order of these calls numbers the columns from 1: CONO is column 1, which CellText relies
    // on, and CONAME is column 2.
    addColumn(lblCONO, QStringLiteral("CONO"));
    addColumn(lblCONAME, QStringLiteral("CONAME"));
    setRowStart(lblRowStart);
    setCommands(CmdAdd, CmdEdit, CmdDelete, CmdPrint, nullptr, CmdExit, {CmdView});
    // View is wired here, not by the base, and shares its handler with the keys taken in ListKey.
    connect(CmdView, &QPushButton::clicked, this, &frmCVLCO01::CmdView_Click);
}

void frmCVLCO01::Form_Load()
{
    try {
        wksMAIN = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
        dbMAIN = wksMAIN.openDatabase(strDATAPATH + QStringLiteral("\\MAIN.mdb"));
        LoadListWindow(dbMAIN, QStringLiteral("COLIST"), QStringLiteral("CONO"));
        // The tag is taken last, once the list has loaded; every later exchange with a record
        // window is keyed by it.
        intWINTAG = qvSetWINTAG(strUSERPATH);
    } catch (const Error& e) {
        qvShowLoadError(*this, CmdExit, name(), QString::number(e.number), e.description);
    }
}

void frmCVLCO01::Form_Unload(int& cancel)
{
    (void)cancel;
    // The list lets go of its table before the database closes, and the database closes before the
    // workspace that opened it.
    closeList();
    if (listLoaded()) {
        dbMAIN.close();
        wksMAIN.close();
    }
}

QString frmCVLCO01::CellText(int column, Recordset& rs)
{
    // The number shows without padding, so company 7 reads "7"; other columns keep the base's
    // text.
    if (column == 1) return QString::number(qvNullCheck(rs[QStringLiteral("CONO")]).toLong());
    return ListWindow::CellText(column, rs);
}

void frmCVLCO01::Form_KeyPress(int& keyAscii)
{
    keyAscii = qvFilterKey(keyAscii, false, false);
}

// Space and V act as the View button. True tells the base the key is used up; false leaves it to
// the base.
bool frmCVLCO01::ListKey(int keyCode, int shift)
{
    (void)shift;
    if (keyCode != vbKeySpace && keyCode != vbKeyV) return false;
    CmdView_Click();
    return true;
}

void frmCVLCO01::CmdView_Click()
{
    // With no current row the bookmark is blank and nothing opens, whether View was clicked or
    // typed.
    if (qvIsNotBlank(currentBookmark())) OpenCompanyRecord(QStringLiteral("V"), currentBookmark());
}

void frmCVLCO01::OpenRecordWindow(QChar mode)
{
    if (mode == u'A') {
        OpenCompanyRecord(QStringLiteral("A"), QStringLiteral(" "));
        return;
    }
    // The neighbour must be found while the row still exists; Form_Activate uses this bookmark
    // when the hot tag comes back as -1.
    if (mode == u'D') strBookmarkAfterDelete = qvGetNextBookmark(listRecordset(), currentBookmark());
    OpenCompanyRecord(QString(mode), currentBookmark());
}

void frmCVLCO01::OpenCompanyRecord(const QString& mode, const QString& bookmark)
{
    // A zero result means no record window may open now, so the focus goes back to the list and
    // nothing else changes.
    if (qvSetHOTTAG(strUSERPATH, intWINTAG, 1) == 0) {
        focusHolder();
        return;
    }
    // Stays 0 for an add. If that window is cancelled untouched, 0 comes back as the hot tag and
    // the list falls to its first company.
    std::int16_t cono = 0;
    if (mode != QLatin1String("A")) {
        listRecordset().setBookmark(bookmark);
        cono = std::int16_t(qvNullCheck(listRecordset()[QStringLiteral("CONO")]).toLong());
    }
    auto* record = new frmCVLCO02();
    // The inputs are set before showChild, because the record window reads them while it loads.
    record->strDATAPATH = strDATAPATH;
    record->strUSERPATH = strUSERPATH;
    record->strUpdateMode = mode;
    record->strCOBookmark = bookmark;
    record->intCONO = cono;
    record->intWINTAG = intWINTAG;
    record->showChild(false);
    centreOnMain(record, lngMAINHeight, lngMAINWidth);
}

void frmCVLCO01::PrintList()
{
    auto* print = new frmCVLCO03();
    print->strDATAPATH = strDATAPATH;
    print->strMODULEID = strMODULEID;
    print->showChild(false);
    centreOnMain(print, lngMAINHeight, lngMAINWidth);
}

void frmCVLCO01::Form_Activate()
{
    // The flag's old value is kept because the first activation has nothing to pick up: no record
    // window can have closed yet.
    const bool first = !bolActivated;
    bolActivated = true;
    ListWindow::Form_Activate();
    if (first || !listLoaded()) return;
    if (qvGetWINACTION(strUSERPATH, intWINTAG) == 1) {
        try {
            Recordset& rs = listRecordset();
            const std::int32_t hot = qvGetHOTTAG(strUSERPATH, intWINTAG);
            QString current = QStringLiteral(" ");
            if (hot == -1) {
                current = strBookmarkAfterDelete;
            } else if (hot != 0) {
                // The hot tag is a company number. If 12 was typed in an add that was then
                // cancelled, the seek finds nothing and the blank bookmark leads to the first
                // company below.
                current = qvSeek(rs, QStringLiteral("CONO"), {{Value::integer(int(hot)), rs[QStringLiteral("CONO")]}});
                if (current.isEmpty()) current = QStringLiteral(" ");
            }
            // Without a company named, the first company is shown.
            if (qvIsBlank(current) && rs.recordCount() > 0) {
                rs.setIndex(QStringLiteral("CONO"));
                rs.moveFirst();
                current = rs.bookmark();
            }
            setCurrentBookmark(current);
            setCurrentRow(endRow() >= 0 ? endRow() : kRows - 1);
        } catch (const Error&) {
            // After a failed read the bookmark is blanked, and the list is still reloaded below.
            setCurrentBookmark(QStringLiteral(" "));
        }
        ReloadList();
    }
    focusHolder();
}
