/*
 * Prints one landscape row per work order of the chosen job with labor or materials in the date
 * range, setting actual figures against estimates. The base window walks the work orders through
 * eachJobWorkOrder and hands each one to a callback, which builds twelve figures, prints them and
 * adds them to the report totals. RunSheet needs startCosting before that walk. The BoxTable calls
 * back at the start of a page to print the heading and column titles.
 */
#include "reports/maintenance/frmRGTWOR3.h"

#include "core/qvformat.h"
#include "platform/ui/seams.h"
#include "search/selectors.h"
#include "core/qvfunctions.h"
#include "platform/report/reportcontrol.h"
#include "platform/db/characters.h"

#include <array>

using rt::db::Value;
using rt::print::BoxCell;
using rt::print::BoxColumn;
using rt::print::BoxTable;
using rt::ui::doEvents;

namespace {

const QString kWOR3Title = QStringLiteral("Equipment Work Order Activity with Estimates");
constexpr int kWOR3PageLimit = 10600;

// Actual, estimated and variance of hours, labor, materials and their total.
using Figures = std::array<double, 12>;

}   // namespace

frmRGTWOR3::frmRGTWOR3(QWidget* parent)
    : WorkOrderActivityWindow(QStringLiteral("frmRGTWOR3"),
                              QStringLiteral("Eq. Work Order Activity Report w/ Estimates"), QString(), false, parent)
{
    bolDoubleHours = true;
}

// The orientation is set ahead of the base load, so the base class already finds landscape chosen
// when it runs.
void frmRGTWOR3::Report_Load()
{
    strOrientation = QStringLiteral("L");
    WorkOrderActivityWindow::Report_Load();
}

bool frmRGTWOR3::RunSheet()
{
    startCosting();
    // Three text columns, then three for hours and nine for money: fifteen in all, matching the
    // fifteen titles and the three texts plus twelve Figures in a row.
    std::vector<BoxColumn> columns{{900}, {1000}, {1500}};
    for (int w : {800, 800, 800, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000})
        columns.push_back({w, BoxColumn::Right});
    BoxTable table(*VSPrinter, columns, [this](BoxTable& t, bool) {
        t.y = printMaintHeading(kWOR3Title,
                                QStringLiteral("From ") + strBDateText + QStringLiteral(" thru  ") + strEDateText) +
              600;
        t.titleRow({QStringLiteral("W/O Number"), QStringLiteral("Equip. #"), QStringLiteral("Description"),
                    QStringLiteral("Act. Hrs."), QStringLiteral("Est. Hrs."), QStringLiteral("Var. Hrs."),
                    QStringLiteral("Act. Lbr."), QStringLiteral("Est. Lbr."), QStringLiteral("Var. Lbr."),
                    QStringLiteral("Act. Mat."), QStringLiteral("Est. Mat."), QStringLiteral("Var. Mat."),
                    QStringLiteral("Act. Ttl."), QStringLiteral("Est. Ttl."), QStringLiteral("Var. Ttl.")});
        stepProgress();
    });
    table.style = BoxTable::Small;
    table.left = VSPrinter->MarginLeft();
    auto line = [&](const QString& number, const QString& eqNo, const QString& rName, const Figures& f, bool bold) {
        std::vector<BoxCell> cells{BoxCell(number), BoxCell(eqNo), BoxCell(rName, bold)};
        for (size_t i = 0; i < f.size(); ++i)
            cells.emplace_back(figure(f[i], i < 2 ? QStringLiteral("##,###.0") : QStringLiteral("##,###,###.00")), bold);
        table.row(cells, kWOR3PageLimit);
        stepProgress();
    };

    Figures report{};
    // job.fields holds the named estimate fields in the order of this list, so a change here must
    // be carried over to the indexes below.
    eachJobWorkOrder(false, {"ESTHRS", "ESTLAB", "ESTMAT"}, [&](const JobWorkOrder& job) {
        const WorkOrderFigures& wo = job.figures;
        if (wo.activity) {
            const double estHours = job.fields[0].toDouble();
            const double estLabor = job.fields[1].toDouble();
            const double estMaterials = job.fields[2].toDouble();
            // The order follows the column titles. With labor 500 against 450 and materials 100
            // against 200, the totals are 600 and 650 and the last variance is -100 + 50 = -50; a
            // negative variance means under the estimate.
            const Figures f{wo.hours,
                            estHours,
                            wo.hours - estHours,
                            wo.labor,
                            estLabor,
                            wo.labor - estLabor,
                            wo.materials,
                            estMaterials,
                            wo.materials - estMaterials,
                            wo.labor + wo.materials,
                            estMaterials + estLabor,
                            (wo.materials - estMaterials) + (wo.labor - estLabor)};
            // Blank stays blank, a missing one is twenty "?".
            line(job.number, job.eqNo, rt::db::leftCharacters(job.rName, 20), f, false);
            // Variances can be summed like the other columns, since the sum of the differences
            // equals the difference of the sums.
            for (size_t i = 0; i < f.size(); ++i) report[i] += f[i];
        }
        stepProgress();
    });
    // Printed even when no work order had activity, with all twelve totals at zero.
    line(QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("Report Totals: "), report, true);
    return bolContinue;
}
