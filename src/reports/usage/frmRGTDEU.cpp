/*
 * Prints one table of equipment hours for the company, job and period that the window holds.
 * RunPeriod walks the equipment in EQNO order, seeks each item's usage lines for that company and
 * job, and sorts their hours into seven day sums that stop at the cut-off day. An item whose sum
 * is not zero gets a row and goes into the totals, which are printed after the walk.
 */
#include "reports/usage/frmRGTDEU.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/ui/controls.h"
#include "print/boxtable.h"
#include "print/qvprint.h"
#include "search/periodselectors.h"

using namespace rt::ui;
using rt::db::Value;
using rt::print::BoxCell;
using rt::print::BoxColumn;
using rt::print::BoxTable;

namespace {
const QString kDEUTitle = QStringLiteral("Daily Equipment Usage");
constexpr int kDEUPageLimit = 10600;
}   // namespace

frmRGTDEU::frmRGTDEU(QWidget* parent) : SinglePeriodWindow(QStringLiteral("frmRGTDEU"), QString(), parent)
{
    addCutOffControls(kDEUTitle, "RGTDEUOPT");
}

bool frmRGTDEU::RunPeriod()
{
    auto& v = *VSPrinter;
    const int cutOff = intDayIndex;
    const QString reportDate = this->reportDate();
    std::vector<BoxColumn> columns{{1200, BoxColumn::Centre}, {4000, BoxColumn::Left}, {1500, BoxColumn::Right}};
    std::vector<QString> head1{QStringLiteral("Equipment"), QStringLiteral(" "), QStringLiteral(" ")};
    std::vector<QString> head2{QStringLiteral("No."), QStringLiteral("Description"), QStringLiteral("Period Hours")};
    for (int i = 0; i < 7; ++i) {
        columns.push_back({800, BoxColumn::Right});
        head1.push_back(week.dayName(i));
        head2.push_back(lblDOWDATE[size_t(i)]->caption().left(5));
    }
    // The heading function holds head1, head2 and reportDate by reference, so they must be
    // declared before the table and outlive it.
    BoxTable table(v, columns, [&](BoxTable& t, bool) {
        t.y = cutOffPageTop(kDEUTitle, reportDate);
        t.headingRow(head1, head2);
    });
    table.left = v.MarginLeft() + 800;

    // The seven day texts: blank for a zero sum and after the cut-off day.
    auto dayCells = [&](const float(&sums)[7], bool bold, std::vector<BoxCell>& cells) {
        for (int i = 0; i < 7; ++i)
            cells.emplace_back(i > cutOff ? QStringLiteral(" ")
                                          : qvFormatNonZero(Value::single(sums[i]), QStringLiteral("##,###.0"), false),
                               bold);
    };

    float total = 0;
    float dayTotals[7] = {};
    rsETLIST.setIndex(QStringLiteral("ETEQTAG"));
    rsEQUIPMENT.setIndex(QStringLiteral("EQNO"));
    if (!rsEQUIPMENT.eof()) rsEQUIPMENT.moveFirst();
    while (qvInbounds(rsEQUIPMENT)) {
        const QString eqNo = qvNullCheck(rsEQUIPMENT[QStringLiteral("EQNO")]).toString();
        const QString name = qvNullCheck(rsEQUIPMENT[QStringLiteral("RNAME")]).toString();
        const Value eqTag = Value::longValue(qvNullCheck(rsEQUIPMENT[QStringLiteral("EQTAG")]).toLong());
        float sum = 0;
        float days[7] = {};
        // The keys cover item, company and job but not the period, so lines of other periods also
        // come up in the loop and are passed over by their PETAG.
        const KeyList keys{{eqTag, rsETLIST[QStringLiteral("EQTAG")]},
                           {Value::integer(intRptCONO), rsETLIST[QStringLiteral("CONO")]},
                           {Value(strRptJOBNO), rsETLIST[QStringLiteral("JOBNO")]}};
        if (qvIsNotBlank(qvSeek(rsETLIST, QStringLiteral("ETEQTAG"), keys))) {
            for (; qvInbounds(rsETLIST, keys); rsETLIST.moveNext()) {
                const float hours = float(qvNullCheck(rsETLIST[QStringLiteral("ET")]).toDouble());
                if (qvNullCheck(rsETLIST[QStringLiteral("PETAG")]).toInteger() != intRptPETAG) continue;
                const QString date = qvNullCheck(rsETLIST[QStringLiteral("LDATE")]).toString();
                // With a cut-off index of 2, 8 hours on day 0 are counted, while 4 hours on day 3
                // match their key but go neither into the day nor into the sum. A date equal to
                // none of the seven keys is dropped too.
                for (int i = 0; i < 7; ++i) {
                    if (strDayKey[size_t(i)] != date) continue;
                    if (i <= cutOff) {
                        days[i] += hours;
                        sum += hours;
                    }
                    break;
                }
            }
        }
        // Hours of 4 and -4 sum to 0 and leave the item out of the row, the day totals and the
        // report total alike, so both kinds of total cover the same items.
        if (sum != 0) {
            total += sum;
            for (int i = 0; i <= cutOff; ++i) dayTotals[i] += days[i];
            std::vector<BoxCell> cells{eqNo, name,
                                       qvFormatNonZero(Value::single(sum), QStringLiteral("###,###.0"), false)};
            dayCells(days, false, cells);
            table.row(cells, kDEUPageLimit);
        }
        rsEQUIPMENT.moveNext();
        if (!nextRow()) break;
    }

    // The totals line comes also after a stop, with what was summed so far.
    table.skipRow();
    std::vector<BoxCell> cells{QStringLiteral(" "), BoxCell(QStringLiteral("Report Totals:"), true),
                               BoxCell(qvFormatNonZero(Value::single(total), QStringLiteral("###,###.0"), false), true)};
    dayCells(dayTotals, true, cells);
    table.row(cells, 0);
    return bolContinue;
}
