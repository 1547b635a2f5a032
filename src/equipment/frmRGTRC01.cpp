/*
 * Maintains the rate codes of one company at a time, on a grid whose range is set by a company
 * selector. Form_Load opens the databases, takes the remembered company from the user's settings
 * and fills the list; companyChosen does the switch to another company later on. Both go through
 * StartGrid, which looks up the company's name and restarts the list once there is one. The member
 * intCONO ties the parts together: the list range, duplicate check, written rows and printout all
 * use it, so it must be set before the list is loaded.
 */
#include "frmRGTRC01.h"

#include "core/cvlfunctions.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/db/paths.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/seams.h"
#include "print/frmqvPrint.h"
#include "search/selectors.h"

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;

frmRGTRC01::frmRGTRC01() : InGridWindow(QStringLiteral("frmRGTRC01"), 8)
{
    setCaption(QStringLiteral("Rate Codes"));
    setClientSize(7650, 3930);

    bwCoNumber1 = add<bwCoNumber>(QStringLiteral("bwCoNumber1"), {195, 150, 7260, 480});
    lblRowTop = addHeader(QStringLiteral("lblRowTop"), 195, 840, 210, QString(), true);
    lblHRATECODE = addHeader(QStringLiteral("lblHRATECODE"), 390, 840, 1020, QStringLiteral("Rate Code"), true);
    lblHDesc = addHeader(QStringLiteral("lblHDesc"), 1395, 840, 4695, QStringLiteral("Description"), false);
    lblHUOM = addHeader(QStringLiteral("lblHUOM"), 6075, 840, 1140, QStringLiteral("Invoice UOM"), true);
    lblRowStart = addMarkerColumn(195, 1080);
    lblRATECODE = addRowCells(QStringLiteral("lblRATECODE"), 390, 1080, 1020, true);
    lblRCNAME = addRowCells(QStringLiteral("lblRCNAME"), 1395, 1080, 4695, false);
    lblUOM = addRowCells(QStringLiteral("lblUOM"), 6075, 1080, 1140, true);
    txtRATECODE = addEditBox(QStringLiteral("txtRATECODE"), 390, 3240, 1020, 1);
    txtRCNAME = addEditBox(QStringLiteral("txtRCNAME"), 1395, 3240, 4695, 40);
    txtUOM = addEditBox(QStringLiteral("txtUOM"), 6075, 3240, 1140, 3);
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {405, 3330, 4170, 630});
    addNavigationStrip(7215, {840, 1125, 1410, 1695, 2415, 2700, 2985}, 240, 284, 720);

    cmdAdd = addButton(QStringLiteral("cmdAdd"), {390, 3390, 630, 375}, QStringLiteral("&Add"));
    cmdEdit = addButton(QStringLiteral("cmdEdit"), {1125, 3390, 630, 375}, QStringLiteral("&Edit"));
    cmdDelete = addButton(QStringLiteral("cmdDelete"), {1860, 3390, 630, 375}, QStringLiteral("&Delete"));
    cmdPrint = addButton(QStringLiteral("cmdPrint"), {2610, 3390, 630, 375}, QStringLiteral("&Print"));
    cmdUpdate = addButton(QStringLiteral("cmdUpdate"), {5880, 3390, 735, 375}, QStringLiteral("&Update"));
    cmdExit = addButton(QStringLiteral("cmdExit"), {6720, 3390, 735, 375}, QStringLiteral("E&xit"));

    // These calls fix the column numbers used elsewhere: 1 for the code, 2 for the description and
    // 3 for the unit.
    addColumn(lblRATECODE, QStringLiteral("RATECODE"), txtRATECODE);
    addColumn(lblRCNAME, QStringLiteral("RCNAME"), txtRCNAME);
    addColumn(lblUOM, QStringLiteral("UOM"), txtUOM);
    setCommands(cmdAdd, cmdEdit, cmdDelete, cmdPrint, cmdUpdate, cmdExit);
    setNoRecordBox(true);
    setFieldErrorBox(bwErrorBox1);
    addFieldCheck(txtRATECODE, [this] { CheckRATECODE(); });
    addFieldCheck(txtRCNAME, [this] { CheckRCNAME(); });
    addFieldCheck(txtUOM, [this] { CheckUOM(); });
    setColumnLabel(2, QStringLiteral("Description"));
    // The code's duplicate check reads the rate code's company.
    entryBinding().reads(QStringLiteral("CONO"), RecordBinding::label(QStringLiteral("Company")));
    // The first callback switches the selector on or off; the second takes over the company picked
    // in it.
    setRangeSelector(
        bwCoNumber1, [this](bool on) { bwCoNumber1->setActive(on); }, [this] { companyChosen(); });
}

