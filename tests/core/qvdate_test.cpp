/*
 * Pins how typed dates become display text, sort keys, long dates, period ranges and QDate values,
 * and what comes back when the text is no date. Tests that need the current day use the Today
 * fixture, which installs a ClockSeams and sets its clock before calling the helpers; the others
 * pass their dates in. The refusal differs by function: one blank from qvFormatDate, eight from
 * qvMakeDateKey, ten from qvCheckDate. The century pivot differs too: it settles on 30 for display
 * text but on 70 for sort keys, so a year typed as 70 is 2070 in a key.
 */
#include <cctype>
#include <ostream>
#include <string>
#include "core/qvdate.h"

#include "platform/ui/seams.h"

#include <gtest/gtest.h>

namespace {

// Only the clock is asked for; anything else fails the test.
class ClockSeams : public rt::ui::Seams {
public:
    // Invalid until setClock() runs, so a test sets it before it asks for today.
    QDateTime clock;
    int messageBox(const rt::ui::Box& box) override
    {
        // ADD_FAILURE lets the test run on, so an answer is still needed; Cancel is given.
        ADD_FAILURE() << "unexpected box " << box.title.toStdString();
        return rt::ui::vbCancel;
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return fail(); }
    QString choosePath(rt::ui::Chooser, const QString&, const QString&, const QString&) override { return fail(); }
    // fail() returns a null string, so this is false, as if the dialog had been cancelled.
    bool printDialog(QPrinter*) override { return !fail().isNull(); }
    void playSound(const QString&) override { fail(); }
    void openUrl(const QString&) override { fail(); }
    QString userName() override { return fail(); }
    QDateTime now() override { return clock; }
    void showModal(QWidget*) override { fail(); }
    // Passes silently: apart from now(), this is the one call that records no failure.
    void doEvents() override {}

private:
    // Shared by the overrides that must not be reached. The failure is not fatal, so the null
    // string also serves as their return value.
    QString fail()
    {
        ADD_FAILURE() << "unexpected desktop call";
        return QString();
    }
};

class Today : public ::testing::Test {
protected:
    // Installed by address, so TearDown has to withdraw it before the fixture is destroyed.
    ClockSeams seams;
    void SetUp() override { rt::ui::setSeams(&seams); }
    void TearDown() override { rt::ui::setSeams(nullptr); }
    // The last second of the day: any rounding up of the time would show as tomorrow's date.
    void setClock(int y, int m, int d) { seams.clock = QDateTime(QDate(y, m, d), QTime(23, 59, 59)); }
};

TEST_F(Today, ComesFromTheClock)
{
    setClock(2024, 2, 29);
    EXPECT_EQ(cvlGetToday(), "02/29/2024");
    setClock(1999, 12, 31);
    EXPECT_EQ(cvlGetToday(), "12/31/1999");
}

TEST_F(Today, EqualsAndPlusOnABlankFieldGiveTheShortDate)
{
    // A one-digit month and day make the short form visible: 1/5/2024, where a date stepped from
    // the field comes back padded, as 01/01/2025 does in DateKeys.
    setClock(2024, 1, 5);
    EXPECT_EQ(qvApplyDateKey('=', "12/25/2023"), "1/5/2024");   // whatever the field holds
    EXPECT_EQ(qvApplyDateKey('=', ""), "1/5/2024");
    EXPECT_EQ(qvApplyDateKey('+', "   "), "1/5/2024");
    EXPECT_EQ(qvApplyDateKey('+', "12/25/2023"), "12/26/2023");   // a date in the field: stepped from it
    setClock(2024, 11, 22);
    EXPECT_EQ(qvApplyDateKey('=', "x"), "11/22/2024");
    EXPECT_EQ(qvFormatDate(qvApplyDateKey('=', "")), "11/22/2024");
}

// A typed text that is refused expects a single blank, not an empty string.
struct DateCase {
    const char* typed;
    const char* expected;
};
// Readable, stable names for the parameterised cases.
void PrintTo(const DateCase& c, std::ostream* os)
{
    std::string s = std::string(c.typed);
    // The cast matters: isalnum is undefined for a negative char, which a byte above 127 can be.
    for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    *os << s;
}

class FormatDate : public ::testing::TestWithParam<DateCase> {};

TEST_P(FormatDate, ValidatesAndNormalises)
{
    const auto& c = GetParam();
    // Pivot 0 settles on 30, so two-digit years up to 30 fall in the 2000s and 31 to 99 in the
    // 1900s.
    EXPECT_EQ(qvFormatDate(c.typed, 0, 0), QString::fromUtf8(c.expected)) << '"' << c.typed << '"';
}

// Without separators six digits read as month, day and short year, eight as month, day and full
// year; five are refused. Between separators a year may have one, two or four digits: 3 gives
// 2003, while 202 and 20245 are refused. February 29th passes in 2000 but not in 1900, a century
// year not divisible by 400.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatDate,
    ::testing::Values(
        DateCase{"1/2/3", "01/02/2003"},
        DateCase{"12-31-99", "12/31/1999"},
        DateCase{"1.5.30", "01/05/2030"},
        DateCase{"1.5.31", "01/05/1931"},
        DateCase{"1.5.00", "01/05/2000"},
        DateCase{"010524", "01/05/2024"},
        DateCase{"01052024", "01/05/2024"},
        DateCase{"  1/5/2024 ", "01/05/2024"},
        DateCase{"1/5/2024/7", "01/05/2024"},   // a part after a third separator is dropped
        DateCase{"1-5.2024", "01/05/2024"},     // the separators may be mixed
        DateCase{"1/5", " "},
        DateCase{"1/5/202", " "},
        DateCase{"1/5/20245", " "},
        DateCase{"13/1/2024", " "},
        DateCase{"0/1/2024", " "},
        DateCase{"1/32/2024", " "},
        DateCase{"1/0/2024", " "},
        DateCase{"2/30/2024", " "},
        DateCase{"4/31/2024", " "},
        DateCase{"2/29/2024", "02/29/2024"},
        DateCase{"2/29/2023", " "},
        DateCase{"2/29/1900", " "},
        DateCase{"2/29/2000", "02/29/2000"},
        DateCase{"1/5/0000", " "},
        DateCase{"12345", " "},
        DateCase{"", " "},
        DateCase{"   ", " "},
        DateCase{"//", " "},
        DateCase{"a/b/c", " "},
        DateCase{"1x/5/2024", " "},
        DateCase{"1e1/5/2024", " "},
        DateCase{"1/99999/2024", " "},   // too large for a 16-bit number
        DateCase{"ab0524", " "},
        DateCase{"1/5/24x", " "}));

