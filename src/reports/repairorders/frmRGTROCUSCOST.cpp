/*
 * Prints what one customer's repair orders cost in a date range, order by order or summed per
 * unit, and can write the same rows to a workbook. Report_Load opens the tables and fills the
 * boxes from saved settings. Each box is checked as it is left; Report_Validate runs the checks
 * still outstanding, compares the dates and saves the settings before Report_Run prints. The
 * checks leave the customer tag and two date keys, which PrintCostReport uses to walk the orders
 * once. It passes each row to printLine and writeRow, which keep their own positions in lngY and
 * intNextRow.
 */
#include "reports/repairorders/frmRGTROCUSCOST.h"

#include "core/cvlfunctions.h"
#include "core/frmqvCalenderBox.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/sharedtext.h"
#include "platform/db/paths.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/pathtext.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/fieldcheck.h"
#include "platform/ui/seams.h"
#include "platform/workbook/workbook.h"
#include "print/qvprint.h"
#include "reports/frame/summaryrun.h"
#include "search/lookups.h"

#include <QProgressBar>

using namespace rt::ui;
using rt::db::Field;
using rt::db::Recordset;
using rt::db::Value;
using rt::report::ReportControl;

namespace {

const QString kROCUSCOSTAmount = QStringLiteral("##,###,###.00");
const QString kSheetAmount = QStringLiteral("###,###,###.00");
// Kept as one constant because compareDates recognises the order error by comparing the message in
// the error box with this text.
const QString kDateOrder = QStringLiteral("Beginning Date is Greater Than Ending Date");
constexpr int kROCUSCOSTErrorColour = RGB(255, 128, 128);
constexpr int kROCUSCOSTRowHeight = 250;
// Compared with lngY after each row. The headings end at 2300 + 250 = 2550, so the 48th row brings
// lngY to 2550 + 48 * 250 = 14550, which passes the limit and makes a new heading due.
constexpr int kROCUSCOSTPageLimit = 14500;
// These numbers tie an error in bwErrorBox1 to its box; Report_Validate turns them back into the
// widget when it refuses to go on.
enum Field_ { kCUSNO = 1,
              kBDATE = 2,
              kEDATE = 3 };

// One entry gives both the heading and the width of a column, so the printed headings and the
// cells below them line up. printLine picks columns by position, so a change of order here needs a
// matching change there and in writeRow.
struct ColumnROCUSCOST {
    const char* heading;
    int width;
};
// The text columns come first in each variant, then the three amounts (and, detailed, the status).
const ColumnROCUSCOST kDetailed[] = {{"Date", 1100},  {"Unit No.", 1400}, {"R/O Number", 1200}, {"Cust. PO #", 1600},
                                     {"Labor", 1200}, {"Parts", 1200},    {"Amount", 1200},     {"R/O Status", 1200}};
const ColumnROCUSCOST kSummary[] = {
    {"Unit No.", 1100}, {"Description", 4000}, {"Labor", 1200}, {"Parts", 1200}, {"Amount", 1200}};

}   // namespace

