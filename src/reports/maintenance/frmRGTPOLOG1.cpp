/*
 * Prints a purchase order log for one company and job, between two PO numbers that the user types
 * or picks in a search window. Choosing a job fills both number boxes with the job's first and
 * last PO; leaving a box checks it, and Begin checks again before the run. The checks and the run
 * share the rsPOLIST cursor, and strBPOBookmark carries the beginning PO from the check to the
 * run. The run first adds up the POs before the beginning one, then prints lines, starting pages
 * itself and keeping a page total and a job total.
 */
#include "reports/maintenance/frmRGTPOLOG1.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/controls.h"
#include "platform/ui/seams.h"
#include "print/qvprint.h"
#include "search/finders.h"
#include "search/lookups.h"
#include "search/selectors.h"

#include <QRegularExpression>

#include <cmath>

using namespace rt::ui;
using rt::db::Value;
using rt::print::BoxCell;
using rt::print::BoxColumn;
using rt::print::BoxTable;

namespace {

const QString kPOLOG1Title = QStringLiteral("Equipment Maintenance Purchase Order Log");

QString amountText(double v) { return qvFormatNumber(Value(v), QStringLiteral("###,###,###.00")); }

// PO numbers as the PO index compares them.
bool sameNumber(const QString& a, const QString& b)
{
    // Trailing blanks are dropped and letter case is ignored, so "ab12  " equals "AB12". Leading
    // blanks still count: " AB12" is a different number.
    auto key = [](QString s) {
        while (s.endsWith(u' ')) s.chop(1);
        return s;
    };
    return key(a).compare(key(b), Qt::CaseInsensitive) == 0;
}

}   // namespace

frmRGTPOLOG1::frmRGTPOLOG1(QWidget* parent)
    : WorkOrderJobWindow(QStringLiteral("frmRGTPOLOG1"), QStringLiteral("PO Log - Equipment Maintenance"), parent)
{
    setClientSize(11040, 8100);
    addLabel(QStringLiteral("Label1"), {120, 1200, 1800, 255}, QStringLiteral("Starting Page Number:"));
    txtPageNumber = addTextBox(QStringLiteral("txtPageNumber"), {1980, 1170, 700, 300}, 4);
    addLabel(QStringLiteral("lblBPONO"), {2880, 1200, 1300, 255}, QStringLiteral("Beginning PO #:"));
    txtBPONO = addTextBox(QStringLiteral("txtBPONO"), {4200, 1170, 1900, 300}, 16);
    cmdBPOSearch = addButton(QStringLiteral("cmdBPOSearch"), {6120, 1170, 300, 300}, QStringLiteral("="));
    addLabel(QStringLiteral("lblEPONO"), {6600, 1200, 1100, 255}, QStringLiteral("Ending PO #:"));
    txtEPONO = addTextBox(QStringLiteral("txtEPONO"), {7700, 1170, 1900, 300}, 16);
    cmdEPOSearch = addButton(QStringLiteral("cmdEPOSearch"), {9620, 1170, 300, 300}, QStringLiteral("="));
    for (TextBox* box : {txtBPONO, txtEPONO}) box->setToolTip(QStringLiteral("Enter '?' or '/' for Search Screen"));
    for (CommandButton* b : {cmdBPOSearch, cmdEPOSearch})
        b->setToolTip(QStringLiteral("Click to Display Search Window"));
    lblPaperSize = addLabel(QStringLiteral("lblPaperSize"), {120, 1560, 4000, 255});
    addReportControls({120, 1920, 10800, 5400}, {120, 7680, 7000, 255}, {8520, 7560, 1095, 375},
                      {9765, 7560, 1095, 375});
    ProgressBar1 = addProgressBar(QStringLiteral("ProgressBar1"), {120, 7560, 7000, 255});
    setProgressBar(ProgressBar1);
    // Each typed key passes through qvFilterKey, which may replace the key code before the box
    // sees it.
    for (TextBox* box : {txtPageNumber, txtBPONO, txtEPONO})
        onKeyPress(box, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    onGotFocus(txtPageNumber, [this] { qvSelectAll(txtPageNumber); });
    onGotFocus(txtBPONO, [this] { fieldGotFocus(1); });
    onGotFocus(txtEPONO, [this] { fieldGotFocus(2); });
    // Typing a search character opens the search from here. Setting the text from code fires the
    // same signal, which is why JobChosen and search switch searchEnabled_ off around their
    // setText calls.
    connect(txtBPONO, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (qvIsSearchRequest(t, searchEnabled_)) search(1);
    });
    connect(txtEPONO, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (qvIsSearchRequest(t, searchEnabled_)) search(2);
    });
    connect(cmdBPOSearch, &QPushButton::clicked, this, [this] { search(1); });
    connect(cmdEPOSearch, &QPushButton::clicked, this, [this] { search(2); });
    setTabOrder({bwCoJobNumber1, txtPageNumber, txtBPONO, cmdBPOSearch, txtEPONO, cmdEPOSearch, cmdBegin, CmdExit});
}

