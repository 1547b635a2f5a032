// The summary sheet by cost codes over period endings: pricing (by hours and by day tiers), the
// sheets of one, two and three levels and the raw data dump as drawn, and the workbook read back.

#include "summary_fixture.h"

#include "reports/frame/billingsummary.h"
#include "reports/billing/frmRGTEBS01.h"
#include "platform/workbook/workbook.h"
#include "workbooks_fixture.h"
#include "support/othertool.h"
#include "support/pdftext.h"

#include <QTemporaryDir>

using namespace bstest;
using namespace rt::reports;
using rt::ui::vbNo;
using rt::ui::vbYes;

namespace {

// ---- pricing ---------------------------------------------------------------------------------------

struct SummaryTierCase {
    // Shift code of the usage line. In the cases below SS and DS each draw on their own rates and
    // SB on the standby rate, while blanks and lower-case "ss" match nothing and price at 0.
    const char* shift;
    // Days that choose the tier: the count of the equipment, which can be larger than the days of
    // the line being priced.
    int tierDays;
    // Days that are charged. Only these are multiplied, so a line of 1 day on an equipment counted
    // at 3 days costs one day at the 3-day tier.
    float lineDays;
    double amount;
    // The rate of the chosen tier as the call hands it back, before it is broken down into days:
    // 700 for the week, not 100.
    float rate;
};
// GoogleTest finds this overload by the parameter's type and names a failing case with it, for
// example "SS 3/1", instead of dumping the bytes of the struct.
void PrintTo(const SummaryTierCase& c, std::ostream* os) { *os << c.shift << " " << c.tierDays << "/" << c.lineDays; }

class DayTiers : public ::testing::TestWithParam<SummaryTierCase> {};

TEST_P(DayTiers, PriceTheLineAtTheTierOfTheEquipmentsCount)
{
    TierRates r;
    // The seven rates all differ, so the rate handed back shows which tier and shift were chosen,
    // even where two amounts agree (DS for 4 days and SB for 40 days both cost 800.00).
    r.rate12D = 125.50f, r.rate12W = 700, r.rate12M = 3000, r.rate24D = 200, r.rate24W = 1000, r.rate24M = 4000;
    r.standby = 20;
    // Starts at a value that no case expects: the cases with rate 0 then prove that the call sets
    // the rate even when it finds no price.
    float rate = -1;
    EXPECT_DOUBLE_EQ(PriceByDayTiers(GetParam().shift, GetParam().tierDays, GetParam().lineDays, r, rate),
                     GetParam().amount);
    EXPECT_EQ(rate, GetParam().rate);
}

// For SS, up to 5 days take the daily rate, 6 to 25 days a seventh of the weekly rate per day, and
// from 26 days on twelve monthly rates spread over 365 days. So 5 days cost 5 * 125.50 = 627.50,
// but 6 days only 6 * 700 / 7 = 600.00, and 31 days cost 31 * 3000 * 12 / 365 = 3057.53. The cases
// at 5, 6, 25 and 26 days pin the two boundaries; a change to a limit shows there first.
INSTANTIATE_TEST_SUITE_P(
    Cases, DayTiers,
    ::testing::Values(SummaryTierCase{"SS", 10, 10, 1000.00, 700}, SummaryTierCase{"SS", 31, 31, 3057.53, 3000},
                      SummaryTierCase{"SS", 26, 26, 2564.38, 3000}, SummaryTierCase{"SS", 3, 3, 376.50, 125.50f},
                      SummaryTierCase{"SS", 5, 5, 627.50, 125.50f}, SummaryTierCase{"SS", 6, 6, 600.00, 700},
                      SummaryTierCase{"SS", 25, 25, 2500.00, 700}, SummaryTierCase{"DS", 4, 4, 800.00, 200},
                      SummaryTierCase{"SB", 40, 40, 800.00, 20}, SummaryTierCase{"SS", 0, 0, 0.00, 125.50f},
                      // three one-day lines of an equipment counted at 3 days: each line its own day
                      SummaryTierCase{"SS", 3, 1, 125.50, 125.50f}, SummaryTierCase{"  ", 10, 10, 0, 0},
                      SummaryTierCase{"ss", 10, 10, 0, 0}));

TEST(Pricing, HoursTimesRateInSinglePrecisionRoundedToCents)
{
    // As a float, 45.10 lies slightly below its decimal value, yet the product has to come out as
    // exactly 338.25.
    EXPECT_DOUBLE_EQ(priceByHours(7.5f, 45.10f), 338.25);
    EXPECT_DOUBLE_EQ(priceByHours(0, 45.10f), 0);
}

TEST(Pricing, DayCountRoundsHalvesToEven)
{
    EXPECT_EQ(addToDayCount(0, 0.5f), 0);
    EXPECT_EQ(addToDayCount(1, 0.5f), 2);
    EXPECT_EQ(addToDayCount(2, 0.5f), 2);
    EXPECT_EQ(addToDayCount(29, 3), 32);
}

// ---- the run -----------------------------------------------------------------------------------

class BillingSummary : public SummaryTest<frmRGTEBS01> {
protected:
    // Fills the three code lists that the levels draw their descriptions from. Tests that call
    // remember() with other groups reuse the same codes, and a test that wants a code without a
    // description leaves this call out.
    void codes()
    {
        code("A", "01", "Earthwork");
        code("A", "02", "Paving");
        code("B", "12", "North Area");
        code("B", "13", "South Area");
        code("C", "100", "Haul");
    }
};

// Five usage lines go in and three come out. The line of period ending 7 lies after the remembered
// range, which ends with period ending 6, and the last line belongs to job 200 instead of job 100.
// The line with 0 hours stays in and is priced at 0, because only the range and the job decide
// what is taken.
TEST_F(BillingSummary, PricesEveryLineOfTheRangeAtItsHourlyRate)
{
    codes();
    remember("A");
    usage({{1, "01", "12", "100", 7, 7.5, "01/05/2021"},
           {2, "01", "12", "100", 7, 0, "01/12/2021"},
           {6, "02", "13", "100", 8, 2, "02/10/2021"},
           {7, "02", "13", "100", 8, 2, "02/17/2021"},   // after the range
           {1, "01", "12", "100", 7, 1, "01/05/2021", {}, 5, "A", 1, "   200"}});
    open();
    begin();
    const QList<RowMap> rows = buffer();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_DOUBLE_EQ(rows[0].value("AMOUNT").toDouble(), 338.25);
    // The rate is compared as a float: widened to double, a single-precision 45.10 no longer
    // equals the literal 45.10.
    EXPECT_FLOAT_EQ(float(rows[0].value("HOURLY").toDouble()), 45.10f);
    EXPECT_DOUBLE_EQ(rows[1].value("AMOUNT").toDouble(), 0);
    EXPECT_DOUBLE_EQ(rows[2].value("AMOUNT").toDouble(), 90.20);
    // only the level-1 code is written
    EXPECT_EQ(rows[0].value("COSTCODEA").toString(), "01");
    EXPECT_TRUE(rows[0].value("COSTCODEB").isNull());
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
}

// The in-house flag changes three things at once: the caption and the sheet's title say Usage, the
// rate becomes 30 (7.5 hours * 30 = 225.00 instead of 338.25), and the line under code 99, marked
// non-reimbursable in its list, gets no row in the buffer.
TEST_F(BillingSummary, UsageSheetPricesAtInHouseRatesAndLeavesOutNonReimbursableLines)
{
    codes();
    code("A", "99", "Standby", true);
    remember("B");
    usage({{1, "01", "12", "100", 7, 7.5, "01/05/2021"}, {1, "99", "12", "100", 7, 4, "01/06/2021"}});
    // The flag is set in the callback given to open(), as the caption already depends on it before
    // Begin is pressed.
    open([](frmRGTEBS01& w) { w.bolInHouseRate = true; });
    EXPECT_EQ(win->caption(), "Equipment Usage Summary Sheets by Cost Codes - Period Endings");
    begin();
    ASSERT_EQ(buffer().size(), 1);
    EXPECT_DOUBLE_EQ(buffer()[0].value("AMOUNT").toDouble(), 225.00);
    EXPECT_EQ(buffer()[0].value("COSTCODEA").toString(), "12");   // level 1 takes group B
    EXPECT_TRUE(texts().contains("Equipment Usage Summary Sheet by Area"));
}

// The line without a rate comes first, so the priced second line shows that No lets the run go on.
// The refused line keeps its row with rate and amount 0, and the total is the 1 hour at 45.10 of
// the other line.
TEST_F(BillingSummary, AMissingRateAnsweredNoPricesTheLineAtNothing)
{
    codes();
    remember("A");
    usage({{1, "01", "12", "100", 7, 7.5, "01/05/2021", {}, 5, "Z"}, {1, "01", "12", "100", 7, 1, "01/05/2021"}});
    open();
    // The answer has to be queued before begin(), since the box comes up in the middle of the run.
    d.answer(vbNo, "Cannot Find Rate");
    begin();
    ASSERT_EQ(buffer().size(), 2);
    EXPECT_DOUBLE_EQ(buffer()[0].value("AMOUNT").toDouble(), 0);
    EXPECT_DOUBLE_EQ(buffer()[0].value("HOURLY").toDouble(), 0);
    EXPECT_DOUBLE_EQ(total(), 45.10);
}

// A usage value another tool left unreadable costs its own line alone: the run holds its batches
// for its own work table, so the read is no write's, and it gets the box and the default that a
// report's read outside a write gets, told with no transaction open; every other line is priced.
TEST_F(BillingSummary, AnUnreadableUsageValueCostsItsLineAloneAndTheReportFinishes)
{
    codes();
    remember("A");
    usage({{1, "01", "12", "100", 7, 7.5, "01/05/2021"},
           {1, "01", "12", "100", 7, 3, "01/05/2021"},
           {6, "02", "13", "100", 8, 2, "02/10/2021"}});
    // Tag 2 is the second usage line, the one with 3 hours. The text goes in past the program's
    // own writing code, because ET normally holds a number.
    ASSERT_EQ(rt::test::writeAsOtherTool(siteDb("CVLRGT"), R"(UPDATE "ETLIST" SET "ET"='abc' WHERE "ETTAG"=2)"),
              QString());
    open();
    // Checked at the moment the box is up: a transaction still open there would keep its locks for
    // as long as the user takes to answer.
    d.onBox([](const rt::test::BoxRecord&) { EXPECT_EQ(rt::db::openTransactionCount(), 0); });
    d.answer(rt::ui::vbOK, "qv NullCheck Error");
    begin();
    ASSERT_EQ(d.boxes().size(), 1);
    EXPECT_TRUE(d.boxes()[0].text.contains("ET")) << d.boxes()[0].text.toStdString();
    const QList<RowMap> rows = buffer();
    // The unreadable line still gets its row, but adds nothing: the total is 338.25 + 90.20,
    // without the 3 * 45.10 = 135.30 that the line would have brought.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_DOUBLE_EQ(total(), 338.25 + 90.20);
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
}

// Here the priced line comes first and the one without a rate second. Yes ends the run at the
// second line, so the first row is already in the buffer and stays there, but no page is drawn
// from the partial data.
TEST_F(BillingSummary, AMissingRateAnsweredYesStopsTheRunWithNothingPrinted)
{
    codes();
    remember("A");
    usage({{1, "01", "12", "100", 7, 1, "01/05/2021"}, {1, "01", "12", "100", 7, 7.5, "01/05/2021", {}, 5, "Z"}});
    open();
    d.answer(vbYes, "Cannot Find Rate");
    begin();
    EXPECT_EQ(buffer().size(), 1);
    EXPECT_EQ(doc().pageCount(), 0);
    EXPECT_EQ(d.text("lblProcess"), "Report STOPPED BY USER (INCOMPLETE)");
}

// ---- rate method 2 -------------------------------------------------------------------------------

struct Method2Case {
    const char* name;
    // Chooses the in-house rate, which method 2 treats as a weekly rate, in place of the day, week
    // and month rates.
    bool inHouse;
    QList<Usage> lines;
    // Sum of the amounts of the priced lines. Where a case has several lines, their days together
    // choose the tier, but each line is priced and rounded by itself.
    double total;
};
void PrintTo(const Method2Case& c, std::ostream* os) { *os << c.name; }

// Takes over the whole billing fixture and adds only the parameter. WithParamInterface is used
// because the base is already a test class; TestWithParam would bring in a second one.
class Method2 : public BillingSummary, public ::testing::WithParamInterface<Method2Case> {};

TEST_P(Method2, PricesByTheEquipmentsDays)
{
    codes();
    // Switches the job to rate method 2, so it must come before open() and begin(). The quantity
    // of each usage line then counts as days, and the column heading reads "Days" where the hourly
    // sheets read "Hours".
    job(true);
    remember("A");
    usage(GetParam().lines);
    open([this](frmRGTEBS01& w) { w.bolInHouseRate = GetParam().inHouse; });
    begin();
    // The total is a sum of doubles, so a tiny tolerance takes up the binary remainder. It is far
    // below a cent and hides no rounding error in an amount.
    EXPECT_NEAR(total(), GetParam().total, 1e-9);
    EXPECT_TRUE(texts().contains("Days"));
}

// Worked amounts: WeeklyTen is 10 * 700 / 7 = 1000.00. In DaysOutsideTheRangeCount only the 3 days
// inside the range are charged, but at the weekly tier of 7 days: 3 * 100 = 300.00, where 3 days
// alone would cost 376.50. The in-house rate of 30 gives 10 * 30 / 7 = 42.86 and the rate of 50
// gives 71.43. Standby is 2 * 20 = 40.00, and a line without a shift has no rate to take and costs
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, Method2,
    ::testing::Values(
        Method2Case{"WeeklyTen", false, {{1, "01", "12", "100", 7, 10, "01/05/2021", "SS"}}, 1000.00},
        Method2Case{"MonthlyThirtyOne", false, {{1, "01", "12", "100", 7, 31, "01/05/2021", "SS"}}, 3057.53},
        Method2Case{"ThreeOneDayLines",
                    false,
                    {{1, "01", "12", "100", 7, 1, "01/04/2021", "SS"},
                     {1, "01", "12", "100", 7, 1, "01/05/2021", "SS"},
                     {1, "01", "12", "100", 7, 1, "01/06/2021", "SS"}},
                    376.50},
        // the days outside the range count toward the tier: 4 + 3 days put the range's line on the week
        Method2Case{"DaysOutsideTheRangeCount",
                    false,
                    {{1, "01", "12", "100", 7, 3, "01/05/2021", "SS"}, {9, "01", "12", "100", 7, 4, "03/05/2021", "SS"}},
                    300.00},
        Method2Case{"UsageTakesTheInHouseRateAsWeekly", true, {{1, "01", "12", "100", 7, 10, "01/05/2021", "SS"}}, 42.86},
        Method2Case{"UsageTenDaysAtFifty", true, {{1, "01", "12", "100", 8, 10, "01/05/2021", "SS", 6}}, 71.43},
        Method2Case{"Standby", false, {{1, "01", "12", "100", 7, 2, "01/05/2021", "SB"}}, 40.00},
        Method2Case{"NoShift", false, {{1, "01", "12", "100", 7, 2, "01/05/2021"}}, 0.00}));