frmRGTROCUSCOST::frmRGTROCUSCOST() : ReportForm(QStringLiteral("frmRGTROCUSCOST"))
{
    closesDuringRun_ = true;
    setCaption(QStringLiteral("Customer Repair Order Cost Report"));
    setClientSize(12000, 9300);
    addLabel(QStringLiteral("lblHCUSNAME"), {120, 150, 1300, 255}, QStringLiteral("Customer:"));
    txtCUSNO = addTextBox(QStringLiteral("txtCUSNO"), {1500, 120, 1000, 285}, 7);
    cmdCUSSearch = addButton(QStringLiteral("cmdCUSSearch"), {2530, 120, 285, 285}, QStringLiteral("="));
    lblCUSNAME = addLabel(QStringLiteral("lblCUSNAME"), {2900, 135, 4000, 255});
    addLabel(QStringLiteral("lblHYTDPE"), {120, 540, 1300, 255}, QStringLiteral("Beginning Date:"));
    txtBDATE = addTextBox(QStringLiteral("txtBDATE"), {1500, 510, 1200, 285}, 10);
    cmdDateSelectStart = addButton(QStringLiteral("cmdDateSelectStart"), {2730, 510, 285, 285}, QStringLiteral("#"));
    lblBTDATE = addLabel(QStringLiteral("lblBTDATE"), {3100, 525, 4000, 255});
    addLabel(QStringLiteral("lblHPRDPE"), {120, 930, 1300, 255}, QStringLiteral("Ending Date:"));
    txtEDATE = addTextBox(QStringLiteral("txtEDATE"), {1500, 900, 1200, 285}, 10);
    cmdDateSelectStop = addButton(QStringLiteral("cmdDateSelectStop"), {2730, 900, 285, 285}, QStringLiteral("#"));
    lblETDATE = addLabel(QStringLiteral("lblETDATE"), {3100, 915, 4000, 255});
    ckbCreateExcel = addCheckBox(QStringLiteral("ckbCreateExcel"), {7300, 120, 2400, 285},
                                 QStringLiteral("Create Spreadsheet?"));
    lblCExcelFileName = addLabel(QStringLiteral("lblCExcelFileName"), {7300, 480, 1400, 255},
                                 QStringLiteral("Excel File Name:"));
    lblExcelFileName = addLabel(QStringLiteral("lblExcelFileName"), {7300, 780, 4600, 255});
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {120, 1300, 6800, 700});
    addReportControls({120, 2100, 11760, 6300}, {120, 8820, 7000, 255}, {9360, 8520, 1095, 375},
                      {10785, 8520, 1095, 375});
    ProgressBar1 = addProgressBar(QStringLiteral("ProgressBar1"), {120, 8820, 7000, 255});
    setProgressBar(ProgressBar1);
    for (QWidget* w : {cmdCUSSearch, cmdDateSelectStart, cmdDateSelectStop}) setTabStop(w, false);
    setTabOrder({txtCUSNO, txtBDATE, txtEDATE, ckbCreateExcel, cmdBegin, CmdExit});

    // The boxes are checked as they are left (when the next box, or Begin, is entered); a
    // failing box keeps no focus: its error waits in the error box for Begin.
    checks_ = new FieldChecks(*this);
    // Text that asks for the search is not checked as a customer number, since the textChanged
    // handler below has already dealt with it.
    checks_->addField(txtCUSNO, kCUSNO, [this] {
        if (!qvIsSearchRequest(txtCUSNO->text(), bolLoaded)) CheckCUSNO();
        return true;
    });
    checks_->addField(txtBDATE, kBDATE, [this] {
        CheckBDATE();
        return true;
    });
    checks_->addField(txtEDATE, kEDATE, [this] {
        CheckEDATE();
        return true;
    });
    checks_->setAfterEnter([](QWidget* box) { qvSelectAll(box); });
    checks_->setUpdateButton(cmdBegin, [this] { return !bolRunning && !bolFinished; });
    // The checks rest while Report_Load fills the boxes, and during and after a run, when the
    // accepted values must stay as the report used them.
    checks_->setActive([this] { return bolLoaded && !bolRunning && !bolFinished; });
    for (QWidget* w : {static_cast<QWidget*>(txtCUSNO), static_cast<QWidget*>(txtBDATE),
                       static_cast<QWidget*>(txtEDATE), static_cast<QWidget*>(ckbCreateExcel)})
        onKeyPress(w, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    // textChanged also fires when code sets the text, so the number that SearchCUSNO puts into the
    // box passes through this test again; only a search request opens the search.
    connect(txtCUSNO, &QLineEdit::textChanged, this, [this] {
        if (qvIsSearchRequest(txtCUSNO->text(), bolLoaded)) SearchCUSNO();
    });
    connect(cmdCUSSearch, &QPushButton::clicked, this, [this] { SearchCUSNO(); });
    connect(cmdDateSelectStart, &QPushButton::clicked, this, [this] { pickDate(txtBDATE, true); });
    connect(cmdDateSelectStop, &QPushButton::clicked, this, [this] { pickDate(txtEDATE, false); });
    connect(ckbCreateExcel, &QCheckBox::clicked, this, [this] { ckbCreateExcel_Click(); });
}

frmRGTROCUSCOST::~frmRGTROCUSCOST() = default;

// ---- load and unload -------------------------------------------------------------------------------

