/*
 * Runs the earnings reports over a date range, for one customer where the variant asks for it.
 * Report_Load opens the files and restores the remembered dates, the field checks keep the dates
 * as text and as sortable keys, and Report_Validate lets a run start only when the error box is
 * empty. Report_Run freezes the selection and calls RunBody, which can use the shared helpers here
 * for page tables, workbook rows and costing. walkCustomer reads a customer's orders in batches
 * under read locks, then costs them with the locks released and hands them to callbacks.
 * bolContinue is the shared stop flag, tested after each yield.
 */
#include "reports/frame/earningswindow.h"

#include "core/arith.h"
#include "core/cvlfunctions.h"
#include "core/frmqvCalenderBox.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/readscope.h"
#include "platform/db/paths.h"
#include "platform/ui/controls.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/geometry.h"
#include "platform/ui/seams.h"
#include "platform/workbook/workbook.h"
#include "print/qvprint.h"
#include "search/lookups.h"

#include <QApplication>
#include <QProgressBar>

#include <deque>

using namespace rt::ui;
using rt::db::Recordset;
using rt::db::Value;

namespace {
constexpr int kErrorColour = 8421631;   // light red
}

// All seven amounts are added as they stand, net included, so a sum stays the sum of the figures
// shown on its lines even when those were rounded.
EarningsAmounts& EarningsAmounts::operator+=(const EarningsAmounts& o)
{
    retailLabor += o.retailLabor;
    retailParts += o.retailParts;
    retailAmount += o.retailAmount;
    inLabor += o.inLabor;
    inParts += o.inParts;
    inAmount += o.inAmount;
    net += o.net;
    return *this;
}