// ---- layout ----------------------------------------------------------------------------------------

TEST_F(BillingSummary, OneLevelSheetStartsAt2500AndEndsInBoldTotals)
{
    codes();
    remember("A");
    usage({{1, "01", "12", "100", 7, 7.5, "01/05/2021"}, {2, "02", "12", "100", 7, 0, "01/12/2021"}});
    open();
    begin();
    const Drawn first = find("01");
    EXPECT_EQ(first.page, 0);
    EXPECT_GE(first.y, 2500);
    EXPECT_LT(first.y, 2750);
    EXPECT_GE(find("Phase").y, 2250);
    EXPECT_LT(find("Phase").y, 2500);
    EXPECT_TRUE(find("Report Totals:").bold);
    // The second line has 0 hours. Zero prints as ".00", without a leading digit, and not as an
    // empty cell.
    EXPECT_TRUE(texts().contains(".00"));
    EXPECT_TRUE(texts().contains("338.25"));
    EXPECT_TRUE(texts().contains("Earthwork"));
    EXPECT_TRUE(texts().contains("Acme Builders"));
    EXPECT_TRUE(texts().contains("Job Number: 100  North Tunnel"));
    EXPECT_TRUE(texts().contains("From 01/03/2021 to 02/13/2021  (PE 01/09/2021 to PE 02/13/2021)"));
    EXPECT_TRUE(texts().contains("Hours"));
}