void frmRGTROCUSCOST::Report_Load()
{
    // Stays false until the tables are open and the boxes filled, so the handlers that test it do
    // nothing in the meantime.
    bolLoaded = false;
    bwErrorBox1->setVisible(false);
    // With these flags cleared, the first Begin also checks boxes the user never entered,
    // including the remembered dates.
    bolCheckedCUSNO = bolCheckedBDATE = bolCheckedEDATE = false;
    // The mode is part of the title, and the title becomes the workbook's name below, so a summary
    // run and a detailed run write to different files.
    strReportTitle = QStringLiteral("Customer Repair Order Cost Report") +
                     (bolSummaryMode ? QStringLiteral(" - Summary") : QStringLiteral(" - Detailed"));
    setCaption(QStringLiteral("Customer Repair Order Cost Report") +
               (bolSummaryMode ? QStringLiteral(" - Summary") : QStringLiteral(" - Detailed")));
    strExcelFilePath = rt::workbook::xlsxName(strUSERPATH + QStringLiteral("\\") + strReportTitle +
                                              QStringLiteral(".xls"));
    lblExcelFileName->setCaption(rt::ui::pathText(strExcelFilePath));

    wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
    dbCVLRGT = wksCVLRGT.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("CVLRGT.MDB")));
    rsCUSTOMERS = dbCVLRGT.openRecordset(QStringLiteral("CUSTOMERS"));
    rsRGTROLIST = dbCVLRGT.openRecordset(QStringLiteral("RGTROLIST"));
    wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
    dbUSER = wksUSER.openDatabase(rt::paths::join(strUSERPATH, QStringLiteral("CVLUSER.mdb")));
    rsRGTSETTINGS = dbUSER.openRecordset(QStringLiteral("RGTSETTINGS"));

    // Reads a saved date and brings it into the form the boxes use. If the result is blank, the
    // matching valid flag below becomes false and compareDates leaves the order alone until a date
    // has passed its check.
    auto remembered = [this](const char* key) {
        return qvFormatDate(cvlGetRGTSetting(rsRGTSETTINGS, lngDBTAG, QString::fromLatin1(key))
                                .toDate()
                                .date()
                                .toString(QStringLiteral("MM/dd/yyyy")),
                            0, 0);
    };
    strBDate = remembered("BDATE");
    strBKey = qvMakeDateKey(strBDate, 0, QString());
    bolBDateValid = qvIsNotBlank(strBDate);
    txtBDATE->setText(strBDate);
    lblBTDATE->setCaption(qvFormatLongDate(strBDate));
    strEDate = remembered("EDATE");
    strEKey = qvMakeDateKey(strEDate, 0, QString());
    bolEDateValid = qvIsNotBlank(strEDate);
    txtEDATE->setText(strEDate);
    lblETDATE->setCaption(qvFormatLongDate(strEDate));
    txtCUSNO->setText(QString());
    // Only a stored 1 ticks the box; any other value leaves it clear.
    ckbCreateExcel->setValue(
        cvlGetRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("RGTMAKEEXCELCUSROCR")).toInteger() == 1 ? 1 : 0);
    // Called directly because the clicked signal stands for a click by the user; this brings
    // bolCreateExcel and the two file name labels in line with the restored box.
    ckbCreateExcel_Click();
    // Taken while the box carries no error colour, as this is the colour the checks give back when
    // an error is cleared.
    lngNormalColor = backColor(txtCUSNO);
    bolLoaded = true;
}

void frmRGTROCUSCOST::Report_Unload()
{
    // The recordsets are let go before their databases and workspaces are closed. The closing
    // depends on bolLoaded, which is set only at the end of Report_Load, after both databases have
    // been opened.
    rsCUSTOMERS = rsRGTROLIST = rsRGTSETTINGS = Recordset();
    if (bolLoaded) {
        dbCVLRGT.close();
        wksCVLRGT.close();
        dbUSER.close();
        wksUSER.close();
    }
    bolLoaded = false;
}

void frmRGTROCUSCOST::Report_AfterResize()
{
    bwErrorBox1->setVisible(false);
}

void frmRGTROCUSCOST::CmdExit_Click()
{
    // Errors are cleared only when no run is under way; the base class then handles the exit in
    // every case.
    if (!bolRunning || bolFinished) {
        if (bwErrorBox1->Visible()) {
            qvClearAllErrors(bwErrorBox1, lngNormalColor, *this);
            bwErrorBox1->setVisible(false);
        }
    }
    ReportForm::CmdExit_Click();
}