TEST(FormatDatePivot, SettlesAndWritesBackThePivot)
{
    // Pivots 0 and 100 fall back to 30 and a negative one loses its sign. A year equal to the
    // pivot still belongs to the 2000s: with 50, year 50 is 2050 and 51 is 1951.
    const struct {
        std::int16_t pivot;
        const char* typed;
        const char* expected;
        std::int16_t settled;
    } cases[] = {
        {0, "1/5/30", "01/05/2030", 30},
        {0, "1/5/31", "01/05/1931", 30},
        {50, "1/5/50", "01/05/2050", 50},
        {50, "1/5/51", "01/05/1951", 50},
        {-50, "1/5/51", "01/05/1951", 50},
        {100, "1/5/31", "01/05/1931", 30},
        {99, "1/5/99", "01/05/2099", 99},
        {1, "1/5/2", "01/05/1902", 1},
    };
    for (const auto& c : cases) {
        // A copy for each case, because the call writes the settled pivot back into its argument.
        std::int16_t pivot = c.pivot;
        EXPECT_EQ(qvFormatDate(c.typed, 0, pivot), c.expected) << c.typed << " pivot " << c.pivot;
        EXPECT_EQ(pivot, c.settled);
    }
    std::int16_t pivot = 0;
    EXPECT_EQ(qvFormatDate("1/5/71", 10, pivot), "01/05/1971");   // form 10 gives the same form
}

