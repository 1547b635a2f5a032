/*
 * Offers three printouts of a company's jobs and writes the one clicked. The click handler notes
 * the report number and, for data sheets, the first and last bookmark to print; Report_Run then
 * picks the sheet printer or the list printer. Both walk one recordset, rsJOBLIST, forward through
 * the rows of company intCONO and stop where the company changes. They share x_ and y_ as the
 * print position, so each helper must leave both where its caller expects the next cell or row.
 */
#include "costs/frmCVLJOB04.h"

#include "kinds/looks.h"

#include "core/cvlfunctions.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/seams.h"
#include "print/qvprint.h"

using namespace rt::ui;
using rt::db::Recordset;
using rt::db::Value;
using rt::report::ReportControl;

namespace {

constexpr int kJOB04RowHeight = 250;
// A row is tested after it is printed: one starting at 10500 leaves y_ at 10750, past this limit,
// so the next row opens a new page. A row starting just under the limit still prints on the old
// page, so the space below must hold one more row.
constexpr int kJOB04ListLimit = 10600;
// Headings, rows and the empty list's line add the same offset to the left margin, which keeps
// headings over their columns. The widths in kList sum to 13080.
constexpr int kJOB04ListOffset = 900;
constexpr int kSheetLeft = 2000;

struct ListColumn {
    const char* heading;
    int width;
    const char* field;
    bool centred;
    bool size;   // a size, formatted "##"
};
constexpr ListColumn kList[] = {{"Job Number", 1200, "JOBNO", false, false},
                                {"Description", 4200, "JOBNAME", false, false},
                                {"Group A Name", 1400, "CCNAMEA", false, false},
                                {"Type", 600, "CCTYPEA", true, false},
                                {"Size", 560, "CCSIZEA", true, true},
                                {"Group B Name", 1400, "CCNAMEB", false, false},
                                {"Type", 600, "CCTYPEB", true, false},
                                {"Size", 560, "CCSIZEB", true, true},
                                {"Group C Name", 1400, "CCNAMEC", false, false},
                                {"Type", 600, "CCTYPEC", true, false},
                                {"Size", 560, "CCSIZEC", true, true}};

}   // namespace

frmCVLJOB04::frmCVLJOB04(QWidget* parent) : ReportForm(QStringLiteral("frmCVLJOB04"), parent)
{
    setCaption(QStringLiteral("Print Job Numbers"));
    setClientSize(11520, 7200);
    addReportControls({120, 1560, 11280, 4800}, {240, 6555, 6000, 270}, {9000, 6480, 1095, 375},
                      {10200, 6480, 1095, 375});
    const char* captions[] = {"D/S for:", "Data Sheets for All Job Numbers", "List of Job Numbers"};
    // Indexes run from 0, names and report numbers from 1. The buttons' tops fall at 120, 585 and
    // 1050, so the last ends at 1425, clear of the area starting at 1560.
    for (int i = 0; i < 3; ++i) {
        cmdReport[i] = addButton(QStringLiteral("cmdReport%1").arg(i + 1), {240, 120 + 465 * i, 975, 375},
                                 QStringLiteral("Go &%1").arg(i + 1));
        lblReports[i] = addLabel(QStringLiteral("lblReport%1").arg(i + 1), {1335, 180 + 465 * i, 9000, 255},
                                 QString::fromLatin1(captions[i]));
        connect(cmdReport[i], &QPushButton::clicked, this, [this, i] { cmdReport_Click(i + 1); });
    }
    // setJobCaption writes through this pointer, which has no initializer, so it must be set
    // before the constructor ends.
    lblReport1 = lblReports[0];
    setOnePrintout(true);
}

void frmCVLJOB04::Report_Load()
{
    wksMAIN = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
    dbMAIN = wksMAIN.openDatabase(strDATAPATH + QStringLiteral("\\MAIN.mdb"));
    rsJOBLIST = dbMAIN.openRecordset(QStringLiteral("JOBLIST"));
    // Set last: an open that throws leaves it false, and Report_Unload then skips the closes.
    bolLoaded = true;
}

void frmCVLJOB04::Report_Unload()
{
    rsJOBLIST = Recordset();
    if (bolLoaded) {
        dbMAIN.close();
        wksMAIN.close();
    }
    bolLoaded = false;
}

void frmCVLJOB04::HideReportButtons()
{
    for (int i = 0; i < 3; ++i) {
        cmdReport[i]->setVisible(false);
        lblReports[i]->setVisible(false);
    }
    lblProcess->setVisible(true);
}

void frmCVLJOB04::Report_AfterResize()
{
    if (cmdReport[0]->isVisible()) HideReportButtons();
}

// Seeks with the company alone, no job number, to land on the company's first row. The answer for
// a company without jobs is a single space, which callers test with qvIsNotBlank.
QString frmCVLJOB04::firstJob()
{
    const QString found =
        qvSeek(rsJOBLIST, QStringLiteral("JOBLIST"), {{Value::integer(intCONO), rsJOBLIST[QStringLiteral("CONO")]}});
    return found.isEmpty() ? QStringLiteral(" ") : found;
}