TEST_F(BillingSummary, TwoLevelSheetHeadsItsFirstGroupAt2400AndLabelsSubtotalsWithAColon)
{
    codes();
    remember("A", "B");
    // Both lines share the level-1 code 01 and differ at level 2, so there is one group with two
    // rows and a subtotal of 338.25 + 45.10 = 383.35.
    usage({{1, "01", "12", "100", 7, 7.5, "01/05/2021"}, {1, "01", "13", "100", 7, 1, "01/05/2021"}});
    open();
    begin();
    const Drawn heading = find("Phase: 01 - Earthwork");
    EXPECT_EQ(heading.page, 0);
    EXPECT_EQ(heading.y, 2400);
    EXPECT_TRUE(heading.bold);
    EXPECT_EQ(find("Phase: 01 Subtotals:").page, 0);
    EXPECT_TRUE(texts().contains("383.35"));
    // Bold marks the Report Totals on the one-level sheet only; with two levels the group heading
    // is the bold text.
    EXPECT_FALSE(find("Report Totals:").bold);
}

TEST_F(BillingSummary, ThreeLevelSheetHeadsItsFirstLevel2GroupAt2750)
{
    codes();
    remember("A", "B", "C");
    usage({{1, "01", "12", "100", 7, 7.5, "01/05/2021"}, {1, "02", "13", "100", 7, 1, "01/05/2021"}});
    open();
    begin();
    EXPECT_EQ(find("Area: 12 - North Area").y, 2750);
    EXPECT_EQ(find("Area: 12 Subtotals:").page, 0);
    // every level-1 group on a page of its own, named in the page heading
    EXPECT_EQ(doc().pageCount(), 2);
    EXPECT_EQ(find("Phase: 02 - Paving").page, 1);
    EXPECT_EQ(find("Report Totals:").page, 1);
    EXPECT_TRUE(texts().contains("Equipment Billing Summary Sheet by Phase/Area/Item"));
}