void frmRGTROCUSCOST::ckbCreateExcel_Click()
{
    bolCreateExcel = ckbCreateExcel->value() == 1;
    lblCExcelFileName->setVisible(bolCreateExcel);
    lblExcelFileName->setVisible(bolCreateExcel);
}

// ---- the checks -------------------------------------------------------------------------------------

void frmRGTROCUSCOST::CheckCUSNO()
{
    // Set before any test, so a failed check counts as done too. Report_Validate then goes by the
    // error waiting in the error box and does not repeat the check.
    bolCheckedCUSNO = true;
    if (qvIsSearchRequest(txtCUSNO->text(), bolLoaded)) return;
    if (qvIsBlank(txtCUSNO->text())) {
        // The tag is zeroed on both failures, so a refused number never keeps the tag of the
        // customer accepted before it.
        lngCUSTAG = 0;
        qvShowFieldError(bwErrorBox1, kROCUSCOSTErrorColour, txtCUSNO, kCUSNO,
                         QStringLiteral("Customer Number is Empty."));
        return;
    }
    // Upper-cased, not trimmed: a number typed behind blanks is not found.
    strCUSNO = txtCUSNO->text().toUpper();
    txtCUSNO->setText(strCUSNO);
    const QString found = qvSeek(rsCUSTOMERS, QStringLiteral("CUSNO"),
                                 {{Value(strCUSNO), rsCUSTOMERS[QStringLiteral("CUSNO")]}});
    if (qvIsNotBlank(found)) {
        lngCUSTAG = qvNullCheck(rsCUSTOMERS[QStringLiteral("CUSTAG")]).toLong();
        strCUSNAME = qvNullCheck(rsCUSTOMERS[QStringLiteral("Name")]).toString();
        lblCUSNAME->setCaption(strCUSNAME);
        qvClearFieldError(bwErrorBox1, lngNormalColor, txtCUSNO, kCUSNO);
    } else {
        lngCUSTAG = 0;
        strCUSNAME = qvRepeatStr(QStringLiteral("?"), 20);
        lblCUSNAME->setCaption(strCUSNAME);
        qvShowFieldError(bwErrorBox1, kROCUSCOSTErrorColour, txtCUSNO, kCUSNO,
                         QStringLiteral("Cannot Find Above Customer Number."));
    }
}

// Accepts the beginning date by setting its text, key and valid flag together. It does not look at
// the ending date; the order of the two is left to CheckEDATE and compareDates.
void frmRGTROCUSCOST::CheckBDATE()
{
    bolCheckedBDATE = true;
    const QString date = qvFormatDate(txtBDATE->text(), 0, 0);
    if (qvIsBlank(date)) {
        // strBDate and strBKey keep the last accepted date here, so only this flag tells that they
        // no longer match the box.
        bolBDateValid = false;
        qvShowFieldError(bwErrorBox1, kROCUSCOSTErrorColour, txtBDATE, kBDATE,
                         QStringLiteral("Invalid Beginning Date: ") + txtBDATE->text().trimmed());
        return;
    }
    txtBDATE->setText(date);
    strBDate = date;
    strBKey = qvMakeDateKey(date, 0, QString());
    bolBDateValid = true;
    lblBTDATE->setCaption(qvFormatLongDate(date));
    qvClearFieldError(bwErrorBox1, lngNormalColor, txtBDATE, kBDATE);
}

void frmRGTROCUSCOST::CheckEDATE()
{
    bolCheckedEDATE = true;
    const QString date = qvFormatDate(txtEDATE->text(), 0, 0);
    if (qvIsBlank(date)) {
        bolEDateValid = false;
        qvShowFieldError(bwErrorBox1, kROCUSCOSTErrorColour, txtEDATE, kEDATE,
                         QStringLiteral("Invalid Ending Date: ") + txtEDATE->text().trimmed());
        return;
    }
    txtEDATE->setText(date);
    strEDate = date;
    strEKey = qvMakeDateKey(date, 0, QString());
    bolEDateValid = true;
    lblETDATE->setCaption(qvFormatLongDate(date));
    // An order error is shown on the ending date, whichever of the two was changed. Equal keys
    // pass, so a range of a single day is allowed.
    if (strBKey > strEKey)
        qvShowFieldError(bwErrorBox1, kROCUSCOSTErrorColour, txtEDATE, kEDATE, kDateOrder);
    else
        qvClearFieldError(bwErrorBox1, lngNormalColor, txtEDATE, kEDATE);
}

