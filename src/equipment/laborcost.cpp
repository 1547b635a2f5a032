/*
 * Turns the rate tables into a labor line's union burden, its compensation and liability cost, and
 * its pay rate. Each routine seeks the code's master row, lets the dated rows for the work date
 * replace its rates, and, for the two burdens, sums cent-rounded terms into a Currency. The burden
 * routines take one of two routes to the same rates: with a cache they keep what they read,
 * without one they read the tables on each call. The recordsets are shared state, so a row found
 * by a seek has to be read before that recordset is moved again.
 */
#include "laborcost.h"

#include "core/arith.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "equipment/datedrates.h"
#include "platform/ui/seams.h"

using rt::db::Currency;
using rt::db::Recordset;
using rt::db::Value;
using namespace rt::ui;

namespace {

// The value is narrowed to float here so that the hourly products downstream stay in single
// precision; a double could round to a different cent.
float single(Recordset& rs, const char* field) { return float(qvNullCheck(rs[QLatin1String(field)]).toDouble()); }

// Seeks a master code on its tag index; true when found.
bool seekTag(Recordset& rs, const QString& index, std::int16_t tag)
{
    // The index is set first because a seek compares its key with the current index. On success
    // the recordset stays on the found row, which the callers then read.
    cvlUseIndex(rs, index);
    rs.seek(QStringLiteral("="), {Value::integer(tag)});
    return !rs.noMatch();
}

using UnionRates = CWLUnionRates;
// Reads PCLIST and CCUNION rows alike, so both need these four fields. The values fill
// CWLUnionRates by position, and a swapped pair would still compile.
UnionRates readUnion(Recordset& rs)
{
    return {single(rs, "BENHR"), single(rs, "BENGR"), single(rs, "FOUR01KHR"), single(rs, "FOUR01KGR")};
}

using WCRates = CWLWCRates;
WCRates readWC(Recordset& rs) { return {single(rs, "PERHR"), single(rs, "PERGR"), single(rs, "GENLIB")}; }

// A per-hour rate times hours, in single precision, to cents.
double perHour(float rate, float hours) { return qvRound(qvSingleProduct(rate, hours), 2); }
// A percentage of an amount, in double precision, to cents.
double percentOf(double amount, float percent) { return qvRound(amount * double(percent) * 0.01, 2); }

// A time code's CalcBENEFITS and CALC401K, none when TIMECODES lacks it.
std::optional<std::pair<bool, bool>> readTimeCode(Recordset& timecodes, const QString& timeCode)
{
    cvlUseIndex(timecodes, QStringLiteral("TIMECODE"));
    timecodes.seek(QStringLiteral("="), {Value(timeCode)});
    // A missing code is kept apart from one with both flags off: the first leads to the box and
    // both benefit groups, the second drops both groups.
    if (timecodes.noMatch()) return std::nullopt;
    return std::pair{qvNullCheck(timecodes[QStringLiteral("CalcBENEFITS")]).toBool(),
                     qvNullCheck(timecodes[QStringLiteral("CALC401K")]).toBool()};
}

// A master code's rates, none when the code is missing.
template <class Rates, class Read>
std::optional<Rates> readMaster(Recordset& rs, const QString& index, std::int16_t tag, Read read)
{
    if (!seekTag(rs, index, tag)) return std::nullopt;
    return read(rs);
}

// Answers the kept value of `key` in `kept`, reading it by `read` the first time.
template <class Map, class Key, class Read>
const typename Map::mapped_type& keptOrRead(Map& kept, const Key& key, Read read)
{
    // An empty result counts as kept, so a missing code is not sought again. References into a
    // std::map survive later insertions, so callers may hold one while adding other keys.
    auto it = kept.find(key);
    if (it == kept.end()) it = kept.emplace(key, read()).first;
    return it->second;
}

}   // namespace

// The time code is checked before the position code, so its box shows even when the result is
// kBurdenCodeMissing.
Currency CWLCalcUnionCost(Recordset& pclist, Recordset& ccunion, Recordset& timecodes, std::int16_t pcTag,
                          std::int16_t ccTag, Currency benefitGross, Currency k401Gross, float hours,
                          const QString& date, const QString& timeCode, BurdenCache* cache)
{
    bool benefits = true;
    bool k401 = true;
    if (!qvIsBlank(timeCode)) {
        const auto flags = cache
                               ? keptOrRead(cache->timeCodes, timeCode, [&] { return readTimeCode(timecodes, timeCode); })
                               : readTimeCode(timecodes, timeCode);
        if (!flags) {
            MsgBox(QStringLiteral("Cannot Find Timecode: ") + timeCode + QStringLiteral(" in List of Timecodes"),
                   vbOKOnly | vbCritical, QStringLiteral("Cannot Find Timecode"));
        } else {
            benefits = flags->first;
            k401 = flags->second;
        }
    }
    const QString index = QStringLiteral("CCUNION");
    const QString field = QStringLiteral("CCTAG");
    UnionRates r;
    // The dated rows are kept whole because lines of one class can have different dates. With rows
    // for January and July, a March line takes January's rates and a later August line July's,
    // from the same entry.
    if (cache) {
        const auto& master = keptOrRead(cache->positionCodes, pcTag, [&] {
            return readMaster<UnionRates>(pclist, QStringLiteral("PCTAG"), pcTag, readUnion);
        });
        if (!master) return kBurdenCodeMissing;
        const auto& rows = keptOrRead(cache->unionRows, ccTag, [&] {
            return cvlReadDatedRows<UnionRates>(ccunion, index, field, Value::integer(ccTag), readUnion);
        });
        r = cvlRatesOnDate(*master, rows, date);
    } else {
        if (!seekTag(pclist, QStringLiteral("PCTAG"), pcTag)) return kBurdenCodeMissing;
        // The PCLIST row found by the seek is still current here and supplies the rates that hold
        // when no dated row applies.
        r = cvlRatesInForce(readUnion(pclist), ccunion, index, field, Value::integer(ccTag), date, readUnion);
    }
    Currency cost;
    // With 8 hours, a BENHR of 1.25 adds 10.00, and a BENGR of 3 on a gross of 160 adds 4.80. The
    // percentage part does not depend on the hours, so it applies even when they are 0.
    if (benefits) {
        if (r.benHr != 0) cost = qvCCurAdd(cost, perHour(r.benHr, hours));
        if (r.benGr != 0) cost = qvCCurAdd(cost, percentOf(benefitGross.toDouble(), r.benGr));
    }
    if (k401) {
        if (r.k401Hr != 0) cost = qvCCurAdd(cost, perHour(r.k401Hr, hours));
        if (r.k401Gr != 0) cost = qvCCurAdd(cost, percentOf(k401Gross.toDouble(), r.k401Gr));
    }
    return cost;
}