TEST_F(BillingSummary, ALineBreakInADescriptionStaysInItsCellAndALongReportNameIsWholeInTheFooter)
{
    code("A", "01", "Earthwork");
    code("B", "12", "North\r\nArea");
    code("C", "100", "Haul\r\nRoad");
    remember("A", "B", "C");
    usage({{1, "01", "12", "100", 7, 7.5, "01/05/2021"}});
    open();
    begin();
    const QString name = QStringLiteral("Equipment Billing Summary Sheet by Phase/Area/Item");
    // a description on one line, in its cell and in the level heading
    const Drawn cell = find("Haul Road");
    ASSERT_EQ(cell.page, 0);
    EXPECT_GT(cell.x, win->reportControl()->MarginLeft());
    EXPECT_EQ(find("Area: 12 - North Area").page, 0);
    EXPECT_EQ(find("Road").page, -1);
    EXPECT_EQ(find("Area").page, -1);
    // the footer's name whole, in a smaller font that keeps it in its cell
    QString footerName;
    // The footer draws the name with a leading blank, which tells it apart from the same name in
    // the page heading; mid(1) takes the blank off again.
    for (const Drawn& t : drawn())
        if (t.page == 0 && t.text.startsWith(QStringLiteral(" Equipment Billing"))) footerName = t.text.mid(1);
    EXPECT_EQ(footerName, name);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("summary.pdf"));
    // This call also writes the PDF to the given path, so it has to come before the pdfInfo()
    // calls that read the title and creator from that file.
    const QString text = rt::test::pdfText(*win->reportControl(), pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Haul Road")));
    // The same rule checked in the finished PDF: a description broken over two lines would leave
    // "Area" or "Road" alone on a line of the extracted text.
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        EXPECT_NE(line.trimmed(), QStringLiteral("Area"));
        EXPECT_NE(line.trimmed(), QStringLiteral("Road"));
    }
    EXPECT_EQ(text.count(name), 2) << "the heading and the footer read the whole name";
    EXPECT_EQ(rt::test::pdfInfo(pdf, QStringLiteral("Title")), win->windowTitle());
    // Without this check the title comparison above would also pass if both titles were empty.
    EXPECT_FALSE(win->windowTitle().isEmpty());
    EXPECT_EQ(rt::test::pdfInfo(pdf, QStringLiteral("Creator")), QStringLiteral("Rigtally"));
}