// Builds the window from the variant. `top` runs down the page, 420 for each field row: with a
// customer the rows lie at 135, 555 and 975 and the check box at 1395; without one everything
// moves up by 420. The file-name line then ends at 2010 at the lowest, above the report area that
// starts at 2520.
EarningsWindow::EarningsWindow(const EarningsVariant& variant, QWidget* parent)
    : ReportForm(variant.name, parent), variant_(variant)
{
    closesDuringRun_ = true;
    setCaption(variant.title);
    setClientSize(12000, 8700);
    int top = 135;
    if (variant.customerField) {
        addLabel(QStringLiteral("lblHCUSNO"), {240, top + 30, 1440, 285}, QStringLiteral("Customer #:"));
        txtCUSNO = addTextBox(QStringLiteral("txtCUSNO"), {1740, top, 1000, 315}, 7);
        cmdCUSSearch = addButton(QStringLiteral("cmdCUSSearch"), {2800, top, 300, 315}, QStringLiteral("="));
        cmdCUSSearch->setToolTip(QStringLiteral("Click to Search for Customer Number"));
        addLabel(QStringLiteral("lblHCUSNAME"), {3240, top + 30, 900, 285}, QStringLiteral("Customer:"));
        lblCUSNAME = addLabel(QStringLiteral("lblCUSNAME"), {4200, top + 30, 5000, 285});
        top += 420;
        // The error box tells fields apart by these numbers, and Report_Validate maps them back to
        // the boxes. The customer row comes first here, so the dates take the numbers after it.
        fieldCUSNO = 1, fieldBDATE = 2, fieldEDATE = 3;
    }
    // The last three parameters are references to the member pointers, so each call both creates a
    // row's controls and stores them in the window. It also moves `top` on, which makes the order
    // of the calls the order on the page.
    auto dateRow = [&](const char* label, const char* caption, const char* box, const char* button,
                       const char* longText, TextBox*& field, CommandButton*& choose, Label*& text) {
        addLabel(QString::fromLatin1(label), {240, top + 30, 1440, 285}, QString::fromLatin1(caption));
        field = addTextBox(QString::fromLatin1(box), {1740, top, 1260, 315}, 10);
        choose = addButton(QString::fromLatin1(button), {3060, top, 300, 315}, QStringLiteral("#"));
        choose->setToolTip(QStringLiteral("Click to Display Search Window"));
        text = addLabel(QString::fromLatin1(longText), {3480, top + 30, 5000, 285});
        top += 420;
    };
    dateRow("lblHYTDPE", "Beginning Date:", "txtBDATE", "cmdDateSelectStart", "lblBTDATE", txtBDATE, cmdDateSelectStart,
            lblBTDATE);
    dateRow("lblHPRDPE", "Ending Date:", "txtEDATE", "cmdDateSelectStop", "lblETDATE", txtEDATE, cmdDateSelectStop,
            lblETDATE);
    ckbCreateExcel = addCheckBox(QStringLiteral("ckbCreateExcel"), {240, top, 2400, 285},
                                 QStringLiteral("Create Spreadsheet?"));
    lblCExcelFileName = addLabel(QStringLiteral("lblCExcelFileName"), {240, top + 360, 1400, 255},
                                 QStringLiteral("Excel File Name:"));
    lblExcelFileName = addLabel(QStringLiteral("lblExcelFileName"), {1700, top + 360, 9000, 255});
    addReportControls({240, 2520, 11520, 5160}, {240, 8340, 7000, 255}, {9480, 8040, 1095, 375},
                      {10665, 8040, 1095, 375});
    ProgressBar1 = addProgressBar(QStringLiteral("ProgressBar1"), {240, 8040, 7000, 255});
    setProgressBar(ProgressBar1);
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {240, 7740, 8900, 600});

    // The customer controls exist only in variants with a customer field; the tab order must not
    // name null boxes.
    if (txtCUSNO)
        setTabOrder({txtCUSNO, txtBDATE, txtEDATE, ckbCreateExcel, cmdBegin, CmdExit, cmdCUSSearch, cmdDateSelectStart,
                     cmdDateSelectStop});
    else
        setTabOrder({txtBDATE, txtEDATE, ckbCreateExcel, cmdBegin, CmdExit, cmdDateSelectStart, cmdDateSelectStop});

    for (TextBox* box : {txtCUSNO, txtBDATE, txtEDATE}) {
        if (!box) continue;
        onGotFocus(box, [box] { qvSelectAll(box); });
    }
    if (txtCUSNO) {
        onKeyPress(txtCUSNO, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
        // A typed search mark is left alone here, because the textChanged handler below already
        // opens the search for it.
        onLostFocus(txtCUSNO, [this] {
            if (!qvIsSearchRequest(txtCUSNO->text(), bolLookup)) CheckCUSNO();
        });
        // textChanged also fires when the program sets the text. While bolLookup is false, as
        // during Report_Load, the handler passes that on to the request test.
        connect(txtCUSNO, &QLineEdit::textChanged, this, [this] {
            if (qvIsSearchRequest(txtCUSNO->text(), bolLookup)) SearchCUSNO();
        });
        connect(cmdCUSSearch, &QPushButton::clicked, this, [this] { SearchCUSNO(); });
    }
    for (TextBox* box : {txtBDATE, txtEDATE})
        onKeyPress(box, [box](int& keyAscii) {
            // A key that yields a date replaces the whole text and is then set to 0, so the box
            // does not also type it. Other keys go through the usual filter.
            const QString date = qvApplyDateKey(keyAscii, box->text());
            if (qvIsNotBlank(date)) {
                box->setText(date);
                keyAscii = 0;
                return;
            }
            keyAscii = qvFilterKey(keyAscii, false, false);
        });
    onLostFocus(txtBDATE, [this] { CheckBDATE(); });
    onLostFocus(txtEDATE, [this] { CheckEDATE(); });
    // The beginning date has no other date to start from; the ending date's calendar may open on
    // the beginning date.
    connect(cmdDateSelectStart, &QPushButton::clicked, this, [this] { chooseDate(txtBDATE, nullptr); });
    connect(cmdDateSelectStop, &QPushButton::clicked, this, [this] { chooseDate(txtEDATE, txtBDATE); });
    connect(ckbCreateExcel, &QCheckBox::clicked, this, [this] { ckbCreateExcel_Click(); });
    onKeyPress(ckbCreateExcel, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
}

// ---- load and unload ---------------------------------------------------------------------------------

void EarningsWindow::Report_Load()
{
    // Both flags stay false until the last line of the load. Report_Unload closes the databases
    // only when bolLoaded is set, so a load that did not finish skips those closes.
    bolLoaded = bolLookup = false;
    strOrientation = QStringLiteral("L");
    const QString suffix = bolSummaryMode ? QStringLiteral(" - Summary") : QStringLiteral(" - Detailed");
    setCaption(variant_.title + suffix);
    strReportTitle = variant_.title + suffix;
    // The title with its suffix is part of the file name, so the summary and the detailed report
    // of one variant write to different workbooks.
    strExcelFileName = rt::workbook::xlsxName(strUSERPATH + QStringLiteral("\\") + strReportTitle +
                                              QStringLiteral(".xls"));
    lblExcelFileName->setCaption(strExcelFileName);

    wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
    dbCVLRGT = wksCVLRGT.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("CVLRGT.MDB")));
    for (auto [rs, name] : {std::pair{&rsCUSTOMERS, "CUSTOMERS"},
                            {&rsRGTROLIST, "RGTROLIST"},
                            {&rsRGTROLAB, "RGTROLAB"},
                            {&rsRGTROMAT, "RGTROMAT"}})
        *rs = dbCVLRGT.openRecordset(QString::fromLatin1(name));
    wksMAIN = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
    dbMAIN = wksMAIN.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("MAIN.MDB")));
    for (auto [rs, name] : {std::pair{&rsTCLIST, "TCLIST"},
                            {&rsPCLIST, "PCLIST"},
                            {&rsCCUNION, "CCUNION"},
                            {&rsCCLIST, "CCLIST"},
                            {&rsJCLIST, "JCLIST"},
                            {&rsWCLIST, "WCLIST"},
                            {&rsWCRATES, "WCRATES"},
                            {&rsTIMECODES, "TIMECODES"}})
        *rs = dbMAIN.openRecordset(QString::fromLatin1(name));
    // OrderFields binds to these four recordsets, so it can be built only after they are open and
    // must go before they are released.
    fields_ = std::make_unique<OrderFields>(rsRGTROLIST, rsRGTROLAB, rsTCLIST, rsRGTROMAT);
    wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
    dbUSER = wksUSER.openDatabase(rt::paths::join(strUSERPATH, QStringLiteral("CVLUSER.mdb")));
    rsRGTSETTINGS = dbUSER.openRecordset(QStringLiteral("RGTSETTINGS"));

    // The setting is turned into a date and back into text, then formatted by the same function as
    // typed input. A remembered date thus has the form CheckBDATE and CheckEDATE would give it.
    auto remembered = [this](const char* key) {
        const QString text = cvlGetRGTSetting(rsRGTSETTINGS, lngDBTAG, QString::fromLatin1(key))
                                 .toDate()
                                 .date()
                                 .toString(QStringLiteral("MM/dd/yyyy"));
        return qvFormatDate(text, 0, 0);
    };
    // Texts and keys are set together, as compareDates and the run read the keys and not the
    // boxes.
    bText_ = remembered("BDATE");
    eText_ = remembered("EDATE");
    bKey_ = qvMakeDateKey(bText_, 0, QString());
    eKey_ = qvMakeDateKey(eText_, 0, QString());
    txtBDATE->setText(bText_);
    txtEDATE->setText(eText_);
    lblBTDATE->setCaption(qvFormatLongDate(bText_));
    lblETDATE->setCaption(qvFormatLongDate(eText_));
    intCreateExcel = cvlGetRGTSetting(rsRGTSETTINGS, lngDBTAG, QString::fromLatin1(variant_.setting)).toInteger();
    ckbCreateExcel->setValue(intCreateExcel == 1 ? 1 : 0);
    // Called directly so that the file-name labels match the restored value.
    ckbCreateExcel_Click();
    bwErrorBox1->setVisible(false);
    normalColour_ = kWhite;
    // Comes after the shared files, fields and settings are ready, so that a window's own tables
    // can build on them.
    OpenTables();
    bolLoaded = bolLookup = true;
}