void frmRGTPOLOG1::Report_Load()
{
    strOrientation = QStringLiteral("L");
    // Stays off until the end of loading, so that filling the boxes cannot open a search window.
    // JobChosen puts back the value it found, and so leaves it off when called from here.
    searchEnabled_ = false;
    txtPageNumber->setText(QStringLiteral("   1"));
    // No field is awaiting a check at the start, so the first box to get the focus does not set
    // one off.
    pending_ = 0;
    WorkOrderJobWindow::Report_Load();
    JobChosen();   // the purchase orders are open only now
    bolA4 = qvShowPaperSize(*VSPrinter, *lblPaperSize);
    searchEnabled_ = true;
}

void frmRGTPOLOG1::Report_AfterResize()
{
    cmdBPOSearch->hide();
    cmdEPOSearch->hide();
}

QString frmRGTPOLOG1::seekPO(const QString* number)
{
    KeyList keys{{Value::integer(intRptCONO), rsPOLIST[QStringLiteral("CONO")]},
                 {Value(strRptJOBNO), rsPOLIST[QStringLiteral("JOBNO")]}};
    // Without a number the key stops at company and job, and the seek lands on the pair's first
    // PO; JobChosen and RunSheet both start their walks from there.
    if (number) keys.append({Value(*number), rsPOLIST[QStringLiteral("PONO")]});
    return qvSeek(rsPOLIST, QStringLiteral("POLIST"), keys);
}

// The first and last PO numbers of the pair, every time a valid pair is taken.
void frmRGTPOLOG1::JobChosen()
{
    // The previous state is remembered rather than assumed to be true, because this also runs
    // while loading still has searches switched off.
    const bool enabled = searchEnabled_;
    searchEnabled_ = false;
    // Sixteen blanks, the full length of the boxes, are shown when the job has no PO or the table
    // is not open yet.
    QString first(16, QLatin1Char(' ')), last(16, QLatin1Char(' '));
    strBPOBookmark.clear();
    if (rsPOLIST.isOpen()) {
        const KeyList job{{Value::integer(intRptCONO), rsPOLIST[QStringLiteral("CONO")]},
                          {Value(strRptJOBNO), rsPOLIST[QStringLiteral("JOBNO")]}};
        strBPOBookmark = seekPO(nullptr).trimmed();
        if (!strBPOBookmark.isEmpty()) {
            first = qvNullCheck(rsPOLIST[QStringLiteral("PONO")]).toString();
            // The last number is found by walking all POs of the pair and keeping the latest one
            // read. Numbers A1, A5 and A9 give A1 and A9; a single PO fills both boxes. The walk
            // leaves the cursor beyond the pair, so later code must seek or set a bookmark before
            // reading.
            while (qvInbounds(rsPOLIST, job)) {
                last = qvNullCheck(rsPOLIST[QStringLiteral("PONO")]).toString();
                rsPOLIST.moveNext();
            }
        }
    }
    txtBPONO->setText(first);
    txtEPONO->setText(last);
    searchEnabled_ = enabled;
}