// The order of the two accepted dates, judged at every Begin: a beginning date moved past an
// ending date that had already passed its check is refused too.
void frmRGTROCUSCOST::compareDates()
{
    // A date that failed its check already has its own error, and its key may still belong to an
    // earlier entry, so there is nothing sound to compare.
    if (!bolBDateValid || !bolEDateValid) return;
    // Also takes back an order error that no longer holds. If 06/05 was refused as the end for a
    // beginning of 06/10, and the beginning is then changed to 06/01, the error on the ending date
    // goes. The message is compared first so that no other error on that box is cleared.
    if (strBKey > strEKey)
        qvShowFieldError(bwErrorBox1, kROCUSCOSTErrorColour, txtEDATE, kEDATE, kDateOrder);
    else if (bwErrorBox1->message(kEDATE) == kDateOrder)
        qvClearFieldError(bwErrorBox1, lngNormalColor, txtEDATE, kEDATE);
}

void frmRGTROCUSCOST::SearchCUSNO()
{
    if (!bolLoaded || bolRunning || bolFinished) return;
    const QString found = cvlRGTCUSSearch(strDATAPATH);
    // Needs both a choice and a successful move to its record, because the tag and number are read
    // from the current record of rsCUSTOMERS.
    if (qvIsNotBlank(found) && qvGoToBookmark(rsCUSTOMERS, found)) {
        lngCUSTAG = qvNullCheck(rsCUSTOMERS[QStringLiteral("CUSTAG")]).toLong();
        strLastSearchCUSNO = qvNullCheck(rsCUSTOMERS[QStringLiteral("CUSNO")]).toString();
        txtCUSNO->setText(strLastSearchCUSNO);
        // Run at once so that the name label, the tag and the error state follow the chosen
        // customer without waiting for the box to be left.
        CheckCUSNO();
    } else {
        // Without a choice, the text that asked for the search is replaced by the number of the
        // last successful search, or by nothing if there has been none.
        txtCUSNO->setText(strLastSearchCUSNO);
    }
    checks_->setCurrentField(kCUSNO);
    FieldChecks::refocus(txtCUSNO);
}

// Opens the calendar on the most useful date and puts the chosen one into the box. For an empty
// ending date it starts from the beginning date: with 03/15/2024 there, the calendar opens on that
// day. If the text it starts from is no date, it opens on today. A calendar left without a choice
// changes nothing.
void frmRGTROCUSCOST::pickDate(TextBox* box, bool beginning)
{
    if (!bolLoaded || bolRunning || bolFinished) return;
    QString preset;
    if (beginning || qvIsBlank(txtEDATE->text())) {
        preset = qvFormatDate(txtBDATE->text(), 0, 0);
        if (qvIsBlank(preset)) preset = cvlGetToday();
    } else {
        preset = qvFormatDate(txtEDATE->text(), 0, 0);
        if (qvIsBlank(preset)) preset = cvlGetToday();
    }
    frmqvCalenderBox calendar;
    calendar.calendar()->setValue(qvDateFromText(preset));
    calendar.showModal();
    if (qvIsNotBlank(calendar.strSelectedDate)) box->setText(calendar.strSelectedDate);
    // The box's check runs when the user leaves it.
    box->setFocus();
}

// ---- Begin -------------------------------------------------------------------------------------------

bool frmRGTROCUSCOST::Report_Validate()
{
    // Boxes that were never left have not been checked yet, so their checks run now. compareDates
    // has to follow them, as it uses the keys and flags they set.
    if (!bolCheckedCUSNO) CheckCUSNO();
    if (!bolCheckedBDATE) CheckBDATE();
    if (!bolCheckedEDATE) CheckEDATE();
    compareDates();
    if (bwErrorBox1->HasErrors()) {
        refuseErrors(*bwErrorBox1, QStringLiteral("Cannot Continue"), [this](int field) -> QWidget* {
            return field == kBDATE ? txtBDATE : field == kEDATE ? txtEDATE
                                                                : txtCUSNO;
        });
        return false;
    }
    // Reached only when no error is left, so refused entries are never remembered. The dates come
    // from the accepted strBDate and strEDate, not from the box texts.
    auto save = [this](const char* key, const Value& v) {
        cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QString::fromLatin1(key), v);
    };
    save("BDATE", Value(rt::db::DateTime::fromDate(qvDateFromText(strBDate))));
    save("EDATE", Value(rt::db::DateTime::fromDate(qvDateFromText(strEDate))));
    save("RGTMAKEEXCELCUSROCR", Value::integer(ckbCreateExcel->value() == 1 ? 1 : 0));
    bwErrorBox1->setVisible(false);
    return true;
}