void frmCVLJOB04::cmdReport_Click(int report)
{
    if (running() || finished()) return;
    setCaption(QStringLiteral("Print ") + lblReports[report - 1]->caption().trimmed());
    HideReportButtons();
    intReport = report;
    try {
        if (report == 1) {
            if (qvIsBlank(strJobBookmark)) {
                MsgBox(QStringLiteral("To Print a Data Sheet for One Job Number\r\n Cursor to that Job Number then "
                                      "Click On Print"),
                       vbInformation, QStringLiteral("No Current Job Number"));
                return;
            }
            // Equal bookmarks make PrintJobData stop after one sheet.
            strFirstBookmark = strLastBookmark = strJobBookmark;
        } else if (report == 2) {
            strFirstBookmark = strLastBookmark = firstJob();
            if (qvIsNotBlank(strFirstBookmark)) {
                rsJOBLIST.setBookmark(strFirstBookmark);
                // The last bookmark is found by walking: each row's bookmark is kept before
                // moveNext, so when the loop leaves the company's rows the kept one is still the
                // company's last.
                while (qvInbounds(rsJOBLIST, {{Value::integer(intCONO), rsJOBLIST[QStringLiteral("CONO")]}})) {
                    strLastBookmark = rsJOBLIST.bookmark();
                    rsJOBLIST.moveNext();
                    doEvents();
                }
            }
        }
        runPrintout();
    } catch (const rt::db::Error& e) {
        qvShowError(name() + QStringLiteral(": cmdReport%1_Click()").arg(report), QString::number(e.number),
                    e.description);
    }
}

// Reports 1 and 2 share PrintJobData and differ in their bookmarks; report 3 finds its own first
// row.
void frmCVLJOB04::Report_Run()
{
    if (intReport == 3)
        PrintJobList();
    else
        PrintJobData();
}

void frmCVLJOB04::PrintJobData()
{
    strOrientation = QStringLiteral("P");
    if (!startDocument()) return;
    ReportControl& v = *VSPrinter;
    bolPageStarted = false;
    strModuleTitle = cvlModuleName(strMODULEID);
    const QString title = QStringLiteral("Job Number Information");
    // The index fixes the order moveNext follows, so it is chosen before the recordset is put on
    // the first bookmark.
    rsJOBLIST.setIndex(QStringLiteral("JOBLIST"));
    // A company without jobs gives an empty document.
    if (qvIsNotBlank(strFirstBookmark)) rsJOBLIST.setBookmark(strFirstBookmark);
    while (qvIsNotBlank(strFirstBookmark) &&
           qvInbounds(rsJOBLIST, {{Value::integer(intCONO), rsJOBLIST[QStringLiteral("CONO")]}})) {
        auto text = [this](const char* f) { return qvNullCheck(rsJOBLIST[QString::fromLatin1(f)]).toString(); };
        auto yesNo = [this](const char* f) {
            return qvNullCheck(rsJOBLIST[QString::fromLatin1(f)]).toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
        };
        // Joins one group's three fields: a name AREA, type X and size 3 give "AREA, X, 3".
        auto group = [&](QChar g) {
            const QString l(g);
            return text(("CCNAME" + l).toLatin1().constData()).trimmed() + QStringLiteral(", ") +
                   text(("CCTYPE" + l).toLatin1().constData()) + QStringLiteral(", ") +
                   qvFormatNumber(qvNullCheck(rsJOBLIST[QStringLiteral("CCSIZE") + g]), QStringLiteral("##"));
        };
        // Called once per job, so each job has its own sheet. Font and alignment are set after it
        // so that the rows do not take over the title's.
        rt::kinds::titledPage(v, bolPageStarted, strModuleTitle, title, title, 1000, true);
        v.setFontBold(false);
        v.setTextAlign(rt::report::taLeftTop);
        x_ = kSheetLeft;
        y_ = 2000;
        // The 22 rows of 250 run from 2000 down to 7500; there is no page break inside a sheet, so
        // added rows must still fit on it.
        const std::pair<const char*, QString> rows[] = {
            {"Job Number:", text("JOBNO")},
            {"Job Name:", text("JOBNAME")},
            {"Company Number:", qvPadInt(intCONO, 2)},
            {"Company Name:", strCONAME},
            {"Remarks:", text("REMARKS")},
            {"Group A Cost Code Settings:", group(u'A')},
            {"Group B Cost Code Settings:", group(u'B')},
            {"Group C Cost Code Settings:", group(u'C')},
            {"Company Crew Sheet Text:", text("COCSTEXT")},
            {"Client Crew Sheet Text:", text("CLCSTEXT")},
            {"Enter/Edit Crew Numbers?:", yesNo("ENABLECW")},
            {"Enter/Edit Agreement Codes?:", yesNo("ENABLEUA")},
            {"Enter/Edit Position & Class Codes?:", yesNo("ENABLEPC")},
            {"Enter/Edit Time Codes?:", yesNo("ENABLETC")},
            {"Enter/Edit Rates?:", yesNo("ENABLEPR")},
            {"Enter/Edit Double Time?:", yesNo("ENABLEDT")},
            {"Update Employee Position/Class Codes?:", yesNo("UPDEMPPC")},
            {"Update Employee Co/Job/Cost Codes?:", yesNo("UPDEMPCC")},
            {"Update Employee Crew Numbers?:", yesNo("UPDEMPCW")},
            {"Check Burden Table for Valid Codes?:", yesNo("CKBURDEN")},
            {"Verify Cost Code Combinations?:", yesNo("VERIFYCC")},
            {"Turn Off Auto New Line?:", yesNo("AUTONEWL")}};
        for (const auto& [label, value] : rows) PrintJobDataBar(QString::fromLatin1(label), value);
        // Tested after printing, so the last job gets its sheet and moveNext is not called beyond
        // it.
        if (rsJOBLIST.bookmark() == strLastBookmark) break;
        if (!nextRow()) break;
        rsJOBLIST.moveNext();
    }
    endDocument();
}