void frmRGTPOLOG1::fieldGotFocus(int field)
{
    // Entering a different box first checks the one being left. If that check refuses, it has
    // already moved the focus back, and pending_ must not change. Coming back to the box already
    // pending skips the check, which keeps the returned focus from raising the same message again.
    if (pending_ != field && !CheckLastField()) return;
    pending_ = field;
    qvSelectAll(field == 1 ? txtBPONO : txtEPONO);
}

bool frmRGTPOLOG1::CheckLastField()
{
    // Once the boxes are hidden there is nothing left to correct, so the check passes.
    if (txtBPONO->isHidden()) return true;
    bool passed = true;
    if (pending_ == 1) passed = CheckBPONO();
    else if (pending_ == 2) passed = CheckEPONO();
    // After a refusal pending_ is kept, so the field is checked again on the next attempt to leave
    // it or to begin.
    if (passed) pending_ = 0;
    return passed;
}

bool frmRGTPOLOG1::CheckBPONO()
{
    const QString typed = txtBPONO->text();
    const QString found = seekPO(&typed);
    if (qvIsNotBlank(found)) {
        // Replaced only when the number was found; a refused number leaves the earlier bookmark in
        // place.
        strBPOBookmark = found;
        return true;
    }
    MsgBox(QStringLiteral("Cannot Find PO Number: ") + txtBPONO->text() + QStringLiteral("\r\nfor Company Number: ") +
               QString::number(intRptCONO) + QStringLiteral("\r\nand Job Number: ") + strRptJOBNO.trimmed(),
           vbCritical | vbOKOnly, QStringLiteral("Invalid PO Number"));
    txtBPONO->setFocus();
    return false;
}

bool frmRGTPOLOG1::CheckEPONO()
{
    const QString typed = txtEPONO->text();
    if (qvIsBlank(seekPO(&typed))) {
        MsgBox(QStringLiteral("Cannot Find PO Number: ") + txtEPONO->text() + QStringLiteral("\r\nfor Company Number: ") +
                   QString::number(intRptCONO) + QStringLiteral("\r\nand Job Number: ") + strRptJOBNO.trimmed(),
               vbCritical | vbOKOnly, QStringLiteral("Invalid PO Number"));
        txtEPONO->setFocus();
        return false;
    }
    // This compares text, character by character and with letter case, not numeric values: a range
    // from "9" to "10" is refused because "9" sorts after "1".
    if (QString::compare(txtBPONO->text(), txtEPONO->text(), Qt::CaseSensitive) > 0) {
        MsgBox(QStringLiteral("PO Numbers are Out of Sequence.\r\nBeginning PO Number is Greater Than Ending PO Number."),
               vbCritical | vbOKOnly, QStringLiteral("Invalid Selection"));
        // Set before the focus moves, so that fieldGotFocus finds the beginning box already
        // pending and selects its text without checking it first.
        pending_ = 1;
        txtBPONO->setFocus();
        return false;
    }
    return true;
}

void frmRGTPOLOG1::search(int field)
{
    TextBox* box = field == 1 ? txtBPONO : txtEPONO;
    const QString found = cvlBNWPOCOJOBSearch(strDATAPATH, intRptCONO, strRptJOBNO);
    const bool enabled = searchEnabled_;
    searchEnabled_ = false;
    // When nothing was picked, the box gets its previous pick back, or becomes empty if there was
    // none. Either way the typed search character is replaced.
    if (qvIsNotBlank(found)) {
        rsPOLIST.setBookmark(found);
        lastPick_[field - 1] = qvNullCheck(rsPOLIST[QStringLiteral("PONO")]).toString();
    }
    box->setText(lastPick_[field - 1]);
    searchEnabled_ = enabled;
    box->setFocus();
}

// Begin checks the field being edited, then finds the beginning PO again.
bool frmRGTPOLOG1::CheckSelection()
{
    if (!CheckLastField()) return false;
    return CheckBPONO();
}