void frmRGTROCUSCOST::Report_Run()
{
    PrintCostReport();
}

// ---- the run ---------------------------------------------------------------------------------------------

void frmRGTROCUSCOST::PrintCostReport()
{
    strOrientation = QStringLiteral("P");
    // Leaves before the workbook is created and the boxes are locked, so a document that does not
    // start needs nothing undone.
    if (!startDocument()) return;
    if (bolCreateExcel) {
        book_ = std::make_unique<rt::reports::SummaryWorkbook>();
        book_->open(strExcelFilePath, *VSPrinter);
        book_->setHeadingRows(4, 4);
        book_->setText(
            1, 1, QStringLiteral("  Customer: ") + strCUSNO.trimmed() + QStringLiteral("  ") + strCUSNAME.trimmed());
        book_->setText(2, 1, QStringLiteral("Date Range: From ") + strBDate + QStringLiteral(" thru  ") + strEDate);
        int col = 1;
        if (bolSummaryMode)
            for (const ColumnROCUSCOST& c : kSummary) book_->setText(4, col++, QString::fromLatin1(c.heading));
        else
            for (const ColumnROCUSCOST& c : kDetailed) book_->setText(4, col++, QString::fromLatin1(c.heading));
        // Rows 1 and 2 hold the customer and the dates and row 4 the headings, so the data begins
        // in row 5.
        intNextRow = 5;
    }
    double totLabor = 0, totParts = 0, totAmount = 0;
    // The first printLine prints the heading because of this flag, and bolPageStarted being false
    // keeps PrintCostHeading from asking for a new page before the first one is used.
    bolHeadingDue = true;
    bolPageStarted = false;
    // The summary columns are 8700 wide together and the detailed ones 10100, so the narrower
    // table is indented further.
    lngLeft = bolSummaryMode ? 1300 : 500;
    for (QWidget* w : {static_cast<QWidget*>(txtCUSNO), static_cast<QWidget*>(txtBDATE), static_cast<QWidget*>(txtEDATE)})
        w->setEnabled(false);
    for (QWidget* w : {cmdCUSSearch, cmdDateSelectStart, cmdDateSelectStop}) w->setVisible(false);

    Recordset& rs = rsRGTROLIST;
    // These two fields are taken once and read again after every move, so the key lists below
    // follow the current record.
    const Field CUSTAG = rs[QStringLiteral("CUSTAG")], UNITNO = rs[QStringLiteral("UNITNO")];
    const KeyList customer{{Value::longValue(lngCUSTAG), CUSTAG}};
    bool going = true;
    // A customer without orders skips the walk and goes straight to a totals line of zeros.
    if (qvIsNotBlank(qvSeek(rs, QStringLiteral("RGTROCUSTAG"), customer))) {
        while (going && qvInbounds(rs, customer)) {
            const QString unit = qvNullCheck(UNITNO).toString();
            // The customer is part of the group key as well, so a group also ends where the next
            // customer happens to have the same unit number. The orders of a unit must lie next to
            // each other; a unit met again later would give a second summary line.
            const KeyList group{{Value::longValue(lngCUSTAG), CUSTAG}, {Value(unit), UNITNO}};
            double labor = 0, parts = 0, amount = 0;
            bool included = false;
            QString description;
            while (qvInbounds(rs, group)) {
                const QString status = qvNullCheck(rs[QStringLiteral("ROSTATUS")]).toString();
                const QString key = qvNullCheck(rs[QStringLiteral("LDATE")]).toString();
                // Voided orders are left out, and both end dates belong to the range. The keys are
                // compared as text, so a blank LDATE falls before any filled beginning key and is
                // skipped.
                if (!qvIsVoided(status) && !(key < strBKey) && !(key > strEKey)) {
                    included = true;
                    // Overwritten by each order taken in, so the summary line shows the make and
                    // model of the unit's last included order.
                    description = qvNullCheck(rs[QStringLiteral("MAKE")]).toString().trimmed() + kBlank +
                                  qvNullCheck(rs[QStringLiteral("MODEL")]).toString().trimmed();
                    const double l = qvNullCheck(rs[QStringLiteral("LABOR")]).toDouble();
                    const double p = qvNullCheck(rs[QStringLiteral("PARTS")]).toDouble();
                    const double a = qvNullCheck(rs[QStringLiteral("TOTAL")]).toDouble();
                    // The amount is the order's stored TOTAL and not labor plus parts. An order
                    // with labor 100, parts 50 and total 165 adds 165, so the three columns need
                    // not add up across.
                    labor += l, parts += p, amount += a;
                    totLabor += l, totParts += p, totAmount += a;
                    if (!bolSummaryMode) {
                        const QStringList texts{qvNullCheck(rs[QStringLiteral("FDATE")]).toString(), unit,
                                                qvNullCheck(rs[QStringLiteral("RGTRONO")]).toString(),
                                                qvNullCheck(rs[QStringLiteral("CUSPONO")]).toString(), status};
                        printLine(texts, l, p, a, false);
                        if (book_) writeRow(texts, l, p, a, false);
                    }
                }
                // Every order read steps the bar and lets the window system in.
                if (!nextRow()) {
                    // Ends the outer loop too. The record has not been moved on at this point, so
                    // another pass would open a group on the same order and count it twice.
                    going = false;
                    break;
                }
                rs.moveNext();
            }
            // A unit whose orders were all voided or out of range gets no line instead of a line
            // of zeros. After a stop, the unit being read is still printed with the sums reached
            // so far.
            if (bolSummaryMode && included) {
                const QStringList texts{unit, description};
                printLine(texts, labor, parts, amount, false);
                if (book_) writeRow(texts, labor, parts, amount, false);
            }
            // A stop requested while a unit's lines were being printed is picked up here, before
            // the next unit begins.
            if (going) {
                doEvents();
                going = bolContinue;
            }
        }
    }
    const QStringList totals = bolSummaryMode ? QStringList{QStringLiteral("Totals: "), kBlank}
                                              : QStringList{QStringLiteral("Totals: "), kBlank, kBlank, kBlank, kBlank};
    // Printed after an empty or stopped run as well, with whatever was summed. In an empty run the
    // heading is still due, so this line also brings out the page's title and columns.
    printLine(totals, totLabor, totParts, totAmount, true);
    if (book_) writeRow({QStringLiteral("Totals:")}, totLabor, totParts, totAmount, true);
    // A run that found nothing leaves the user's previous workbook as it was.
    if (endDocument() && book_) (void)book_->finish();
    // Let go whether or not it was finished. The tests of book_ decide if rows are written, so a
    // book left here would take rows from a later run without a spreadsheet.
    book_.reset();
}

