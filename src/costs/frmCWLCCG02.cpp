/*
 * Prints a group's cost codes for one company and job, as a landscape list or as portrait data
 * sheets. The caller fills in the paths, names and bookmarks; loading then opens the group's
 * table, and a click on a report button fixes the report and its bounds before the printout
 * starts. Both reports step rsCC through the group's index and stop once a record leaves the
 * company and job. The print position x_, y_ and the page flags are shared with the helper
 * methods, so a page's heading must run before its first row is placed.
 */
#include "costs/frmCWLCCG02.h"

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

constexpr int kCCG02RowHeight = 250;
constexpr int kListOffset = 300;
constexpr int kListLimit = 11000;
constexpr int kLabelEdge = 4200;
constexpr int kSheetTop = 3000;
constexpr int kLineStep = 400;
constexpr int kListWidths[] = {2000, 6000, 600, 1200, 1200, 2000, 1200};

}   // namespace

frmCWLCCG02::frmCWLCCG02(QWidget* parent) : ReportForm(QStringLiteral("frmCWLCCG02"), parent)
{
    setClientSize(10380, 6660);
    setBackColor(this, RGB(192, 255, 192));
    addReportControls({270, 120, 9870, 4995}, {255, 5310, 4440, 270}, {8340, 6090, 900, 360},
                      {9345, 6090, 795, 360});
    setBackColor(lblProcess, kWhite);
    const char* captions[] = {"&Print List", "&Costcode Datasheet", "&DataSheets for All Costcodes"};
    // The tops come out at 5250, 5670 and 6090. The handler gets i + 1 because cmdReport_Click and
    // intReport count reports from 1, while the array counts from 0.
    for (int i = 0; i < 3; ++i) {
        cmdReport[size_t(i)] = addButton(QStringLiteral("cmdReport%1").arg(i + 1), {255, 5250 + 420 * i, 2400, 330},
                                         QString::fromLatin1(captions[i]));
        connect(cmdReport[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdReport_Click(i + 1); });
    }
    setOnePrintout(true);
}

void frmCWLCCG02::Report_Load()
{
    setCaption(QStringLiteral("Print Group ") + strGroupID + QStringLiteral(" Costcodes"));
    // Group A reads the table CCALIST. The same string is used later as the index name, so the
    // table and that index must be named alike.
    strTable = QStringLiteral("CC") + strGroupID + QStringLiteral("LIST");
    wksMAIN = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
    dbMAIN = wksMAIN.openDatabase(strDATAPATH + QStringLiteral("\\MAIN.mdb"));
    rsCC = dbMAIN.openRecordset(strTable);
    // Set last, so that Report_Unload closes the database and workspace only when every open above
    // went through.
    bolLoaded = true;
}

void frmCWLCCG02::Report_Unload()
{
    rsCC = Recordset();
    if (bolLoaded) {
        dbMAIN.close();
        wksMAIN.close();
    }
    bolLoaded = false;
}

void frmCWLCCG02::HideReportChoices()
{
    for (CommandButton* b : cmdReport) b->setVisible(false);
    lblProcess->setVisible(true);
}

void frmCWLCCG02::Report_AfterResize()
{
    HideReportChoices();
}

void frmCWLCCG02::cmdReport_Click(int report)
{
    // A click during or after a printout is dropped; it would otherwise overwrite intReport and
    // the bounds that the run reads.
    if (running() || finished()) return;
    static const char* const captions[] = {"Print the List of Costcodes", "Print Datasheet",
                                           "Print Data Sheets for All Cost Codes"};
    setCaption(QString::fromLatin1(captions[report - 1]));
    HideReportChoices();
    intReport = report;
    // Report 2 puts both bounds on the code under the bar, which makes PrintDataSheets stop after
    // one sheet. The other reports take the bounds of the whole job.
    if (report == 2) {
        if (qvIsBlank(strCCBookmark)) {
            MsgBox(QStringLiteral(
                       "To Print a Data Sheet for One Cost Code\r\n Cursor to that Cost Code then Click On Print"),
                   vbInformation, QStringLiteral("No Current Cost Code"));
            return;
        }
        strFrom = strTo = strCCBookmark;
    } else {
        strFrom = strBoundTop;
        strTo = strBoundBot;
    }
    runPrintout();
}

void frmCWLCCG02::Report_Run()
{
    if (intReport == 1)
        PrintCostCodeList();
    else
        PrintDataSheets(strFrom, strTo);
}