bool frmRGTPOLOG1::RunSheet()
{
    // Takes the number at the start of the text and ignores what follows it. "   1" gives 1,
    // "12.6" rounds to 13, and text without leading digits gives 0. An exact half goes to the even
    // neighbour in the default rounding mode, so "2.5" gives 2.
    const QRegularExpressionMatch lead =
        QRegularExpression(QStringLiteral("^\\s*(\\d+(?:\\.\\d*)?)")).match(txtPageNumber->text());
    int pageNumber = lead.hasMatch() ? int(std::nearbyint(lead.captured(1).toDouble())) : 0;
    cmdBPOSearch->hide();
    cmdEPOSearch->hide();
    for (TextBox* box : {txtPageNumber, txtBPONO, txtEPONO}) box->setEnabled(false);
    const QString endText = txtEPONO->text();
    // On A4 both tables start 500 further right, and a page counts as full 400 earlier, at 10400
    // instead of 10800.
    const int offset = bolA4 ? 500 : 0;
    const int limit = bolA4 ? 10400 : 10800;
    const std::vector<BoxColumn> widths{
        {1600}, {1200}, {1000, BoxColumn::Right}, {4500}, {2000, BoxColumn::Right}, {1500, BoxColumn::Centre},
        {1500}, {1500}};
    std::vector<BoxColumn> totalWidths = widths;
    // The totals use the same widths, so their amounts stand under the Amount column; right
    // alignment moves the label up against the figure.
    totalWidths[3].align = BoxColumn::Right;
    // Neither table is given a page callback, and rows are added with a limit of 0 and no page
    // check: heading is what starts pages here.
    BoxTable lines(*VSPrinter, widths, {});
    BoxTable totals(*VSPrinter, totalWidths, {});
    for (BoxTable* t : {&lines, &totals}) {
        t->style = BoxTable::Framed;
        t->left = VSPrinter->MarginLeft() + offset;
    }
    double pageTotal = 0, jobTotal = 0;
    // pending says that a heading is due before anything more is printed; started says that an
    // earlier page exists and needs its total first.
    bool pending = true, started = false;
    auto totalLine = [&](const QString& label, double amount) {
        // The two tables share one page, so the vertical position is handed over to totals and
        // back again. Otherwise the next row would print over this one.
        totals.y = lines.y;
        totals.row({BoxCell(" "), BoxCell(" "), BoxCell(" "), BoxCell(label, true), BoxCell(amountText(amount), true)},
                   0, false);
        lines.y = totals.y;
    };
    auto heading = [&] {
        rt::report::ReportControl& v = *VSPrinter;
        // The old page's total has to be printed before NewPage, and before pageTotal is cleared
        // further down. The first heading skips both steps.
        if (started) {
            totalLine(QStringLiteral("Page Total:"), pageTotal);
            v.NewPage();
        }
        qvPrintFooter(v, QStringLiteral("Rigtally"), kPOLOG1Title, true, true, true, pageNumber);
        v.setTextAlign(rt::report::taCenterTop);
        v.setFontName(QStringLiteral("Times New Roman"));
        v.setFontBold(true);
        auto line = [&v](int size, int top, const QString& text) {
            v.setFontSize(size);
            v.setCurrentX(v.MarginLeft());
            v.setCurrentY(top);
            v.Text(text);
        };
        line(18, 700, strRptCONAME);
        line(16, 1180, kPOLOG1Title);
        line(12, 1650,
             QStringLiteral("Job Number: ") + strRptJOBNO.trimmed() + QStringLiteral("  ") + strRptJOBNAME.trimmed());
        v.setTextAlign(rt::report::taLeftTop);
        v.setFontBold(false);
        v.setFontName(QStringLiteral("Arial"));
        v.setFontSize(8);
        lines.y = 2100;
        lines.titleRow({QStringLiteral("PO Number"), QStringLiteral("Date"), QStringLiteral("Vendor #"),
                        QStringLiteral("Vendor"), QStringLiteral("Amount"), QStringLiteral("Status"),
                        QStringLiteral("W/O Number"), QStringLiteral("Equip. No.")});
        stepProgress();
        pageTotal = 0;
        // Counted up after the footer has used it: a starting number of 5 prints 5 on the first
        // page and 6 on the second.
        ++pageNumber;
        pending = false;
        started = true;
    };

    rsRGTWOLIST.setIndex(QStringLiteral("RGTWOTAG"));
    rsEQUIPMENT.setIndex(QStringLiteral("EQTAG"));
    const KeyList job{{Value::integer(intRptCONO), rsPOLIST[QStringLiteral("CONO")]},
                      {Value(strRptJOBNO), rsPOLIST[QStringLiteral("JOBNO")]}};
    // The company/job's total brought forward from its first PO to the beginning one.
    if (qvIsNotBlank(seekPO(nullptr))) {
        // Stops on the beginning PO without adding it, since the main loop counts that one. With
        // amounts 50, 30 and 20 and the second PO as the beginning, 50 is brought forward and the
        // job total ends at 100, while the lines show 30 and 20.
        while (qvInbounds(rsPOLIST, job) && rsPOLIST.bookmark() != strBPOBookmark) {
            jobTotal += qvNullCheck(rsPOLIST[QStringLiteral("AMOUNT")]).toDouble();
            rsPOLIST.moveNext();
            doEvents();
            if (!bolContinue) break;
        }
    }
    rsPOLIST.setBookmark(strBPOBookmark);
    while (qvInbounds(rsPOLIST, job)) {
        auto field = [this](const char* f) { return qvNullCheck(rsPOLIST[QLatin1String(f)]); };
        QString wo = QStringLiteral(" "), eq = QStringLiteral(" ");
        // A zero tag means the PO has no work order and leaves both columns blank. A tag whose
        // record is missing prints question marks instead, so a broken link can be told from an
        // absent one. The equipment is reached through the work order and treated the same way.
        if (const std::int32_t woTag = field("RGTWOTAG").toLong(); woTag != 0) {
            rsRGTWOLIST.seek(QStringLiteral("="), {Value::longValue(woTag)});
            if (rsRGTWOLIST.noMatch()) {
                wo = QStringLiteral("?????");
            } else {
                wo = qvNullCheck(rsRGTWOLIST[QStringLiteral("RGTWONO")]).toString();
                if (const std::int32_t eqTag = qvNullCheck(rsRGTWOLIST[QStringLiteral("EQTAG")]).toLong(); eqTag != 0) {
                    rsEQUIPMENT.seek(QStringLiteral("="), {Value::longValue(eqTag)});
                    eq = rsEQUIPMENT.noMatch() ? QStringLiteral("?????")
                                               : qvNullCheck(rsEQUIPMENT[QStringLiteral("EQNO")]).toString();
                }
            }
        }
        // Must run before the amount is added, because heading prints and clears pageTotal; added
        // earlier, this PO would count towards the previous page.
        if (pending) heading();
        const std::int32_t venTag = field("VENTAG").toLong();
        const QString status = qvIsBlank(field("Status").toString()) ? QStringLiteral("Open")
                                                                     : field("Status").toString();
        const double amount = field("AMOUNT").toDouble();
        pageTotal += amount;
        jobTotal += amount;
        const QString number = field("PONO").toString();
        lines.row({BoxCell(number), BoxCell(field("FDATE").toString()), BoxCell(cvlFindVENNO(rsVENDORS, venTag)),
                   BoxCell(cvlFindVENNAME(rsVENDORS, venTag).trimmed()), BoxCell(amountText(amount)), BoxCell(status),
                   BoxCell(wo), BoxCell(eq)},
                  0, false);
        // Tested after the row is printed, so the row that crosses the limit stays on this page,
        // and the page total goes below it.
        if (lines.y >= limit) pending = true;
        // Compared after printing, so the ending PO is part of the log. If the number does not
        // turn up, the loop ends with the job's last PO.
        if (sameNumber(number, endText)) break;
        stepProgress();
        rsPOLIST.moveNext();
        doEvents();
        if (!bolContinue) break;
    }
    // When the last row filled its page, or no row was printed, the closing totals get a page with
    // a heading of their own.
    if (pending) heading();
    totalLine(QStringLiteral("Page Total:"), pageTotal);
    totalLine(QStringLiteral("Total (All Purchase Orders for Company/Job):"), jobTotal);
    return bolContinue;
}