void frmRGTROCUSCOST::PrintCostHeading()
{
    ReportControl& v = *VSPrinter;
    // Only later pages need this call; the first heading goes onto the page the document starts
    // with.
    if (bolPageStarted) v.NewPage();
    qvPrintFooter(v, QStringLiteral("Rigtally"), strReportTitle, true, true, true, 0);
    v.setTextAlign(rt::report::taCenterTop);
    v.setFontName(QStringLiteral("Times New Roman"));
    v.setFontSize(18);
    v.setFontBold(true);
    v.setCurrentX(v.MarginLeft());
    v.setCurrentY(800);
    v.Text(strReportTitle);
    v.setTextAlign(rt::report::taLeftTop);
    v.setFontBold(false);
    v.setFontName(QStringLiteral("Arial"));
    v.setFontSize(12);
    v.setCurrentX(v.MarginLeft() + lngLeft);
    v.setCurrentY(1600);
    v.Text(QStringLiteral("   Customer: ") + strCUSNO.trimmed() + QStringLiteral("  ") + strCUSNAME.trimmed());
    v.setCurrentX(v.MarginLeft() + lngLeft);
    v.setCurrentY(1900);
    v.Text(QStringLiteral("Date Range: From ") + strBDate + QStringLiteral(" thru  ") + strEDate);
    v.setFontSize(8);
    // The table begins 400 below the date range line, at 2300, and the first data row follows one
    // heading row lower, at 2550.
    lngY = 1900 + 400;
    int x = v.MarginLeft() + lngLeft;
    if (bolSummaryMode)
        for (const ColumnROCUSCOST& c : kSummary)
            x = qvPrintSmallColHeader(v, x, lngY, kROCUSCOSTRowHeight, c.width, QString::fromLatin1(c.heading));
    else
        for (const ColumnROCUSCOST& c : kDetailed)
            x = qvPrintSmallColHeader(v, x, lngY, kROCUSCOSTRowHeight, c.width, QString::fromLatin1(c.heading));
    lngY += kROCUSCOSTRowHeight;
    // Cleared only once the heading is out, with lngY already on the first data row, which is
    // where the waiting printLine goes on.
    bolHeadingDue = false;
    bolPageStarted = true;
}

