/*
 * Lists the work orders of one company and job whose FSTOP is blank, with the hours of their time
 * cards and a report total. RunSheet walks rsRGTWOLIST from the row firstWorkOrder finds until the
 * company or job changes, and for each open work order runs through its cards in rsSTLIST. Both
 * loops rely on the rows of one key standing together in the index in use.
 */
#include "reports/maintenance/frmRGTWOR4.h"

#include "core/qvformat.h"
#include "platform/ui/seams.h"
#include "core/qvfunctions.h"
#include "platform/report/reportcontrol.h"
#include "search/selectors.h"

using rt::db::Value;
using rt::print::BoxCell;
using rt::print::BoxColumn;
using rt::print::BoxTable;
using rt::ui::doEvents;

namespace {

const QString kWOR4Title = QStringLiteral("Open Equipment Work Orders Report");
constexpr int kWOR4PageLimit = 14300;

}   // namespace

frmRGTWOR4::frmRGTWOR4(QWidget* parent)
    : WorkOrderJobWindow(QStringLiteral("frmRGTWOR4"), QStringLiteral("Open Equipment Work Orders Report"), parent)
{
    setClientSize(8040, 6600);
    addReportControls({120, 1200, 7800, 4620}, {120, 6120, 5000, 255}, {5580, 6000, 1095, 375}, {6825, 6000, 1095, 375});
    ProgressBar1 = addProgressBar(QStringLiteral("ProgressBar1"), {120, 6000, 5000, 255});
    setProgressBar(ProgressBar1);
    setTabOrder({bwCoJobNumber1, cmdBegin, CmdExit});
}

// The first work order is sought again when the run starts, so a work order deleted since the pair
// was chosen is never where the walk begins.
bool frmRGTWOR4::RunSheet()
{
    BoxTable table(*VSPrinter,
                   {{900}, {1000}, {3500}, {900, BoxColumn::Centre}, {3900}, {1000, BoxColumn::Right}},
                   [this](BoxTable& t, bool) {
                       t.y = printMaintHeading(kWOR4Title, QString()) + 600;
                       t.titleRow({QStringLiteral("W/O Number"), QStringLiteral("Equip. #"), QStringLiteral("Description"),
                                   QStringLiteral("Start"), QStringLiteral("Remarks"), QStringLiteral("Hours")});
                   });
    table.style = BoxTable::Small;
    table.left = VSPrinter->MarginLeft();
    auto line = [&](const QString& number, const QString& eqNo, const QString& rName, const QString& start,
                    const QString& remarks, float hours, bool bold) {
        table.row({BoxCell(number), BoxCell(eqNo), BoxCell(rName, bold), BoxCell(start), BoxCell(remarks),
                   BoxCell(figure(hours), bold)},
                  kWOR4PageLimit);
        stepProgress();
    };

    float total = 0;
    rsSTLIST.setIndex(QStringLiteral("RGTWOTAG"));
    // Each pair sets a wanted value beside a live field of the list. The field follows the current
    // row, so qvInbounds turns false at the first work order of another company or job.
    const KeyList job{{Value::integer(intRptCONO), rsRGTWOLIST[QStringLiteral("CONO")]},
                      {Value(strRptJOBNO), rsRGTWOLIST[QStringLiteral("JOBNO")]}};
    if (!firstWorkOrder().isEmpty()) {
        while (qvInbounds(rsRGTWOLIST, job)) {
            auto field = [this](const char* f) { return qvNullCheck(rsRGTWOLIST[QLatin1String(f)]); };
            // Completed work orders are passed over before their equipment and cards are looked
            // up, and add nothing to the total.
            if (qvIsBlank(field("FSTOP").toString())) {
                QString eqNo, rName;
                equipmentOf(field("EQTAG").toLong(), eqNo, rName);
                float hours = 0;
                // The key takes the tag of the current work order, so it has to be built anew for
                // each one.
                const KeyList card{{field("RGTWOTAG"), rsSTLIST[QStringLiteral("RGTWOTAG")]}};
                if (qvIsNotBlank(qvSeek(rsSTLIST, QStringLiteral("RGTWOTAG"), card))) {
                    while (qvInbounds(rsSTLIST, card)) {
                        // Regular fields ST, OT and DT are added alike, without weighting: 8, 1.5
                        // and 0 make 9.5 hours. Nulls go through qvNullCheck first, and the sum is
                        // kept in single precision.
                        hours = hours + float(qvNullCheck(rsSTLIST[QStringLiteral("ST")]).toDouble()) +
                                float(qvNullCheck(rsSTLIST[QStringLiteral("OT")]).toDouble()) +
                                float(qvNullCheck(rsSTLIST[QStringLiteral("DT")]).toDouble());
                        rsSTLIST.moveNext();
                        if (!nextRecord()) break;
                    }
                }
                line(field("RGTWONO").toString(), eqNo, rName, field("FSTART").toString(), field("REMARKS").toString(),
                     hours, false);
                total += hours;
            }
            // Stands outside the test for open work orders, because a completed one must be
            // stepped over too or the loop would stay on it.
            rsRGTWOLIST.moveNext();
            doEvents();
            // doEvents lets waiting input be handled, so a stop asked for by the user is seen
            // here, before the next work order.
            if (!bolContinue) break;
        }
    }
    // The total row is printed after a stop or an empty job as well, with whatever was added up to
    // then.
    line(QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("Report Totals: "), QStringLiteral(" "),
         QStringLiteral(" "), total, true);
    return bolContinue;
}
