// Rental fees by both fee methods: the periods of the fee table, the counts worked out from the
// dates against a day-by-day walk of the period, and the tiers and rounding of the day-count fee.

#include "rental/rentalfee.h"

#include "rental_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace rt::rental;
using rentaltest::date;
using rentaltest::FeeRow;
using rentaltest::kFeeTable;

namespace {

const RentalRates kRates{5, 100, 500, 1500};

TEST(RentalFee, FeeTableByBothMethods)
{
    for (const FeeRow& row : kFeeTable) {
        SCOPED_TRACE(std::string(row.start) + " to " + row.stop);
        const MonthFee m = feeByMonths(date(row.start), date(row.stop), kRates);
        EXPECT_EQ(m.months, row.months);
        EXPECT_EQ(m.weeks, row.weeks);
        EXPECT_EQ(m.days, row.days);
        EXPECT_DOUBLE_EQ(m.amount, row.byMonths);
        EXPECT_EQ(m.limitReached, row.limit);

        const std::int64_t days = rentalDays(date(row.start), date(row.stop));
        EXPECT_EQ(days, row.tierDays);
        const TierFee t = feeByTiers(days, kRates);
        EXPECT_EQ(t.feeType, QString::fromLatin1(row.feeType));
        EXPECT_DOUBLE_EQ(t.amount, row.byTiers);
    }
}

// Method 1 as a walk over every day of the period: the segment counters, the 50-segment limit and
// the closing rule, one day at a time.
MonthFee walkByMonths(const QDate& start, const QDate& stop)
{
    std::array<int, 51> segWeeks{}, segDays{};
    int k = 0, m = 0, w = 0, d = 0;
    const int s = start.day();
    bool whole = s == 1;
    int month = start.month();
    bool limit = false;
    QDate t = start;
    for (; t <= stop; t = t.addDays(1)) {
        if (++d == 7) {
            d = 0;
            ++w;
        }
        if (t.month() != month) {
            month = t.month();
            if (whole) {
                ++m;
                segWeeks[k] = segDays[k] = 0;
            } else {
                segWeeks[k] = w;
                segDays[k] = d;
                whole = true;
            }
            d = s == 1 ? 1 : 0;
            w = 0;
            if (++k > 49) {
                limit = true;
                break;
            }
        }
    }
    const QDate next = limit ? t : stop.addDays(1);
    if (next.month() == month || !whole) {
        segWeeks[k] = w;
        segDays[k] = d;
    } else {
        ++m;
        segWeeks[k] = segDays[k] = 0;
    }
    MonthFee fee;
    fee.months = std::int16_t(m);
    for (int i = 0; i < 50; ++i) {
        fee.weeks = std::int16_t(fee.weeks + segWeeks[i]);
        fee.days = std::int16_t(fee.days + segDays[i]);
    }
    fee.limitReached = limit;
    return fee;
}

void expectSameAsWalk(const QDate& start, const QDate& stop)
{
    const MonthFee walked = walkByMonths(start, stop);
    const MonthFee counted = feeByMonths(start, stop, kRates);
    ASSERT_TRUE(counted.months == walked.months && counted.weeks == walked.weeks && counted.days == walked.days &&
                counted.limitReached == walked.limitReached)
        << start.toString("MM/dd/yyyy").toStdString() << " to " << stop.toString("MM/dd/yyyy").toStdString()
        << ": counted " << counted.months << "/" << counted.weeks << "/" << counted.days << " walked "
        << walked.months << "/" << walked.weeks << "/" << walked.days;
    int days = 0;
    for (QDate t = start; t <= stop; t = t.addDays(1)) ++days;
    ASSERT_EQ(rentalDays(start, stop), days);
}

TEST(RentalFee, CountsEqualADayByDayWalk)
{
    // Every start over two years (a leap year among them), every period up to 130 days.
    for (QDate start = date("01/01/2023"); start <= date("12/31/2024"); start = start.addDays(1))
        for (int length = 0; length < 130; ++length) expectSameAsWalk(start, start.addDays(length));
}

TEST(RentalFee, CountsEqualADayByDayWalkAroundTheFiftyMonthLimit)
{
    // Starts on the 1st, the 2nd, mid-month and month ends; stops from 48 to 52 months later.
    for (QDate start = date("11/01/2022"); start <= date("03/31/2024"); start = start.addDays(1)) {
        const int day = start.day();
        if (day != 1 && day != 2 && day != 15 && day != start.daysInMonth()) continue;
        for (QDate stop = start.addMonths(48).addDays(-3); stop <= start.addMonths(52); stop = stop.addDays(1))
            expectSameAsWalk(start, stop);
    }
}

TEST(RentalFee, NoCountsForAnInvertedOrInvalidPeriod)
{
    const MonthFee m = feeByMonths(date("02/01/2023"), date("01/31/2023"), kRates);
    EXPECT_EQ(m.months + m.weeks + m.days, 0);
    EXPECT_EQ(m.amount, 0.0);
    EXPECT_EQ(rentalDays(date("02/01/2023"), date("01/31/2023")), 0);
    EXPECT_EQ(rentalDays(QDate(), date("01/31/2023")), 0);
}

TEST(RentalFee, MethodOneProductsAreSingles)
{
    // 3 x 33.3 is 99.9 in single precision, then held in double.
    const MonthFee m = feeByMonths(date("03/01/2023"), date("03/03/2023"), {0, 33.3f, 0, 0});
    EXPECT_EQ(m.amount, double(3.0f * 33.3f));
}

TEST(RentalFee, TierBoundariesAndRounding)
{
    struct Case {
        std::int64_t days;
        const char* type;
        float rate;
    };
    // The tier chosen by the count of days.
    for (const Case& c : {Case{1, "Daily", 100}, Case{5, "Daily", 100}, Case{6, "Weekly", 500},
                          Case{26, "Weekly", 500}, Case{27, "Monthly", 1500}, Case{400, "Monthly", 1500}}) {
        const TierFee t = feeByTiers(c.days, kRates);
        EXPECT_EQ(t.feeType, QString::fromLatin1(c.type)) << c.days;
        EXPECT_EQ(t.feeRate, c.rate) << c.days;
    }
    struct Amount {
        const char* type;
        float rate;
        std::int64_t days;
        double amount;
    };
    const Amount amounts[] = {
        {"Monthly", 1500, 31, 1528.77},
        {"Monthly", 1500, 2, 98.63},
        {"Weekly", 500, 10, 714.29},
        {"Weekly", 500, 31, 2214.29},
        {"Daily", 100, 3, 300.00},
        {" ", 1500, 31, 1528.77},
        // Halves of a cent go to the even cent, and a daily amount is a Single.
        {"Daily", 0.125f, 1, double(0.12f)},
        {"Daily", 0.375f, 1, double(0.38f)},
        {"Monthly ", 3000, 27, 2663.01},
    };
    for (const Amount& a : amounts)
        EXPECT_DOUBLE_EQ(tierAmount(QString::fromLatin1(a.type), a.rate, a.days), a.amount)
            << a.type << " " << a.rate << " x " << a.days;
}

}   // namespace
