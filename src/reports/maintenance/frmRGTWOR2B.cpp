/*
 * Prints one line of summed figures for each piece of equipment active in the date range, then
 * report totals. The base class walks the equipment and its work orders and calls back at the
 * start of an item, for each work order and at the end. The three callbacks share eq, which is
 * cleared, filled and then printed in that order.
 */
#include "reports/maintenance/frmRGTWOR2B.h"

#include "core/qvformat.h"
#include "platform/ui/seams.h"
#include "search/selectors.h"
#include "core/qvfunctions.h"
#include "platform/report/reportcontrol.h"

using rt::print::BoxCell;
using rt::print::BoxColumn;
using rt::print::BoxTable;

namespace {

const QString kWOR2BTitle = QStringLiteral("Work Order Activity by Equipment Number");
constexpr int kWOR2BPageLimit = 14000;

}   // namespace

frmRGTWOR2B::frmRGTWOR2B(QWidget* parent)
    : WorkOrderActivityWindow(QStringLiteral("frmRGTWOR2B"),
                              QStringLiteral("Equipment Work Order Activity Report - by Equipment Number"), QString(),
                              false, parent)
{
}

bool frmRGTWOR2B::RunSheet()
{
    startCosting();
    BoxTable table = activityTable(kWOR2BTitle,
                                   {{1200},
                                    {4400},
                                    {1400, BoxColumn::Right},
                                    {1400, BoxColumn::Right},
                                    {1400, BoxColumn::Right},
                                    {1400, BoxColumn::Right}},
                                   {QStringLiteral("Equip. #"), QStringLiteral("Description"), QStringLiteral("Hours"),
                                    QStringLiteral("Labor"), QStringLiteral("Materials"), QStringLiteral("Amount")},
                                   600, BoxTable::Framed);
    // Bold applies to the description and figures but not to the equipment number, which is blank
    // on the totals line. Hours get their own one-decimal pattern; the amounts use the default of
    // figure.
    auto line = [&](const QString& eqNo, const QString& rName, const WorkOrderFigures& f, bool bold) {
        table.row({BoxCell(eqNo), BoxCell(rName, bold), BoxCell(figure(f.hours, QStringLiteral("##,###,###.0")), bold),
                   BoxCell(figure(f.labor), bold), BoxCell(figure(f.materials), bold), BoxCell(figure(f.amount()), bold)},
                  kWOR2BPageLimit);
        stepProgress();
    };

    WorkOrderFigures report, eq;
    // Without this reset, an item's line would also contain the figures of the items before it.
    eachEquipmentWorkOrder([&](const EquipmentItem&) { eq = {}; },
                           [&](const EquipmentItem&) {
                               // rsRGTWOLIST stands on the work order in hand during this
                               // callback. Both costing calls add to the same eq, so work orders
                               // of 2.0 and 3.5 hours give one line of 5.5.
                               const std::int32_t woTag = qvNullCheck(rsRGTWOLIST[QStringLiteral("RGTWOTAG")]).toLong();
                               costLabor(woTag, strBDateKey, strEDateKey, eq);
                               costMaterials(woTag, qvNullCheck(rsRGTWOLIST[QStringLiteral("RGTWONO")]).toString(),
                                             strBDateKey, strEDateKey, eq);
                           },
                           [&](const EquipmentItem& item) {
                               // Equipment without labor or materials in the range gets no line
                               // and adds nothing to the report.
                               if (!eq.activity) return;
                               line(item.eqNo, item.rName, eq, false);
                               report.addPart(eq);
                           });
    line(QStringLiteral(" "), QStringLiteral("Report Totals: "), report, true);
    return bolContinue;
}
