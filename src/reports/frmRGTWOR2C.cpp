/*
 * Prints the work orders of each piece of equipment singly, with remarks and figures, followed by
 * totals per piece and for the report. RunSheet costs each work order by itself, prints it only if
 * it had activity in the period, and adds it to the equipment sums, which are added to the report
 * sums once the piece is done. The equipment name is drawn straight on the printer between table
 * rows, so table.y and the equipmentLineDue flag keep the two ways of printing in step across page
 * breaks.
 */
#include "reports/frmRGTWOR2C.h"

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

const QString kTitle = QStringLiteral("Work Order Activity by Equipment Number with Detail");
constexpr int kPageLimit = 14000;

}  // namespace

frmRGTWOR2C::frmRGTWOR2C(QWidget* parent)
    : WorkOrderActivityWindow(QStringLiteral("frmRGTWOR2C"),
                              QStringLiteral("Equipment Work Order Activity Report by Equipment Number - with Detail"),
                              QString(), true, parent)
{
}

bool frmRGTWOR2C::RunSheet()
{
    startCosting();
    // Shared with the page callback below: it is set for each new piece and each new page, and
    // cleared once the name has been printed.
    bool equipmentLineDue = true;
    BoxTable table(*VSPrinter,
                   {{900}, {900}, {900}, {4500}, {1000, BoxColumn::Right}, {1000, BoxColumn::Right},
                    {1000, BoxColumn::Right}, {1000, BoxColumn::Right}},
                   [&](BoxTable& t, bool) {
                       t.y = printMaintHeading(kTitle, activitySentence()) + 500;
                       t.titleRow({QStringLiteral("W/O Number"), QStringLiteral("Start"), QStringLiteral("Complete"),
                                   QStringLiteral("Remarks"), QStringLiteral("Hours"), QStringLiteral("Labor"),
                                   QStringLiteral("Materials"), QStringLiteral("Total")});
                       // An equipment whose work orders go on over the page is named again.
                       equipmentLineDue = true;
                   });
    table.style = BoxTable::Small;
    table.left = VSPrinter->MarginLeft();
    // mayBegin is false for rows that follow an explicit beginPageIfDue() and true for the report
    // totals, which may be the first thing printed.
    auto row = [&](const QString& a, const QString& b, const QString& c, const QString& remark,
                   const WorkOrderFigures& f, bool bold, bool mayBegin) {
        table.row({BoxCell(a), BoxCell(b), BoxCell(c), BoxCell(remark, bold), BoxCell(figure(f.hours), bold),
                   BoxCell(figure(f.labor), bold), BoxCell(figure(f.materials), bold), BoxCell(figure(f.amount()), bold)},
                  kPageLimit, mayBegin);
        stepProgress();
    };

    WorkOrderFigures report;
    float reportHours = 0;
    rsRGTWOLIST.setIndex(QStringLiteral("RGTWOEQTAG"));
    rsEQUIPMENT.setIndex(QStringLiteral("EQNO"));
    if (!rsEQUIPMENT.eof()) rsEQUIPMENT.moveFirst();
    while (qvInbounds(rsEQUIPMENT)) {
        const QString eqNo = qvNullCheck(rsEQUIPMENT[QStringLiteral("EQNO")]).toString();
        const QString rName = qvNullCheck(rsEQUIPMENT[QStringLiteral("RNAME")]).toString();
        const std::int32_t eqTag = qvNullCheck(rsEQUIPMENT[QStringLiteral("EQTAG")]).toLong();
        WorkOrderFigures eq;
        float eqHours = 0;
        bool printed = false;
        equipmentLineDue = true;
        // Starts a new page when fewer than about 500 units are left, so that a name does not
        // stand alone at the foot. With y at 13500 the sum reaches 14000 and the page breaks; at
        // 13499 it does not. Before the first page there is nothing to break.
        if (table.pagesBegun() > 0 && table.y + 500 >= kPageLimit) table.breakPage();
        const KeyList keys{{Value::longValue(eqTag), rsRGTWOLIST[QStringLiteral("EQTAG")]}};
        if (qvIsNotBlank(qvSeek(rsRGTWOLIST, QStringLiteral("RGTWOEQTAG"), keys))) {
            while (qvInbounds(rsRGTWOLIST, keys)) {
                auto field = [this](const char* f) { return qvNullCheck(rsRGTWOLIST[QLatin1String(f)]); };
                // Only the work orders of the selected company and job, their numbers as stored.
                if (field("CONO").toInteger() == intRptCONO && field("JOBNO").toString() == strRptJOBNO) {
                    const std::int32_t woTag = field("RGTWOTAG").toLong();
                    const QString number = field("RGTWONO").toString();
                    // Fresh for each work order, since its own figures are printed and its own
                    // activity decides whether it appears.
                    WorkOrderFigures wo;
                    costLabor(woTag, strBDateKey, strEDateKey, wo);
                    costMaterials(woTag, number, strBDateKey, strEDateKey, wo);
                    if (wo.activity) {
                        // Has to come before the flag is tested: beginning a page runs the
                        // callback, which sets the flag, and the name must go below the page
                        // heading.
                        table.beginPageIfDue();
                        if (equipmentLineDue) {
                            rt::report::ReportControl& v = *VSPrinter;
                            v.setFontName(QStringLiteral("Arial"));
                            v.setFontSize(10);
                            v.setFontBold(true);
                            v.setCurrentX(v.MarginLeft());
                            // The name is placed from table.y, and table.y is then moved below it;
                            // without that the next row would be printed over the name. Bold and
                            // size 10 are undone before the table goes on.
                            v.setCurrentY(table.y + 100);
                            v.Text(eqNo + QStringLiteral("  ") + rName);
                            v.setFontBold(false);
                            v.setFontSize(8);
                            table.y = v.CurrentY() + 300;
                            equipmentLineDue = false;
                        }
                        // Only the first piece of the remarks carries the number, dates and
                        // figures. The others get empty figures, so remarks in three pieces make
                        // one row with amounts and two without.
                        const QStringList remarks = remarkLines(field("WOMEMO").toString(), 60);
                        for (int i = 0; i < remarks.size(); ++i) {
                            if (i == 0)
                                row(number, field("FSTART").toString(), field("FSTOP").toString(), remarks[0], wo, false,
                                    false);
                            else
                                row(QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), remarks[i], {}, false,
                                    false);
                        }
                        // Hours go through a float at both levels, first per piece and then for
                        // the report, and are copied into the figures after each addition.
                        eqHours += float(wo.hours);
                        eq.hours = eqHours;
                        eq.labor += wo.labor;
                        eq.materials += wo.materials;
                        // Noted apart from the sums, because activity may be present while the
                        // figures come to zero.
                        printed = true;
                    }
                }
                rsRGTWOLIST.moveNext();
                doEvents();
                if (!bolContinue) break;
            }
        }
        // A piece with no printed work order gets neither a name nor a totals row. After a stop,
        // the totals cover the orders already printed.
        if (printed) {
            row(QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("Equipment Totals: "), eq,
                true, false);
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
    // Passes true for mayBegin, so that a report without any activity can still begin a page for
    // its totals.
    row(QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("Report Totals: "), report, true,
        true);
    return bolContinue;
}