// Prints one label and value line. The value starts at the x the header call returns; then x_ goes
// back to the sheet's left edge and y_ drops by 250.
void frmCVLJOB04::PrintJobDataBar(const QString& label, const QString& value)
{
    ReportControl& v = *VSPrinter;
    x_ = qvPrintAlignedHeader(v, y_, x_, kJOB04RowHeight, 3400, label, 0, QStringLiteral(" "));
    qvPrintDataCell(v, y_, x_, kJOB04RowHeight, 5000, value, false, false, 0, false);
    x_ = kSheetLeft;
    y_ += kJOB04RowHeight;
}

void frmCVLJOB04::PrintJobList()
{
    strOrientation = QStringLiteral("L");
    if (!startDocument()) return;
    ReportControl& v = *VSPrinter;
    bolHeaderNeeded = true;
    bolPageStarted = false;
    strModuleTitle = cvlModuleName(strMODULEID);
    const QString first = firstJob();
    if (qvIsNotBlank(first)) {
        rsJOBLIST.setBookmark(first);
        while (qvInbounds(rsJOBLIST, {{Value::integer(intCONO), rsJOBLIST[QStringLiteral("CONO")]}})) {
            if (bolHeaderNeeded) PrintJobListHeader();
            x_ = v.MarginLeft() + kJOB04ListOffset;
            for (const ListColumn& c : kList) {
                const Value value = qvNullCheck(rsJOBLIST[QString::fromLatin1(c.field)]);
                const QString text = c.size ? qvFormatNumber(value, QStringLiteral("##")) : value.toString();
                x_ = qvPrintCell(v, x_, y_, kJOB04RowHeight, c.width, text, c.centred);
            }
            y_ += kJOB04RowHeight;
            // A flag instead of an immediate header: if this was the last job, no page with
            // headings alone follows.
            if (y_ >= kJOB04ListLimit) bolHeaderNeeded = true;
            if (!nextRow()) break;
            rsJOBLIST.moveNext();
        }
    } else {
        // No row sets off the header here, so it is printed directly; the message goes in the wide
        // name column and the other cells stay blank.
        PrintJobListHeader();
        x_ = v.MarginLeft() + kJOB04ListOffset;
        for (const ListColumn& c : kList)
            x_ = qvPrintCell(v, x_, y_, kJOB04RowHeight, c.width,
                             QLatin1String(c.field) == QLatin1String("JOBNAME") ? QStringLiteral("No Job Numbers Found.")
                                                                                : QStringLiteral(" "));
    }
    endDocument();
}

// Starts a page and leaves y_ on the first row below the headings. Callers set x_ again, since the
// headings move it to the right.
void frmCVLJOB04::PrintJobListHeader()
{
    ReportControl& v = *VSPrinter;
    const QString title = QStringLiteral("Job Numbers");
    rt::kinds::titledPage(v, bolPageStarted, strModuleTitle, title, strCONAME, 800, true);
    v.setFontSize(16);
    v.setCurrentX(v.MarginLeft());
    v.setCurrentY(1500);
    v.Text(title);
    v.setTextAlign(rt::report::taLeftTop);
    v.setFontName(QStringLiteral("Arial"));
    v.setFontSize(8);
    v.setFontBold(false);
    // Read after the title is printed, so the headings start 1000 below where the title text
    // leaves the position.
    y_ = v.CurrentY() + 1000;
    lblProcess->setCaption(QStringLiteral("Printing Page: ") + QString::number(v.CurrentPage()));
    x_ = v.MarginLeft() + kJOB04ListOffset;
    for (const ListColumn& c : kList)
        x_ = qvPrintColHeader(v, x_, y_, kJOB04RowHeight, c.width, QString::fromLatin1(c.heading));
    y_ += kJOB04RowHeight;
    bolHeaderNeeded = false;
}