// Takes the load apart from the inside out: the window's own tables, the bound fields, the
// recordsets, then each database before its workspace. The recordsets are replaced by empty ones
// in any case, while the closes depend on bolLoaded and so happen once per completed load.
void EarningsWindow::Report_Unload()
{
    CloseTables();
    fields_.reset();
    for (Recordset* rs : {&rsCUSTOMERS, &rsRGTROLIST, &rsRGTROLAB, &rsRGTROMAT, &rsTCLIST, &rsPCLIST, &rsCCUNION,
                          &rsCCLIST, &rsJCLIST, &rsWCLIST, &rsWCRATES, &rsTIMECODES, &rsRGTSETTINGS})
        *rs = Recordset();
    if (bolLoaded) {
        dbCVLRGT.close();
        wksCVLRGT.close();
        dbMAIN.close();
        wksMAIN.close();
        dbUSER.close();
        wksUSER.close();
    }
    bolLoaded = false;
}

// ---- fields ---------------------------------------------------------------------------------------------

void EarningsWindow::ckbCreateExcel_Click()
{
    // Only the value 1 asks for a workbook. Report_Run copies the choice at its start, so a later
    // click does not change a running report.
    intCreateExcel = ckbCreateExcel->value();
    const bool wanted = intCreateExcel == 1;
    lblCExcelFileName->setVisible(wanted);
    lblExcelFileName->setVisible(wanted);
}

// Checks the customer number and fetches the customer's tag and name. The search tests come before
// the empty test, so that someone on the way to a lookup is not told that the field is empty.
void EarningsWindow::CheckCUSNO()
{
    checkedCUSNO = true;
    if (qvIsSearchRequest(txtCUSNO->text(), bolLookup)) return;
    // The focus has gone to a search control, which can still fill the box, so no error is shown
    // yet.
    if (bolLookup && qvIsSearchControl(QApplication::focusWidget())) return;
    if (qvIsBlank(txtCUSNO->text())) {
        qvShowFieldError(bwErrorBox1, kErrorColour, txtCUSNO, fieldCUSNO, QStringLiteral("Customer Number is Empty."));
        return;
    }
    // The number is put in upper case before the seek and written back, so the box shows exactly
    // what was looked for.
    strCUSNO = txtCUSNO->text().toUpper();
    txtCUSNO->setText(strCUSNO);
    rsCUSTOMERS.setIndex(QStringLiteral("CUSNO"));
    rsCUSTOMERS.seek(QStringLiteral("="), {strCUSNO});
    if (rsCUSTOMERS.noMatch()) {
        // The name turns into question marks so that the previous customer's name does not stay
        // beside an unknown number. lngCUSTAG is not touched on this path, but the error set below
        // keeps Report_Validate from starting a run with it.
        strCUSNAME = qvRepeatStr(QStringLiteral("?"), 20);
        lblCUSNAME->setCaption(strCUSNAME);
        qvShowFieldError(bwErrorBox1, kErrorColour, txtCUSNO, fieldCUSNO,
                         QStringLiteral("Cannot Find Above Customer Number."));
        return;
    }
    lngCUSTAG = qvNullCheck(rsCUSTOMERS[QStringLiteral("CUSTAG")]).toLong();
    strCUSNAME = qvNullCheck(rsCUSTOMERS[QStringLiteral("Name")]).toString();
    lblCUSNAME->setCaption(strCUSNAME);
    qvClearFieldError(bwErrorBox1, normalColour_, txtCUSNO, fieldCUSNO);
}

