/*
 * Prints blank time sheets, one page per listed employee and day, each with the employee's details
 * above an empty grid. The employees come from the TSTAGLIST table, read afresh at every run, and
 * the days from the chosen date range. PrintMaster looks up each employee and leaves the texts in
 * members, which PrintEmployeeSheet then prints once per day. The job's cost code group names,
 * found beforehand by FindHeaderNames, become three of the column headings.
 */
#include "reports/maintenance/frmRGTRGT04.h"

#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/db/paths.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/controls.h"
#include "print/qvprint.h"
#include "reports/maintenance/frmRGTTAGLIST.h"
#include "search/periodselectors.h"

#include <memory>

using namespace rt::ui;
using rt::db::Value;

namespace {
const QString kReport = QStringLiteral("Equipment Maintenance Time Sheet");
// One width per column, in the order of the headings array in PrintEmployeeSheet; both loops there
// count to ten, so a column added or removed has to change in all these places. The widths add up
// to 14400.
constexpr int kRGT04Widths[10] = {1400, 1400, 4000, 1200, 1200, 1200, 1000, 1000, 1000, 1000};
}   // namespace

frmRGTRGT04::frmRGTRGT04(QWidget* parent) : SummaryWindow(QStringLiteral("frmRGTRGT04"), QString(), parent)
{
    setCaption(QStringLiteral("Equipment Maintenance Employee Time Sheets"));
    setClientSize(9990, 7800);
    bwCoJobDateRange1 = add<bwCoJobDateRange>(QStringLiteral("bwCoJobDateRange1"), {225, 135, 7065, 1200});
    adoptDateRange(bwCoJobDateRange1);
    cmdEmpSelect = addButton(QStringLiteral("cmdEmpSelect"), {225, 1500, 2600, 375},
                             QStringLiteral("Select &Employees to Print"));
    connect(cmdEmpSelect, &QPushButton::clicked, this, [this] { cmdEmpSelect_Click(); });
    addReportControls({270, 2040, 9480, 4860}, {270, 7260, 4605, 255}, {7965, 7260, 885, 375}, {8955, 7260, 795, 375});
    setTabOrder({bwCoJobDateRange1, cmdEmpSelect, cmdBegin, CmdExit});
}

void frmRGTRGT04::Report_Load()
{
    strOrientation = QStringLiteral("L");
    SummaryWindow::Report_Load();
    rsEMPLOYEE = dbMAIN.openRecordset(QStringLiteral("EMPLOYEE"));
    rsEMPHIST = dbMAIN.openRecordset(QStringLiteral("EMPHIST"));
    rsPCLIST = dbMAIN.openRecordset(QStringLiteral("PCLIST"));
    rsCCLIST = dbMAIN.openRecordset(QStringLiteral("CCLIST"));
    rsCREWLIST = dbMAIN.openRecordset(QStringLiteral("CREWLIST"));
}

void frmRGTRGT04::Report_Unload()
{
    // This window's own recordsets are released before the base class unloads.
    for (rt::db::Recordset* rs : {&rsEMPLOYEE, &rsEMPHIST, &rsPCLIST, &rsCCLIST, &rsCREWLIST})
        *rs = rt::db::Recordset();
    SummaryWindow::Report_Unload();
}

void frmRGTRGT04::Report_AfterResize() { cmdEmpSelect->hide(); }

bool frmRGTRGT04::SelectorValid() { return bwCoJobDateRange1->CoJobValid() && bwCoJobDateRange1->DatesValid(); }

QWidget* frmRGTRGT04::selector() const { return bwCoJobDateRange1; }

void frmRGTRGT04::ReadSettings()
{
    readCommonSettings();
    readDateSettings(bwCoJobDateRange1);
}

void frmRGTRGT04::SaveSettings()
{
    normaliseDates();
    saveCommonSettings();
    saveDateSettings();
}