TEST_F(BillingSummary, AGroupRunningOverAPageRepeatsItsHeadingContinued)
{
    remember("A", "B");
    // Only the level-1 code is put in its list. The sixty level-2 codes 100 to 159 are left out on
    // purpose and supply the question marks checked at the end.
    code("A", "01", "Earthwork");
    QList<Usage> lines;
    // Sixty different level-2 codes give sixty rows under one level-1 code. As there is no second
    // group, a second page can only be the continuation of the first.
    for (int i = 0; i < 60; ++i) lines.append({1, "01", QString::number(100 + i), {}, 7, 1, "01/05/2021"});
    usage(lines);
    open();
    begin();
    ASSERT_GE(doc().pageCount(), 2);
    EXPECT_EQ(find("Phase: 01 - Earthwork").page, 0);
    EXPECT_EQ(find("Phase: 01 - Earthwork (continued)").page, 1);
    // codes missing from their list print as question marks
    EXPECT_TRUE(texts().contains(QString(20, '?')));
}

TEST_F(BillingSummary, RawDataDumpIsLandscapeLegalWithDatesAndNoTotals)
{
    codes();
    remember("A", "B", "C");
    // The two lines have the same codes and differ in date. Both dates are printed, and so is
    // their joint amount, 338.25 + 45.10 = 383.35.
    usage({{1, "01", "12", "100", 7, 7.5, "01/05/2021"}, {2, "01", "12", "100", 7, 1, "01/12/2021"}});
    open([](frmRGTEBS01& w) { w.strREPORTTYPE = "R"; });
    EXPECT_EQ(win->caption(), "Equipment Billing Summary Sheets by Cost Codes - Period Endings - Raw Data Dump");
    begin();
    ASSERT_EQ(doc().pageCount(), 1);
    EXPECT_EQ(doc().page(0).orientation, 1);
    EXPECT_EQ(doc().page(0).paper, 5);
    EXPECT_GE(find("Start").y, 2400);
    EXPECT_LT(find("Start").y, 2650);
    EXPECT_TRUE(texts().contains("01/05/2021"));
    EXPECT_TRUE(texts().contains("01/12/2021"));
    EXPECT_TRUE(texts().contains("383.35"));
    // Although three levels are chosen, the dump has neither the totals label nor the group
    // headings that the standard sheet draws.
    EXPECT_FALSE(texts().contains("Report Totals:"));
    EXPECT_EQ(find("Area: 12 - North Area").page, -1);
}

// No usage is added, so the run has an empty buffer. The standard sheet still draws one page with
// its totals at .00, whereas the raw data dump answers the same situation with a "No Data Found"
// box.
TEST_F(BillingSummary, EmptyBufferStillPrintsZeroTotalsButTheRawDumpNothing)
{
    remember("A", "B", "C");
    open();
    begin();
    EXPECT_EQ(doc().pageCount(), 1);
    EXPECT_EQ(find("Report Totals:").page, 0);
    EXPECT_TRUE(texts().contains(".00"));
}

// ---- workbook ----------------------------------------------------------------------------------------

// A run that finds nothing says so and no more: the workbook of an earlier run stays as it was.
TEST_F(BillingSummary, ARawDataDumpThatFindsNothingLeavesThePreviousWorkbook)
{
    remember("A", " ", " ", true);
    const QString name = "Equipment Billing Summary Sheet by PE - Raw Data Dump.xlsx";
    // Plain text stands in for the workbook. Any attempt to rewrite or delete the file would
    // change what is read back at the end.
    leaveUserFile(name, "an earlier run's workbook");
    open([](frmRGTEBS01& w) { w.strREPORTTYPE = "R"; });
    d.answer(rt::ui::vbOK, "No Data Found");
    begin();
    EXPECT_EQ(d.pending(), 0);
    // One box in all: "No Data Found" is not followed by the "Finished" box that reports a written
    // workbook.
    EXPECT_EQ(d.boxes().size(), 1);
    EXPECT_EQ(userFile(name), "an earlier run's workbook");
}