TEST(MakeDateKey, TurnsDisplayTextIntoTheSortKey)
{
    const QString none(8, ' ');
    // Slashes and dashes separate here, but dots do not, although qvFormatDate takes them. A
    // refused text gives eight blanks, the width of a key without separators.
    const struct {
        const char* display;
        const char* key;
    } cases[] = {
        {"01/05/2024", "20240105"},
        {"1/5/24", "20240105"},
        {"1/5/71", "19710105"},
        {"1/5/70", "20700105"},
        {"1-5-2024", "20240105"},
        {" 12/31/1999 ", "19991231"},
        {"1/5/7", "20070105"},
        {"1.5.2024", "        "},
        {"", "        "},
        {"1/5", "        "},
        {"1/5/2024/1", "        "},
        {"1/5/20x4", "        "},
        {"1/5/20245", "        "},
    };
    for (const auto& c : cases) EXPECT_EQ(qvMakeDateKey(c.display, 0, ""), c.key) << c.display;

    // The last argument goes between the parts; a blank one counts as none.
    EXPECT_EQ(qvMakeDateKey("01/05/2024", 0, "-"), "2024-01-05");
    EXPECT_EQ(qvMakeDateKey("01/05/2024", 0, " "), "20240105");
    // The settled pivot comes back here too: 0 becomes 70, which puts year 30 in 2030, and -20
    // becomes 20, which puts it in 1930.
    std::int16_t pivot = 0;
    EXPECT_EQ(qvMakeDateKey("1/5/30", pivot, ""), "20300105");
    EXPECT_EQ(pivot, 70);
    pivot = -20;
    EXPECT_EQ(qvMakeDateKey("1/5/30", pivot, ""), "19300105");
    EXPECT_EQ(pivot, 20);
}

TEST(CheckDate, GivesTheTextBackWhenItIsADate)
{
    // An accepted text comes back as typed, not normalised: 1/5/24 stays 1/5/24. Blank texts keep
    // their own length, while a text that is no date becomes ten blanks.
    EXPECT_EQ(qvCheckDate(""), "");
    EXPECT_EQ(qvCheckDate("   "), "   ");
    EXPECT_EQ(qvCheckDate("01/05/2024"), "01/05/2024");
    EXPECT_EQ(qvCheckDate("1/5/24"), "1/5/24");
    EXPECT_EQ(qvCheckDate("2024-01-05"), "2024-01-05");
    EXPECT_EQ(qvCheckDate("02/30/2024"), QString(10, ' '));
    EXPECT_EQ(qvCheckDate("not a date"), QString(10, ' '));
}

TEST(LongDate, WritesWeekdayMonthDayAndYear)
{
    // The 11th, 12th and 13th take "th" although they end in 1, 2 and 3; 21st, 22nd, 23rd and 31st
    // follow their last digit.
    const struct {
        const char* typed;
        const char* expected;
    } cases[] = {
        {"01/01/2000", "Saturday, January 1st, 2000"},
        {"2/29/24", "Thursday, February 29th, 2024"},
        {"11/11/2023", "Saturday, November 11th, 2023"},
        {"11.22.2024", "Friday, November 22nd, 2024"},
        {"123124", "Tuesday, December 31st, 2024"},
        {"1/8/2000", "Saturday, January 8th, 2000"},
        {"1/2/2000", "Sunday, January 2nd, 2000"},
        {"9/3/2025", "Wednesday, September 3rd, 2025"},
        {"6/21/2024", "Friday, June 21st, 2024"},
        {"6/23/2024", "Sunday, June 23rd, 2024"},
        {"6/12/2024", "Wednesday, June 12th, 2024"},
        {"6/13/2024", "Thursday, June 13th, 2024"},
        {"2/29/2023", " "},
        {"", " "},
    };
    for (const auto& c : cases) EXPECT_EQ(qvFormatLongDate(c.typed), c.expected) << c.typed;
}

TEST(MonthName, NamesMonthsOneToTwelve)
{
    EXPECT_EQ(qvMonthName(1), "January");
    EXPECT_EQ(qvMonthName(11), "November");
    EXPECT_EQ(qvMonthName(12), "December");
    // Numbers outside 1 to 12 give a visible filler of eight question marks.
    EXPECT_EQ(qvMonthName(0), "????????");
    EXPECT_EQ(qvMonthName(13), "????????");
    EXPECT_EQ(qvMonthName(-1), "????????");
}

