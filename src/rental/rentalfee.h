#pragma once
// The fee of a rental over a period, by the two fee methods of the job site, and the rate lookup
// that prices it. Every rental fee of the system comes from here: the line editor of the
// agreements, the invoice lines, and the rental earnings report.
//
// Fee method 1 (calendar months): the period is cut at the month boundaries; whole months are
// charged at the monthly rate, the rest in weeks of seven days and single days, not rounded.
// Fee method 2 (day-count tiers): the number of days chooses "Daily", "Weekly" or "Monthly", and
// every day is charged at that rate's daily equivalent, rounded to cents.
//
// The counts are worked out from the dates, not by walking the period day by day: nothing here
// yields to the window system, shows a box or keeps state, and nothing throws but the engine's
// errors of the rate lookup (rt::db::Error).

#include "platform/db/engine.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

namespace rt::rental {

// The three rates of one rental type, as the rate record that priced a line holds them.
struct RentalRates {
    std::int32_t rateTag = 0;   // RATETAG of that record
    float daily = 0;
    float weekly = 0;
    float monthly = 0;
};

// ---- fee method 1 ------------------------------------------------------------------------------

// Month boundaries past which method 1 stops counting.
inline constexpr int kMaxMonthBoundaries = 50;
// The message of a period that reaches that limit.
QString maxDurationMessage();

struct MonthFee {
    std::int16_t months = 0;
    std::int16_t weeks = 0;
    std::int16_t days = 0;
    double amount = 0;
    // The period reaches its 50th month boundary: the counts and amount cover the part up to it.
    bool limitReached = false;
};

// Method 1 from `start` to `stop`, both included (start not after stop).
// A period starting on the 1st counts each complete calendar month as a month and a closing part
// of a month in weeks and days from its 1st. A period starting on any other day is charged its
// first segment (through the 1st of the next month) in weeks and days; each later segment (the 2nd
// of a month through the 1st of the next) is a month, and so is the last one when it ends on the
// last day of its month; otherwise the last one is charged in weeks and days from its 2nd. Days of
// two segments are added, never turned into a week.
MonthFee feeByMonths(const QDate& start, const QDate& stop, const RentalRates& rates);

// ---- fee method 2 ------------------------------------------------------------------------------

// Calendar days from `start` to `stop`, both included; 0 when start is after stop or either date
// is invalid.
std::int64_t rentalDays(const QDate& start, const QDate& stop);

struct TierFee {
    QString feeType = QStringLiteral(" ");   // "Daily", "Weekly" or "Monthly"
    float feeRate = 0;                       // the rate of that type
    double amount = 0;
};

// The tier of a count of days: 5 or fewer "Daily" at the daily rate, 6 to 26 "Weekly" at the weekly
// rate, 27 or more "Monthly" at the monthly rate; the amount as tierAmount gives it.
TierFee feeByTiers(std::int64_t days, const RentalRates& rates);

// A fee type and rate applied to a count of days, rounded to cents with halves to the even cent:
// "Daily" days x rate in single precision (the amount is that Single); "Weekly" days x (rate / 7);
// any other type days x (rate / 30.4167), in double precision. Blanks around the type are ignored.
double tierAmount(const QString& feeType, float feeRate, std::int64_t days);

// ---- rate lookup -------------------------------------------------------------------------------

// Which rate record is tried first. The fee takes the customer's rates first; the equipment check
// of a line only proves that some rate exists and tries the default first.
enum class RateOrder { CustomerFirst,
                       DefaultFirst };

// The customer and default rental rates of one job site ("RGTRARCBLIST", "RGTRARDBLIST"), opened
// in the caller's workspace for as long as this object lives.
class RateLookup {
public:
    RateLookup() = default;
    explicit RateLookup(const rt::db::Database& cvlrgt);

    // The record of the equipment for the customer on the company and job (sought "=" on
    // RGTRARCBEQTAG), or else the default record of the equipment on the company and job (on
    // RGTRARDBLIST), in `order`; nothing when neither exists. The rates are those of the rental
    // type: "12" the 12-hour rates, any other type the 24-hour rates.
    std::optional<RentalRates> find(std::int16_t cono, const QString& jobNo, std::int32_t cusTag,
                                    std::int32_t eqTag, const QString& rentalType,
                                    RateOrder order = RateOrder::CustomerFirst);

private:
    std::optional<RentalRates> customer(std::int16_t cono, const QString& jobNo, std::int32_t cusTag,
                                        std::int32_t eqTag, bool twelve);
    std::optional<RentalRates> defaults(std::int16_t cono, const QString& jobNo, std::int32_t eqTag,
                                        bool twelve);
    static RentalRates ratesOf(rt::db::Recordset& rs, bool twelve);

    rt::db::Recordset customer_;
    rt::db::Recordset default_;
};

}   // namespace rt::rental
