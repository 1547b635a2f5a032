/*
 * Prints one line of hours, labor, materials and amount for each piece of equipment with work
 * order activity in the period, then a totals line. RunSheet walks the equipment in EQNO order,
 * finds the work orders of each through the EQTAG index and lets costLabor and costMaterials
 * gather their figures into one WorkOrderFigures per piece. startCosting comes before any of this,
 * and bolContinue is tested after each record so that the user can stop the run.
 */
#include "reports/frmRGTWOR2B.h"

#include "core/qvformat.h"
#include "platform/ui/seams.h"
#include "search/selectors.h"
#include "core/qvfunctions.h"
#include "platform/report/reportcontrol.h"

using rt::db::Value;
using rt::ui::doEvents;
using rt::print::BoxCell;
using rt::print::BoxColumn;
using rt::print::BoxTable;

namespace {

const QString kTitle = QStringLiteral("Work Order Activity by Equipment Number");
constexpr int kPageLimit = 14000;

}  // namespace

frmRGTWOR2B::frmRGTWOR2B(QWidget* parent)
    : WorkOrderActivityWindow(QStringLiteral("frmRGTWOR2B"),
                              QStringLiteral("Equipment Work Order Activity Report - by Equipment Number"), QString(),
                              false, parent)
{
}

bool frmRGTWOR2B::RunSheet()
{
    startCosting();
    // The six widths match the six cells of the heading and of each line. The callback prints a
    // page's heading and sets y below it, so the rows start under the titles.
    BoxTable table(*VSPrinter,
                   {{1200}, {4400}, {1400, BoxColumn::Right}, {1400, BoxColumn::Right}, {1400, BoxColumn::Right},
                    {1400, BoxColumn::Right}},
                   [this](BoxTable& t, bool) {
                       t.y = printMaintHeading(kTitle, activitySentence()) + 600;
                       t.titleRow({QStringLiteral("Equip. #"), QStringLiteral("Description"), QStringLiteral("Hours"),
                                   QStringLiteral("Labor"), QStringLiteral("Materials"), QStringLiteral("Amount")});
                   });
    table.style = BoxTable::Framed;
    table.left = VSPrinter->MarginLeft();
    auto line = [&](const QString& eqNo, const QString& rName, const WorkOrderFigures& f, bool bold) {
        table.row({BoxCell(eqNo), BoxCell(rName, bold), BoxCell(figure(f.hours, QStringLiteral("##,###,###.0")), bold),
                   BoxCell(figure(f.labor), bold), BoxCell(figure(f.materials), bold), BoxCell(figure(f.amount()), bold)},
                  kPageLimit);
        stepProgress();
    };

    WorkOrderFigures report;
    // Hours are summed in a float and copied into the report figures, so the total carries
    // single-precision rounding; labor and materials are added directly.
    float reportHours = 0;
    rsRGTWOLIST.setIndex(QStringLiteral("RGTWOEQTAG"));
    rsEQUIPMENT.setIndex(QStringLiteral("EQNO"));
    if (!rsEQUIPMENT.eof()) rsEQUIPMENT.moveFirst();
    while (qvInbounds(rsEQUIPMENT)) {
        const QString eqNo = qvNullCheck(rsEQUIPMENT[QStringLiteral("EQNO")]).toString();
        const QString rName = qvNullCheck(rsEQUIPMENT[QStringLiteral("RNAME")]).toString();
        const std::int32_t eqTag = qvNullCheck(rsEQUIPMENT[QStringLiteral("EQTAG")]).toLong();
        WorkOrderFigures eq;
        // Used for the seek and again as the loop bound, which ends the loop when the index
        // reaches another equipment tag.
        const KeyList keys{{Value::longValue(eqTag), rsRGTWOLIST[QStringLiteral("EQTAG")]}};
        if (qvIsNotBlank(qvSeek(rsRGTWOLIST, QStringLiteral("RGTWOEQTAG"), keys))) {
            while (qvInbounds(rsRGTWOLIST, keys)) {
                auto field = [this](const char* f) { return qvNullCheck(rsRGTWOLIST[QLatin1String(f)]); };
                // Only the work orders of the selected company and job, their numbers as stored.
                if (field("CONO").toInteger() == intRptCONO && field("JOBNO").toString() == strRptJOBNO) {
                    const std::int32_t woTag = field("RGTWOTAG").toLong();
                    // Both calls get the same eq for each work order of the piece, so its figures
                    // build up over the loop, and eq.activity afterwards speaks for all of them.
                    costLabor(woTag, strBDateKey, strEDateKey, eq);
                    costMaterials(woTag, field("RGTWONO").toString(), strBDateKey, strEDateKey, eq);
                }
                rsRGTWOLIST.moveNext();
                doEvents();
                if (!bolContinue) break;
            }
        }
        // Equipment without activity gets no line. After a stop, a piece read only in part is
        // still printed and counted, because the stop is tested below.
        if (eq.activity) {
            line(eqNo, rName, eq, false);
            reportHours += float(eq.hours);
            report.hours = reportHours;
            report.labor += eq.labor;
            report.materials += eq.materials;
        }
        if (!bolContinue) break;
        rsEQUIPMENT.moveNext();
        doEvents();
        if (!bolContinue) break;
    }
    // Printed even if no equipment had activity or the run was stopped. Two pieces with labor of
    // 100 and 250 show 350 here.
    line(QStringLiteral(" "), QStringLiteral("Report Totals: "), report, true);
    return bolContinue;
}