void frmRGTRGT04::FindHeaderNames()
{
    // The general captions are set first, so they remain when the job is not found; they also
    // replace the names of a job looked up earlier.
    groupCaptions_ = {QStringLiteral("Cost Code Group A"), QStringLiteral("Cost Code Group B"),
                      QStringLiteral("Cost Code Group C")};
    const JobFound found = readNames(QStringLiteral(" "), QStringLiteral("Cannot Find Job Number in Database."));
    if (!found.job) return;
    groupCaptions_ = {jobText("CCNAMEA").trimmed(), jobText("CCNAMEB").trimmed(), jobText("CCNAMEC").trimmed()};
}

void frmRGTRGT04::cmdEmpSelect_Click()
{
    // No result is read from the dialog here. The run takes its employees from TSTAGLIST, so that
    // table is what decides who gets sheets.
    auto list = std::make_unique<frmRGTTAGLIST>();
    list->strDATAPATH = strDATAPATH;
    list->showModal();
    cmdBegin->setFocus();
}

bool frmRGTRGT04::RunSheet()
{
    cmdEmpSelect->hide();
    PrintMaster();
    return bolContinue;
}

void frmRGTRGT04::PrintMaster()
{
    auto& v = *VSPrinter;
    lblProcess->setCaption(QStringLiteral("Now Printing..."));
    // Reset for each run, so that the first sheet uses the page already open instead of leaving an
    // empty one before it.
    firstSheet_ = true;
    v.setMarginLeft(500);
    v.setMarginRight(500);
    v.setMarginTop(500);
    v.setMarginBottom(500);
    rsPCLIST.setIndex(QStringLiteral("PCTAG"));
    rsCCLIST.setIndex(QStringLiteral("CCTAG"));
    const QDate first = qvDateFromText(strBDateText);
    const QDate last = qvDateFromText(strEDateText);
    rt::db::Recordset list = dbCVLRGT.openRecordset(QStringLiteral("TSTAGLIST"));
    // An empty list ends the run before any sheet is printed, and moveFirst is not tried on a
    // table without records.
    if (list.eof()) return;
    list.setIndex(QStringLiteral("TSTAGLIST"));
    list.moveFirst();
    // Stands in for a position or class name whose record cannot be found; the code is then left
    // blank and the sheet is still printed.
    const QString missing = qvRepeatStr(QStringLiteral("?"), 30);
    while (qvInbounds(list)) {
        const std::int16_t tag = qvNullCheck(list[QStringLiteral("TAGNO")]).toInteger();
        tagText_ = qvPadInt(tag, 5);
        // The name comes from the list, while the position and class come from the EMPLOYEE
        // record. A tag without such a record gets no sheets, and the loop goes on to the next
        // one.
        name_ = qvNullCheck(list[QStringLiteral("RNAME")]).toString();
        if (qvIsNotBlank(qvSeek(rsEMPLOYEE, QStringLiteral("EMPTAGNO"),
                                {{Value::integer(tag), rsEMPLOYEE[QStringLiteral("TAGNO")]}}))) {
            const std::int16_t pc = qvNullCheck(rsEMPLOYEE[QStringLiteral("PCTAG")]).toInteger();
            const std::int16_t cc = qvNullCheck(rsEMPLOYEE[QStringLiteral("CCTAG")]).toInteger();
            if (qvIsNotBlank(qvSeek(rsPCLIST, QStringLiteral("PCTAG"),
                                    {{Value::integer(pc), rsPCLIST[QStringLiteral("PCTAG")]}}))) {
                positionCode_ = qvNullCheck(rsPCLIST[QStringLiteral("PCODE")]).toString();
                positionName_ = qvNullCheck(rsPCLIST[QStringLiteral("PCNAME")]).toString();
            } else {
                positionCode_ = QStringLiteral(" ");
                positionName_ = missing;
            }
            if (qvIsNotBlank(qvSeek(rsCCLIST, QStringLiteral("CCTAG"),
                                    {{Value::integer(cc), rsCCLIST[QStringLiteral("CCTAG")]}}))) {
                classCode_ = qvNullCheck(rsCCLIST[QStringLiteral("CCODE")]).toString();
                className_ = qvNullCheck(rsCCLIST[QStringLiteral("CCNAME")]).toString();
            } else {
                classCode_ = QStringLiteral(" ");
                className_ = missing;
            }
            // Both ends are included: Monday to Friday gives five sheets per employee, and equal
            // dates give one. A last day before the first gives none, and neither does a date that
            // could not be read, since an invalid QDate fails one of the two tests.
            for (QDate day = first; day.isValid() && day <= last; day = day.addDays(1))
                PrintEmployeeSheet(qvFormatLongDate(day.toString(QStringLiteral("MM/dd/yyyy"))));
        }
        list.moveNext();
        // Asked once per employee, after all of that employee's days, so a stop takes effect
        // between employees and not in the middle of a set of sheets.
        if (!nextRow()) break;
    }
}