// Lets the user pick a customer and runs the normal check on the result, so a lookup and a typed
// number end in the same state. Without a choice the box goes back to the number of the last
// lookup, which also removes a typed search mark.
void EarningsWindow::SearchCUSNO()
{
    const QString bookmark = cvlRGTCUSSearch(strDATAPATH);
    if (qvIsNotBlank(bookmark)) {
        // The search returns a bookmark, not a number; rsCUSTOMERS is moved there and the number
        // is read from that record.
        rsCUSTOMERS.setBookmark(bookmark);
        lngCUSTAG = qvNullCheck(rsCUSTOMERS[QStringLiteral("CUSTAG")]).toLong();
        strLastLookup = qvNullCheck(rsCUSTOMERS[QStringLiteral("CUSNO")]).toString();
        txtCUSNO->setText(strLastLookup);
        CheckCUSNO();
    } else {
        txtCUSNO->setText(strLastLookup);
    }
    txtCUSNO->setFocus();
}

// Formats the text and, when it is a date, keeps it with its key and clears the field's error.
// checkedBDATE records that the check has run at least once, so Report_Validate need not repeat
// it.
bool EarningsWindow::CheckBDATE()
{
    checkedBDATE = true;
    const QString text = qvFormatDate(txtBDATE->text(), 0, 0);
    if (qvIsBlank(text)) {
        qvShowFieldError(bwErrorBox1, kErrorColour, txtBDATE, fieldBDATE,
                         QStringLiteral("Invalid Beginning Date: ") + txtBDATE->text().trimmed());
        // Only the text is emptied; the key keeps the last valid date. The empty text is what
        // tells Report_Validate not to compare.
        bText_ = QString();
        return false;
    }
    bText_ = text;
    bKey_ = qvMakeDateKey(text, 0, QString());
    txtBDATE->setText(text);
    lblBTDATE->setCaption(qvFormatLongDate(text));
    qvClearFieldError(bwErrorBox1, normalColour_, txtBDATE, fieldBDATE);
    return true;
}

// Works like the check of the beginning date, but a valid date still has to pass compareDates,
// which sets or clears the error of this field.
bool EarningsWindow::CheckEDATE()
{
    checkedEDATE = true;
    const QString text = qvFormatDate(txtEDATE->text(), 0, 0);
    if (qvIsBlank(text)) {
        qvShowFieldError(bwErrorBox1, kErrorColour, txtEDATE, fieldEDATE,
                         QStringLiteral("Invalid Ending Date: ") + txtEDATE->text().trimmed());
        eText_ = QString();
        return false;
    }
    eText_ = text;
    eKey_ = qvMakeDateKey(text, 0, QString());
    txtEDATE->setText(text);
    lblETDATE->setCaption(qvFormatLongDate(text));
    compareDates();
    return true;
}

// The end date against the begin date as last checked; equal dates pass.
void EarningsWindow::compareDates()
{
    // The keys are compared as text, which relies on their sorting in date order. walkCustomer
    // relies on the same when it compares the orders' dates with them. The error belongs to the
    // ending date, whichever of the two was changed.
    if (bKey_ <= eKey_)
        qvClearFieldError(bwErrorBox1, normalColour_, txtEDATE, fieldEDATE);
    else
        qvShowFieldError(bwErrorBox1, kErrorColour, txtEDATE, fieldEDATE,
                         QStringLiteral("Beginning Date is Greater Than Ending Date"));
}

// Opens the calendar on the box's own date, else on the fallback's, else on today. With an empty
// ending box and a valid beginning date it therefore opens on the beginning date. A chosen date is
// only put into the box; since the focus returns there, the usual check follows when the box is
// left.
void EarningsWindow::chooseDate(TextBox* box, TextBox* fallback)
{
    QString date = qvFormatDate(box->text());
    if (qvIsBlank(date) && fallback) date = qvFormatDate(fallback->text());
    if (qvIsBlank(date)) date = cvlGetToday();
    frmqvCalenderBox calendar;
    // The calendar must get its start value before showModal, which returns only when the window
    // is closed.
    calendar.calendar()->setValue(qvDateFromText(date));
    calendar.showModal();
    if (qvIsNotBlank(calendar.strSelectedDate)) box->setText(calendar.strSelectedDate);
    box->setFocus();
}

// ---- Begin and Exit ------------------------------------------------------------------------------------

bool EarningsWindow::Report_Validate()
{
    // Sets the stop flag back, as a run stopped earlier would otherwise end this one at its first
    // test.
    bolContinue = true;
    if (txtCUSNO && !checkedCUSNO) CheckCUSNO();
    if (!checkedBDATE) CheckBDATE();
    if (!checkedEDATE) CheckEDATE();
    // The begin date may have changed after the end date passed: the two are compared again.
    if (!bText_.isEmpty() && !eText_.isEmpty()) compareDates();
    if (bwErrorBox1->HasErrors()) {
        // Turns an error's field number into the box to go to. With a customer field, number 3
        // leads to the ending date, 2 to the beginning date and the rest to the customer; without
        // one, the rest leads to the beginning date.
        refuseErrors(*bwErrorBox1, QStringLiteral("Cannot Continue"), [this](int field) -> QWidget* {
            return field == fieldEDATE ? txtEDATE : field == fieldBDATE ? txtBDATE
                                                : txtCUSNO              ? txtCUSNO
                                                                        : txtBDATE;
        });
        return false;
    }
    // The dates and the spreadsheet choice are remembered only once every check has passed, so a
    // refused entry never replaces the last good one.
    cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("BDATE"),
                      Value(rt::db::DateTime::fromDate(qvDateFromText(bText_))));
    cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("EDATE"),
                      Value(rt::db::DateTime::fromDate(qvDateFromText(eText_))));
    cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QString::fromLatin1(variant_.setting), Value::integer(intCreateExcel));
    bwErrorBox1->setVisible(false);
    return true;
}