Currency CWLCalcWCCost(Recordset& wclist, Recordset& wcrates, Recordset& cclist, std::int16_t wcTag,
                       std::int16_t ccTag, float payRate, float straightHours, float overtimeHours, float doubleHours,
                       const QString& date, Currency additionalGross, BurdenCache* cache)
{
    (void)cclist;
    (void)ccTag;
    const QString index = QStringLiteral("WCRATES");
    const QString field = QStringLiteral("WCTAG");
    WCRates r;
    // Master and dated rows share the key wcTag here, whereas the union burden finds its dated
    // rows by class.
    if (cache) {
        const auto& master = keptOrRead(cache->compCodes, wcTag, [&] {
            return readMaster<WCRates>(wclist, QStringLiteral("WCTAG"), wcTag, readWC);
        });
        if (!master) return kBurdenCodeMissing;
        const auto& rows = keptOrRead(cache->compRows, wcTag, [&] {
            return cvlReadDatedRows<WCRates>(wcrates, index, field, Value::integer(wcTag), readWC);
        });
        r = cvlRatesOnDate(*master, rows, date);
    } else {
        if (!seekTag(wclist, QStringLiteral("WCTAG"), wcTag)) return kBurdenCodeMissing;
        r = cvlRatesInForce(readWC(wclist), wcrates, index, field, Value::integer(wcTag), date, readWC);
    }
    // Single plus Single is a Single, step by step.
    const float hours = qvSingle(double(qvSingle(double(straightHours) + double(overtimeHours))) + double(doubleHours));
    // Straight-time wages: every hour at the plain rate.
    const Currency wages = qvCCur(qvSingleProduct(hours, payRate));
    // Gross wages: overtime and double time at their premiums.
    const Currency gross = qvCCur(qvRound(
        (double(overtimeHours) * 1.5 + double(straightHours) + double(doubleHours) * 2) * double(payRate), 2));
    // For 8 straight and 2 overtime hours at 20.00, wages are 200.00 and gross is 220.00. Rates of
    // 0.10 per hour, 5 per cent and 1 per cent then give 1.00 + 10.00 + 2.20 = 13.20.
    Currency cost;
    cost = qvCCurAdd(cost, perHour(r.perHr, hours));
    cost = qvCCurAdd(cost, percentOf(wages.toDouble(), r.perGr));
    cost = qvCCurAdd(cost, percentOf(gross.toDouble(), r.genLib));
    // Additional gross carries no hours, so only the percentages apply. Its terms are rounded
    // apart from the wage terms: 4 per cent of 0.10 taken twice gives 0.00, but of 0.20 once gives
    // 0.01.
    if (additionalGross.scaled != 0) {
        cost = qvCCurAdd(cost, percentOf(additionalGross.toDouble(), r.perGr));
        cost = qvCCurAdd(cost, percentOf(additionalGross.toDouble(), r.genLib));
    }
    return cost;
}

double cvlFindPAYRATE(Recordset& cclist, Recordset& ccrates, std::int16_t ccTag, const QString& date,
                      std::int32_t timeCardItem, bool tessmont)
{
    // Without a CCLIST row the dated rates are not consulted, even if CCRATES has rows for the
    // class.
    if (!seekTag(cclist, QStringLiteral("CCTAG"), ccTag)) {
        QString text = QStringLiteral("Cannot Find Class Code Tag: ") + qvPadInt(ccTag, 5) +
                       QStringLiteral("\r\nTime Card Item Number: ") + qvPadLong(timeCardItem, 8).trimmed();
        if (tessmont) text += QStringLiteral("\r\nTessmont May Need to Be Synchronized.");
        MsgBox(text, vbOKOnly | vbCritical, QStringLiteral("Cannot Find Pay Rate"));
        return 0.0;
    }
    // The same reader serves the CCLIST row and the dated CCRATES rows, and the rate stays a
    // double instead of passing through float.
    auto read = [](Recordset& rs) { return qvNullCheck(rs[QStringLiteral("PAYRATE")]).toDouble(); };
    return cvlRatesInForce(read(cclist), ccrates, QStringLiteral("CCRATES"), QStringLiteral("CCTAG"),
                           Value::integer(ccTag), date, read);
}