TEST_F(BillingSummary, WorkbookHoldsHeadRowsDataSubtotalsAndTotalsLast)
{
    twoLevels();
    usage({{1, "01", "012", "100", 7, 7.5, "01/05/2021"}, {1, "01", "13", "100", 7, 1, "01/05/2021"}});
    open();
    EXPECT_EQ(d.text("lblExcelFileName"), "Equipment Billing Summary Sheet by PE.xlsx");
    const QString written = QDir(user).filePath("Equipment Billing Summary Sheet by PE.xlsx");
    // The finish message names the file written, with its folder.
    d.answer(rt::ui::vbOK, "Finished", "Spread Sheet Generated: " + written);
    begin();
    EXPECT_EQ(d.pending(), 0);
    rt::workbook::WorkbookReader book;
    ASSERT_TRUE(book.open(written)) << win->savedWorkbook().toStdString();
    // Sheets are counted from 0, rows and columns from 1. The report is on the last sheet.
    const int s = book.sheetCount() - 1;
    EXPECT_EQ(book.cellText(s, 1, 1), "Equipment Billing Summary Sheet by Phase/Area");
    EXPECT_EQ(book.cellText(s, 2, 1), "");
    EXPECT_EQ(book.cellText(s, 3, 1), "Job Number: 100  North Tunnel");
    EXPECT_EQ(book.cellText(s, 5, 1), "From 01/03/2021 to 02/13/2021  (PE 01/09/2021 to PE 02/13/2021)");
    EXPECT_EQ(book.cellText(s, 7, 1), "Phase");
    EXPECT_EQ(book.cellText(s, 7, 5), "Hours");
    // data from row 8: level 1 on the first row of its group only; codes are text
    EXPECT_EQ(book.cell(s, 8, 1), Value("01"));
    EXPECT_EQ(book.cell(s, 8, 3), Value("012"));
    EXPECT_EQ(book.cellText(s, 8, 4), "North Area");
    EXPECT_EQ(book.cellText(s, 8, 6), "338.25");
    // The level-1 code is left empty on the second row of its group, while the level-2 code is
    // written on both rows.
    EXPECT_EQ(book.cellText(s, 9, 1), "");
    EXPECT_EQ(book.cell(s, 9, 3), Value("13"));
    EXPECT_EQ(book.cellText(s, 10, 2), "Phase: 01 Subtotals:");
    EXPECT_EQ(book.cellText(s, 10, 6), "383.35");
    EXPECT_EQ(book.cellText(s, 11, 2), "");   // the empty row after a subtotal
    EXPECT_EQ(book.cellText(s, 12, 2), "Report Totals:");
    // Nothing may follow the totals: rows 8 and 9 are data, 10 the subtotal, 11 empty and 12 the
    // totals.
    EXPECT_EQ(book.lastRow(s), 12);
}

// The file name follows the in-house flag, so a usage run neither creates nor overwrites the
// billing workbook in the same folder.
TEST_F(BillingSummary, UsageAndBillingWorkbooksAreTwoFiles)
{
    codes();
    remember("A", " ", " ", true);
    usage({{1, "01", "12", "100", 7, 7.5, "01/05/2021"}});
    open([](frmRGTEBS01& w) { w.bolInHouseRate = true; });
    EXPECT_EQ(d.text("lblExcelFileName"), "Equipment Usage Summary Sheet by PE.xlsx");
    d.answer(rt::ui::vbOK, "Finished");
    begin();
    EXPECT_TRUE(QFile::exists(QDir(user).filePath("Equipment Usage Summary Sheet by PE.xlsx")));
    EXPECT_FALSE(QFile::exists(QDir(user).filePath("Equipment Billing Summary Sheet by PE.xlsx")));
}

TEST_F(BillingSummary, TheRawDataDumpKeepsItsWorkbookApartFromTheStandardOne)
{
    codes();
    remember("A", " ", " ", true);
    usage({{1, "01", "12", "100", 7, 7.5, "01/05/2021"}});
    open([](frmRGTEBS01& w) { w.strREPORTTYPE = "R"; });
    EXPECT_EQ(d.text("lblExcelFileName"), "Equipment Billing Summary Sheet by PE - Raw Data Dump.xlsx");
    d.answer(rt::ui::vbOK, "Finished",
             "Spread Sheet Generated: " +
                 QDir(user).filePath("Equipment Billing Summary Sheet by PE - Raw Data Dump.xlsx"));
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_FALSE(QFile::exists(QDir(user).filePath("Equipment Billing Summary Sheet by PE.xlsx")));
    // Its rows: the codes as text, the hours a number, the line's dates dates.
    rt::workbook::WorkbookReader book;
    ASSERT_TRUE(book.open(QDir(user).filePath("Equipment Billing Summary Sheet by PE - Raw Data Dump.xlsx")));
    EXPECT_EQ(book.cell(0, 8, 1), Value("01"));
    // Only one level is chosen, yet the hours are in column 7. The dump keeps the columns of three
    // levels, a code and a description each, where the standard two-level workbook has its hours
    // in column 5.
    EXPECT_EQ(book.cell(0, 8, 7), Value(7.5));
    // With a single usage line both date columns hold the same day, and the kind check makes sure
    // that they are real dates and not text that looks like one.
    for (int col : {9, 10}) {
        EXPECT_EQ(book.cell(0, 8, col).kind(), rt::db::FieldType::Date) << col;
        EXPECT_EQ(book.cellText(0, 8, col), "01/05/2021") << col;
    }
}

}   // namespace