// Frames a run: it freezes the selection, starts the document, sets the indexes, opens the
// workbook if wanted, lets RunBody do the report and then closes both outputs. The indexes and the
// workbook must be ready before RunBody, which may use the helpers below.
void EarningsWindow::Report_Run()
{
    // The selection as it stands now serves the whole run, whatever the fields do meanwhile.
    strBDateText = bText_;
    strEDateText = eText_;
    strBDateKey = bKey_;
    strEDateKey = eKey_;
    bolCreateExcel = intCreateExcel == 1;
    // Cleared first, so that after a run the name is filled only if that run saved a workbook.
    strWorkbookSaved.clear();
    if (!startDocument()) return;
    // Many cards share their employee's codes and their job: each is read once per run.
    costing.keepLookups();
    costing.startRun(warnsOnMissingCodes());
    rsRGTROLAB.setIndex(QStringLiteral("RGTROLRGTROTAG"));
    rsRGTROMAT.setIndex(QStringLiteral("RGTROMRGTROTAG"));
    // readOrderLines seeks time cards without naming an index, so this one must stay set for the
    // whole run.
    rsTCLIST.setIndex(QStringLiteral("TCTAG"));
    if (bolCreateExcel) {
        book.open(strExcelFileName, *VSPrinter);
        // writeOrderBookHeading uses rows 1 to 5; the first line of data goes to row 6.
        intWorkbookRow = 6;
    }
    // A body that returns false is turned into a stop request before endDocument closes the
    // document.
    if (!RunBody()) requestStop();
    // A run that found nothing leaves the user's previous workbook as it was.
    if (!endDocument()) book.discard();
    // The name is taken over only when finishing the workbook succeeds.
    if (book.isOpen() && book.finish()) strWorkbookSaved = book.savedAs();
}

// Outside a run, shown field errors are cleared and the error box is hidden before the usual exit.
// During a run this part is skipped and the frame alone decides.
void EarningsWindow::CmdExit_Click()
{
    if (!bolRunning && bwErrorBox1->isVisible()) {
        doEvents();
        qvClearAllErrors(bwErrorBox1, normalColour_, *this);
        bwErrorBox1->setVisible(false);
    }
    ReportForm::CmdExit_Click();
}

// Closes the fields to input by disabling the boxes and hiding the search buttons. The customer
// controls can be null, hence the tests. The spreadsheet box stays open, as the run works from its
// own copy of that choice.
void EarningsWindow::lockFields()
{
    for (TextBox* box : {txtCUSNO, txtBDATE, txtEDATE})
        if (box) box->setEnabled(false);
    for (CommandButton* b : {cmdCUSSearch, cmdDateSelectStart, cmdDateSelectStop})
        if (b) b->setVisible(false);
}

// Makes the page table with the heading the reports share: footer, title, optional customer line,
// date range and title rows. The heading function runs later, when the table asks for it, so it
// holds its own copies of the title rows, indent and customer line; only the printer is held by
// reference and must outlive the table. The dates come from the run's frozen texts.
rt::print::BoxTable EarningsWindow::earningsTable(std::vector<rt::print::BoxColumn> columns,
                                                  std::vector<TitleRow> titleRows, int indent,
                                                  const QString& customerLine)
{
    rt::report::ReportControl& v = *VSPrinter;
    rt::print::BoxTable table(
        v, std::move(columns),
        [this, &v, titleRows = std::move(titleRows), indent, customerLine](rt::print::BoxTable& t, bool) {
            qvPrintFooter(v, QStringLiteral("Rigtally"), strReportTitle, true, true, true, 0);
            v.setTextAlign(rt::report::taCenterTop);
            v.setFontName(QStringLiteral("Times New Roman"));
            v.setFontSize(18);
            v.setFontBold(true);
            v.setCurrentX(v.MarginLeft());
            v.setCurrentY(800);
            v.Text(strReportTitle);
            v.setTextAlign(rt::report::taLeftTop);
            v.setFontName(QStringLiteral("Arial"));
            v.setFontSize(12);
            v.setFontBold(false);
            v.setCurrentX(v.MarginLeft() + indent);
            v.setCurrentY(1600);
            // A customer line takes the place of the date range, which then moves 300 further
            // down; the table follows, since its start is derived from the current position.
            if (!customerLine.isEmpty()) {
                v.Text(customerLine);
                v.setCurrentX(v.MarginLeft() + indent);
                v.setCurrentY(v.CurrentY() + 300);
            }
            v.Text(QStringLiteral("Date Range: From ") + strBDateText + QStringLiteral(" thru  ") + strEDateText);
            v.setFontSize(8);
            // The title rows start at t.y, so the position has to be set before they are printed.
            // It is set on the table passed in, not on the local one, which has been returned by
            // then.
            t.y = v.CurrentY() + 400;
            t.left = v.MarginLeft() + indent;
            for (const TitleRow& row : titleRows) t.titleRow(row.titles, row.widths);
        });
    table.style = rt::print::BoxTable::Small;
    table.smallFont = QStringLiteral("Courier New");
    // Must equal the left edge the heading sets, so that rows and titles stand in line.
    table.left = v.MarginLeft() + indent;
    return table;
}

