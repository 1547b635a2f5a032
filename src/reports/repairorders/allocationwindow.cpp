/*
 * Runs a repair-order allocation report from window to finished workbook, leaving the gathering
 * and printing of rows to the derived window. Loading opens the shared tables and then the
 * window's own. RunSheet empties the work table, has Gather fill it and, if nothing stopped the
 * run, reopens it in index order for Print. Print in turn calls back for the page titles and the
 * workbook, which openWorkbook starts, workbookRow extends and finishWorkbook saves.
 */
#include "reports/repairorders/allocationwindow.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/seams.h"
#include "print/qvprint.h"
#include "search/periodselectors.h"

using namespace rt::ui;
using rt::db::Value;

AllocationWindow::AllocationWindow(const QString& name, const QString& title, QWidget* parent)
    : SummaryWindow(name, QStringLiteral("RGTROALBUF"), parent), strTitle(title)
{
    setCaption(title);
    bwCoJobDateRange1 = add<bwCoJobDateRange>(QStringLiteral("bwCoJobDateRange1"), {120, 60, 8700, 1680});
    // The label names the job as a placeholder; the run names the file after the job itself.
    addWorkbookChoice(5820, 1860, [this] { return strTitle + QStringLiteral(" - <job number>.xls"); });
    adoptDateRange(bwCoJobDateRange1);
}

bool AllocationWindow::SelectorValid() { return bwCoJobDateRange1->CoJobValid() && bwCoJobDateRange1->DatesValid(); }

QWidget* AllocationWindow::selector() const { return bwCoJobDateRange1; }

void AllocationWindow::ReadSettings()
{
    readCommonSettings();
    readDateSettings(bwCoJobDateRange1);
    setWorkbookChoice(setting("RGTMAKEEXCELROALR").toInteger());
}

void AllocationWindow::SaveSettings()
{
    saveCommonSettings();
    saveDateSettings();
    saveSetting("RGTMAKEEXCELROALR", Value::integer(intCreateExcel));
}

void AllocationWindow::Report_Load()
{
    // The base comes first because it opens dbCVLRGT, which the tables below are read from;
    // Report_Unload goes the opposite way and releases the recordsets before the base unloads.
    SummaryWindow::Report_Load();
    rsRGTROLIST = dbCVLRGT.openRecordset(QStringLiteral("RGTROLIST"));
    rsRGTROLAB = dbCVLRGT.openRecordset(QStringLiteral("RGTROLAB"));
    OpenTables();
}

void AllocationWindow::Report_Unload()
{
    CloseTables();
    rsRGTROLIST = rsRGTROLAB = rsRGTROALBUF = rt::db::Recordset();
    SummaryWindow::Report_Unload();
}

bool AllocationWindow::RunSheet()
{
    // The choice stands as it was at Begin for the whole run.
    bolWorkbook = bolCreateExcel;
    rsRGTROALBUF = dbUSER.openRecordset(QStringLiteral("RGTROALBUF"));
    // A table that cannot be emptied ends the run here, as Gather would otherwise add its rows to
    // those of an earlier run.
    if (!qvZap(strUSERPATH, QStringLiteral("CVLUSER.mdb"), rsRGTROALBUF)) {
        rsRGTROALBUF = rt::db::Recordset();
        return false;
    }
    rsRGTROALBUF = dbUSER.openRecordset(QStringLiteral("RGTROALBUF"));
    // A stop pressed during gathering counts as not gathered even if Gather answers true, so a
    // partly filled table is not printed.
    const bool gathered = Gather() && bolContinue;
    if (gathered) {
        rsRGTROALBUF = dbUSER.openRecordset(QStringLiteral("RGTROALBUF"));
        // The printout forms its groups from neighbouring rows, so it needs the order of this
        // index and not the order in which the rows were added.
        rsRGTROALBUF.setIndex(QStringLiteral("RGTROALBUF"));
        Print();
    }
    rsRGTROALBUF = rt::db::Recordset();
    // False also when the stop came while printing.
    return gathered && bolContinue;
}

int AllocationWindow::printTitleLines()
{
    auto& v = *VSPrinter;
    v.setTextAlign(rt::report::taCenterTop);
    v.setFontName(QStringLiteral("Times New Roman"));
    auto line = [&](int top, int size, bool bold, const QString& text) {
        v.setFontSize(size);
        v.setFontBold(bold);
        v.setCurrentY(top);
        v.Paragraph(text);
    };
    line(500, 18, true, strRptCONAME.trimmed());
    line(1000, 14, true, strTitle);
    line(1450, 12, false,
         QStringLiteral("Job Number: ") + strRptJOBNO.trimmed() + QStringLiteral("  ") + strRptJOBNAME.trimmed());
    // Placed relative to where the job line ended, so a long job name that wraps pushes the date
    // range down instead of running into it.
    line(v.CurrentY() + 400, 12, false,
         QStringLiteral("From ") + strBDateText + QStringLiteral(" thru  ") + strEDateText);
    v.setFontBold(false);
    v.setTextAlign(rt::report::taLeftTop);
    v.setFontName(QStringLiteral("Arial"));
    v.setFontSize(8);
    return v.CurrentY() + 600;
}

void AllocationWindow::openWorkbook(const std::vector<QString>& headings)
{
    intWorkbookRow = 4;
    if (!bolWorkbook) return;
    lblProcess->setCaption(QStringLiteral("Preparing to Create Spreadsheet..."));
    const QString name = qvFixFileName(strTitle + QStringLiteral(" - ") + strRptJOBNO.trimmed());
    book_.open(strUSERPATH + QStringLiteral("\\") + name + QStringLiteral(".xls"), *VSPrinter);
    book_.setHeadingRows(3, 3);
    book_.setText(
        1, 1, QStringLiteral("Job Number: ") + strRptJOBNO.trimmed() + QStringLiteral("  ") + strRptJOBNAME.trimmed());
    for (size_t i = 0; i < headings.size(); ++i) book_.setText(3, int(i) + 1, headings[i]);
}

void AllocationWindow::workbookRow(const std::vector<QString>& cells, std::initializer_list<int> shown,
                                   std::initializer_list<WorkbookAmount> amounts, const QString& pattern)
{
    // Without a workbook the call does nothing, so Print can send its rows here whether or not a
    // spreadsheet was asked for.
    if (!book_.isOpen()) return;
    book_.setRow(intWorkbookRow, 1, cells, shown);
    // The amounts follow straight after the text cells: with 7 cells the first amount goes to
    // column 8.
    int col = int(cells.size());
    for (const WorkbookAmount& n : amounts) book_.setNonZero(intWorkbookRow, ++col, Value(n.value), pattern, n.shownAs);
    ++intWorkbookRow;
}

void AllocationWindow::finishWorkbook()
{
    if (!book_.isOpen()) return;
    // The frame names the saved workbook in its box once the document has ended.
    if (book_.finish()) strSavedWorkbook = book_.savedAs();
}

QString AllocationWindow::allocationLabel(const QString& allocationNo)
{
    return qvIsNotBlank(allocationNo) ? allocationNo : QStringLiteral("(none)");
}
