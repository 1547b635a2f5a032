// The seven days of a period: dates, captions, sortable keys and weekday names.
#include "core/periods.h"

#include <gtest/gtest.h>

namespace {

struct WeekCase {
    QDate lastDay;
    const char* firstCaption;
    const char* firstKey;
    const char* names;   // the seven short names, joined by blanks
    const char* lastFull;
};

class PeriodWeekTest : public ::testing::TestWithParam<WeekCase> {};

TEST_P(PeriodWeekTest, SevenDaysEndOnTheLastDay)
{
    const WeekCase& c = GetParam();
    const PeriodWeek week = cvlPeriodWeek(c.lastDay);
    ASSERT_TRUE(week.isValid());
    EXPECT_EQ(week.dates[6], c.lastDay);
    EXPECT_EQ(week.dates[0], c.lastDay.addDays(-6));
    EXPECT_EQ(week.caption(0), QString::fromLatin1(c.firstCaption));
    EXPECT_EQ(week.key(0), QString::fromLatin1(c.firstKey));
    QStringList names;
    for (int i = 0; i < 7; ++i) names << week.dayName(i);
    EXPECT_EQ(names.join(QLatin1Char(' ')), QString::fromLatin1(c.names));
    EXPECT_EQ(week.dayName(6, true), QString::fromLatin1(c.lastFull));
}

INSTANTIATE_TEST_SUITE_P(
    Weeks, PeriodWeekTest,
    ::testing::Values(
        // A period ending on a Friday runs Saturday to Friday.
        WeekCase{QDate(2026, 12, 18), "12/12/2026", "20261212", "Sat Sun Mon Tue Wed Thu Fri", "Friday"},
        // Ending on a Sunday: Monday to Sunday.
        WeekCase{QDate(2026, 12, 20), "12/14/2026", "20261214", "Mon Tue Wed Thu Fri Sat Sun", "Sunday"},
        // Across a year's end and a leap day.
        WeekCase{QDate(2027, 1, 2), "12/27/2026", "20261227", "Sun Mon Tue Wed Thu Fri Sat", "Saturday"},
        WeekCase{QDate(2024, 3, 3), "02/26/2024", "20240226", "Mon Tue Wed Thu Fri Sat Sun", "Sunday"}));

TEST(PeriodWeek, NoDateGivesAnEmptyWeek)
{
    const PeriodWeek week = cvlPeriodWeek(QDate());
    EXPECT_FALSE(week.isValid());
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(week.caption(i).isEmpty());
        EXPECT_TRUE(week.key(i).isEmpty());
        EXPECT_TRUE(week.dayName(i).isEmpty());
    }
}

}   // namespace