// ---- the repair orders of a customer ------------------------------------------------------------------

EarningsWindow::TitleRow EarningsWindow::orderBands(const std::vector<rt::print::BoxColumn>& columns, size_t firstAmount)
{
    const QString blank = QStringLiteral(" ");
    TitleRow bands{{blank, QStringLiteral("Retail"), QStringLiteral("In House Cost"), blank}, {0, 0, 0, 0}};
    for (size_t i = 0; i < columns.size(); ++i)
        bands.widths[i < firstAmount ? 0 : i < firstAmount + 3 ? 1
                                       : i < firstAmount + 6   ? 2
                                                               : 3] += columns[i].width;
    return bands;
}

// Writes the title in row 1, the date range in row 2, the bands in row 4 and the column heads in
// row 5; row 3 stays empty. With bookAmountColumn = 6 the bands stand in columns 6 and 9, over the
// first of their three amounts. Without an open workbook nothing happens.
void EarningsWindow::writeOrderBookHeading(const QString& first, const std::vector<QString>& heads,
                                           const OrderLineLayout& layout)
{
    if (!book.isOpen()) return;
    book.setText(1, 1, first);
    book.setText(2, 1, QStringLiteral("Date Range: From ") + strBDateText + QStringLiteral(" thru  ") + strEDateText);
    book.setText(4, layout.bookAmountColumn, QStringLiteral("                   Retail"));
    book.setText(4, layout.bookAmountColumn + 3, QStringLiteral("        In House Cost"));
    for (size_t i = 0; i < heads.size(); ++i) book.setText(5, int(i) + 1, heads[i]);
    book.setHeadingRows(4, 5);
}

// Prints one line to the page and, if a workbook is open, to its next row. The two take separate
// texts, since their columns can differ. In a bold line only the first text and the amounts are
// bold.
void EarningsWindow::printOrderLine(rt::print::BoxTable& table, const OrderLineLayout& layout,
                                    const std::vector<QString>& texts, const std::vector<QString>& bookTexts,
                                    const EarningsAmounts& a, bool bold, const QString& status)
{
    // The cell list is a member that is emptied and refilled for each line, so its memory is used
    // again.
    lineCells_.clear();
    for (size_t i = 0; i < texts.size(); ++i) lineCells_.emplace_back(texts[i], bold && i == 0);
    for (double n : a.list()) lineCells_.emplace_back(pageAmount(n), bold);
    if (layout.pageStatus) lineCells_.emplace_back(status);
    table.row(lineCells_, 11500);
    if (!book.isOpen()) return;
    int col = 1;
    // The texts and amounts as the report hands them to the spreadsheet: dates become dates,
    // amounts numbers, and the names, codes and descriptions behind the text mark stay text,
    // whatever they look like.
    for (const QString& t : bookTexts) book.setEntry(intWorkbookRow, col++, t);
    // The amounts start at their fixed column however many texts came before, which keeps them
    // under their headings.
    col = layout.bookAmountColumn;
    for (double n : a.list()) book.setEntry(intWorkbookRow, col++, bookAmount(n));
    // The status goes right behind the seven amounts: with the amounts in columns 6 to 12 it
    // stands in column 13. Summary reports and bold lines leave it out.
    if (!bolSummaryMode && !bold) book.setText(intWorkbookRow, layout.bookAmountColumn + 7, status);
    // Counts on only while a workbook is open, so the workbook's rows follow each other without
    // gaps.
    ++intWorkbookRow;
}

QString EarningsWindow::pageAmount(double v) { return qvFormatNumber(Value(v), QStringLiteral("##,###,###.00")); }

QString EarningsWindow::bookAmount(double v)
{
    return qvFormatNonZero(Value(v), QStringLiteral("###,###,###.00"), false);
}

// Looks the fields up by name once instead of for each row. The bound fields follow their
// recordset's current record, so moving a recordset changes what they read. Of the order's two
// dates, LDATE is compared with the range keys and FDATE is the one handed on for the line.
EarningsWindow::OrderFields::OrderFields(Recordset& ro, Recordset& lab, Recordset& tc, Recordset& mat)
{
    auto f = [](Recordset& rs, const char* name) { return rs[QString::fromLatin1(name)]; };
    unitNo = f(ro, "UNITNO"), date = f(ro, "LDATE"), status = f(ro, "ROSTATUS"), roTag = f(ro, "RGTROTAG"),
    make = f(ro, "MAKE"), model = f(ro, "MODEL"), fDate = f(ro, "FDATE"), number = f(ro, "RGTRONO"),
    customerPO = f(ro, "CUSPONO"), labor = f(ro, "LABOR"), parts = f(ro, "PARTS"), cusTag = f(ro, "CUSTAG");
    labRoTag = f(lab, "RGTROTAG"), cardTag = f(lab, "TCTAG");
    cono = f(tc, "CONO"), jobNo = f(tc, "JOBNO"), peTag = f(tc, "PETAG"), pcTag = f(tc, "PCTAG"),
    ccTag = f(tc, "CCTAG"), wcTag = f(tc, "WCTAG"), tcTag = f(tc, "TCTAG"), payRate = f(tc, "PAYRATE"),
    st = f(tc, "st"), ot = f(tc, "OT"), dt = f(tc, "DT"), cardDate = f(tc, "LDATE"), timeCode = f(tc, "TIMECODE");
    matRoTag = f(mat, "RGTROTAG"), wholesale = f(mat, "WHOLESALE"), unitPrice = f(mat, "UNITPRICE"), qty = f(mat, "QTY");
}