void frmRGTRGT04::PrintEmployeeSheet(const QString& longDate)
{
    auto& v = *VSPrinter;
    if (!firstSheet_) v.NewPage();
    lblProcess->setCaption(QStringLiteral("Printing Page: ") + QString::number(v.CurrentPage()).rightJustified(4, u' '));
    qvPrintFooter(v, QStringLiteral("Rigtally"), kReport, false, false, true, 0);
    v.setTextAlign(rt::report::taCenterTop);
    v.setFontName(QStringLiteral("Times New Roman"));
    v.setFontBold(true);
    auto title = [&](int top, int size, const QString& text) {
        v.setFontSize(size);
        v.setCurrentX(v.MarginLeft());
        v.setCurrentY(top);
        v.Text(text);
    };
    title(500, 18, strRptCONAME);
    title(900, 14, kReport);
    title(1300, 14,
          QStringLiteral("Job Number: ") + strRptJOBNO.trimmed() + QStringLiteral("  ") + strRptJOBNAME.trimmed());
    title(1700, 14, longDate);
    v.setTextAlign(rt::report::taLeftTop);
    v.setFontBold(false);
    v.setFontName(QStringLiteral("Arial"));
    v.setFontSize(12);
    auto line = [&](int top, const QString& label, const QString& value) {
        // Labels end at 2400, where the values begin: a label 700 wide starts at 1700. The width
        // depends on the current font, so the font must be set before line is used.
        v.setCurrentX(2400 - qvRound(v.TextWidth(label)));
        v.setCurrentY(top);
        v.Text(label);
        v.setCurrentX(2400);
        v.Text(value);
    };
    line(2000, QStringLiteral("Crew: "), qvPadInt(crew_, 4).trimmed());
    line(2400, QStringLiteral("Tag Number: "), tagText_.trimmed());
    line(2800, QStringLiteral("Employee: "), name_);
    line(3200, QStringLiteral("Position Code: "), positionCode_.trimmed() + QStringLiteral(" ") + positionName_);
    line(3600, QStringLiteral("Class Code: "), classCode_.trimmed() + QStringLiteral(" ") + className_);
    // The order must match kRGT04Widths. The three group captions fall under columns four to six,
    // each 1200 wide.
    const QString headings[10] = {QStringLiteral("W/O Number"),
                                  QStringLiteral("Equip. #"),
                                  QStringLiteral("Description of Task"),
                                  groupCaptions_[0],
                                  groupCaptions_[1],
                                  groupCaptions_[2],
                                  QStringLiteral("ST"),
                                  QStringLiteral("OT"),
                                  QStringLiteral("DT"),
                                  QStringLiteral("Total")};
    int top = 4200;
    int x = v.MarginLeft();
    // Each call returns the x at which the next column starts, so the columns join without a
    // separate sum of widths.
    for (int c = 0; c < 10; ++c) x = qvPrintColHeader(v, x, top, 250, kRGT04Widths[c], headings[c]);
    top += 250;
    // Nine empty rows of 750 below a header of 250: the grid runs from 4200 to 4450 + 6750 =
    // 11200. More or higher rows need room below that, as nothing here checks for the end of the
    // page.
    for (int r = 0; r < 9; ++r) {
        x = v.MarginLeft();
        for (int c = 0; c < 10; ++c) x = qvPrintCell(v, x, top, 750, kRGT04Widths[c], QStringLiteral(" "));
        top += 750;
    }
    // From now on each sheet begins with NewPage. The flag is cleared here rather than in
    // PrintMaster because employees may be skipped before the first sheet is printed.
    firstSheet_ = false;
}