// Prints one row at lngY, with the heading first if one is due. Each cell call returns the left
// edge of the next cell, so the cells must be printed from left to right.
void frmRGTROCUSCOST::printLine(const QStringList& texts, double labor, double parts, double amount, bool totals)
{
    if (bolHeadingDue) PrintCostHeading();
    ReportControl& v = *VSPrinter;
    int x = v.MarginLeft() + lngLeft;
    const ColumnROCUSCOST* cols = bolSummaryMode ? kSummary : kDetailed;
    // Detailed: four texts, the amounts, then the status; summary: two texts, then the amounts.
    const int leading = bolSummaryMode ? 2 : 4;
    for (int c = 0; c < leading; ++c)
        x = qvPrintSmallCell(v, x, lngY, kROCUSCOSTRowHeight, cols[c].width, texts.value(c, kBlank), false,
                             totals && c == 0, false, 0);
    const double amounts[3] = {labor, parts, amount};
    for (int k = 0; k < 3; ++k)
        x = qvPrintSmallCell(v, x, lngY, kROCUSCOSTRowHeight, cols[leading + k].width,
                             qvFormatNumber(Value(amounts[k]), kROCUSCOSTAmount), false, totals, true, 0);
    if (!bolSummaryMode)
        qvPrintSmallCell(v, x, lngY, kROCUSCOSTRowHeight, cols[7].width, texts.value(4, kBlank), false, false, false, 0);
    // The totals line is the last of the report, so neither lngY nor the page limit matters after
    // it.
    if (totals) return;
    lngY += kROCUSCOSTRowHeight;
    // The new page is only marked as due and begins with the next line. If the totals are what
    // comes next, they stand under a full heading on a page of their own.
    if (lngY >= kROCUSCOSTPageLimit) bolHeadingDue = true;
}

// Writes one row to the workbook; the callers must have tested book_ first, as it is used here
// without a check.
void frmRGTROCUSCOST::writeRow(const QStringList& texts, double labor, double parts, double amount, bool totals)
{
    const int row = intNextRow++;
    // The amounts start after the leading texts: columns 3 to 5 in a summary, or 5 to 7 in a
    // detailed run with the status in column 8, matching the headings in row 4.
    const int first = bolSummaryMode ? 3 : 5;
    if (totals) {
        // A totals row has text in its first column only; the amounts are still written below
        // under their own headings.
        book_->setText(row, 1, texts.value(0));
    } else {
        // Codes and descriptions stay text; the date of a detailed line is a date.
        const int leading = bolSummaryMode ? 2 : 4;
        for (int c = 0; c < leading; ++c) book_->setText(row, c + 1, texts.value(c));
        // Replaces the text the loop has just put into column 1, so this has to come after the
        // loop for the date to remain an entry.
        if (!bolSummaryMode) book_->setEntry(row, 1, texts.value(0));
        if (!bolSummaryMode) book_->setText(row, 8, texts.value(4));
    }
    // The amounts as printed, which the spreadsheet takes as numbers.
    const double amounts[3] = {labor, parts, amount};
    for (int k = 0; k < 3; ++k)
        book_->setEntry(row, first + k, qvFormatNonZero(Value(amounts[k]), kSheetAmount, false));
}