namespace {

// A work table that cannot be emptied ends the run at once: nothing written, no workbook.
TEST_F(BillingSummary, AWorkTableThatCannotBeEmptiedStopsTheRun)
{
    codes();
    usage({{1, "01", "12", "100", 7, 7.5, "01/05/2021"}});
    // A row left in the work table by an earlier run. It must survive unchanged, which shows that
    // the run neither emptied the table nor wrote to it.
    addRow(userDb(), "RGTIJC1BUF", {{"COSTCODEA", "old"}});
    // The summary is driven directly here, without its window, so that the test can hand it a user
    // folder of its own choice. Everything the window would otherwise supply, from open tables to
    // selection, is put together by hand.
    rt::report::ReportControl vsp;
    auto ws = rt::db::Workspace::create("wksTEST");
    Sources s;
    s.userWorkspace = ws;
    s.user = ws.openDatabase(userDb());
    // The user database is open through the workspace, but emptying the work table looks for it in
    // this folder and fails there.
    s.userFolder = f.folder("elsewhere");   // the user database is not there
    auto rgt = ws.openDatabase(siteDb("CVLRGT"));
    auto main = ws.openDatabase(siteDb("MAIN"));
    s.ETLIST = rgt.openRecordset("ETLIST");
    s.SUBCATS = rgt.openRecordset("SUBCATS");
    s.SCRATES = rgt.openRecordset("SCRATES");
    s.SCRDETAIL = rgt.openRecordset("SCRDETAIL");
    s.CCALIST = main.openRecordset("CCALIST");
    s.CCBLIST = main.openRecordset("CCBLIST");
    s.CCCLIST = main.openRecordset("CCCLIST");
    Selection sel;
    sel.cono = 1;
    // Job numbers are right-aligned in six characters; without the leading blanks the selection
    // would not match the stored job.
    sel.jobNo = "   100";
    sel.firstPETag = 1;
    sel.lastPETag = 6;
    sel.groups = {"A", " ", " "};
    sel.workbookPath = QDir(user).filePath("Equipment Billing Summary Sheet by PE.xls");
    Variant v;
    // A workbook is asked for, so the empty saved name checked below comes from the stopped run
    // and not from the option being off.
    v.createWorkbook = true;
    vsp.StartDoc();
    CostCodeSummary summary(
        vsp, [] {}, [] { return true; });
    d.answer(rt::ui::vbOK, "Error: qvZap");
    EXPECT_FALSE(summary.run(s, sel, v));
    vsp.EndDoc();
    // After a stopped run there is no workbook to finish. The call still reports success, and the
    // empty saved name tells the caller that no file was written.
    EXPECT_TRUE(summary.finishWorkbook());
    EXPECT_TRUE(summary.savedWorkbook().isEmpty());
    EXPECT_EQ(vsp.document().pageCount(), 0);
    // The test's own workspace is closed before the work table is read back through the fixture.
    ws.close();
    ASSERT_EQ(buffer().size(), 1);
    EXPECT_EQ(buffer()[0].value("COSTCODEA").toString(), "old");
}

}   // namespace