// Collects an order's time cards and material amounts without costing them or yielding, so it can
// run under the callers' read locks. It moves the labor, time-card and material recordsets; the
// order recordset keeps its place, which the batch reading in walkCustomer depends on. An order
// without lines gives empty lists.
EarningsWindow::OrderLines EarningsWindow::readOrderLines(std::int32_t roTag)
{
    OrderLines lines;
    const OrderFields& f = *fields_;
    const KeyList labor{{Value::longValue(roTag), f.labRoTag}};
    if (qvIsNotBlank(qvSeek(rsRGTROLAB, QStringLiteral("RGTROLRGTROTAG"), labor))) {
        auto& t = rsTCLIST;
        // The index keeps an order's labor lines together, so the loop ends at the first row with
        // another order tag or at the end of the file.
        while (qvInbounds(rsRGTROLAB, labor)) {
            t.seek(QStringLiteral("="), {Value::longValue(qvNullCheck(f.cardTag).toLong())});
            // A labor line whose time card is not found adds nothing and the loop goes on with the
            // next.
            if (!t.noMatch()) {
                Card c;
                c.cono = qvNullCheck(f.cono).toInteger();
                c.jobNo = qvNullCheck(f.jobNo).toString();
                c.peTag = qvNullCheck(f.peTag).toInteger();
                rt::equipment::BurdenLine& line = c.line;
                line.PCTAG = qvNullCheck(f.pcTag).toInteger();
                line.CCTAG = qvNullCheck(f.ccTag).toInteger();
                line.WCTAG = qvNullCheck(f.wcTag).toInteger();
                line.TCTAG = qvNullCheck(f.tcTag).toLong();
                // Rate and hours are cut to single precision here, before any costing is done with
                // them.
                line.PAYRATE = qvSingle(qvNullCheck(f.payRate).toDouble());
                line.st = qvSingle(qvNullCheck(f.st).toDouble());
                line.OT = qvSingle(qvNullCheck(f.ot).toDouble());
                line.DT = qvSingle(qvNullCheck(f.dt).toDouble());
                line.LDATE = qvNullCheck(f.cardDate).toString();
                line.TIMECODE = qvNullCheck(f.timeCode).toString();
                lines.cards.push_back(std::move(c));
            }
            rsRGTROLAB.moveNext();
        }
    }
    const KeyList material{{Value::longValue(roTag), f.matRoTag}};
    if (qvIsNotBlank(qvSeek(rsRGTROMAT, QStringLiteral("RGTROMRGTROTAG"), material))) {
        while (qvInbounds(rsRGTROMAT, material)) {
            const float wholesale = qvSingle(qvNullCheck(f.wholesale).toDouble());
            // The wholesale price counts unless it is zero or null, then the unit price does. Each
            // line is rounded to cents by itself: wholesale 0, unit price 12.50 and quantity 3
            // give 37.50; with wholesale 4.25 the line gives 12.75.
            const float unit = wholesale != 0 ? wholesale : qvSingle(qvNullCheck(f.unitPrice).toDouble());
            lines.parts.push_back(qvRound(double(unit) * qvNullCheck(f.qty).toDouble(), 2));
            rsRGTROMAT.moveNext();
        }
    }
    return lines;
}

// Costs lines already read and fills only the in-house labor and parts; the retail amounts and the
// totals are the caller's part. A stop ends each loop after its current line, so the sums are then
// incomplete and bolContinue tells the caller so.
EarningsAmounts EarningsWindow::costLines(const OrderLines& lines, bool roundCards)
{
    EarningsAmounts a;
    rt::equipment::BurdenTables tables{rsPCLIST, rsCCUNION, rsTIMECODES, rsWCLIST, rsWCRATES, rsCCLIST};
    for (const Card& c : lines.cards) {
        // The total is set to zero for each card so that afterwards it holds this card's cost
        // alone. The job's tax and cost data must be found before the card is calculated.
        costing.laborTotal = 0;
        costing.findJobTaxCost(rsJCLIST, c.cono, c.jobNo, c.peTag);
        costing.calcTimeItemCost(tables, c.line);
        // Rounding each card can give another sum than adding exact costs: two cards of 10.004
        // make 20.00 when rounded and 20.008 when not.
        a.inLabor += roundCards ? qvRound(costing.laborTotal, 2) : costing.laborTotal;
        doEvents();
        if (!bolContinue) break;
    }
    for (double p : lines.parts) {
        a.inParts += p;
        doEvents();
        if (!bolContinue) break;
    }
    return a;
}

// Costs a single order by its tag, for callers that do not walk a customer. As with costLines,
// only the in-house labor and parts are filled.
EarningsAmounts EarningsWindow::costOrder(std::int32_t roTag, bool roundCards)
{
    OrderLines lines;
    {
        // The order's labor lines with their time cards and its material lines are read under one
        // read lock of each file, then costed after it (the costing may ask boxes and yields).
        const ReadScope orders(wksCVLRGT);
        // The order file is locked before the payroll file, in the same sequence as in
        // walkCustomer.
        const ReadScope payroll(wksMAIN);
        lines = readOrderLines(roTag);
    }
    return costLines(lines, roundCards);
}

