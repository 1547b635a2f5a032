/*
 * Prints the work orders of a job that had activity in the date range, in a landscape table closed
 * by report totals. The base class supplies the table, the walk over the work orders and their
 * costed figures; RunSheet decides which ones print and spreads long remarks over several rows.
 * Each printed work order is added to the totals once, however many rows it takes.
 */
#include "reports/maintenance/frmRGTWOR2A.h"

#include "core/qvformat.h"
#include "platform/ui/seams.h"
#include "search/selectors.h"
#include "core/qvfunctions.h"
#include "platform/report/reportcontrol.h"

using rt::db::Value;
using rt::print::BoxCell;
using rt::print::BoxColumn;
using rt::print::BoxTable;
using rt::ui::doEvents;

namespace {

const QString kWOR2ATitle = QStringLiteral("Work Order Activity by WO Number");
constexpr int kWOR2APageLimit = 10600;

}   // namespace

frmRGTWOR2A::frmRGTWOR2A(QWidget* parent)
    : WorkOrderActivityWindow(QStringLiteral("frmRGTWOR2A"),
                              QStringLiteral("Equipment Work Order Activity Report - by WO Number"), QString(), false,
                              parent)
{
}

void frmRGTWOR2A::Report_Load()
{
    // Chosen before the base class loads; the ten columns add up to 14700 in width.
    strOrientation = QStringLiteral("L");
    WorkOrderActivityWindow::Report_Load();
}

bool frmRGTWOR2A::RunSheet()
{
    startCosting();
    BoxTable table = activityTable(kWOR2ATitle,
                                   {{900},
                                    {1000},
                                    {3500},
                                    {900, BoxColumn::Centre},
                                    {900, BoxColumn::Centre},
                                    {3500},
                                    {1000, BoxColumn::Right},
                                    {1000, BoxColumn::Right},
                                    {1000, BoxColumn::Right},
                                    {1000, BoxColumn::Right}},
                                   {QStringLiteral("W/O Number"), QStringLiteral("Equip. #"),
                                    QStringLiteral("Description"), QStringLiteral("Start"), QStringLiteral("Complete"),
                                    QStringLiteral("Remarks"), QStringLiteral("Hours"), QStringLiteral("Labor"),
                                    QStringLiteral("Materials"), QStringLiteral("Amount")},
                                   600, BoxTable::Small);
    // Appends the four figures to six text cells. mayBegin says whether this row may start a new
    // page, and is false for rows that must stay with the one above.
    auto line = [&](const std::vector<BoxCell>& texts, const WorkOrderFigures& f, bool bold, bool mayBegin) {
        std::vector<BoxCell> cells = texts;
        cells[2].bold = bold;
        for (double v : {f.hours, f.labor, f.materials, f.amount()}) cells.emplace_back(figure(v), bold);
        table.row(cells, kWOR2APageLimit, mayBegin);
        stepProgress();
    };

    WorkOrderFigures report;
    // The callback finds the requested fields in wo.fields in this order: 0 start, 1 stop, 2 memo.
    // Changing the list means changing the indexes below.
    eachJobWorkOrder(false, {"FSTART", "FSTOP", "WOMEMO"}, [&](const JobWorkOrder& wo) {
        if (!wo.figures.activity) return;
        const QString start = wo.fields[0].toString();
        const QString stop = wo.fields[1].toString();
        // The rows of one work order stay together; the page check comes before it.
        const QStringList remarks = remarkLines(wo.fields[2].toString(), 45);
        // A memo of three lines gives three rows: the first carries the number, equipment, dates
        // and figures, the other two only their remark and empty figures.
        for (int i = 0; i < remarks.size(); ++i) {
            if (i == 0)
                line({wo.number, wo.eqNo, wo.rName, start, stop, remarks[0]}, wo.figures, false, true);
            else
                line({" ", " ", " ", " ", " ", remarks[i]}, {}, false, false);
        }
        report.addPart(wo.figures);
    });
    // Printed even when no work order had activity, with the totals then still at their initial
    // values.
    line({" ", " ", QStringLiteral("Report Totals: "), " ", " ", " "}, report, true, true);
    return bolContinue;
}