// True while the current record still belongs to the company and job. The walks ask this before
// reading a record, which ends them when the index runs on into another job.
bool frmCWLCCG02::InRange()
{
    return qvInbounds(rsCC, {{Value::integer(intCONO), rsCC[QStringLiteral("CONO")]},
                             {Value(strJOBNO), rsCC[QStringLiteral("JOBNO")]}});
}

QString frmCWLCCG02::text(const QString& field)
{
    return qvNullCheck(rsCC[field]).toString();
}

void frmCWLCCG02::PrintCostCodeList()
{
    strOrientation = QStringLiteral("L");
    if (!startDocument()) return;
    ReportControl& v = *VSPrinter;
    strModuleTitle = cvlModuleName(strMODULEID);
    strReportTitle = QStringLiteral("List of Group ") + strGroupID + QStringLiteral(" Cost Codes");
    // A page that is due from the start makes the first row print the heading, and the heading
    // gives y_ its starting value. A job without codes never enters the loop and gets no heading.
    bolNewPage = true;
    bolFirstPageDone = false;
    lblProcess->setCaption(QStringLiteral("Now Printing..."));
    // Module M shows the G/L and material codes in columns four and five, any other module the
    // staff and craft upload codes. PrintListHeading makes the same choice and must stay in step.
    const bool materials = strMODULEID == QLatin1String("M");
    const QString g = strGroupID;
    // moveNext follows the current index, so the index is chosen before the bookmark places the
    // walk on the first code.
    rsCC.setIndex(strTable);
    // The walk runs from the first code while the codes are the job's.
    if (qvIsNotBlank(strBoundTop)) rsCC.setBookmark(strBoundTop);
    while (qvIsNotBlank(strBoundTop) && InRange()) {
        const QString cells[] = {text(QStringLiteral("COSTCODE") + g),
                                 text(QStringLiteral("DESC") + g),
                                 qvNullCheck(rsCC[QStringLiteral("NONREIM")]).toBool() ? QStringLiteral("Yes")
                                                                                       : QStringLiteral("  "),
                                 text(materials ? QStringLiteral("GLCODE") : QStringLiteral("STAFFULC")),
                                 text(materials ? QStringLiteral("MCODE") : QStringLiteral("CRAFTULC")),
                                 text(QStringLiteral("CUSTCODE") + g + QStringLiteral("1")),
                                 text(QStringLiteral("APCODE"))};
        if (bolNewPage) PrintListHeading();
        x_ = v.MarginLeft() + kListOffset;
        for (int c = 0; c < 7; ++c) x_ = qvPrintCell(v, x_, y_, kCCG02RowHeight, kListWidths[c], cells[c], c == 2);
        y_ += kCCG02RowHeight;
        // The page is only marked as due here and opened by the next row, so a list that ends at
        // the foot gets no empty last page. A row placed at 10800 moves y_ to 11050, past the
        // limit of 11000, and the following row starts a new page.
        if (y_ >= kListLimit) bolNewPage = true;
        if (!nextRow()) break;
        rsCC.moveNext();
    }
    endDocument();
}

void frmCWLCCG02::PrintListHeading()
{
    ReportControl& v = *VSPrinter;
    rt::kinds::titledPage(v, bolFirstPageDone, strModuleTitle, strReportTitle, strCONAME, 800, true);
    v.setFontSize(14);
    v.setCurrentX(v.MarginLeft());
    v.setCurrentY(1400);
    v.Text(QStringLiteral("Job Number: ") + strJOBNO.trimmed() + QStringLiteral(" - ") + strJOBNAME.trimmed());
    v.setFontName(QStringLiteral("Arial"));
    v.setCurrentX(v.MarginLeft());
    v.setCurrentY(2000);
    v.Text(strReportTitle);
    v.setFontBold(false);
    v.setFontSize(8);
    v.setTextAlign(rt::report::taLeftTop);
    x_ = v.MarginLeft() + kListOffset;
    y_ = v.CurrentY() + 800;
    const bool materials = strMODULEID == QLatin1String("M");
    const QString headings[] = {strCCNAME.trimmed(),
                                QStringLiteral("Description"),
                                QStringLiteral("N/R"),
                                materials ? QStringLiteral("G/L Code") : QStringLiteral("Staff U/C"),
                                materials ? QStringLiteral("Mat Code") : QStringLiteral("Craft U/C"),
                                strCLCNAME1.trimmed(),
                                QStringLiteral("Approver")};
    for (int c = 0; c < 7; ++c) x_ = qvPrintColHeader(v, x_, y_, kCCG02RowHeight, kListWidths[c], headings[c]);
    y_ += kCCG02RowHeight;
    lblProcess->setCaption(QStringLiteral("Printing Page: ") + QString::number(v.CurrentPage()));
    bolNewPage = false;
}

