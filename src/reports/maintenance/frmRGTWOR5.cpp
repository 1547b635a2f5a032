/*
 * Gathers the job's work orders with activity in the date range into a work table, then prints
 * that table grouped by allocation number. The detour through the table gives the rows the order
 * of its index, which the walk over the work orders does not provide. RunSheet fills first and
 * prints after, and skips the printing when the table could not be emptied or the run was stopped.
 * Subtotals and report totals are summed from the stored rows while printing.
 */
#include "reports/maintenance/frmRGTWOR5.h"

#include "core/qvformat.h"
#include "platform/ui/seams.h"
#include "search/selectors.h"
#include "core/qvfunctions.h"
#include "platform/report/reportcontrol.h"

#include <vector>

using rt::db::Recordset;
using rt::db::Value;
using rt::print::BoxCell;
using rt::print::BoxColumn;
using rt::print::BoxTable;
using rt::ui::doEvents;

namespace {

// Names both the work table and the index that the printout sets on it.
const QString kWOR5Buffer = QStringLiteral("RGTWOALBUF");
const QString kWOR5Title = QStringLiteral("Equipment W/0 Activity Allocation Report");
constexpr int kWOR5PageLimit = 10600;

}   // namespace

frmRGTWOR5::frmRGTWOR5(QWidget* parent)
    : WorkOrderActivityWindow(QStringLiteral("frmRGTWOR5"), QStringLiteral("Equipment Work Order Activity Report"),
                              kWOR5Buffer, false, parent)
{
}

void frmRGTWOR5::Report_Load()
{
    strOrientation = QStringLiteral("L");
    WorkOrderActivityWindow::Report_Load();
}

bool frmRGTWOR5::RunSheet()
{
    if (!FillAllocationBuffer()) return false;
    // A stop during the filling still returns true from FillAllocationBuffer, so bolContinue is
    // tested separately before anything is printed.
    if (bolContinue) PrintAllocationReport();
    return bolContinue;
}

// One row per work order of the job with a time card or material line dated within the range.
// False when the work table cannot be emptied (qvZap has told why).
bool frmRGTWOR5::FillAllocationBuffer()
{
    startCosting();
    // No frame: the user's own work table (CVLUSER.mdb), which no other user shares.
    Recordset buf = dbUSER.openRecordset(kWOR5Buffer);
    if (!qvZap(strUSERPATH, QStringLiteral("CVLUSER.mdb"), buf)) return false;
    // Opened anew after the emptying, so the field handles taken below belong to the recordset
    // that receives the rows.
    buf = dbUSER.openRecordset(kWOR5Buffer);
    // The fields written for every active work order, found by name once.
    enum { bAlloc,
           bNo,
           bEqNo,
           bName,
           bStart,
           bStop,
           bHours,
           bLabor,
           bMaterials };
    std::vector<rt::db::Field> b;
    for (const char* name : {"ALLOCATIONNO", "RGTWONO", "EQNO", "RNAME", "FSTART", "FSTOP", "HRS", "LBRDOL", "MATDOL"})
        b.push_back(buf[QLatin1String(name)]);
    // Positions in wo.fields, in the order of the names passed to eachJobWorkOrder.
    enum { wAlloc,
           wNo,
           wStart,
           wStop };
    eachJobWorkOrder(true, {"ALLOCATIONNO", "RGTWONO", "FSTART", "FSTOP"}, [&](const JobWorkOrder& wo) {
        if (wo.figures.activity) {
            auto field = [&wo](int k) { return wo.fields[size_t(k)]; };
            buf.addNew();
            b[bAlloc].setValue(field(wAlloc));
            b[bNo].setValue(field(wNo));
            b[bEqNo].setValue(Value(wo.eqNo));
            b[bName].setValue(Value(wo.rName));
            b[bStart].setValue(field(wStart));
            b[bStop].setValue(field(wStop));
            // Hours are stored in single precision while labor and materials go in as doubles; the
            // printout reads all three back as doubles.
            b[bHours].setValue(Value::single(wo.figures.hours));
            b[bLabor].setValue(Value(wo.figures.labor));
            b[bMaterials].setValue(Value(wo.figures.materials));
            buf.update();
        }
        // Work orders without activity count towards the progress too, so the step stands outside
        // the test.
        stepProgress();
    });
    return true;
}

