// The work-order activity reports by a range of dates: by work-order number, by equipment number
// and by equipment number with detail. What falls within the dates, the burdened labor, the
// materials counted by their purchase orders once per work order, the remark lines, the date
// checks and the warn-again questions of a run.

#include "maintreport_fixture.h"

#include "reports/maintenance/frmRGTWOR2A.h"
#include "reports/maintenance/frmRGTWOR2B.h"
#include "reports/maintenance/frmRGTWOR2C.h"
#include "reports/maintenance/frmRGTWOR3.h"
#include "reports/maintenance/frmRGTWOR5.h"

using namespace mrtest;

namespace {

// Four work orders shared by the tests below, with lines set on the first and last day of the
// range 03/01/2025 to 03/15/2025 and one day to either side of it. A test adds its own rows before
// it opens a window, and its expected sums build on these, so a changed amount here moves the
// totals of several reports.
class ActivityTest : public MaintReportTest {
protected:
    void SetUp() override
    {
        MaintReportTest::SetUp();
        // WO1 on E1: a card on the begin date (8, 2 and 1 hours at 20: 328.50 burdened), one the
        // day before; a typed line on the end date, two lines of order 20 (in range, counted
        // once) and one of order 21 (dated before the range although the line is not).
        workOrder(1, "WO1", {{"FSTART", "03/01/2025"}, {"WOMEMO", "First line\r\nSecond line"}});
        woLabor(1, 1);
        // Position code 99 is not on file, so a run that takes this card puts up the missing-code
        // box. A run from 03/01 without boxes therefore shows that the card was left out.
        woLabor(1, 2, {{"LDATE", "20250228"}, {"PCTAG", i16(99)}});
        woMaterial(1, 1, {{"AMOUNT", 3.0}, {"LDATE", "20250315"}});
        // The line's own date is before the range but its order's is within it, so 60 and the 40
        // of the next line count: 3 + 60 + 40 = 103 of materials. The allocation report goes by
        // the line's own date and leaves both out.
        woMaterial(1, 2, {{"POTAG", i32(20)}, {"AMOUNT", 60.0}, {"LDATE", "20250220"}});
        woMaterial(1, 3, {{"POTAG", i32(20)}, {"AMOUNT", 40.0}, {"LDATE", "20250220"}});
        // The opposite case: a line dated within the range whose order is not. Its 9 is missing
        // from the 103 above, but the allocation report counts it.
        woMaterial(1, 4, {{"POTAG", i32(21)}, {"AMOUNT", 9.0}, {"LDATE", "20250305"}});
        // WO2 on E2: only a line after the end date.
        workOrder(2, "WO2", {{"EQTAG", i32(10)}});
        woMaterial(2, 5, {{"AMOUNT", 50.0}, {"LDATE", "20250316"}});
        // WO3 without equipment: a typed line of 5.
        workOrder(3, "WO3", {{"EQTAG", i32(0)}});
        // Equipment tag 0 leaves the equipment cells blank. The reports by equipment have no row
        // for this work order, and its 5 is not in their totals either.
        woMaterial(3, 6, {{"AMOUNT", 5.0}, {"LDATE", "20250310"}});
        // WO4 on E1 of another job: never counted.
        workOrder(4, "WO4", {{"JOBNO", "   200"}});
        woMaterial(4, 7, {{"AMOUNT", 500.0}, {"LDATE", "20250310"}});
    }
};

TEST_F(ActivityTest, ByWorkOrderNumberListsTheWorkOrdersWithActivityWithinTheDates)
{
    open<frmRGTWOR2A>();
    EXPECT_EQ(win->caption(), "Equipment Work Order Activity Report - by WO Number");
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_TRUE(d.boxes().isEmpty());   // the card outside the range raises no warning
    EXPECT_EQ(d.text("cmdBegin"), "&Max View");
    // Materials 103.00 and burdened labor 328.50 make the 431.50 in the last cell. Blank cells
    // give no text, which is why rows such as WO3's come out shorter.
    EXPECT_EQ(row("WO1"),
              QStringList({"WO1", "E1", "Loader", "03/01/2025", "First line", "11.00", "328.50", "103.00", "431.50"}));
    // The line break in the memo starts a new printed line that carries the remark alone.
    EXPECT_EQ(row("Second line"), QStringList({"Second line"}));
    EXPECT_EQ(row("WO3"), QStringList({"WO3", "5.00", "5.00"}));
    EXPECT_TRUE(row("WO2").isEmpty());
    EXPECT_TRUE(row("WO4").isEmpty());
    // WO1 and WO3 together: 103 + 5 = 108 of materials, and 328.50 + 108 = 436.50.
    EXPECT_EQ(row("Report Totals:"),
              QStringList({"Report Totals:", "11.00", "328.50", "108.00", "436.50"}));
    const QStringList all = allTexts();
    EXPECT_TRUE(all.contains("Acme Builders"));
    EXPECT_TRUE(all.contains("Work Order Activity by WO Number"));
    EXPECT_TRUE(all.contains("Job Number: 100  North Tunnel"));
    EXPECT_TRUE(all.contains("All Work Orders with Labor or Materials Activity Between the Dates 03/01/2025 thru  "
                             "03/15/2025 will be Included in this Report."));
    // Orientation 1 is landscape; the report by equipment number expects 0.
    EXPECT_EQ(doc().page(0).orientation, 1);
}

TEST_F(ActivityTest, RemarksBreakAtTheLastBlankBefore45OrAfter18Characters)
{
    // With no blank to break at, the first line takes 18 characters and the remaining 32 fit on
    // one line.
    workOrder(5, "WO5", {{"WOMEMO", QString(50, QLatin1Char('x'))}});
    woMaterial(5, 8, {{"AMOUNT", 1.0}, {"LDATE", "20250310"}});
    open<frmRGTWOR2A>();
    begin();
    EXPECT_EQ(row("WO5"), QStringList({"WO5", "E1", "Loader", QString(18, QLatin1Char('x')), "1.00", "1.00"}));
    EXPECT_FALSE(row(QString(32, QLatin1Char('x'))).isEmpty());
}

TEST_F(ActivityTest, AMissingPurchaseOrderIsNamedWithTheWorkOrderForEachLine)
{
    // No purchase order has tag 17. Two lines point to it, to show that the box comes once for
    // each line and not once for each order.
    woMaterial(3, 9, {{"POTAG", i32(17)}, {"AMOUNT", 9.0}});
    woMaterial(3, 10, {{"POTAG", i32(17)}, {"AMOUNT", 9.0}});
    open<frmRGTWOR2A>();
    // Answers are queued before the run because the boxes come up while it is under way. That none
    // is pending afterwards shows that each expected box appeared.
    d.answer(vbOK, "Missing PO", "Cannot Find PO Tag Number: 17 for W/O #: WO3");
    d.answer(vbOK, "Missing PO", "Cannot Find PO Tag Number: 17 for W/O #: WO3");
    begin();
    EXPECT_EQ(d.pending(), 0);
    // Neither line of 9 is added: without its order a line has no date to be judged by, and WO3
    // stays at its typed 5.00.
    EXPECT_EQ(row("WO3"), QStringList({"WO3", "5.00", "5.00"}));
}

TEST_F(ActivityTest, ByEquipmentNumberSumsTheWorkOrdersOfTheJobPerEquipment)
{
    // WO5 takes the fixture's default equipment, the same E1 as WO1, so the two must merge into
    // one row.
    workOrder(5, "WO5");
    woMaterial(5, 8, {{"AMOUNT", 7.0}, {"LDATE", "20250302"}});
    open<frmRGTWOR2B>();
    begin();
    EXPECT_EQ(d.pending(), 0);
    // Materials 103 + 7 = 110, and 328.50 + 110 = 438.50. Hours print to one decimal here, against
    // two in the report by work-order number.
    EXPECT_EQ(row("E1"), QStringList({"E1", "Loader", "11.0", "328.50", "110.00", "438.50"}));
    EXPECT_TRUE(row("E2").isEmpty());
    EXPECT_EQ(row("Report Totals:"), QStringList({"Report Totals:", "11.0", "328.50", "110.00", "438.50"}));
    EXPECT_TRUE(allTexts().contains("Work Order Activity by Equipment Number"));
    EXPECT_EQ(doc().page(0).orientation, 0);
}

TEST_F(ActivityTest, WithDetailPrintsEachEquipmentsWorkOrdersAndItsTotals)
{
    workOrder(5, "WO5", {{"WOMEMO", QString(100, QLatin1Char('y'))}});
    woMaterial(5, 8, {{"AMOUNT", 7.0}, {"LDATE", "20250302"}});
    open<frmRGTWOR2C>();
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_TRUE(allTexts().contains("E1  Loader"));
    // The equipment stands in the heading above its work orders, so the row goes from the number
    // straight to the start date.
    EXPECT_EQ(row("WO1"), QStringList({"WO1", "03/01/2025", "First line", "11.00", "328.50", "103.00", "431.50"}));
    // A remark of 100 characters without a blank: lines of 18, 18, 18 and 46.
    EXPECT_EQ(row("WO5").value(1), QString(18, QLatin1Char('y')));
    EXPECT_FALSE(row(QString(18, QLatin1Char('y')), 2).isEmpty());
    EXPECT_FALSE(row(QString(46, QLatin1Char('y'))).isEmpty());
    EXPECT_EQ(row("Equipment Totals:"), QStringList({"Equipment Totals:", "11.00", "328.50", "110.00", "438.50"}));
    EXPECT_EQ(row("Report Totals:"), QStringList({"Report Totals:", "11.00", "328.50", "110.00", "438.50"}));
    EXPECT_TRUE(allTexts().contains("Work Order Activity by Equipment Number with Detail"));
}

TEST_F(ActivityTest, WithEstimatesSetsTheActualsWithinTheDatesAgainstTheWholeEstimates)
{
    // The estimates are written to the stored work order before the window is opened, so that the
    // run reads them. The inner block ends the recordset's life before its workspace is closed.
    auto ws = rt::db::Workspace::create(QStringLiteral("wksEST"));
    {
        auto rs = ws.openDatabase(rgt()).openRecordset(QStringLiteral("RGTWOLIST"));
        // The index has to be chosen before the seek, which looks its value up in it; tag 1 is
        // WO1.
        rs.setIndex(QStringLiteral("RGTWOTAG"));
        rs.seek(QStringLiteral("="), {i32(1)});
        rs.edit();
        rs[QStringLiteral("ESTHRS")].setValue(Value(10.0));
        rs[QStringLiteral("ESTLAB")].setValue(Value(300.0));
        rs[QStringLiteral("ESTMAT")].setValue(Value(150.0));
        rs.update();
    }
    ws.close();
    open<frmRGTWOR3>();
    EXPECT_EQ(win->caption(), "Eq. Work Order Activity Report w/ Estimates");
    begin();
    EXPECT_EQ(d.pending(), 0);
    // Each group of three is actual, estimate and actual less estimate: 11 - 10 = 1, 328.50 - 300
    // = 28.50, 103 - 150 = -47 and 431.50 - 450 = -18.50.
    EXPECT_EQ(row("WO1"), QStringList({"WO1", "E1", "Loader", "11.0", "10.0", "1.00", "328.50", "300.00", "28.50",
                                       "103.00", "150.00", "-47.00", "431.50", "450.00", "-18.50"}));
    // Without estimates the estimate cells stay blank and the difference equals the actual, so
    // 5.00 stands twice for materials and twice for the total.
    EXPECT_EQ(row("WO3"), QStringList({"WO3", "5.00", "5.00", "5.00", "5.00"}));
    EXPECT_EQ(row("Report Totals:"), QStringList({"Report Totals:", "11.0", "10.0", "1.00", "328.50", "300.00", "28.50",
                                                  "108.00", "150.00", "-42.00", "436.50", "450.00", "-13.50"}));
    EXPECT_TRUE(allTexts().contains("From 03/01/2025 thru  03/15/2025"));
}

TEST_F(ActivityTest, TheAllocationReportGroupsTheWorkOrdersByAllocationNumber)
{
    auto ws = rt::db::Workspace::create(QStringLiteral("wksALLOC"));
    {
        auto rs = ws.openDatabase(rgt()).openRecordset(QStringLiteral("RGTWOLIST"));
        rs.setIndex(QStringLiteral("RGTWOTAG"));
        rs.seek(QStringLiteral("="), {i32(1)});
        rs.edit();
        // WO1 and WO5 share this number, while WO3 keeps none and falls into the "(none)" group.
        rs[QStringLiteral("ALLOCATIONNO")].setValue(Value("A-1"));
        rs.update();
    }
    ws.close();
    workOrder(5, "WO5", {{"ALLOCATIONNO", "A-1"}});
    woMaterial(5, 8, {{"AMOUNT", 7.0}, {"LDATE", "20250302"}});
    open<frmRGTWOR5>();
    EXPECT_EQ(win->caption(), "Equipment Work Order Activity Report");
    begin();
    EXPECT_EQ(d.pending(), 0);
    // The material lines as they stand, by their own dates: 3 and the line of order 21.
    const QList<RowMap> buffer = rt::test::rowsOf(userDb(), "RGTWOALBUF");
    // One row each for WO1, WO3 and WO5; WO2 has its line after the end date and WO4 belongs to
    // another job.
    ASSERT_EQ(buffer.size(), 3);
    EXPECT_EQ(row("(none)"), QStringList({"(none)", "WO3", "5.00", "5.00"}));
    EXPECT_EQ(row("(none) Subtotals:"), QStringList({"(none) Subtotals:", "5.00", "5.00"}));
    // Materials are 3 + 9 = 12 here and not the 103 of the other reports, so the total is 328.50 +
    // 12 = 340.50.
    EXPECT_EQ(row("WO1"),
              QStringList({"A-1", "WO1", "E1", "Loader", "03/01/2025", "11.00", "328.50", "12.00", "340.50"}));
    EXPECT_EQ(row("WO5").value(0), "WO5");   // the group is named on its first row only
    // WO5 adds its 7: 12 + 7 = 19. With WO3's 5 the report total below comes to 24.
    EXPECT_EQ(row("A-1 Subtotals:"), QStringList({"A-1 Subtotals:", "11.00", "328.50", "19.00", "347.50"}));
    EXPECT_EQ(row("Report Totals:"), QStringList({"Report Totals:", "11.00", "328.50", "24.00", "352.50"}));
    EXPECT_TRUE(allTexts().contains("Equipment W/0 Activity Allocation Report"));
}

TEST_F(ActivityTest, AStopKeepsTheAllocationRowsOfTheWorkOrdersHandedOnBeforeIt)
{
    // The run reads work orders ahead of their costing: a stop once the first row is written
    // leaves that row alone in the buffer, and nothing is printed.
    open<frmRGTWOR5>();
    // The hook runs whenever the report lets the window system in, and clicks Exit at a turn that
    // finds exactly one row written. The click ends the run but leaves the window open, so its
    // label can still be read.
    d.onDoEvents([&](int) {
        if (rt::test::rowsOf(userDb(), "RGTWOALBUF").size() == 1) d.click(QStringLiteral("CmdExit"));
    });
    begin();
    // The hook is removed once the run is over; with one row still in the buffer it would click
    // Exit again at a later turn.
    d.onDoEvents({});
    const QList<RowMap> buffer = rt::test::rowsOf(userDb(), "RGTWOALBUF");
    ASSERT_EQ(buffer.size(), 1);
    EXPECT_EQ(buffer[0].value(QStringLiteral("RGTWONO")).toString().trimmed(), QStringLiteral("WO1"));
    EXPECT_EQ(d.text(QStringLiteral("lblProcess")), QStringLiteral("Report STOPPED BY USER (INCOMPLETE)"));
    EXPECT_TRUE(row("Report Totals:").isEmpty());
}

struct ActivityDateCase {
    const char* begin;
    const char* end;
    const char* refusal;   // "" when the run goes
};
// GoogleTest finds this overload through the type's namespace and shows the range in its messages
// in place of the raw bytes.
void PrintTo(const ActivityDateCase& c, std::ostream* os) { *os << c.begin << " - " << c.end; }

// The fixture is already a GoogleTest class, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class ActivityDates : public ActivityTest, public ::testing::WithParamInterface<ActivityDateCase> {};

TEST_P(ActivityDates, EachDateNeedsAPeriodEndingWithinThirteenDays)
{
    open<frmRGTWOR2A>();
    dates(GetParam().begin, GetParam().end);
    const bool refused = *GetParam().refusal != 0;
    if (refused) d.answer(vbOK, "Cannot Continue", GetParam().refusal);
    // Comparing the texts puts MM/dd/yyyy dates in order only within one year, which holds for the
    // cases below. Of the runs that go, the one from 02/16 needs these two answers.
    if (!refused && QString::fromLatin1(GetParam().begin) < QStringLiteral("02/28/2025")) {
        // The range then takes the card of 02/28, whose position code is missing.
        d.answer(vbOK, "Missing Position Code",
                 "Cannot Find Position Code for Time Card Item: 2\r\nCannot Calculate Union Costs.");
        d.answer(vbNo, "Warning Option", "Warn Again if a Position Code is not Found?");
    }
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.text("cmdBegin"), refused ? "&Begin" : "&Max View");
    // A run that goes stores its begin date, while a refused one leaves the stored 03/01. The case
    // from 02/15 is the one that shows this, since the other refused range itself begins on 03/01.
    const RowMap s = rt::test::rowsOf(userDb(), "RGTSETTINGS").value(0);
    EXPECT_EQ(s.value("BDATE").toDate().date(),
              refused ? QDate(2025, 3, 1) : QDate::fromString(GetParam().begin, QStringLiteral("MM/dd/yyyy")));
}

