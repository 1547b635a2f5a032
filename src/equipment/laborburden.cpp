/*
 * Prices time card lines: wages plus union cost, insurance and payroll tax. FindJobCostConstant
 * finds the tax percentage for a job and period, falling back to the job's own, and
 * CalcLaborBurden applies it to one line. TimeItemCosting carries the state of a run: startRun
 * resets it, findJobTaxCost must set the percentage before the lines it applies to, and
 * calcTimeItemCost adds each line to the totals. The warning switches and the optional lookup
 * cache are shared by these calls.
 */
#include "equipment/laborburden.h"

#include "equipment/laborcost.h"

#include "core/arith.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/ui/seams.h"

using rt::db::Recordset;
using rt::db::Value;

namespace rt::equipment {

namespace {

// The error box of a missing code and, while its switch is on, the question whether to warn again.
// The box's text is made only for a box shown: with the switch off, a run asks for every card.
template <class Text> void warnMissing(bool& warnAgain, const QString& title, Text text, const QString& question)
{
    // The switch belongs to the caller and is changed through the reference, so a No below
    // silences this kind of warning for later lines as well.
    if (!warnAgain) return;
    rt::ui::MsgBox(text(), rt::ui::vbCritical | rt::ui::vbOKOnly, title);
    if (rt::ui::MsgBox(question, rt::ui::vbYesNo | rt::ui::vbQuestion, QStringLiteral("Warning Option")) ==
        rt::ui::vbNo)
        warnAgain = false;
}

QString timeCardItem(std::int32_t tcTag)
{
    return qvFormatNumber(Value::longValue(tcTag), QStringLiteral("#####"));
}

}   // namespace

double JobTaxCost(Recordset& JOBLIST, std::int16_t cono, const QString& jobNo)
{
    if (qvIsNotBlank(qvSeek(JOBLIST, QStringLiteral("JOBLIST"),
                            {{Value::integer(cono), JOBLIST[QStringLiteral("CONO")]},
                             {jobNo, JOBLIST[QStringLiteral("JOBNO")]}})))
        return qvNullCheck(JOBLIST[QStringLiteral("TAXCOST")]).toDouble();
    // A job that is not in the list counts as 0 percent, without a warning.
    return 0;
}

double FindJobCostConstant(Recordset& JCLIST, Recordset& JOBLIST, std::int16_t cono, const QString& jobNo,
                           std::int16_t peTag, BurdenWarnings& warnings)
{
    // The job's own rate is read on each call, even when the period has its own constant, because
    // it is passed as an argument. No cache is handed on here.
    return FindJobCostConstant(JCLIST, cono, jobNo, peTag, JobTaxCost(JOBLIST, cono, jobNo), warnings);
}

namespace {

// An empty result means that there is no row. A stored constant of 0 is a found value and is used
// as 0, not replaced by the job's default.
std::optional<double> readJobCostConstant(Recordset& JCLIST, std::int16_t cono, const QString& jobNo,
                                          std::int16_t peTag)
{
    if (qvIsNotBlank(qvSeek(JCLIST, QStringLiteral("JCLIST"),
                            {{Value::integer(cono), JCLIST[QStringLiteral("CONO")]},
                             {jobNo, JCLIST[QStringLiteral("JOBNO")]},
                             {Value::integer(peTag), JCLIST[QStringLiteral("PETAG")]}})))
        return qvNullCheck(JCLIST[QStringLiteral("TAXCOST")]).toDouble();
    return std::nullopt;
}

}   // namespace

double FindJobCostConstant(Recordset& JCLIST, std::int16_t cono, const QString& jobNo, std::int16_t peTag,
                           double jobTaxCost, BurdenWarnings& warnings, BurdenCache* cache)
{
    std::optional<double> found;
    if (cache) {
        const BurdenCache::JobKey key{cono, jobNo, peTag};
        auto it = cache->jobCosts.constFind(key);
        // A missing row is cached too, as an empty value, so the table is searched once per
        // company, job and period. The warning below still comes up on later calls while its
        // switch is on.
        if (it == cache->jobCosts.cend())
            it = cache->jobCosts.insert(key, readJobCostConstant(JCLIST, cono, jobNo, peTag));
        found = *it;
    } else {
        found = readJobCostConstant(JCLIST, cono, jobNo, peTag);
    }
    if (found) return *found;
    warnMissing(
        warnings.jobCost, QStringLiteral("Missing Job Cost Constant"),
        [peTag] {
            return QStringLiteral("Cannot Find Job Cost Constant for Period Ending Tag: ") +
                   QString::number(peTag).rightJustified(5, u' ') + QStringLiteral("\r\nWill Use Default Value.");
        },
        QStringLiteral("Warn Again if Job Cost Constant\r\nis not Found for Period Ending?"));
    return jobTaxCost;
}

LaborBurden CalcLaborBurden(BurdenTables& tables, const BurdenLine& line, double taxCost, BurdenWarnings& warnings,
                            int decimals, BurdenMoney money, BurdenCache* cache)
{
    LaborBurden b;
    b.hours = line.st + line.OT + line.DT;
    // Overtime counts one and a half times and double time twice: 8 regular, 2 overtime and 1
    // double hour at 20.00 give 11 hours but (3 + 8 + 2) * 20 = 260.00 in wages. The rounded wages
    // are the base for the union cost and the tax.
    b.wages = qvRound((double(line.OT) * 1.5 + double(line.st) + double(line.DT) * 2) * double(line.PAYRATE), decimals);
    // The card's number is only told in a warning: made when one is shown.
    const auto item = [&line] { return timeCardItem(line.TCTAG); };
    // This box has no switch and appears for each such line, even in a run started without
    // warnings. Only the union cost is skipped; insurance and tax are still worked out.
    if (line.CCTAG == 0) {
        rt::ui::MsgBox(QStringLiteral("Zero Class Code Tag Encountered for Time Card Item: ") + item() +
                           QStringLiteral("\r\nCannot Calculate Union Costs."),
                       rt::ui::vbCritical | rt::ui::vbOKOnly, QStringLiteral("Zero Class Code Tag"));
    } else {
        const rt::db::Currency cost =
            CWLCalcUnionCost(tables.PCLIST, tables.CCUNION, tables.TIMECODES, line.PCTAG, line.CCTAG,
                             qvCCur(b.wages), rt::db::Currency{}, b.hours, line.LDATE, line.TIMECODE, cache);
        // The missing-code marker is itself a Currency value, so it must be tested before
        // conversion or it would be added as money.
        if (cost == kBurdenCodeMissing)
            warnMissing(
                warnings.positionCode, QStringLiteral("Missing Position Code"),
                [&] {
                    return QStringLiteral("Cannot Find Position Code for Time Card Item: ") + item() +
                           QStringLiteral("\r\nCannot Calculate Union Costs.");
                },
                QStringLiteral("Warn Again if a Position Code is not Found?"));
        else
            b.unionCost = cost.toDouble();
    }
    const rt::db::Currency insurance =
        CWLCalcWCCost(tables.WCLIST, tables.WCRATES, tables.CCLIST, line.WCTAG, line.CCTAG, line.PAYRATE, line.st,
                      line.OT, line.DT, line.LDATE, rt::db::Currency{}, cache);
    if (insurance == kBurdenCodeMissing)
        warnMissing(
            warnings.workersComp, QStringLiteral("Missing Workman's Comp. Code"),
            [&] {
                return QStringLiteral("Cannot Find Workman's Comp. Code for Time Card ITem: ") + item() +
                       QStringLiteral("\r\nCannot Calculate Insurance Costs.");
            },
            QStringLiteral("Warn Again if a Workman's Comp. Code is not Found?"));
    else
        b.insuranceCost = insurance.toDouble();
    // The rate is a percentage: 8 on wages of 260.00 gives 20.80.
    b.taxCost = taxCost * b.wages * 0.01;
    if (money == BurdenMoney::Currency) {
        // Each part is converted to Currency, which holds four decimals, before adding, so the
        // total equals the sum of the converted parts.
        const rt::db::Currency tax = qvCCur(b.taxCost);
        const rt::db::Currency unionCost = qvCCur(b.unionCost);
        const rt::db::Currency insurance = qvCCur(b.insuranceCost);
        b.taxCost = tax.toDouble();
        b.otherCost = (unionCost + insurance + tax).toDouble();
        b.lineTotal = (((qvCCur(b.wages) + unionCost) + insurance) + tax).toDouble();
        return b;
    }
    // In this mode the parts are added as doubles and the tax keeps its unrounded value. The order
    // of addition can affect the last digits, so keep the parentheses below.
    b.otherCost = b.unionCost + b.insuranceCost + b.taxCost;
    b.lineTotal = ((b.unionCost + b.wages) + b.insuranceCost) + b.taxCost;
    return b;
}

void TimeItemCosting::startRun(bool warn)
{
    // Passing false silences the three missing-code warnings from the start.
    warnings = BurdenWarnings{warn, warn, warn};
    laborTotal = 0;
    hoursTotal = 0;
    // Emptied so that a new run reads the tables again instead of reusing earlier results. Without
    // a cache object the lookups go to the tables each time.
    if (lookups) lookups->clear();
}

void TimeItemCosting::findJobTaxCost(Recordset& JCLIST, std::int16_t cono, const QString& jobNo, std::int16_t peTag)
{
    // The percentage stays in force for the following lines until the next call, so call this
    // again when the job or period changes.
    taxPercent = FindJobCostConstant(JCLIST, cono, jobNo, peTag, defaultTax, warnings, lookups.get());
}

double TimeItemCosting::calcTimeItemCost(BurdenTables& tables, const BurdenLine& line)
{
    // Wages are rounded to cents here, but the line total is not. `item` keeps the breakdown of
    // the latest line only, while the totals grow until startRun.
    item = CalcLaborBurden(tables, line, taxPercent, warnings, 2, BurdenMoney::Double, lookups.get());
    hoursTotal += item.hours;
    laborTotal += item.lineTotal;
    return item.lineTotal;
}

}   // namespace rt::equipment