void frmRGTWOR5::PrintAllocationReport()
{
    // Shared by the page callback and the row loop, and declared before the table because the
    // callback captures it by reference.
    bool showLabel = true;
    BoxTable table(*VSPrinter,
                   {{1000},
                    {1000},
                    {1000},
                    {3500},
                    {900, BoxColumn::Centre},
                    {900, BoxColumn::Centre},
                    {1000, BoxColumn::Right},
                    {1000, BoxColumn::Right},
                    {1000, BoxColumn::Right},
                    {1000, BoxColumn::Right}},
                   [&](BoxTable& t, bool) {
                       t.y = printMaintHeading(kWOR5Title, QStringLiteral("From ") + strBDateText +
                                                               QStringLiteral(" thru  ") + strEDateText) +
                             600;
                       t.titleRow({QStringLiteral("Allocation #"), QStringLiteral("W/O Number"),
                                   QStringLiteral("Equip. #"), QStringLiteral("Description"), QStringLiteral("Start"),
                                   QStringLiteral("Complete"), QStringLiteral("Hours"), QStringLiteral("Labor"),
                                   QStringLiteral("Materials"), QStringLiteral("Amount")});
                       // Each page names the group of its first row.
                       showLabel = true;
                   });
    table.style = BoxTable::Small;
    table.left = VSPrinter->MarginLeft() + 1300;
    // Takes the six text cells and appends the four figures to complete the ten columns. Cell 3 is
    // the description, which also carries the subtotal and total captions and so turns bold with
    // the figures.
    auto line = [&](std::vector<BoxCell> cells, const WorkOrderFigures& f, bool bold, bool mayBegin) {
        cells[3].bold = bold;
        for (double v : {f.hours, f.labor, f.materials, f.amount()}) cells.emplace_back(figure(v), bold);
        table.row(cells, kWOR5PageLimit, mayBegin);
        stepProgress();
    };

    WorkOrderFigures report;
    Recordset buf = dbUSER.openRecordset(kWOR5Buffer);
    buf.setIndex(kWOR5Buffer);
    if (!buf.eof()) buf.moveFirst();
    // The fields of every row, found by name once.
    enum { bAlloc,
           bNo,
           bEqNo,
           bName,
           bStart,
           bStop,
           bHours,
           bLabor,
           bMaterials };
    std::vector<rt::db::Field> b;
    // The same order of names as the enumerators above. The handles read whichever row is current,
    // so they stay usable after moveNext.
    for (const char* name : {"ALLOCATIONNO", "RGTWONO", "EQNO", "RNAME", "FSTART", "FSTOP", "HRS", "LBRDOL", "MATDOL"})
        b.push_back(buf[QLatin1String(name)]);
    auto field = [&b](int k) { return qvNullCheck(b[size_t(k)]); };
    while (bolContinue && qvInbounds(buf)) {
        // Copied out before the inner loop moves on, since the subtotal line still needs the label
        // when the current row already belongs to the next group.
        const Value group = field(bAlloc);
        const QString label = qvIsBlank(group.toString()) ? QStringLiteral("(none)") : group.toString();
        WorkOrderFigures sums;
        showLabel = true;
        const KeyList keys{{group, b[bAlloc]}};
        while (bolContinue && qvInbounds(buf, keys)) {
            WorkOrderFigures wo;
            wo.hours = field(bHours).toDouble();
            wo.labor = field(bLabor).toDouble();
            wo.materials = field(bMaterials).toDouble();
            // A due page has to begin before the label is chosen. Its callback sets showLabel
            // again, so a group running over to a second page is named once more on that page's
            // first row.
            table.beginPageIfDue();
            const QString first = showLabel ? label : QStringLiteral(" ");
            showLabel = false;
            line({first, field(bNo).toString(), field(bEqNo).toString(), field(bName).toString(),
                  field(bStart).toString(), field(bStop).toString()},
                 wo, false, true);
            sums.addPart(wo);
            buf.moveNext();
            doEvents();
        }
        line({" ", " ", " ", label.trimmed() + QStringLiteral(" Subtotals: "), " ", " "}, sums, true, true);
        // A spacer row between groups. It passes false for mayBegin, so it does not open a page of
        // its own.
        line({" ", " ", " ", " ", " ", " "}, {}, false, false);
        report.addPart(sums);
    }
    // With an empty work table no row has begun a page, and the total row below may not begin one,
    // so the heading is forced here.
    if (table.pagesBegun() == 0) table.beginPageIfDue();
    line({" ", " ", " ", QStringLiteral("Report Totals: "), " ", " "}, report, true, false);
}
