/*
 * Prints each active work order under a heading for its equipment, with totals for the equipment
 * and for the report. The base class calls begun, workOrder and done in turn for each piece of
 * equipment, and they share eq, printed and equipmentLineDue. The heading is held back until a
 * work order with activity turns up, so equipment without any leaves no trace on the sheet. The
 * page function raises equipmentLineDue again at each new page.
 */
#include "reports/maintenance/frmRGTWOR2C.h"

#include "core/qvformat.h"
#include "platform/ui/seams.h"
#include "search/selectors.h"
#include "core/qvfunctions.h"
#include "platform/report/reportcontrol.h"

using rt::print::BoxCell;
using rt::print::BoxColumn;
using rt::print::BoxTable;

namespace {

const QString kWOR2CTitle = QStringLiteral("Work Order Activity by Equipment Number with Detail");
constexpr int kWOR2CPageLimit = 14000;

}   // namespace

frmRGTWOR2C::frmRGTWOR2C(QWidget* parent)
    : WorkOrderActivityWindow(QStringLiteral("frmRGTWOR2C"),
                              QStringLiteral("Equipment Work Order Activity Report by Equipment Number - with Detail"),
                              QString(), true, parent)
{
}

bool frmRGTWOR2C::RunSheet()
{
    startCosting();
    // Declared ahead of the table because the table's page function refers to it.
    bool equipmentLineDue = true;
    BoxTable table = activityTable(kWOR2CTitle,
                                   {{900},
                                    {900},
                                    {900},
                                    {4500},
                                    {1000, BoxColumn::Right},
                                    {1000, BoxColumn::Right},
                                    {1000, BoxColumn::Right},
                                    {1000, BoxColumn::Right}},
                                   {QStringLiteral("W/O Number"), QStringLiteral("Start"), QStringLiteral("Complete"),
                                    QStringLiteral("Remarks"), QStringLiteral("Hours"), QStringLiteral("Labor"),
                                    QStringLiteral("Materials"), QStringLiteral("Total")},
                                   500, BoxTable::Small,
                                   // An equipment whose work orders go on over the page is named again.
                                   [&] { equipmentLineDue = true; });
    auto row = [&](const QString& a, const QString& b, const QString& c, const QString& remark,
                   const WorkOrderFigures& f, bool bold, bool mayBegin) {
        table.row({BoxCell(a), BoxCell(b), BoxCell(c), BoxCell(remark, bold), BoxCell(figure(f.hours), bold),
                   BoxCell(figure(f.labor), bold), BoxCell(figure(f.materials), bold), BoxCell(figure(f.amount()), bold)},
                  kWOR2CPageLimit, mayBegin);
        stepProgress();
    };

    WorkOrderFigures report, eq;
    bool printed = false;
    auto begun = [&](const EquipmentItem&) {
        eq = {};
        printed = false;
        equipmentLineDue = true;
        // Keeps a heading from standing alone at the foot of a page: with the limit at 14000, a
        // position of 13500 or more breaks the page. The pagesBegun test leaves the first page
        // alone.
        if (table.pagesBegun() > 0 && table.y + 500 >= kWOR2CPageLimit) table.breakPage();
    };
    auto workOrder = [&](const EquipmentItem& item) {
        auto field = [this](const char* f) { return qvNullCheck(rsRGTWOLIST[QLatin1String(f)]); };
        const QString number = field("RGTWONO").toString();
        WorkOrderFigures wo;
        costLabor(field("RGTWOTAG").toLong(), strBDateKey, strEDateKey, wo);
        costMaterials(field("RGTWOTAG").toLong(), number, strBDateKey, strEDateKey, wo);
        if (!wo.activity) return;
        // Must come before the test below, since a new page sets equipmentLineDue; in the other
        // order the heading would be missing from the top of that page.
        table.beginPageIfDue();
        if (equipmentLineDue) {
            // The heading is written straight to the printer, outside the table's columns, so the
            // font is set back to plain 8 point and table.y is moved below the text by hand.
            // Otherwise the next row would print over it.
            rt::report::ReportControl& v = *VSPrinter;
            v.setFontName(QStringLiteral("Arial"));
            v.setFontSize(10);
            v.setFontBold(true);
            v.setCurrentX(v.MarginLeft());
            v.setCurrentY(table.y + 100);
            v.Text(item.eqNo + QStringLiteral("  ") + item.rName);
            v.setFontBold(false);
            v.setFontSize(8);
            table.y = v.CurrentY() + 300;
            equipmentLineDue = false;
        }
        const QStringList remarks = remarkLines(field("WOMEMO").toString(), 60);
        // None of these rows may start a page, so the remarks stay together and under their
        // heading.
        for (int i = 0; i < remarks.size(); ++i) {
            if (i == 0)
                row(number, field("FSTART").toString(), field("FSTOP").toString(), remarks[0], wo, false, false);
            else
                row(QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), remarks[i], {}, false, false);
        }
        eq.addPart(wo);
        printed = true;
    };
    auto done = [&](const EquipmentItem&) {
        // printed is set by the first work order with activity, so a totals row appears only where
        // a heading does.
        if (!printed) return;
        row(QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("Equipment Totals: "), eq,
            true, false);
        // The report sums the equipment totals, not the single work orders, so each order counts
        // once.
        report.addPart(eq);
    };
    eachEquipmentWorkOrder(begun, workOrder, done);
    // Belongs to no equipment, so unlike the rows above it may go over to a new page.
    row(QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("Report Totals: "), report, true,
        true);
    return bolContinue;
}