void frmRGTRC01::Form_Load()
{
    try {
        wksMAIN = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
        dbMAIN = wksMAIN.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("MAIN.MDB")));
        rsCOLIST = dbMAIN.openRecordset(QStringLiteral("COLIST"));
        rt::db::Database& rgt = openModuleDatabase();
        wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
        dbUSER = wksUSER.openDatabase(rt::paths::join(strUSERPATH, QStringLiteral("CVLUSER.mdb")));
        rsSettings = dbUSER.openRecordset(QStringLiteral("RGTSETTINGS"));
        // The settings must be open before this read, and the company known before the list loads,
        // since ListRange builds its key from it. A value of 0 counts as no company chosen.
        intCONO = cvlGetRGTSetting(rsSettings, lngDBTAG, QStringLiteral("CONO")).toInteger();
        bwCoNumber1->setDataPath(strDATAPATH);
        bwCoNumber1->setSelectedCONO(intCONO);
        // The list is not loaded yet, so this call only finds the company's name; LoadListWindow
        // does the first fill.
        StartGrid();
        LoadListWindow(rgt, QStringLiteral("RATECODES"), QStringLiteral("RATECODES"));
    } catch (const Error& e) {
        qvShowLoadError(*this, exitButton(), name(), QString::number(e.number), e.description);
    }
}

void frmRGTRC01::Form_Unload(int& cancel)
{
    (void)cancel;
    // Handles are let go from the inside out: recordsets first, then the databases they were
    // opened from, then the workspaces.
    closeModuleDatabase();
    rsCOLIST = Recordset();
    rsSettings = Recordset();
    dbMAIN = rt::db::Database();
    dbUSER = rt::db::Database();
    wksMAIN.close();
    wksUSER.close();
}

KeyList frmRGTRC01::ListRange(Recordset& rs)
{
    // One key part, the company, bounds the list: with intCONO at 5, only rows whose CONO is 5
    // belong to it.
    return {{Value::integer(intCONO), rs[QStringLiteral("CONO")]}};
}

void frmRGTRC01::StartGrid()
{
    // Cleared first, so that with company 0 no name of an earlier company stays behind for the
    // printout.
    strCONAME.clear();
    if (intCONO != 0) {
        const Value name = qvLookupField(rsCOLIST, QStringLiteral("CONO"), rsCOLIST[QStringLiteral("CONAME")],
                                         {{Value::integer(intCONO), rsCOLIST[QStringLiteral("CONO")]}});
        // A number without a name in COLIST still gets a text, which also goes to the printout as
        // the company name.
        strCONAME = qvIsBlank(name.toString()) ? QStringLiteral("Company Not Found") : name.toString();
    }
    // This guard lets Form_Load call the method before there is a list to refill.
    if (listLoaded()) LoadList();
}

void frmRGTRC01::companyChosen()
{
    // An invalid entry leaves intCONO as it was: with company 5 active and an unknown number
    // typed, 5 is saved again and its list restarted.
    if (bwCoNumber1->CoValid()) intCONO = bwCoNumber1->SelectedCONO();
    cvlSaveRGTSetting(rsSettings, lngDBTAG, QStringLiteral("CONO"), Value::integer(intCONO));
    try {
        StartGrid();
    } catch (const Error&) {
        // If the restart fails with a database error, the list is reloaded instead of passing the
        // error on.
        ReloadList();
    }
}

