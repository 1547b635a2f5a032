// Union burden, workers' compensation cost and the pay rate of a time-card line.

#include "routines_fixture.h"

#include "equipment/laborcost.h"

using namespace eqtest;
using namespace rt::ui;

namespace {

// The tests check three calculations for a time-card line: the union burden, the workers'
// compensation cost and the pay rate. The fixture fills the rate tables, and its helpers open
// fresh recordsets for each call, since the routines work on open tables. Parameterized suites
// hold the arithmetic, and single tests cover codes that are missing. The two cost routines answer
// a missing code with a sentinel amount, whereas the pay rate shows a box and gives 0.
class LaborCost : public RoutineTest {
protected:
    void SetUp() override
    {
        RoutineTest::SetUp();
        add("MAIN", "TIMECODES", {{"TIMECODE", "ST"}, {"CalcBENEFITS", Value(true)}, {"CALC401K", Value(true)}});
        add("MAIN", "TIMECODES", {{"TIMECODE", "K"}, {"CalcBENEFITS", Value(false)}, {"CALC401K", Value(true)}});
        // Position 1 charges 1.50 an hour plus 5 per cent of the gross, position 2 nothing, and
        // position 3 adds 401K rates to those of position 1.
        position(1, 1.5, 5, 0, 0);
        position(2, 0, 0, 0, 0);
        position(3, 1.5, 5, 0.5, 2);
        // Class code 10's union rates from 1 January and 1 June 2021 (and one not yet in force).
        unionRates(10, "20210601", 3, 0);
        // Stored after the June set, so the set in force cannot be found by the order in which
        // rows were added.
        unionRates(10, "20210101", 2, 0);
        unionRates(10, "20211201", 9, 9);
        // Class code 99 has no sets of its own. A lookup that took the nearest set without
        // comparing CCTAG could charge it these rates, 84.00 instead of 25.00.
        unionRates(11, "20000101", 7, 7);
    }
    void position(int tag, double benHr, double benGr, double k401Hr, double k401Gr) const
    {
        add("MAIN", "PCLIST",
            {{"PCTAG", i16(tag)},
             {"BENHR", sng(benHr)},
             {"BENGR", sng(benGr)},
             {"FOUR01KHR", sng(k401Hr)},
             {"FOUR01KGR", sng(k401Gr)}});
    }
    void unionRates(int ccTag, const char* date, double benHr, double benGr) const
    {
        add("MAIN", "CCUNION", {{"CCTAG", i16(ccTag)}, {"LDATE", date}, {"BENHR", sng(benHr)}, {"BENGR", sng(benGr)}});
    }
    Currency unionCost(int pcTag, int ccTag, const char* date, const QString& timeCode, double k401Gross = 0)
    {
        Recordset pclist = open("MAIN", "PCLIST"), ccunion = open("MAIN", "CCUNION"),
                  timecodes = open("MAIN", "TIMECODES");
        return CWLCalcUnionCost(pclist, ccunion, timecodes, pcTag, ccTag, money(200), money(k401Gross), 10, date,
                                timeCode);
    }
};

// 10 hours, a benefit gross of 200.00 (and a 401K gross where given).
struct UnionCase {
    const char* name;
    int pcTag, ccTag;
    const char* date;
    const char* timeCode;
    double k401Gross;
    double cost;
};
void PrintTo(const UnionCase& c, std::ostream* os) { *os << c.name; }

class UnionCost : public LaborCost, public ::testing::WithParamInterface<UnionCase> {};

TEST_P(UnionCost, AddsTheRatesInForceOfTheGroupsTheTimeCodeCarries)
{
    const UnionCase& c = GetParam();
    EXPECT_EQ(unionCost(c.pcTag, c.ccTag, c.date, c.timeCode, c.k401Gross), money(c.cost));
    EXPECT_TRUE(d.boxes().isEmpty());
}

// Both401KTerms adds 1.5 x 10 hours, 5 per cent of 200, 0.5 x 10 hours and 2 per cent of 100,
// making 32.00. Code K has CalcBENEFITS off, so only the last two remain, 7.00. A dated set
// replaces both benefit rates of the position: January's 2 x 10 gives 20.00, with no share of the
// gross. A set counts from its own day, and before the first one the position's rates apply. A
// blank time code carries both groups and shows no box.
INSTANTIATE_TEST_SUITE_P(
    Lines, UnionCost,
    ::testing::Values(UnionCase{"PerHourAndPerCentOfGross", 1, 99, "20210315", " ", 0, 25.00},   // 15.00 + 10.00
                      UnionCase{"Both401KTerms", 3, 99, "20210315", "ST", 100, 32.00},           // 25 + 5 + 2
                      UnionCase{"TimeCodeWithout401K", 3, 99, "20210315", "K", 100, 7.00},
                      UnionCase{"AllRatesZero", 2, 99, "20210315", "", 0, 0},
                      UnionCase{"JanuarySet", 1, 10, "20210315", "", 0, 20.00},   // replaces BENGR by 0 as well
                      UnionCase{"JuneSetOnItsDay", 1, 10, "20210601", "", 0, 30.00},
                      UnionCase{"BeforeEverySet", 1, 10, "20201231", "", 0, 25.00},
                      UnionCase{"SetsOfAnotherClassCode", 1, 11, "20201231", "", 0, 84.00}));

TEST_F(LaborCost, AMissingTimeCodeIsShownAndBothGroupsApply)
{
    d.answer(vbOK, "Cannot Find Timecode", "Cannot Find Timecode: ZZ in List of Timecodes");
    // The cost equals that of code ST, which has both flags on, so an unknown code charges the
    // full burden after the message.
    EXPECT_EQ(unionCost(3, 99, "20210315", "ZZ", 100), money(32.00));
    EXPECT_EQ(d.lastBox().icon(), vbCritical);
}

TEST_F(LaborCost, AMissingPositionCodeIsTheSentinelAndReadsNoUnionRates)
{
    Recordset pclist = open("MAIN", "PCLIST"), ccunion = open("MAIN", "CCUNION"), timecodes = open("MAIN", "TIMECODES");
    // The time code is looked up even though position 9 does not exist, so its box still appears.
    d.answer(vbOK, "Cannot Find Timecode");
    EXPECT_EQ(CWLCalcUnionCost(pclist, ccunion, timecodes, 9, 10, money(200), money(0), 10, "20210315", "ZZ"),
              kBurdenCodeMissing);
    EXPECT_EQ(kBurdenCodeMissing, money(-999.99));
    EXPECT_EQ(pclist.index(), "PCTAG");
    // No index was set on the union table, which shows that the routine gave up before searching
    // it.
    EXPECT_TRUE(ccunion.index().isEmpty());
}

// ---- workers' compensation -------------------------------------------------------------------------

struct WCCase {
    const char* name;
    int wcTag;
    double payRate, st, ot, dt;
    const char* date;
    double additional;
    double cost;
};
void PrintTo(const WCCase& c, std::ostream* os) { *os << c.name; }

class WCCost : public LaborCost, public ::testing::WithParamInterface<WCCase> {};

TEST_P(WCCost, ChargesStraightTimeWagesAndGrossWages)
{
    // With a date the row goes to WCRATES as a dated set; without one it is the basic entry in
    // WCLIST.
    auto wc = [this](int tag, double perHr, double perGr, double genLib, const char* date = nullptr) {
        Row row{{"WCTAG", i16(tag)}, {"PERHR", sng(perHr)}, {"PERGR", sng(perGr)}, {"GENLIB", sng(genLib)}};
        if (date) row.append({QStringLiteral("LDATE"), Value(date)});
        add("MAIN", date ? "WCRATES" : "WCLIST", row);
    };
    wc(1, 0, 10, 1);
    wc(2, 0, 0, 0);
    wc(3, 1, 0, 0);
    wc(3, 0.5, 0, 0, "20210601");
    wc(4, 0.05, 0, 0);
    Recordset wclist = open("MAIN", "WCLIST"), wcrates = open("MAIN", "WCRATES"), cclist = open("MAIN", "CCLIST");
    const WCCase& c = GetParam();
    EXPECT_EQ(CWLCalcWCCost(wclist, wcrates, cclist, c.wcTag, 0, c.payRate, c.st, c.ot, c.dt, c.date,
                            money(c.additional)),
              money(c.cost));
    EXPECT_EQ(wclist.index(), "WCTAG");
    EXPECT_TRUE(cclist.index().isEmpty());   // not read
}

// The first case charges 10 per cent of 20 x (8 + 2) = 200 and 1 per cent of the gross 20 x (8 +
// 1.5 x 2) = 220, giving 20.00 + 2.20. Additional gross enters both bases. In the last case 0.05 x
// 2.5 must be rounded to single precision first: that gives exactly 0.125 and so 0.12, while the
// double product lies slightly above it and would give 0.13.
INSTANTIATE_TEST_SUITE_P(
    Lines, WCCost,
    ::testing::Values(WCCase{"OvertimePremiumOnlyInGross", 1, 20, 8, 2, 0, "20210315", 0, 22.20},   // 20.00 + 2.20
                      WCCase{"DoubleTime", 1, 20, 8, 0, 2, "20210315", 0, 22.40},                   // 20.00 + 2.40
                      WCCase{"AdditionalGross", 1, 20, 8, 2, 0, "20210315", 100, 33.20},            // + 10.00 + 1.00
                      WCCase{"AllRatesZero", 2, 20, 8, 2, 0, "20210315", 100, 0},
                      WCCase{"MissingCode", 9, 20, 8, 2, 0, "20210315", 0, -999.99},
                      WCCase{"BeforeTheDatedSet", 3, 20, 10, 0, 0, "20210531", 0, 10.00},
                      WCCase{"DatedSet", 3, 20, 10, 0, 0, "20210701", 0, 5.00},
                      WCCase{"PerHourInSinglePrecision", 4, 0, 2.5, 0, 0, "20210315", 0, 0.12}));   // 0.125: half to even

// ---- pay rate -----------------------------------------------------------------------------------------

class PayRate : public LaborCost {
protected:
    void SetUp() override
    {
        LaborCost::SetUp();
        // This undated rate applies until the first dated one. The dated rates below are stored
        // out of order, and class code 11 has one that must not leak into code 10.
        add("MAIN", "CCLIST", {{"CCTAG", i16(10)}, {"PCTAG", i16(1)}, {"PAYRATE", 20.0}});
        for (const auto& [date, rate] : {std::pair{"20220101", 30.0}, {"20210101", 22.5}, {"20210601", 25.0}})
            add("MAIN", "CCRATES", {{"CCTAG", i16(10)}, {"LDATE", date}, {"PAYRATE", rate}});
        add("MAIN", "CCRATES", {{"CCTAG", i16(11)}, {"LDATE", "20000101"}, {"PAYRATE", 99.0}});
    }
    double payRate(int ccTag, const char* date, bool tessmont = false)
    {
        Recordset cclist = open("MAIN", "CCLIST"), ccrates = open("MAIN", "CCRATES");
        return cvlFindPAYRATE(cclist, ccrates, ccTag, date, 1234, tessmont);
    }
};

TEST_F(PayRate, IsTheLatestDatedRateInForce)
{
    const struct {
        const char* date;
        // 31 May still gets January's 22.5, and a rate starts on its own date.
        double rate;
    } cases[] = {{"20201231", 20}, {"20210101", 22.5}, {"20210531", 22.5}, {"20211231", 25}, {"20220102", 30}};
    for (const auto& c : cases) EXPECT_EQ(payRate(10, c.date), c.rate) << c.date;
    EXPECT_TRUE(d.boxes().isEmpty());
}

TEST_F(PayRate, AMissingClassCodeIsShownAndRatesZero)
{
    d.answer(vbOK, "Cannot Find Pay Rate", "Cannot Find Class Code Tag:    77\r\nTime Card Item Number: 1234");
    // The second answer belongs to the call with the last flag set, which adds only a line to the
    // message. Both calls give 0, so the box is what tells a missing class code from a rate of
    // zero.
    d.answer(vbOK, "Cannot Find Pay Rate",
             "Cannot Find Class Code Tag:    77\r\nTime Card Item Number: 1234\r\nTessmont May Need to Be Synchronized.");
    EXPECT_EQ(payRate(77, "20210315"), 0);
    EXPECT_EQ(payRate(77, "20210315", true), 0);
    EXPECT_EQ(d.lastBox().icon(), vbCritical);
}

}   // namespace