TEST(PERange, WritesThePeriodTextOfTitles)
{
    // Both dates are last days of periods, so the range starts six days before the first:
    // 03/03/2024 gives 02/26/2024, across the leap day. The part in brackets appears when the long
    // form is asked for and the two periods differ. A first date that is blank or impossible gives
    // two blanks.
    const struct {
        const char* first;
        const char* last;
        bool shortForm;
        const char* expected;
    } cases[] = {
        {"01/07/2024", "01/28/2024", false, "From 01/01/2024 to 01/28/2024  (PE 01/07/2024 to PE 01/28/2024)"},
        {"01/07/2024", "01/28/2024", true, "From 01/01/2024 to 01/28/2024"},
        {"01/07/2024", "01/07/2024", false, "From 01/01/2024 to 01/07/2024"},
        {"03/03/2024", "03/03/2024", false, "From 02/26/2024 to 03/03/2024"},
        {"1/7/24", "1/7/24", false, "From 01/01/2024 to 1/7/24"},   // the last is taken as it is
        {"", "01/28/2024", false, "  "},
        {"  ", "", true, "  "},
        {"02/30/2024", "03/03/2024", false, "  "},
    };
    for (const auto& c : cases) EXPECT_EQ(qvFormatPERange(c.first, c.last, c.shortForm), c.expected) << c.first;
}

TEST(DateKeys, StepOverMonthsYearsAndLeapDays)
{
    // Blank fields appear with '-' alone, since '+' on a blank field reads the clock, which no
    // fixture sets here. Stepping past 12/31/9999 would need a five-digit year and gives a blank.
    const struct {
        char key;
        const char* field;
        const char* expected;
    } cases[] = {
        {'+', "12/31/2024", "01/01/2025"},
        {'-', "03/01/2024", "02/29/2024"},
        {'-', "010524", "01/04/2024"},
        {'+', "2/28/23", "03/01/2023"},
        {'+', "letters", " "},
        {'-', "", " "},
        {'-', "   ", " "},
        {'a', "01/05/2024", " "},
        {'+', "12/31/9999", " "},
    };
    for (const auto& c : cases) EXPECT_EQ(qvApplyDateKey(c.key, c.field), c.expected) << c.key << c.field;
    EXPECT_EQ(qvApplyDateKey(0, ""), " ");
}

TEST(DateFromText, NamesTheDayOrNone)
{
    EXPECT_EQ(qvDateFromText("02/29/2024"), QDate(2024, 2, 29));
    EXPECT_EQ(qvDateFromText("1/5/24"), QDate(2024, 1, 5));
    // No day is an invalid QDate, so callers must test isValid() before using it.
    EXPECT_FALSE(qvDateFromText("02/30/2024").isValid());
    EXPECT_FALSE(qvDateFromText("").isValid());
}

// A stored value shows as its day, whatever time of day another tool stored with it.
TEST(FormatDateValue, ShowsTheDayOfAStoredValue)
{
    using rt::db::DateTime;
    using rt::db::Value;
    // Text values go through the same reading as typed dates, so 3/15/25 comes out padded with a
    // full year. A null gives the same single blank as unreadable text. The second before midnight
    // would show the next day if the time were rounded.
    const struct {
        const char* name;
        Value value;
        const char* expected;
    } cases[] = {
        {"midnight", Value(DateTime::fromDate(QDate(2025, 3, 15))), "03/15/2025"},
        {"time of day", Value(DateTime::fromDate(QDate(2025, 3, 15), QTime(13, 5, 9))), "03/15/2025"},
        {"a second before midnight", Value(DateTime::fromDate(QDate(1999, 12, 31), QTime(23, 59, 59))), "12/31/1999"},
        {"the default day", Value(DateTime::fromDate(QDate(1900, 1, 1))), "01/01/1900"},
        {"display text", Value("3/15/25"), "03/15/2025"},
        {"text of no date", Value("abc"), " "},
        {"blank", Value(" "), " "},
        {"null", Value(), " "},
    };
    for (const auto& c : cases) EXPECT_EQ(qvFormatDateValue(c.value), c.expected) << c.name;
}

}   // namespace
