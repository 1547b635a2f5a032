// The hourly and period rates of a subcategory and rate code on a usage line's date.

#include "routines_fixture.h"

#include "equipment/raterlookup.h"

using namespace eqtest;
using namespace rt::ui;

namespace {

// Subcategory 5 ("  EXC1") with rate code "A": current rates and two dated sets starting on
// 1 January and 1 June 2021. SCDTAG 8 belongs to another rate row and must never apply.
class RateLookup : public RoutineTest {
protected:
    // SetUp opens these after the first rows are stored, and both lookup helpers pass the same
    // three. A lookup changes their index and current row, so nothing may rely on their position
    // after a call.
    Recordset subcats, scrates, scrdetail;

    void SetUp() override
    {
        RoutineTest::SetUp();
        add("CVLRGT", "SUBCATS", {{"SCTAG", i16(5)}, {"CATTAG", i16(1)}, {"SUBCAT", "  EXC1"}});
        add("CVLRGT", "SCRATES",
            {{"SCTAG", i16(5)},
             {"RATECODE", "A"},
             {"SCDTAG", i16(7)},
             {"IHWORKING", sng(10)},
             {"HOURLY", sng(7.65)},
             {"RATE12D", sng(100)},
             {"RATE24M", sng(240)},
             {"STANDBY", sng(5)}});
        // The June set is stored ahead of the January one, so a lookup that trusted storage order
        // would fail the date cases.
        dated(7, "20210601", 12, 22, 120, 7);
        dated(7, "20210101", 11, 21, 110, 6);
        // This set starts before 20201231, so if the tag were ignored that date would return 99
        // instead of the current 7.65.
        dated(8, "20200101", 99, 99, 999, 99);
        subcats = open("CVLRGT", "SUBCATS");
        scrates = open("CVLRGT", "SCRATES");
        scrdetail = open("CVLRGT", "SCRDETAIL");
    }
    // The date is a Value so that a test can also store a set with no date. RATE24M is left out on
    // purpose: a dated set has no value for it, which the 24M period case needs.
    void dated(int scdTag, const Value& ldate, double inHouse, double hourly, double day12, double standby) const
    {
        add("CVLRGT", "SCRDETAIL",
            {{"SCDTAG", i16(scdTag)},
             {"LDATE", ldate},
             {"IHWORKING", sng(inHouse)},
             {"HOURLY", sng(hourly)},
             {"RATE12D", sng(day12)},
             {"STANDBY", sng(standby)}});
    }
    // The defaults name the seeded subcategory and rate code. With quiet false, a rate that cannot
    // be found raises a question box, so such a test must queue an answer first.
    double hourly(const QString& date, bool inHouse, int scTag = 5, const QString& rateCode = "A", bool quiet = false)
    {
        return cvlRGTFindHourlyRate(subcats, scrates, scrdetail, scTag, rateCode, date, inHouse, quiet);
    }
    // The period rate comes back as a float where the hourly rate is a double, so the expected
    // values of the two must be written in different types.
    float period(const QString& date, const QString& code, int scTag = 5, const QString& rateCode = "A",
                 bool quiet = false)
    {
        return cvlRGTFindPeriodRate(subcats, scrates, scrdetail, scTag, rateCode, date, code, quiet);
    }
};

struct DateCase {
    const char* date;
    bool inHouse;
    double rate;
};
// GoogleTest finds PrintTo by its name and argument type and uses it to show the parameter when a
// case fails; without it the struct would be printed as raw bytes.
void PrintTo(const DateCase& c, std::ostream* os) { *os << "'" << c.date << "' in-house " << c.inHouse; }

class HourlyOnDate : public RateLookup, public ::testing::WithParamInterface<DateCase> {};

TEST_P(HourlyOnDate, TheLatestSetStartingOnOrBeforeTheDateWins)
{
    // The comparison is exact. The Single nearest 7.65 is about 7.650000095, so an expected plain
    // double 7.65 would not match.
    EXPECT_EQ(hourly(GetParam().date, GetParam().inHouse), GetParam().rate);
    EXPECT_TRUE(d.boxes().isEmpty());
}

// 20210315 falls between the two sets and takes January's 21, while 20210601 takes June's 22
// because the starting day itself counts. 20201231 and the blank date come before both sets and
// fall back to the current rates of the SCRATES row.
INSTANTIATE_TEST_SUITE_P(
    Dates, HourlyOnDate,
    ::testing::Values(DateCase{"20210315", false, 21}, DateCase{"20210601", false, 22},
                      DateCase{"20201231", false, double(7.65f)},   // the current rate, widened from Single
                      DateCase{"20210315", true, 11}, DateCase{"20211231", true, 12}, DateCase{"20201231", true, 10},
                      DateCase{"", false, double(7.65f)}));

struct PeriodCase {
    const char* date;
    const char* code;
    float rate;
};
void PrintTo(const PeriodCase& c, std::ostream* os) { *os << c.code << " on '" << c.date << "'"; }

class PeriodOnDate : public RateLookup, public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(PeriodOnDate, TakesTheFieldOfItsCode)
{
    EXPECT_EQ(period(GetParam().date, GetParam().code), GetParam().rate);
    EXPECT_TRUE(d.boxes().isEmpty());
}

// Once a dated set applies it replaces the current rates as a whole: 24M on 20210701 gives 0, not
// the 240 of the rate row. Codes are matched by case, so "12d" gives 0 just as the unknown "XYZ"
// does, and neither raises a box.
INSTANTIATE_TEST_SUITE_P(Codes, PeriodOnDate,
                         ::testing::Values(PeriodCase{"20210315", "12D", 110}, PeriodCase{"20201231", "12D", 100},
                                           PeriodCase{"20210701", "SBY", 7}, PeriodCase{"20201231", "24M", 240},
                                           PeriodCase{"20210701", "24M", 0},   // the dated set has none
                                           PeriodCase{"20210315", "12d", 0}, PeriodCase{"20210315", "XYZ", 0}));

TEST_F(RateLookup, ADatedSetWithoutDateAppliesUnlessALaterOneFollows)
{
    // The row is stored after SetUp opened the recordsets, so the test also needs them to see rows
    // added later.
    add("CVLRGT", "SCRATES", {{"SCTAG", i16(5)}, {"RATECODE", "B"}, {"SCDTAG", i16(9)}, {"HOURLY", sng(30)}});
    dated(9, Value(), 31, 31, 0, 0);
    // No starting date counts as earlier than 20000101, so the undated set's 31 wins over the
    // current 30 until the 2010 set is added.
    EXPECT_EQ(hourly("20000101", false, 5, "B"), 31);
    dated(9, "20100101", 32, 32, 0, 0);
    EXPECT_EQ(hourly("20100101", false, 5, "B"), 32);
    EXPECT_EQ(hourly("", false, 5, "B"), 30);   // a blank date comes before even the undated set
}

TEST_F(RateLookup, LeavesTheIndexesSetAndTheRowsMoved)
{
    hourly("20210315", false);
    EXPECT_EQ(subcats.index(), "SCTAG");
    EXPECT_EQ(scrates.index(), "SCRATES");
    EXPECT_EQ(scrdetail.index(), "SCRDETAIL");
    EXPECT_EQ(scrates["HOURLY"].value(), sng(7.65));
    // The June set is later than the date asked for, yet the walk does not stop there; it ends on
    // the first row of another tag, 8. A caller that reads these recordsets afterwards must
    // position them again.
    EXPECT_EQ(scrdetail["SCDTAG"].value(), i16(8));   // past the rate row's dated sets
}

// An answer of 0 doubles as the quiet flag, which works because vbYes and vbNo are both nonzero.
// The last two fields are what each lookup returns after that answer.
struct MissingCase {
    const char* name;
    int scTag;
    const char* rateCode;
    int answer;   // 0: quiet
    double hourly;
    float period;
};
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class MissingRate : public RateLookup, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingRate, TheAnswerComesBackAsTheRate)
{
    const MissingCase& c = GetParam();
    // Tag 5 is stored, so what is missing there is the rate code; tag 99 already fails at the
    // subcategory, which has its own title.
    const QString title = c.scTag == 5 ? "Cannot Find Rate" : "Invalid Subcategory Code Tag";
    const bool quiet = c.answer == 0;
    // Two answers are queued because the hourly and the period lookup below each ask once.
    if (!quiet) d.answer(c.answer, title).answer(c.answer, title);
    // Yes gives -1.11 from both lookups, but No gives -2.22 for the hourly rate and 0 for the
    // period rate. The hourly answer must be the double -1.11, since a widened -1.11f would fail
    // this exact comparison.
    EXPECT_EQ(hourly("20210315", false, c.scTag, c.rateCode, quiet), c.hourly);
    EXPECT_EQ(period("20210315", "12D", c.scTag, c.rateCode, quiet), c.period);
    ASSERT_EQ(d.boxes().size(), quiet ? 0 : 2);
    for (const auto& box : d.boxes()) {
        EXPECT_EQ(box.buttons(), vbYesNo);
        EXPECT_EQ(box.icon(), vbCritical);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, MissingRate,
    ::testing::Values(MissingCase{"RateYes", 5, "Z", vbYes, -1.11, -1.11f},
                      MissingCase{"RateNo", 5, "Z", vbNo, -2.22, 0},
                      MissingCase{"RateQuiet", 5, "Z", 0, 0, 0},
                      MissingCase{"SubcategoryYes", 99, "A", vbYes, -1.11, -1.11f},
                      MissingCase{"SubcategoryNo", 99, "A", vbNo, -2.22, 0},
                      MissingCase{"SubcategoryQuiet", 99, "A", 0, 0, 0}));

TEST_F(RateLookup, TheQuestionsNameWhatIsMissing)
{
    d.answer(vbNo).answer(vbNo).answer(vbNo);
    hourly("20210315", false, 99);
    hourly("20210315", false, 5, "Z");
    // A blank rate code appears as (none) beside its label, while the line below it still shows
    // the blank itself. The subcategory, stored as "  EXC1", is shown without its leading spaces.
    hourly("20210315", false, 5, " ");
    ASSERT_EQ(d.boxes().size(), 3);
    EXPECT_EQ(d.boxes()[0].text, "Cannot Find Subcategory Code Tag : 99\r\n Quit Processing?");
    EXPECT_EQ(d.boxes()[1].text,
              "Cannot Find a Rate for \r\n\r\nSubcategory: EXC1   Rate Code: Z\r\nZ\r\n\r\n Quit Processing?");
    EXPECT_EQ(d.boxes()[2].text,
              "Cannot Find a Rate for \r\n\r\nSubcategory: EXC1   Rate Code: (none)\r\n \r\n\r\n Quit Processing?");
}

TEST_F(RateLookup, ARateCodeOfAnotherSubcategoryIsMissingHere)
{
    add("CVLRGT", "SUBCATS", {{"SCTAG", i16(6)}, {"CATTAG", i16(1)}, {"SUBCAT", "  EXC2"}});
    add("CVLRGT", "SCRATES", {{"SCTAG", i16(6)}, {"RATECODE", "B"}, {"HOURLY", sng(40)}});
    d.answer(vbYes, "Cannot Find Rate");
    // Code B exists, but under subcategory 6, so the search must match both parts of the key.
    // Answering Yes returns the quit value, which the caller has to tell apart from a rate.
    EXPECT_EQ(hourly("20210315", false, 5, "B"), kRateQuit);
}

}   // namespace