void frmCWLCCG02::PrintDataSheets(const QString& from, const QString& to)
{
    bolFirstPageDone = false;
    strOrientation = QStringLiteral("P");
    strModuleTitle = cvlModuleName(strMODULEID);
    strReportTitle = QStringLiteral("Group ") + strGroupID + QStringLiteral(" Cost Code Data Sheet");
    if (!startDocument()) return;
    ReportControl& v = *VSPrinter;
    const QString g = strGroupID;
    const QString name = strCCNAME.trimmed();
    rsCC.setIndex(strTable);
    if (qvIsNotBlank(from)) rsCC.setBookmark(from);
    while (qvIsNotBlank(from) && InRange()) {
        const QString nonReim =
            qvNullCheck(rsCC[QStringLiteral("NONREIM")]).toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
        rt::kinds::titledPage(v, bolFirstPageDone, strModuleTitle, strReportTitle, name + QStringLiteral(" Data Sheet"),
                              2000, false);
        v.setFontSize(14);
        v.setTextAlign(rt::report::taLeftTop);
        y_ = kSheetTop;
        // The advance is added before a line prints, so the first line stays at 3000 and the
        // description lands at 3400. Location comes at 7000, and the doubled step puts Company
        // Number at 7800, which sets the company and job lines apart; Job Name closes the sheet at
        // 9000.
        const struct {
            QString label;
            QString value;
            int advance;
        } lines[] = {
            {name + QStringLiteral(":"), text(QStringLiteral("COSTCODE") + g), 0},
            {QStringLiteral("Description:"), text(QStringLiteral("DESC") + g), kLineStep},
            {QStringLiteral("Nonreimbursable?:"), nonReim, kLineStep},
            {strCLCNAME1.trimmed() + QStringLiteral(":"), text(QStringLiteral("CUSTCODE") + g + QStringLiteral("1")),
             kLineStep},
            {QStringLiteral("Staff Upload Code:"), text(QStringLiteral("STAFFULC")), kLineStep},
            {QStringLiteral("Craft Upload Code:"), text(QStringLiteral("CRAFTULC")), kLineStep},
            {QStringLiteral("Approver ID:"), text(QStringLiteral("APCODE")), kLineStep},
            {QStringLiteral("PO Line Item Ref.:"), text(QStringLiteral("POLIREF")), kLineStep},
            {QStringLiteral("Reviewer:"), text(QStringLiteral("REVIEWER")), kLineStep},
            {QStringLiteral("Plant Code:"), text(QStringLiteral("PLANTCODE")), kLineStep},
            {QStringLiteral("Location:"), text(QStringLiteral("Location")), kLineStep},
            {QStringLiteral("Company Number:"), strCONO, 2 * kLineStep},
            {QStringLiteral("Company Name:"), strCONAME, kLineStep},
            {QStringLiteral("Job Number:"), strJOBNO, kLineStep},
            {QStringLiteral("Job Name:"), strJOBNAME, kLineStep},
        };
        for (const auto& line : lines) PrintDataSheetLine(line.label, line.value, line.advance);
        // Tested after the sheet is printed, so the code at the end bookmark is included and equal
        // bounds give one sheet.
        if (rsCC.bookmark() == to) break;
        if (!nextRow()) break;
        rsCC.moveNext();
    }
    endDocument();
}

void frmCWLCCG02::PrintDataSheetLine(const QString& label, const QString& value, int advance)
{
    ReportControl& v = *VSPrinter;
    // Every label ends at the same edge, its value following two blanks on.
    y_ += advance;
    v.setCurrentY(y_);
    // The width is measured in the current font, so the font size must be set before. A label 1500
    // wide starts at 4200 - 1500 = 2700.
    v.setCurrentX(kLabelEdge - qvRound(v.TextWidth(label)));
    v.Text(label + QStringLiteral("  ") + value);
}