// The first period ends on 03/01: 02/16 is 13 days before it and passes, 02/15 is 14 days before
// it and is refused. The last case tests the ending date in the same way.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActivityDates,
    ::testing::Values(ActivityDateCase{"03/01/2025", "03/01/2025", ""},
                      ActivityDateCase{"02/16/2025", "03/15/2025", ""},   // 13 days before the first
                      ActivityDateCase{"02/15/2025", "03/15/2025",
                                       "Cannot Find a Period Ending Date for Beginning date: 02/15/2025"},
                      ActivityDateCase{"03/01/2025", "04/06/2025",
                                       "Cannot Find a Period Ending Date for Ending date: 04/06/2025"}));

TEST_F(ActivityTest, ANoToAWarnAgainQuestionSilencesItForTheRunOnly)
{
    // The three cards differ in their time card tags, so each box shows which card raised it.
    woLabor(1, 3, {{"PCTAG", i16(99)}, {"TCTAG", i32(31)}});
    woLabor(1, 4, {{"PCTAG", i16(99)}, {"TCTAG", i32(32)}});
    woLabor(1, 5, {{"PCTAG", i16(99)}, {"TCTAG", i32(33)}});
    const QString question = QStringLiteral("Warn Again if a Position Code is not Found?");
    auto missing = [](int tag) {
        return QStringLiteral("Cannot Find Position Code for Time Card Item: %1\r\nCannot Calculate Union Costs.").arg(tag);
    };
    d.answer(vbOK, "Missing Position Code", missing(31));
    d.answer(vbYes, "Warning Option", question);
    d.answer(vbOK, "Missing Position Code", missing(32));
    // No at the second card silences the third, so tag 33 gets no box: two warnings and two
    // questions make the four counted below.
    d.answer(vbNo, "Warning Option", question);
    open<frmRGTWOR2A>();
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.boxes().size(), 4);
    // Four cards: 11 hours each; the three without a position code carry no union cost.
    EXPECT_EQ(row("WO1").value(5), "44.00");
    // One full card and three at 12.50 less: 328.50 + 3 × 316.00 = 1,276.50.
    EXPECT_EQ(row("WO1").value(6), QStringLiteral("1,276.50"));
    // The count starts afresh for the second window, which asks again at tag 31. The earlier No
    // did not outlast its run, and a No at once leaves just two boxes.
    d.clearBoxes();
    d.answer(vbOK, "Missing Position Code", missing(31));
    d.answer(vbNo, "Warning Option", question);
    open<frmRGTWOR2A>();
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.boxes().size(), 2);
}

