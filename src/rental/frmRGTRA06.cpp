/*
 * Lists the invoices of one agreement by joining two tables: the list walks the link rows of the
 * agreement, and for each row the invoice is looked up by its tag in a second recordset. The
 * lookup is made for the number cell, and the date it finds is kept in strInvoiceDate for the date
 * cell. The opener has to set the paths and lngRGTRATAG before the window loads, as the load reads
 * them.
 */
#include "rental/frmRGTRA06.h"

#include "kinds/looks.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "net/qvwintag.h"

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;

namespace {

// One row count serves all three label arrays, which are read side by side as rows; they must stay
// equally long.
constexpr int kRA06Rows = 12;
constexpr int kRA06RowTop = 840;

}   // namespace

frmRGTRA06::frmRGTRA06() : ListWindow(QStringLiteral("frmRGTRA06"))
{
    setCaption(QStringLiteral("Retal Agreement Invoices"));
    setClientSize(4395, 4800);
    setBackColor(this, rt::kinds::kGrey);
    addLabel(QStringLiteral("lblHRGTRANO"), {120, 135, 1860, 255}, QStringLiteral("Rental Agreement No.:"))
        ->setTextAlign(vbRightJustify);
    lblRGTRANO = addLabel(QStringLiteral("lblRGTRANO"), {2040, 120, 1230, 285}, QStringLiteral(" "));
    lblRGTRANO->setBorderStyle(1);
    Label* top = addLabel(QStringLiteral("lblRowTop"), {240, 585, 210, 255}, QString());
    Label* hInv = addLabel(QStringLiteral("lblHINVNO"), {435, 585, 2055, 255}, QStringLiteral(" Invoice Number"));
    Label* hDate = addLabel(QStringLiteral("lblHFDATE"), {2475, 585, 1095, 255}, QStringLiteral("Date"));
    hDate->setTextAlign(vbCenter);
    rt::kinds::headings({top, hInv, hDate});
    lblRowStart = addArray<Label>(QStringLiteral("lblRowStart"), kRA06Rows, rt::kinds::rowPlaces(240, 210, kRA06RowTop));
    lblINVNO = addArray<Label>(QStringLiteral("lblINVNO"), kRA06Rows, rt::kinds::rowPlaces(435, 2055, kRA06RowTop));
    lblFDATE = addArray<Label>(QStringLiteral("lblFDATE"), kRA06Rows, rt::kinds::rowPlaces(2475, 1095, kRA06RowTop));
    rt::kinds::cells(lblRowStart, rt::kinds::kHeading);
    rt::kinds::cells(lblINVNO);
    rt::kinds::cells(lblFDATE);
    for (Label* l : lblRowStart) l->setTextAlign(vbCenter);
    for (Label* l : lblFDATE) l->setTextAlign(vbCenter);
    addNavigationStrip(3570, {585, 870, 1155, 1440, 3540, 3825, 4110}, 240, 285, 2100);
    cmdExit = addButton(QStringLiteral("cmdExit"), {3000, 4500 - 60, 1095, 375}, QStringLiteral("E&xit"));
    // The order of these two calls numbers the columns: the invoice number is column 1 and the
    // date column 2, as CellText expects.
    addColumn(lblINVNO, QString());
    addColumn(lblFDATE, QString());
    setRowStart(lblRowStart);
    setCommands(nullptr, nullptr, nullptr, nullptr, nullptr, cmdExit);
}

void frmRGTRA06::Form_Load()
{
    try {
        wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
        dbCVLRGT = wksCVLRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.mdb"));
        // The invoice table is opened and put on its tag index before the list is loaded, because
        // CellText seeks in it for every row it fills.
        rsRGTRAIBLIST = dbCVLRGT.openRecordset(QStringLiteral("RGTRAIBLIST"));
        rsRGTRAIBLIST.setIndex(QStringLiteral("RGTRAITAG"));
        LoadListWindow(dbCVLRGT, QStringLiteral("RGTRAIDLIST"), QStringLiteral("RGTRAIDRGTRATAG"));
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdExit, name(), QString::number(e.number), e.description);
    }
}

void frmRGTRA06::Form_Activate()
{
    // Shown as read at load: no re-read.
    focusHolder();
}

void frmRGTRA06::Form_Unload(int& cancel)
{
    (void)cancel;
    // The agreement's tag is handed on first. Then the recordsets are released before the database
    // they belong to, and the database before its workspace, which are closed only when the list
    // reports itself loaded.
    qvUnloadWindow(strUSERPATH, intWINTAG, lngRGTRATAG);
    rsRGTRAIBLIST = Recordset();
    closeList();
    if (listLoaded()) {
        dbCVLRGT.close();
        wksCVLRGT.close();
    }
}

KeyList frmRGTRA06::ListRange(Recordset& rs)
{
    // The wanted value is paired with the field it is compared with, so the list is limited to
    // rows whose RGTRATAG equals lngRGTRATAG.
    return {{Value::longValue(lngRGTRATAG), rs[QStringLiteral("RGTRATAG")]}};
}

QString frmRGTRA06::CellText(int column, Recordset& rs)
{
    // The date cell makes no lookup of its own, so column 1 of a row has to be asked for before
    // column 2; the other way round it would show the date of the row before.
    if (column == 2) return strInvoiceDate;
    const QString unknown = qvRepeatStr(QStringLiteral("?"), 10);
    // Set before the seek, so a missing invoice does not leave the previous row's date standing.
    strInvoiceDate = unknown;
    rsRGTRAIBLIST.seek(QStringLiteral("="), {Value::longValue(qvNullCheck(rs[QStringLiteral("RGTRAITAG")]).toLong())});
    if (rsRGTRAIBLIST.noMatch()) return QStringLiteral(" ") + unknown;
    strInvoiceDate = qvNullCheck(rsRGTRAIBLIST[QStringLiteral("FDATE")]).toString();
    return QStringLiteral(" ") + qvNullCheck(rsRGTRAIBLIST[QStringLiteral("INVNO")]).toString();
}

bool frmRGTRA06::mayBegin(RecordMode action)
{
    (void)action;
    // The window only shows: nothing is added, edited or deleted.
    return false;
}
