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

float single(Recordset& rs, const char* field) { return float(qvNullCheck(rs[QLatin1String(field)]).toDouble()); }

// Seeks a master code on its tag index; true when found.
bool seekTag(Recordset& rs, const QString& index, std::int16_t tag)
{
    cvlUseIndex(rs, index);
    rs.seek(QStringLiteral("="), {Value::integer(tag)});
    return !rs.noMatch();
}

CWLUnionRates readUnion(Recordset& rs)
{
    return {single(rs, "BENHR"), single(rs, "BENGR"), single(rs, "FOUR01KHR"), single(rs, "FOUR01KGR")};
}

CWLWCRates readWC(Recordset& rs) { return {single(rs, "PERHR"), single(rs, "PERGR"), single(rs, "GENLIB")}; }

// A per-hour rate times hours, in single precision, to cents.
double perHour(float rate, float hours) { return qvRound(qvSingleProduct(rate, hours), 2); }
// A percentage of an amount, in double precision, to cents.
double percentOf(double amount, float percent) { return qvRound(amount * double(percent) * 0.01, 2); }

}  // namespace

bool CWLFindUnionRates(Recordset& pclist, Recordset& ccunion, std::int16_t pcTag, std::int16_t ccTag, const QString& date,
                       CWLUnionRates& rates)
{
    if (!seekTag(pclist, QStringLiteral("PCTAG"), pcTag)) return false;
    rates = cvlRatesInForce(readUnion(pclist), ccunion, QStringLiteral("CCUNION"), QStringLiteral("CCTAG"),
                            Value::integer(ccTag), date, readUnion);
    return true;
}

Currency CWLCalcUnionCost(Recordset& timecodes, const CWLUnionRates* rates, Currency benefitGross, Currency k401Gross,
                          float hours, const QString& timeCode)
{
    bool benefits = true;
    bool k401 = true;
    if (!qvIsBlank(timeCode)) {
        cvlUseIndex(timecodes, QStringLiteral("TIMECODE"));
        timecodes.seek(QStringLiteral("="), {Value(timeCode)});
        if (timecodes.noMatch()) {
            MsgBox(QStringLiteral("Cannot Find Timecode: ") + timeCode + QStringLiteral(" in List of Timecodes"),
                   vbOKOnly | vbCritical, QStringLiteral("Cannot Find Timecode"));
        } else {
            benefits = qvNullCheck(timecodes[QStringLiteral("CalcBENEFITS")]).toBool();
            k401 = qvNullCheck(timecodes[QStringLiteral("CALC401K")]).toBool();
        }
    }
    if (!rates) return kBurdenCodeMissing;
    const CWLUnionRates& r = *rates;
    Currency cost;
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

Currency CWLCalcUnionCost(Recordset& pclist, Recordset& ccunion, Recordset& timecodes, std::int16_t pcTag,
                          std::int16_t ccTag, Currency benefitGross, Currency k401Gross, float hours,
                          const QString& date, const QString& timeCode)
{
    CWLUnionRates r;
    const bool found = CWLFindUnionRates(pclist, ccunion, pcTag, ccTag, date, r);
    return CWLCalcUnionCost(timecodes, found ? &r : nullptr, benefitGross, k401Gross, hours, timeCode);
}

bool CWLFindWCRates(Recordset& wclist, Recordset& wcrates, std::int16_t wcTag, const QString& date, CWLWCRates& rates)
{
    if (!seekTag(wclist, QStringLiteral("WCTAG"), wcTag)) return false;
    rates = cvlRatesInForce(readWC(wclist), wcrates, QStringLiteral("WCRATES"), QStringLiteral("WCTAG"),
                            Value::integer(wcTag), date, readWC);
    return true;
}

Currency CWLCalcWCCost(const CWLWCRates* rates, float payRate, float straightHours, float overtimeHours,
                       float doubleHours, Currency additionalGross)
{
    if (!rates) return kBurdenCodeMissing;
    const CWLWCRates& r = *rates;
    // Single plus Single is a Single, step by step.
    const float hours = qvSingle(double(qvSingle(double(straightHours) + double(overtimeHours))) + double(doubleHours));
    // Straight-time wages: every hour at the plain rate.
    const Currency wages = qvCCur(qvSingleProduct(hours, payRate));
    // Gross wages: overtime and double time at their premiums.
    const Currency gross = qvCCur(qvRound(
        (double(overtimeHours) * 1.5 + double(straightHours) + double(doubleHours) * 2) * double(payRate), 2));
    Currency cost;
    cost = qvCCurAdd(cost, perHour(r.perHr, hours));
    cost = qvCCurAdd(cost, percentOf(wages.toDouble(), r.perGr));
    cost = qvCCurAdd(cost, percentOf(gross.toDouble(), r.genLib));
    if (additionalGross.scaled != 0) {
        cost = qvCCurAdd(cost, percentOf(additionalGross.toDouble(), r.perGr));
        cost = qvCCurAdd(cost, percentOf(additionalGross.toDouble(), r.genLib));
    }
    return cost;
}

Currency CWLCalcWCCost(Recordset& wclist, Recordset& wcrates, Recordset& cclist, std::int16_t wcTag,
                       std::int16_t ccTag, float payRate, float straightHours, float overtimeHours, float doubleHours,
                       const QString& date, Currency additionalGross)
{
    (void)cclist;
    (void)ccTag;
    CWLWCRates r;
    const bool found = CWLFindWCRates(wclist, wcrates, wcTag, date, r);
    return CWLCalcWCCost(found ? &r : nullptr, payRate, straightHours, overtimeHours, doubleHours, additionalGross);
}

double cvlFindPAYRATE(Recordset& cclist, Recordset& ccrates, std::int16_t ccTag, const QString& date,
                      std::int32_t timeCardItem, bool tessmont)
{
    if (!seekTag(cclist, QStringLiteral("CCTAG"), ccTag)) {
        QString text = QStringLiteral("Cannot Find Class Code Tag: ") + qvPadInt(ccTag, 5) +
                       QStringLiteral("\r\nTime Card Item Number: ") + qvPadLong(timeCardItem, 8).trimmed();
        if (tessmont) text += QStringLiteral("\r\nTessmont May Need to Be Synchronized.");
        MsgBox(text, vbOKOnly | vbCritical, QStringLiteral("Cannot Find Pay Rate"));
        return 0.0;
    }
    auto read = [](Recordset& rs) { return qvNullCheck(rs[QStringLiteral("PAYRATE")]).toDouble(); };
    return cvlRatesInForce(read(cclist), ccrates, QStringLiteral("CCRATES"), QStringLiteral("CCTAG"),
                           Value::integer(ccTag), date, read);
}