TEST_F(ActivityTest, EachCardTakesTheRatesAndConstantOfItsOwnDateAndPeriod)
{
    // From 03/05 the compensation code costs nothing, and period 8 has a constant of 5.
    main("WCRATES", {{"WCTAG", i16(5)}, {"LDATE", "20250305"}, {"PERHR", 0.0f}});
    main("JCLIST", {{"CONO", i16(1)}, {"JOBNO", "   100"}, {"PETAG", i16(8)}, {"TAXCOST", 5.0}});
    // Card numbers alternate between 03/01 and 03/08, so a rate or constant carried over from one
    // card to the next would upset the sum.
    woLabor(1, 3, {{"LDATE", "20250308"}, {"FDATE", "03/08/2025"}, {"PETAG", i16(8)}});
    woLabor(1, 4);
    woLabor(1, 5, {{"LDATE", "20250308"}, {"FDATE", "03/08/2025"}, {"PETAG", i16(8)}});
    open<frmRGTWOR2A>();
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_TRUE(d.boxes().isEmpty());
    // 328.50 twice on 03/01; 260 + 12.50 + 0 + 13 = 285.50 twice on 03/08.
    EXPECT_EQ(row("WO1").value(5), "44.00");
    // 2 × 328.50 + 2 × 285.50 = 1,228.00. The 13 in the later cards is the constant 5 taken as a
    // percentage of 260.
    EXPECT_EQ(row("WO1").value(6), QStringLiteral("1,228.00"));
}