bool frmRGTRC01::mayBegin(RecordMode action)
{
    (void)action;
    // The action makes no difference: adding, editing and deleting all need a valid company in the
    // selector.
    return cvlCheckCoNumber(*bwCoNumber1);
}

void frmRGTRC01::CheckRATECODE()
{
    if (qvIsBlank(txtRATECODE->text())) {
        fieldError(txtRATECODE, 1, QStringLiteral("Empty Rate Code Detected."));
        return;
    }
    txtRATECODE->setText(txtRATECODE->text().toUpper());
    const QString duplicate = QStringLiteral("Duplicate Rate Code Detected.\r\nThe Rate Code you have entered\r\n"
                                             "already exists for above Company Number.");
    // The same text goes to refuseTakenKey and to the check below, so a taken code is reported in
    // the same words by either.
    refuseTakenKey(txtRATECODE, QStringLiteral("RATECODES"), duplicate);
    Recordset& rs = listRecordset();
    // The key joins company and code, so code A may exist in company 1 and in company 2, but only
    // once in each.
    if (isDuplicate(QStringLiteral("RATECODES"), {{Value::integer(intCONO), rs[QStringLiteral("CONO")]},
                                                  {Value(txtRATECODE->text()), rs[QStringLiteral("RATECODE")]}}))
        fieldError(txtRATECODE, 1, duplicate);
    else
        fieldPassed(txtRATECODE, 1);
}

void frmRGTRC01::CheckRCNAME()
{
    if (qvIsNotBlank(txtRCNAME->text())) {
        fieldPassed(txtRCNAME, 2);
        return;
    }
    fieldError(txtRCNAME, 2, QStringLiteral("Blank Description Detected."));
    // The cursor goes back to the empty box only during an add or edit; in view mode there is no
    // entry to correct.
    if (editMode() != RecordMode::View) txtRCNAME->setFocus();
}

// The unit is optional: it is only upper-cased, "ea" becoming "EA", and neither a blank nor an
// unfamiliar unit is reported.
void frmRGTRC01::CheckUOM()
{
    txtUOM->setText(txtUOM->text().toUpper());
}

// Adds and edits are written alike, as no tag is drawn for a rate code. The company is not a grid
// column and has to be set here.
void frmRGTRC01::writeRow(Recordset& rs, bool adding)
{
    (void)adding;
    // in the company its code was checked in
    rs[QStringLiteral("CONO")].setValue(Value::integer(intCONO));
    InGridWindow::writeRow(rs, adding);   // the code and unit upper-cased by their checks
}

QString frmRGTRC01::EntryName(Recordset& rs)
{
    return QStringLiteral("Rate code ") + qvNullCheck(rs[QStringLiteral("RATECODE")]).toString().trimmed();
}

QString frmRGTRC01::deleteQuestion(Recordset& rs)
{
    // The line break puts the entry on its own line: code A named Hourly shows as "A - Hourly?"
    // below the question.
    return QStringLiteral("OK to Delete Rate Code: \r\n") + qvNullCheck(rs[QStringLiteral("RATECODE")]).toString() +
           QStringLiteral(" - ") + qvNullCheck(rs[QStringLiteral("RCNAME")]).toString().trimmed() +
           QStringLiteral("?");
}

void frmRGTRC01::PrintList()
{
    // The three entries of each "|" list belong to RATECODE, RCNAME and UOM in that order and must
    // be kept in step. Rate codes belong to a company and not to a job, so a single space fills
    // the job name's place and only CONO limits the list.
    qvPrint(strDATAPATH, QStringLiteral("CVLRGT.MDB"), QStringLiteral("RATECODES"), QStringLiteral("RATECODES"),
            QStringLiteral("Print List of Rate Codes"), QStringLiteral("List of Rate Codes"),
            QStringLiteral("Rigtally"), QStringLiteral("RATECODE|RCNAME|UOM"), QStringLiteral("C|C|C"),
            QStringLiteral("1|40|3"), QStringLiteral("Code|Description|Invoice UOM"),
            QStringLiteral("800|4000|1200"), QStringLiteral("-^|-|-"), strCONAME, QStringLiteral(" "), false,
            Value::integer(intCONO), QStringLiteral("CONO"));
}
