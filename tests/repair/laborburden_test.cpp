// The burdened cost of a labor line: wages by kind of hours, union, insurance and tax cost, the
// job's tax cost standing in for a missing job cost constant, and the warnings with their "Warn
// Again" switches.

#include "roprint_fixture.h"

#include "core/arith.h"
#include "core/qvfunctions.h"
#include "equipment/laborburden.h"
#include "platform/ui/seams.h"

using namespace repairtest;
using namespace rt::equipment;

namespace {

// Keeps the costing tables open for a whole test. Six of them go into BurdenTables for the cost of
// a line; jc and jl serve the separate lookup of the job's tax percentage.
class LaborBurdenTest : public RepairPrintTest {
protected:
    rt::db::Workspace ws;
    rt::db::Recordset pc, cu, tc, wc, wr, cc, jc, jl;
    // Shared by the calls of one test, so a No answered in one burden() call still holds in the
    // next.
    BurdenWarnings warnings;

    void SetUp() override
    {
        RepairPrintTest::SetUp();
        ws = rt::db::Workspace::create(QStringLiteral("wksBURDEN"));
        auto db = ws.openDatabase(mainDb());
        // Only the first entry spells out std::pair: the element type of the list is deduced from
        // it and the other braces convert to it.
        for (auto [rs, name] : {std::pair{&pc, "PCLIST"},
                                {&cu, "CCUNION"},
                                {&tc, "TIMECODES"},
                                {&wc, "WCLIST"},
                                {&wr, "WCRATES"},
                                {&cc, "CCLIST"},
                                {&jc, "JCLIST"},
                                {&jl, "JOBLIST"}})
            *rs = db.openRecordset(QString::fromLatin1(name));
        // The position table is handed over with its index already current; the others go in as
        // they were opened.
        pc.setIndex(QStringLiteral("PCTAG"));
    }
    void TearDown() override
    {
        // The recordsets belong to a database of this workspace, so they are let go before it
        // closes.
        pc = cu = tc = wc = wr = cc = jc = jl = rt::db::Recordset();
        ws.close();
        RepairPrintTest::TearDown();
    }
    LaborBurden burden(const BurdenLine& line, double taxCost, int decimals = 2,
                       BurdenMoney money = BurdenMoney::Double)
    {
        BurdenTables t{pc, cu, tc, wc, wr, cc};
        return CalcLaborBurden(t, line, taxCost, warnings, decimals, money);
    }
    static BurdenLine example()
    {
        // Codes 3, 4 and 5 are found in the tables; 42 shows up in the warning texts. Overtime
        // pays one and a half times the rate and double time twice, so the wages are 8 x 20 + 2 x
        // 30 + 1 x 40 = 260.
        BurdenLine l;
        l.PCTAG = 3;
        l.CCTAG = 4;
        l.WCTAG = 5;
        l.TCTAG = 42;
        l.PAYRATE = 20;
        l.st = 8;
        l.OT = 2;
        l.DT = 1;
        l.LDATE = QStringLiteral("20250301");
        return l;
    }
};

TEST_F(LaborBurdenTest, FiguresOfALine)
{
    // For the example, other is 12.50 union + 30.00 insurance + 26.00 tax = 68.50, so it includes
    // the tax, and total adds the wages of 260.00.
    struct Case {
        const char* name;
        float st, ot, dt, pay;
        int decimals;
        double wages, tax, other, total;
        float hours;
        bool sums;   // other and total checked
    };
    // Union 12.50 (0.25 x 11 + 3.75 % of the wages) and insurance 30.00 (30/11 per hour) for the
    // example; a line without hours costs nothing; halves of a cent go to the even cent.
    const Case cases[] = {
        {"example", 8, 2, 1, 20, 2, 260.00, 26.00, 68.50, 328.50, 11, true},
        {"no hours", 0, 0, 0, 20, 2, 0, 0, 0, 0, 0, true},
        {"ties to even", 1, 0, 0, 10.125f, 2, 10.12, 1.012, 0, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BurdenLine l = example();
        l.st = c.st, l.OT = c.ot, l.DT = c.dt, l.PAYRATE = c.pay;
        // The tax cost is a percentage: 10 takes 26.00 from wages of 260.00.
        const LaborBurden b = burden(l, 10, c.decimals);
        EXPECT_FLOAT_EQ(b.hours, c.hours);
        EXPECT_DOUBLE_EQ(b.wages, c.wages);
        // The tax is taken from the rounded wages and is not rounded itself: 10 % of 10.12 is
        // 1.012, where the unrounded 10.125 would give 1.0125.
        EXPECT_NEAR(b.taxCost, c.tax, 1e-9);
        // The zeros for other and total in a row without sums are fillers, not expected figures.
        if (c.sums) {
            EXPECT_NEAR(b.otherCost, c.other, 1e-9);
            EXPECT_NEAR(b.lineTotal, c.total, 1e-9);
        }
    }
    EXPECT_DOUBLE_EQ(burden(example(), 10).unionCost, 12.50);
    EXPECT_DOUBLE_EQ(burden(example(), 10).insuranceCost, 30.00);
    // The estimates keep four decimals of the wages.
    BurdenLine l = example();
    // The single nearest to 10.12345 lies slightly above it, so this is no tie: four decimals give
    // 10.1235, two would give 10.12.
    l.st = 1, l.OT = 0, l.DT = 0, l.PAYRATE = 10.12345f;
    EXPECT_NEAR(burden(l, 0, 4).wages, 10.1235, 1e-9);
    // Codes that are all found raise no warning, even with every switch on.
    EXPECT_TRUE(d.boxes().isEmpty());
}

TEST_F(LaborBurdenTest, TheWorkOrderEstimatesKeepTaxAndLineCostInCurrency)
{
    // The first row pays 8 + 3 + 2 = 13 rate hours, 13 x 18.75 = 243.75. Its union cost is 2.75 +
    // 9.140625 = 11.890625, kept as 11.89. The totals are written as sums of the rounded parts
    // because rounding only the final sum could differ by a cent.
    struct Case {
        const char* name;
        float st, ot, dt, pay;
        double taxRate;
        float hours;
        double wages, tax, total;
    };
    // Union 0.25 an hour + 3.75 % of the wages, insurance 30/11 an hour, each rounded to cents.
    const Case cases[] = {
        {"kinds of hours", 8, 2, 1, 18.75f, 0, 11, 243.75, 0, 243.75 + 11.89 + 30.00},
        {"tie down", 1, 0, 0, 10.125f, 0, 1, 10.12, 0, 10.12 + 0.63 + 2.73},
        {"tie up", 1, 0, 0, 10.375f, 0, 1, 10.38, 0, 10.38 + 0.64 + 2.73},
        {"tax to four decimals", 1, 0, 0, 123.45f, 7.65, 1, 123.45, 9.4439, 123.45 + 4.88 + 2.73 + 9.4439},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BurdenLine l = example();
        l.st = c.st, l.OT = c.ot, l.DT = c.dt, l.PAYRATE = c.pay;
        const LaborBurden b = burden(l, c.taxRate, 2, BurdenMoney::Currency);
        EXPECT_FLOAT_EQ(b.hours, c.hours);
        EXPECT_DOUBLE_EQ(b.wages, c.wages);
        // Compared without a tolerance of its own, since Currency leaves just four decimals: 7.65
        // % of 123.45 is 9.443925 and becomes 9.4439.
        EXPECT_DOUBLE_EQ(b.taxCost, c.tax);
        EXPECT_NEAR(b.lineTotal, c.total, 1e-9);
    }
    // The printed repair orders keep the tax unrounded.
    BurdenLine l = example();
    l.st = 1, l.OT = 0, l.DT = 0, l.PAYRATE = 123.45f;
    // The same line with the default BurdenMoney::Double keeps all six decimals.
    EXPECT_NEAR(burden(l, 7.65).taxCost, 9.443925, 1e-9);
}

TEST_F(LaborBurdenTest, TheMaintenanceReportsCostATimeCardInCurrency)
{
    struct Case {
        const char* name;
        float st, ot, dt, pay;
        double taxRate;
        float hours;
        double wages, tax;
    };
    // The wages are rounded first and the tax is then taken from them. 100.01 at 7.65 % is
    // 7.650765, kept as 7.6508; 33.33 gives 2.549745, kept as 2.5497. A rate of 0.125 is an exact
    // tie and goes down to the even 0.12.
    const Case cases[] = {
        {"kinds of hours", 8, 2, 1, 20.50f, 10, 11, 266.50, 26.65},
        {"tax keeps four decimals", 1, 0, 0, 100.01f, 7.65, 1, 100.01, 7.6508},
        {"wages to the even cent", 1, 0, 0, 0.125f, 0, 1, 0.12, 0},
        {"a third of a hundred", 1, 0, 0, 33.33f, 7.65, 1, 33.33, 2.5497},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BurdenLine l = example();
        l.st = c.st, l.OT = c.ot, l.DT = c.dt, l.PAYRATE = c.pay;
        const LaborBurden b = burden(l, c.taxRate, 2, BurdenMoney::Currency);
        EXPECT_FLOAT_EQ(b.hours, c.hours);
        EXPECT_DOUBLE_EQ(b.wages, c.wages);
        EXPECT_DOUBLE_EQ(b.taxCost, c.tax);
    }
    // The job's own tax cost read once for a run stands in for a missing period.
    EXPECT_DOUBLE_EQ(JobTaxCost(jl, 1, QStringLiteral("   100")), 0.0);
    EXPECT_DOUBLE_EQ(JobTaxCost(jl, 1, QStringLiteral("   999")), 0.0);
    // Switched off by hand because no answer is queued for a box: period 8 has no constant and
    // would warn.
    warnings.jobCost = false;
    EXPECT_DOUBLE_EQ(FindJobCostConstant(jc, 1, QStringLiteral("   100"), 8, 4.5, warnings), 4.5);
    // Period 7 has its own constant of 10, which wins over the 4.5 passed in.
    EXPECT_DOUBLE_EQ(FindJobCostConstant(jc, 1, QStringLiteral("   100"), 7, 4.5, warnings), 10.0);
}

TEST_F(LaborBurdenTest, AMissingJobCostConstantTakesTheJobsTaxCostAndANoSilencesIt)
{
    // The constant of period 7 is found, so neither the job's own tax cost nor a box comes into
    // play.
    EXPECT_DOUBLE_EQ(FindJobCostConstant(jc, jl, 1, QStringLiteral("   100"), 7, warnings), 10.0);
    EXPECT_TRUE(d.boxes().isEmpty());
    // Job 100 has no tax cost of its own yet: 0, with the warning; after No, silent.
    d.answer(rt::ui::vbOK, "Missing Job Cost Constant",
             "Cannot Find Job Cost Constant for Period Ending Tag:     8\r\nWill Use Default Value.");
    d.answer(rt::ui::vbNo, "Warning Option", "Warn Again if Job Cost Constant\r\nis not Found for Period Ending?");
    // This one call uses up both answers: the message first, then the question, whose No clears
    // the jobCost switch.
    EXPECT_DOUBLE_EQ(FindJobCostConstant(jc, jl, 1, QStringLiteral("   100"), 8, warnings), 0.0);
    EXPECT_FALSE(warnings.jobCost);
    // Relies on job 100 being the first row of JOBLIST.
    jl.moveFirst();
    jl.edit();
    jl[QStringLiteral("TAXCOST")].setValue(Value(7.5f));
    jl.update();
    // The switch silences only the box. The job's tax cost is still looked up, so the value just
    // stored comes back.
    EXPECT_DOUBLE_EQ(FindJobCostConstant(jc, jl, 1, QStringLiteral("   100"), 8, warnings), 7.5);
    // Still the two boxes of the earlier call, which shows that the second miss was silent.
    EXPECT_EQ(d.boxes().size(), 2);
    EXPECT_EQ(d.boxes()[0].icon(), rt::ui::vbCritical);
    EXPECT_EQ(d.boxes()[1].buttons(), rt::ui::vbYesNo);
}

TEST_F(LaborBurdenTest, MissingCodesWarnUntilANoAndAZeroClassCodeWarnsEveryTime)
{
    struct Case {
        const char* name;
        std::int16_t pc, cc, wc;
        const char* title;
        const char* text;
        const char* question;   // empty: no question
        // A pointer to member lets each row name the switch its No must clear; it is null for the
        // class code of 0, which has none.
        bool BurdenWarnings::*warnSwitch;
        double unionCost, insurance;
    };
    const Case cases[] = {
        {"position", 9, 4, 5, "Missing Position Code",
         "Cannot Find Position Code for Time Card Item: 42\r\nCannot Calculate Union Costs.",
         "Warn Again if a Position Code is not Found?", &BurdenWarnings::positionCode, 0, 30},
        {"compensation", 3, 4, 9, "Missing Workman's Comp. Code",
         "Cannot Find Workman's Comp. Code for Time Card ITem: 42\r\nCannot Calculate Insurance Costs.",
         "Warn Again if a Workman's Comp. Code is not Found?", &BurdenWarnings::workersComp, 12.5, 0},
        {"class 0", 3, 0, 5, "Zero Class Code Tag",
         "Zero Class Code Tag Encountered for Time Card Item: 42\r\nCannot Calculate Union Costs.", "", nullptr, 0,
         30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every switch is back on for each row; otherwise the No of the row before could silence
        // this one.
        warnings = {};
        d.clearBoxes();
        BurdenLine l = example();
        l.PCTAG = c.pc, l.CCTAG = c.cc, l.WCTAG = c.wc;
        // Yes keeps warning, No stops it; the class-code box comes every time.
        d.answer(rt::ui::vbOK, c.title, c.text);
        // An empty question has the terminating zero as its first character, so this is false for
        // the class code of 0.
        if (*c.question) d.answer(rt::ui::vbYes, "Warning Option", c.question);
        d.answer(rt::ui::vbOK, c.title, c.text);
        if (*c.question) d.answer(rt::ui::vbNo, "Warning Option", c.question);
        if (!*c.question) d.answer(rt::ui::vbOK, c.title, c.text);
        // With a question, the first pass shows two boxes and takes the Yes, the second shows two
        // and takes the No, and the third is silent: 4 boxes. Without one, each pass shows a
        // single box: 3.
        for (int i = 0; i < 3; ++i) {
            const LaborBurden b = burden(l, 10);
            // The figures are the same in all three passes, warned or silent. A missing code
            // zeroes only its own cost and leaves the wages at 260.
            EXPECT_DOUBLE_EQ(b.unionCost, c.unionCost);
            EXPECT_DOUBLE_EQ(b.insuranceCost, c.insurance);
            EXPECT_DOUBLE_EQ(b.wages, 260.0);
        }
        // No answer may be left over: that would mean an expected box never came.
        EXPECT_EQ(d.pending(), 0);
        EXPECT_EQ(d.boxes().size(), *c.question ? 4 : 3);
        if (c.warnSwitch) EXPECT_FALSE(warnings.*c.warnSwitch);
    }
}

// The time items of the repair-order reports: each report keeps its own costing state and its
// own rounding of what it takes. Golden cents, with union 12.50 and insurance 30.00 for the
// example line (codes 3, 4, 5) and nothing for the codes 9 that are not there.
TEST_F(LaborBurdenTest, TimeItemsCostTheGoldenCentsForEachWayOfTakingThem)
{
    struct Case {
        const char* name;
        float st, ot, dt, pay;
        std::int16_t pc, wc, pe;   // pe 7 has a job cost constant of 10 %
        double defaultTax;
        float hours;
        double wages, tax, item;
    };
    // The first row adds 260.00 + 12.50 + 30.00 + 26.00 = 328.50. The codes 9 of the other rows
    // leave just wages and tax. Period 8 has no constant, so the default decides: 5 % of 260.05 is
    // 13.0025, and a default of 0 adds nothing.
    const Case cases[] = {
        {"kinds of hours", 8, 2, 1, 20, 3, 5, 7, 0, 11, 260.00, 26.00, 328.50},
        {"wages tie to even", 1, 0, 0, 10.125f, 9, 9, 7, 0, 1, 10.12, 1.012, 11.132},
        {"tax unrounded", 1, 0, 0, 260.05f, 9, 9, 8, 5, 1, 260.05, 13.0025, 273.0525},
        {"no constant, no default", 1, 0, 0, 260.05f, 9, 9, 8, 0, 1, 260.05, 0, 260.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new costing for each row, so its running totals must equal the one item it has costed.
        TimeItemCosting costing;
        // False switches the warnings off, which is why the missing codes 9 and period 8 bring up
        // no box and need no answer.
        costing.startRun(false);
        costing.defaultTax = c.defaultTax;
        BurdenLine l = example();
        l.st = c.st, l.OT = c.ot, l.DT = c.dt, l.PAYRATE = c.pay, l.PCTAG = c.pc, l.WCTAG = c.wc;
        // Must come before calcTimeItemCost: it leaves the percentage in the costing, and the
        // item's tax is taken with it.
        costing.findJobTaxCost(jc, 1, QStringLiteral("   100"), c.pe);
        BurdenTables t{pc, cu, tc, wc, wr, cc};
        // Returns the cost of this item and also adds it and its hours to the totals of the run.
        const double item = costing.calcTimeItemCost(t, l);
        EXPECT_FLOAT_EQ(costing.item.hours, c.hours);
        EXPECT_DOUBLE_EQ(costing.item.wages, c.wages);
        EXPECT_NEAR(costing.item.taxCost, c.tax, 1e-9);
        EXPECT_NEAR(item, c.item, 1e-9);
        EXPECT_NEAR(costing.laborTotal, c.item, 1e-9);
        EXPECT_FLOAT_EQ(costing.hoursTotal, c.hours);
    }
    EXPECT_TRUE(d.boxes().isEmpty());

    // Two items of 273.0525: a running total keeps 546.105, a report that rounds each card to
    // cents (halves to even) takes 273.05 twice.
    TimeItemCosting running, perCard;
    running.startRun(false);
    perCard.startRun(false);
    running.defaultTax = perCard.defaultTax = 5;
    BurdenLine l = example();
    // With position and compensation 9 only wages and tax remain: 260.05 + 13.0025 = 273.0525.
    l.st = 1, l.OT = 0, l.DT = 0, l.PAYRATE = 260.05f, l.PCTAG = 9, l.WCTAG = 9;
    BurdenTables t{pc, cu, tc, wc, wr, cc};
    double rounded = 0;
    for (int i = 0; i < 2; ++i) {
        running.findJobTaxCost(jc, 1, QStringLiteral("   100"), 8);
        running.calcTimeItemCost(t, l);
        // Cleared before every card, so that the total holds this card alone when it is rounded
        // below.
        perCard.laborTotal = 0;
        perCard.findJobTaxCost(jc, 1, QStringLiteral("   100"), 8);
        perCard.calcTimeItemCost(t, l);
        rounded += qvRound(perCard.laborTotal, 2);
    }
    EXPECT_NEAR(running.laborTotal, 546.105, 1e-9);
    EXPECT_FLOAT_EQ(running.hoursTotal, 2);
    EXPECT_NEAR(rounded, 546.10, 1e-9);
}

TEST_F(LaborBurdenTest, ATimeItemWarnsOnlyWhileItsRunSwitchedTheWarningsOn)
{
    BurdenTables t{pc, cu, tc, wc, wr, cc};
    BurdenLine l = example();
    l.PCTAG = 9;
    TimeItemCosting costing;
    costing.startRun(true);
    d.answer(rt::ui::vbOK, "Missing Job Cost Constant",
             "Cannot Find Job Cost Constant for Period Ending Tag:     8\r\nWill Use Default Value.");
    d.answer(rt::ui::vbNo, "Warning Option", "Warn Again if Job Cost Constant\r\nis not Found for Period Ending?");
    d.answer(rt::ui::vbOK, "Missing Position Code",
             "Cannot Find Position Code for Time Card Item: 42\r\nCannot Calculate Union Costs.");
    d.answer(rt::ui::vbNo, "Warning Option", "Warn Again if a Position Code is not Found?");
    // The first item uses up all four answers and its two No answers switch both warnings off, so
    // the second item must pass without a box.
    for (int i = 0; i < 2; ++i) {
        costing.findJobTaxCost(jc, 1, QStringLiteral("   100"), 8);
        costing.calcTimeItemCost(t, l);
    }
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.boxes().size(), 4);
    // Each item is 260 wages + 30 insurance. The missing position takes away the union cost, and
    // no default tax was set, so the tax is 0.
    EXPECT_NEAR(costing.laborTotal, 2 * (260.0 + 30.0), 1e-9);
    // The next run asks again.
    costing.startRun(true);
    // startRun(true) turns the switches back on after the No answers, and it clears the total.
    EXPECT_TRUE(costing.warnings.jobCost && costing.warnings.positionCode && costing.warnings.workersComp);
    EXPECT_DOUBLE_EQ(costing.laborTotal, 0);
}

// A costing that keeps its lookups for the run costs and warns exactly as one that reads every
// code again: the same figures and the same boxes, line after line, found codes or missing ones.
TEST_F(LaborBurdenTest, KeptLookupsCostAndWarnAsReadingEveryLineAgain)
{
    struct Case {
        const char* name;
        std::int16_t pc, cc, wc, pe;
        const char* date;
        const char* timeCode;
        int boxes;   // boxes without a switch: a missing time code, a class code of 0
    };
    const Case cases[] = {
        {"example", 3, 4, 5, 7, "20250301", " ", 0},
        {"early date", 3, 4, 5, 7, "19990101", " ", 0},
        {"late date", 3, 4, 5, 8, "20991231", " ", 0},
        {"no position", 9, 4, 5, 8, "20250301", " ", 0},
        {"no compensation", 3, 4, 9, 7, "20250301", " ", 0},
        {"class 0", 3, 0, 5, 7, "20250301", " ", 1},
        {"unknown time code", 3, 4, 5, 7, "20250301", "ZZ", 1},
    };
    BurdenTables t{pc, cu, tc, wc, wr, cc};
    TimeItemCosting reading, keeping;
    // Chosen before the run starts; apart from this the two costings are set up alike, so a
    // difference in their results comes from the kept lookups.
    keeping.keepLookups();
    reading.startRun(false);
    keeping.startRun(false);
    reading.defaultTax = keeping.defaultTax = 5;
    // In the second pass the keeping costing has met every code before, found or missing, so its
    // kept results are put to the test.
    for (int pass = 0; pass < 2; ++pass)
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            BurdenLine l = example();
            l.PCTAG = c.pc, l.CCTAG = c.cc, l.WCTAG = c.wc, l.LDATE = QString::fromLatin1(c.date);
            l.TIMECODE = QString::fromLatin1(c.timeCode);
            // Twice the boxes, because the reading and the keeping costing each show them.
            // Warnings with a switch are off in this run, so they need no answers.
            for (int i = 0; i < 2 * c.boxes; ++i) d.answer(rt::ui::vbOK);
            d.clearBoxes();
            reading.findJobTaxCost(jc, 1, QStringLiteral("   100"), c.pe);
            reading.calcTimeItemCost(t, l);
            // Copied, because the record is cleared before the other costing runs.
            const QList<rt::test::BoxRecord> readBoxes = d.boxes();
            d.clearBoxes();
            keeping.findJobTaxCost(jc, 1, QStringLiteral("   100"), c.pe);
            keeping.calcTimeItemCost(t, l);
            EXPECT_EQ(d.boxes().size(), c.boxes);
            // Stops here on a mismatch, since the loop below indexes both lists by the same
            // number.
            ASSERT_EQ(d.boxes().size(), readBoxes.size());
            for (qsizetype i = 0; i < readBoxes.size(); ++i) {
                EXPECT_EQ(d.boxes()[i].title, readBoxes[i].title);
                EXPECT_EQ(d.boxes()[i].text, readBoxes[i].text);
            }
            // Exact equality on purpose: a kept lookup has to give the very same doubles, not
            // merely close ones.
            EXPECT_EQ(keeping.taxPercent, reading.taxPercent);
            EXPECT_EQ(keeping.item.wages, reading.item.wages);
            EXPECT_EQ(keeping.item.unionCost, reading.item.unionCost);
            EXPECT_EQ(keeping.item.insuranceCost, reading.item.insuranceCost);
            EXPECT_EQ(keeping.item.taxCost, reading.item.taxCost);
            EXPECT_EQ(keeping.item.lineTotal, reading.item.lineTotal);
        }
    // Seven cases in two passes, so 14 items added in the same order must give the same sum to the
    // last bit.
    EXPECT_EQ(keeping.laborTotal, reading.laborTotal);
    EXPECT_EQ(d.pending(), 0);
}

// Kept lookups warn of what is missing until a No, every line as before; a job cost constant
// changed during a run is seen by the next run.
TEST_F(LaborBurdenTest, KeptLookupsWarnUntilANoAndLastOneRun)
{
    BurdenTables t{pc, cu, tc, wc, wr, cc};
    BurdenLine l = example();
    l.WCTAG = 9;
    TimeItemCosting costing;
    costing.keepLookups();
    costing.startRun(true);
    // Two rounds of four answers. Yes keeps both warnings on, so the second item warns again
    // although its missing codes are already known; No then silences the third. That makes 8
    // boxes.
    for (const int answer : {rt::ui::vbYes, rt::ui::vbNo}) {
        d.answer(rt::ui::vbOK, "Missing Job Cost Constant",
                 "Cannot Find Job Cost Constant for Period Ending Tag:     8\r\nWill Use Default Value.");
        d.answer(answer, "Warning Option", "Warn Again if Job Cost Constant\r\nis not Found for Period Ending?");
        d.answer(rt::ui::vbOK, "Missing Workman's Comp. Code",
                 "Cannot Find Workman's Comp. Code for Time Card ITem: 42\r\nCannot Calculate Insurance Costs.");
        d.answer(answer, "Warning Option", "Warn Again if a Workman's Comp. Code is not Found?");
    }
    for (int i = 0; i < 3; ++i) {
        costing.findJobTaxCost(jc, 1, QStringLiteral("   100"), 8);
        costing.calcTimeItemCost(t, l);
    }
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.boxes().size(), 8);
    // Each item is 260 wages + 12.50 union. Insurance is 0 for the missing code, and the tax is 0
    // without a constant or a default.
    EXPECT_NEAR(costing.laborTotal, 3 * (260.0 + 12.5), 1e-9);

    // Looks up period 7 before the change below, so that the run has a kept value to hold on to.
    costing.findJobTaxCost(jc, 1, QStringLiteral("   100"), 7);
    EXPECT_DOUBLE_EQ(costing.taxPercent, 10.0);
    // Puts jc on the row of company 1, job 100 and period 7. If the seek failed, the edit below
    // would not be on that row, so the test stops here.
    ASSERT_FALSE((qvSeek(jc, QStringLiteral("JCLIST"),
                         {{Value::integer(1), jc[QStringLiteral("CONO")]},
                          {QStringLiteral("   100"), jc[QStringLiteral("JOBNO")]},
                          {Value::integer(7), jc[QStringLiteral("PETAG")]}}))
                     .isEmpty());
    jc.edit();
    jc[QStringLiteral("TAXCOST")].setValue(Value(12.5f));
    jc.update();
    // The table now holds 12.5, but this run has kept the 10 it read first.
    costing.findJobTaxCost(jc, 1, QStringLiteral("   100"), 7);
    EXPECT_DOUBLE_EQ(costing.taxPercent, 10.0);
    // A new run drops the kept lookups, so the next call reads the table again. 12.5 is exact in
    // single precision and compares equal as a double.
    costing.startRun(false);
    costing.findJobTaxCost(jc, 1, QStringLiteral("   100"), 7);
    EXPECT_DOUBLE_EQ(costing.taxPercent, 12.5);
}

}   // namespace