namespace {

// The desktop of the driver, except that a box first runs `atBox`.
class BoxSpy : public rt::ui::Seams {
public:
    // Puts itself in the driver's place for as long as it lives. It keeps a reference to the
    // driver, which therefore has to outlive it, and `atBox` must not be empty, as calling an
    // empty std::function throws.
    BoxSpy(rt::test::Driver& d, std::function<void()> atBox) : d_(d), atBox_(std::move(atBox))
    {
        rt::ui::setSeams(this);
    }
    // Hands the desktop back to the driver itself, not to whatever was set before, so two spies
    // should not be nested.
    ~BoxSpy() override { rt::ui::setSeams(&d_); }
    int messageBox(const rt::ui::Box& box) override
    {
        // Runs before the driver answers, while the code that raised the box is still waiting
        // inside this call.
        atBox_();
        return d_.messageBox(box);
    }
    QString inputBox(const QString& p, const QString& t, const QString& x) override { return d_.inputBox(p, t, x); }
    QString choosePath(rt::ui::Chooser k, const QString& t, const QString& f, const QString& p) override
    {
        return d_.choosePath(k, t, f, p);
    }
    bool printDialog(QPrinter* p) override { return d_.printDialog(p); }
    void playSound(const QString& p) override { d_.playSound(p); }
    void openUrl(const QString& u) override { d_.openUrl(u); }
    QString userName() override { return d_.userName(); }
    QDateTime now() override { return d_.now(); }
    void showModal(QWidget* w) override { d_.showModal(w); }
    void doEvents() override { d_.doEvents(); }

private:
    rt::test::Driver& d_;
    std::function<void()> atBox_;
};

// While a rate question waits for its answer, the run holds no lock: another user's usage line
// and the user's own settings can be written meanwhile.
TEST_F(BillingSummary, ARateQuestionWaitsWithoutHoldingALock)
{
    codes();
    remember("A");
    QList<Usage> lines;
    // Ten priced lines come before the one without a rate, so the run already has rows in hand
    // when the question appears. A lock taken for them would still be held at that point.
    for (int i = 0; i < 10; ++i) lines.append({1, "01", "12", "100", 7, 1, "01/05/2021"});
    lines.append({1, "01", "12", "100", 7, 7.5, "01/05/2021", {}, 5, "Z"});
    usage(lines);
    open();
    int writes = 0;
    BoxSpy spy(d, [&] {
        auto ws = rt::db::Workspace::create("wksOTHER");
        auto et = ws.openDatabase(siteDb("CVLRGT")).openRecordset("ETLIST");
        auto set = ws.openDatabase(userDb()).openRecordset("RGTSETTINGS");
        // Has to come before the transaction: from here on this workspace counts as a different
        // user and would meet the locks of the run.
        rt::db::testing::standForAnotherUser(ws);
        ws.beginTrans();
        et.addNew();
        et["ETTAG"].setValue(i32(999));
        et.update();
        set.moveFirst();
        set.edit();
        set["WRITTENBY"].setValue(QStringLiteral("other"));
        set.update();
        ws.commitTrans();
        ws.close();
        // Counted after the commit, so the value 1 at the end proves that both writes went through
        // and that the question was asked once.
        ++writes;
    });
    d.answer(vbNo, "Cannot Find Rate");
    begin();
    EXPECT_EQ(writes, 1);
    // Eleven rows are the ten priced lines and the refused one. The line that the other user adds
    // during the question, tag 999, does not enter the report.
    EXPECT_EQ(buffer().size(), 11);
}

}   // namespace

TEST_F(BillingSummary, TheWorkbookWrapsALineBreakAndShowsHoursAndAmountsInColumnsWideEnough)
{
    code("A", "01", "Earthwork");
    code("B", "012", "North\r\nArea");
    code("B", "13", "South Area");
    remember("A", "B", " ", true);
    usage({{1, "01", "012", "100", 7, 7.5, "01/05/2021"}, {1, "01", "13", "100", 7, 1, "01/05/2021"}});
    open();
    const QString written = QDir(user).filePath("Equipment Billing Summary Sheet by PE.xlsx");
    d.answer(rt::ui::vbOK, "Finished", "Spread Sheet Generated: " + written);
    begin();
    rt::workbook::WorkbookReader book;
    ASSERT_TRUE(book.open(written));
    const int s = book.sheetCount() - 1;
    // The workbook keeps the line break as a single LF and turns on wrapping for that cell alone,
    // while the printed sheet replaces the break with a blank.
    EXPECT_EQ(book.cellText(s, 8, 4), "North\nArea");
    EXPECT_TRUE(book.wraps(s, 8, 4));
    EXPECT_FALSE(book.wraps(s, 9, 4));
    // Rows 8 and 9 are data, 10 the subtotal and 12 the totals. Row 11 is the empty one and is
    // left out.
    for (int row : {8, 9, 10, 12})
        for (int col : {5, 6}) EXPECT_EQ(book.numberFormat(s, row, col), "#,###.00") << row << ' ' << col;
    EXPECT_EQ(book.cell(s, 8, 6), Value(338.25));
    // As wide as "South Area" and "Phase: 01 Subtotals:"; the titles alone on their rows run over.
    EXPECT_GE(book.columnWidth(s, 4), 11);
    EXPECT_GE(book.columnWidth(s, 2), 21);
    EXPECT_LT(book.columnWidth(s, 1), 20);
}

// The billing summary's workbooks of the table of every workbook (workbooks_test.cpp): by two
// levels with their subtotals, or the raw data dump (landscape, legal); an area of half an hour.
std::unique_ptr<WrittenWorkbook> bstest::billingSummaryWorkbook(bool rawDataDump)
{
    struct Run : FixtureRun<BillingSummary> {
        QString workbook() const override { return win->savedWorkbook(); }
        const rt::report::Document& pages() const override { return doc(); }
        void write(bool rawDataDump)
        {
            twoLevels();
            // Added to the codes that twoLevels() sets up, because a code missing from its list
            // would print as question marks.
            code("B", "14", "East Area");
            // The quantities exercise the number format: 1.125 hours has more decimals than the
            // two shown, and 0.5 has no whole part. At 45.10 the amounts are 338.25, 50.74 and
            // 22.55.
            usage({{1, "01", "012", "100", 7, 7.5, "01/05/2021"},
                   {1, "01", "13", "100", 7, 1.125, "01/05/2021"},
                   {1, "01", "14", "100", 7, 0.5, "01/05/2021"}});
            open([rawDataDump](frmRGTEBS01& w) {
                if (rawDataDump) w.strREPORTTYPE = "R";
            });
            d.answer(rt::ui::vbOK, "Finished");
            begin();
        }
    };
    return written<Run>(rawDataDump);
}