// Walks a customer's orders unit by unit. `order` gets each order that is neither voided nor
// outside the dates, `unitDone` the sum of each unit with at least one such order, along with the
// captions of its last one; either may be empty. The callbacks must not move rsRGTROLIST, because
// the next batch goes on from its current record. Returns false when the run was stopped.
bool EarningsWindow::walkCustomer(std::int32_t cusTag, bool roundCards,
                                  const std::function<void(const OrderInfo&, const EarningsAmounts&)>& order,
                                  const std::function<void(const OrderInfo&, const EarningsAmounts&)>& unitDone)
{
    auto& r = rsRGTROLIST;
    const OrderFields& f = *fields_;
    const KeyList customer{{Value::longValue(cusTag), f.cusTag}};
    // What one order row of the walk gives: its unit, and for an order taken its captions, retail
    // amounts and lines.
    struct Row {
        QString unitNo;
        bool taken = false;
        OrderInfo info;
        double retailLabor = 0, retailParts = 0;
        OrderLines lines;
    };
    // The rows are read in batches, each under one read lock of each file, before its rows are
    // costed and handed on with their yields: a read lock costs more than an order's reads. Other
    // users' commits wait at most for the reads of a batch.
    constexpr size_t kBatch = 64;
    std::deque<Row> rows;
    bool atEnd = false;
    bool sought = false;
    // Reads up to 64 rows, holding both locks until it returns. The seek happens only the first
    // time. A customer with 150 orders takes batches of 64, 64 and 22, the last one setting atEnd;
    // with exactly 64, a second call adds no row and sets it.
    auto readOn = [&] {
        const ReadScope orders(wksCVLRGT);
        const ReadScope payroll(wksMAIN);
        if (!sought) {
            sought = true;
            if (qvIsBlank(qvSeek(r, QStringLiteral("RGTROCUSTAG"), customer))) {
                atEnd = true;
                return;
            }
        }
        auto text = [](const rt::db::Field& field) { return qvNullCheck(field).toString(); };
        for (size_t n = 0; n < kBatch; ++n) {
            if (!qvInbounds(r, customer)) {
                atEnd = true;
                return;
            }
            // Rows left out by status or date are queued too, with only their unit number. They
            // keep the walk in step with the index, and a unit made up of such rows gets no total.
            Row row;
            row.unitNo = text(f.unitNo);
            const QString date = text(f.date);
            const QString status = text(f.status);
            // Both ends of the range count. The dates are compared as text in key form.
            if (!qvIsVoided(status) && date >= strBDateKey && date <= strEDateKey) {
                row.taken = true;
                const std::int32_t roTag = qvNullCheck(f.roTag).toLong();
                row.info.description = text(f.make).trimmed() + QStringLiteral(" ") + text(f.model).trimmed();
                row.info.date = text(f.fDate);
                row.info.number = text(f.number);
                row.info.customerPO = text(f.customerPO);
                row.info.status = status;
                row.retailLabor = qvNullCheck(f.labor).toDouble();
                row.retailParts = qvNullCheck(f.parts).toDouble();
                // The lines are read now, while the locks are held, and costed later from these
                // copies.
                row.lines = readOrderLines(roTag);
            }
            rows.push_back(std::move(row));
            r.moveNext();
        }
    };
    // The next row of the walk, read with its batch when none is left; null at the customer's end.
    auto nextOf = [&]() -> Row* {
        // A batch is read only when the queue is empty, so memory holds one batch at most and the
        // locks are not taken again for each row.
        if (rows.empty() && !atEnd) readOn();
        return rows.empty() ? nullptr : &rows.front();
    };
    // Unit by unit: a unit's rows follow each other in the index, its number as the index compares.
    while (Row* first = nextOf()) {
        EarningsAmounts unit;
        OrderInfo info;
        // The unit number is copied because its row leaves the queue before the comparison with
        // the next one.
        info.unitNo = first->unitNo;
        bool taken = false;
        for (Row* row = first; row && rt::db::keyEquals(Value(info.unitNo), Value(row->unitNo)); row = nextOf()) {
            if (row->taken) {
                taken = true;
                info.description = row->info.description;
                info.date = row->info.date;
                info.number = row->info.number;
                info.customerPO = row->info.customerPO;
                info.status = row->info.status;
                EarningsAmounts a = costLines(row->lines, roundCards);
                // costLines has left these amounts open. The totals build on one another, so the
                // order counts: retail 300 + 100 = 400, in-house 180 + 70 = 250, net 150.
                a.retailLabor = row->retailLabor;
                a.retailParts = roundCards ? qvRound(row->retailParts, 2) : row->retailParts;
                a.retailAmount = a.retailLabor + a.retailParts;
                a.inAmount = a.inLabor + a.inParts;
                a.net = a.retailAmount - a.inAmount;
                unit += a;
                if (order) order(info, a);
            }
            // Ends the life of the row that `row` points to. Everything needed from it must be
            // used before this, and the loop fetches a new pointer at once.
            rows.pop_front();
            if (!nextRow()) break;
        }
        if (taken && unitDone) unitDone(info, unit);
        // Lets waiting events run between units, so a stop request can reach bolContinue before
        // the next unit starts.
        doEvents();
        if (!bolContinue) break;
    }
    return bolContinue;
}
