/*
 * Prices a rental period from its dates and the rates of one record. feeByMonths cuts the period
 * at month boundaries and adds month, week and day charges, while feeByTiers picks one rate by day
 * count and leaves the arithmetic to tierAmount. RateLookup supplies the rates by seeking the
 * customer and default tables in the order the caller asks for. The fee functions keep no state;
 * the lookup keeps two open recordsets whose current record moves with each find.
 */
#include "rental/rentalfee.h"

#include "core/arith.h"

namespace rt::rental {

using rt::db::Value;

QString maxDurationMessage()
{
    return QStringLiteral("Maximum Duration of 50 Months has been exceeded.");
}

namespace {

// Months from the 1st of `a`'s month to the 1st of `b`'s month.
int monthsBetween(const QDate& a, const QDate& b)
{
    // The day of the month plays no part: from 1 February 2024 to 15 January 2025 gives 12 + (1 -
    // 2) = 11.
    return (b.year() - a.year()) * 12 + (b.month() - a.month());
}

// A count taken as a Single times a Single rate: the product as a Single, held in double.
double part(int count, float rate)
{
    return qvSingle(double(count) * double(rate));
}

}   // namespace

MonthFee feeByMonths(const QDate& start, const QDate& stop, const RentalRates& rates)
{
    MonthFee fee;
    // An invalid or reversed period yields zero counts, a zero amount and limitReached false, so
    // the caller must check the dates itself if it needs to tell this from a free rental.
    if (!start.isValid() || !stop.isValid() || start > stop) return fee;

    // The month boundaries are the 1sts of month after the start, up to the stop.
    const QDate firstBoundary = QDate(start.year(), start.month(), 1).addMonths(1);
    // Counts every 1st after the start month up to and including the stop. 10 January to 15 March
    // gives 1 + 1 = 2, and a stop on 1 February itself already gives 1.
    const int boundaries = firstBoundary > stop ? 0 : monthsBetween(firstBoundary, stop) + 1;
    const bool fromFirst = start.day() == 1;
    const bool endsMonth = stop.day() == stop.daysInMonth();

    int months = 0;
    int weeks = 0;
    int days = 0;
    // A segment charged in weeks and days: its days are never carried into another's weeks.
    const auto byWeeks = [&](qint64 count) {
        weeks += int(count / 7);
        days += int(count % 7);
    };

    // The limit is met as soon as the 50th boundary is reached, even when the stop falls on it. A
    // start on 1 January 2020 reaches it on 1 March 2024.
    if (boundaries >= kMaxMonthBoundaries) {
        // Only the segments before the 50th boundary are charged.
        fee.limitReached = true;
        if (fromFirst) {
            months = kMaxMonthBoundaries;
        } else {
            byWeeks(start.daysTo(firstBoundary) + 1);
            months = kMaxMonthBoundaries - 1;
        }
    } else if (fromFirst) {
        // 1 January to 15 March has two boundaries, so 2 months, and the 15 closing days make 2
        // weeks and 1 day. 1 to 31 January has none, and endsMonth alone makes it 1 month.
        months = boundaries + (endsMonth ? 1 : 0);
        if (!endsMonth) byWeeks(stop.day());
    } else if (boundaries == 0) {
        byWeeks(start.daysTo(stop) + 1);
    } else {
        // The first segment runs through the 1st of the next month; the later ones from the 2nd.
        byWeeks(start.daysTo(firstBoundary) + 1);
        // 10 January to 15 March: the first segment of 23 days gives 3 weeks 2 days, one whole
        // segment gives 1 month, and 14 closing days give 2 weeks, in all 1 month, 5 weeks and 2
        // days. A stop on the 1st adds nothing here, because its day belongs to the segment
        // before.
        months = boundaries - 1 + (endsMonth ? 1 : 0);
        if (!endsMonth) byWeeks(stop.day() - 1);
    }

    fee.months = std::int16_t(months);
    fee.weeks = std::int16_t(weeks);
    fee.days = std::int16_t(days);
    // Each product is narrowed to Single on its own and the sum is taken in double, so moving the
    // narrowing to the total could change the last digits.
    fee.amount = (part(weeks, rates.weekly) + part(months, rates.monthly)) + part(days, rates.daily);
    return fee;
}

std::int64_t rentalDays(const QDate& start, const QDate& stop)
{
    if (!start.isValid() || !stop.isValid() || start > stop) return 0;
    return start.daysTo(stop) + 1;
}

TierFee feeByTiers(std::int64_t days, const RentalRates& rates)
{
    TierFee fee;
    // A count of 0, as rentalDays gives for a reversed or invalid period, lands in this tier with
    // an amount of 0.
    if (days <= 5) {
        fee.feeType = QStringLiteral("Daily");
        fee.feeRate = rates.daily;
    } else if (days <= 26) {
        fee.feeType = QStringLiteral("Weekly");
        fee.feeRate = rates.weekly;
    } else {
        fee.feeType = QStringLiteral("Monthly");
        fee.feeRate = rates.monthly;
    }
    fee.amount = tierAmount(fee.feeType, fee.feeRate, days);
    return fee;
}

double tierAmount(const QString& feeType, float feeRate, std::int64_t days)
{
    const QString type = feeType.trimmed();
    if (type == QLatin1String("Daily")) {
        // Worked and rounded in single precision.
        const float value = qvSingle(double(days) * double(feeRate));
        return qvSingle(qvRound(value, 2));
    }
    // The divisor turns the rate into a daily one: 10 days at a weekly rate of 70 give 10 x (70 /
    // 7) = 100.
    const double divisor = type == QLatin1String("Weekly") ? 7.0 : 30.4167;
    return qvRound(double(days) * (double(feeRate) / divisor), 2);
}

RateLookup::RateLookup(const rt::db::Database& cvlrgt)
    : customer_(cvlrgt.openRecordset(QStringLiteral("RGTRARCBLIST"))),
      default_(cvlrgt.openRecordset(QStringLiteral("RGTRARDBLIST")))
{
    // Each seek lists its values in the field order of the index chosen here, and the two orders
    // differ: the equipment tag comes last for the customer table and first for the default table.
    // Changing an index means changing its seek as well.
    customer_.setIndex(QStringLiteral("RGTRARCBEQTAG"));
    default_.setIndex(QStringLiteral("RGTRARDBLIST"));
}

std::optional<RentalRates> RateLookup::find(std::int16_t cono, const QString& jobNo, std::int32_t cusTag,
                                            std::int32_t eqTag, const QString& rentalType, RateOrder order)
{
    const bool twelve = rentalType.trimmed() == QLatin1String("12");
    if (order == RateOrder::CustomerFirst) {
        if (auto rates = customer(cono, jobNo, cusTag, eqTag, twelve)) return rates;
        return defaults(cono, jobNo, eqTag, twelve);
    }
    if (auto rates = defaults(cono, jobNo, eqTag, twelve)) return rates;
    return customer(cono, jobNo, cusTag, eqTag, twelve);
}

std::optional<RentalRates> RateLookup::customer(std::int16_t cono, const QString& jobNo, std::int32_t cusTag,
                                                std::int32_t eqTag, bool twelve)
{
    customer_.seek(QStringLiteral("="), {Value(cono), Value(jobNo), Value(cusTag), Value(eqTag)});
    if (customer_.noMatch()) return std::nullopt;
    return ratesOf(customer_, twelve);
}

std::optional<RentalRates> RateLookup::defaults(std::int16_t cono, const QString& jobNo, std::int32_t eqTag,
                                                bool twelve)
{
    default_.seek(QStringLiteral("="), {Value(eqTag), Value(cono), Value(jobNo)});
    if (default_.noMatch()) return std::nullopt;
    return ratesOf(default_, twelve);
}

// Reads the record the recordset stands on, so it may be called only after a seek that found one.
RentalRates RateLookup::ratesOf(rt::db::Recordset& rs, bool twelve)
{
    const auto rate = [&](const char* name) { return float(rs[QLatin1String(name)].value().toDouble()); };
    RentalRates rates;
    rates.rateTag = rs[QStringLiteral("RATETAG")].value().toLong();
    rates.daily = rate(twelve ? "RATE12D" : "RATE24D");
    rates.weekly = rate(twelve ? "RATE12W" : "RATE24W");
    rates.monthly = rate(twelve ? "RATE12M" : "RATE24M");
    return rates;
}

}   // namespace rt::rental