TEST_F(ActivityTest, APeriodWithoutAConstantIsWarnedAboutOnEveryCardUntilNo)
{
    // All three cards belong to period 9, which has no constant. The box names the period and not
    // the card, so its text is the same each time and the number of boxes is what tells the cards
    // apart.
    woLabor(1, 3, {{"LDATE", "20250315"}, {"FDATE", "03/15/2025"}, {"PETAG", i16(9)}, {"TCTAG", i32(41)}});
    woLabor(1, 4, {{"LDATE", "20250315"}, {"FDATE", "03/15/2025"}, {"PETAG", i16(9)}, {"TCTAG", i32(42)}});
    woLabor(1, 5, {{"LDATE", "20250315"}, {"FDATE", "03/15/2025"}, {"PETAG", i16(9)}, {"TCTAG", i32(43)}});
    const QString missing = QStringLiteral(
        "Cannot Find Job Cost Constant for Period Ending Tag:     9\r\nWill Use Default Value.");
    const QString question = QStringLiteral("Warn Again if Job Cost Constant\r\nis not Found for Period Ending?");
    d.answer(vbOK, "Missing Job Cost Constant", missing);
    d.answer(vbYes, "Warning Option", question);
    d.answer(vbOK, "Missing Job Cost Constant", missing);
    d.answer(vbNo, "Warning Option", question);
    open<frmRGTWOR2A>();
    begin();
    EXPECT_EQ(d.pending(), 0);
    // The second card is warned about although its period was already reported, and the No given
    // there keeps the third silent.
    EXPECT_EQ(d.boxes().size(), 4);
}

}   // namespace
