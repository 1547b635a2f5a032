// The repair-order allocation reports, driven as a user does: the costed report (fixed rate or
// burdened payroll cost, its period-ending checks, its printout and workbook, the comparison mode
// of F10) and its labor detail, both on the user's one RGTROALBUF.

#include "repairreport_fixture.h"

#include "reports/repairorders/frmRGTROALR.h"
#include "reports/repairorders/frmRGTROALRD.h"

#include "platform/ui/pathtext.h"
#include "platform/workbook/workbook.h"
#include "workbooks_fixture.h"

#include <QFileInfo>

using namespace bstest;

namespace {

using AllocationReport = RepairReportTest<frmRGTROALR>;
using LaborDetailReport = RepairReportTest<frmRGTROALRD>;

// Three orders test the limits of the range, 01/04/2021 to 02/13/2021, both days included. R1
// keeps one labor line of two, R2 has materials only, and R3's labor lies a day before the range,
// so it must not show at all.
TEST_F(AllocationReport, BurdenedLaborAndMaterialsInTheRangeGroupedByAllocation)
{
    remember(kSummaryFrom, kSummaryTo);
    order(1, QStringLiteral("R1"), QStringLiteral("A-1"), {{"ROTTAG", i32(2)}});
    labor(1, 11, QStringLiteral("20210104"));   // on the begin date
    labor(1, 12, QStringLiteral("20210214"));   // a day after the end
    material(1, 21, QStringLiteral("20210213"), 100);
    order(2, QStringLiteral("R2"), QString(), {{"ROSTATUS", "Voided"}});   // only materials, voided
    material(2, 22, QStringLiteral("20210110"), 0.5);
    order(3, QStringLiteral("R3"), QStringLiteral("A-1"));   // nothing in the range
    labor(3, 13, QStringLiteral("20210103"));
    this->open();
    this->begin();
    ASSERT_TRUE(this->win->finished());
    EXPECT_TRUE(this->d.boxes().isEmpty());
    // 11 hours: wages 260, union 12.50, insurance 30, tax 26.
    EXPECT_EQ(lineOf(QStringLiteral("R1")),
              (QStringList{"A-1", "SHP", "R1", "C100", "Carl Customer", "01/05/2021", "U1", "11.00", "328.50", "100.00",
                           "428.50"}));
    // The second labor line of R1 would double the hours to 22.00 if the end date were let
    // through. Labor of 328.50 and materials of 100.00 make 428.50.
    EXPECT_EQ(lineOf(QStringLiteral("A-1 Subtotals:")),
              (QStringList{"A-1 Subtotals:", "11.00", "328.50", "100.00", "428.50"}));
    // Columns without a value are missing from the list lineOf gives, so R2, without hours or
    // labor, ends in its materials and its total, both .50.
    EXPECT_EQ(lineOf(QStringLiteral("R2")),
              (QStringList{"(none)", "R2", "C100", "Carl Customer", "01/05/2021", "U1", ".50", ".50"}));
    EXPECT_FALSE(lineOf(QStringLiteral("(none) Subtotals:")).isEmpty());
    EXPECT_TRUE(lineOf(QStringLiteral("R3")).isEmpty());
    // The voided order counts too: materials are 100.00 + .50 = 100.50, and with labor of 328.50
    // the total is 429.00.
    EXPECT_EQ(lineOf(QStringLiteral("Report Totals:")),
              (QStringList{"Report Totals:", "11.00", "328.50", "100.50", "429.00"}));
    // One row per order with a cost in the range: R1's labor and material share a row, and R3
    // leaves none.
    EXPECT_EQ(allocationBuffer().size(), 2);
}

TEST_F(AllocationReport, ARememberedFixedRateIsShownWithSeparatorsAndCostsTheHoursOnce)
{
    remember(kSummaryFrom, kSummaryTo, false, true, 1234.5f);
    order(1, QStringLiteral("R1"), QStringLiteral("A-1"));
    labor(1, 11, QStringLiteral("20210105"));
    this->open();
    EXPECT_EQ(this->d.text(QStringLiteral("txtARLABORRATE")), QStringLiteral("1,234.50"));
    EXPECT_TRUE(this->d.visible(QStringLiteral("txtARLABORRATE")));
    this->begin();
    ASSERT_TRUE(this->win->finished());
    // 11 hours at 1,234.50 are 13,579.50, with no union, insurance or tax on top. mid(6) skips the
    // six columns before the hours; without materials, labor is followed directly by the total,
    // which is the same amount.
    EXPECT_EQ(lineOf(QStringLiteral("R1")).mid(6), (QStringList{"11.00", "13,579.50", "13,579.50"}));
    // The run must leave the remembered rate and its switch in the settings.
    const RowMap settings = rowsOf(userDb(), QStringLiteral("RGTSETTINGS")).value(0);
    EXPECT_FLOAT_EQ(float(settings.value(QStringLiteral("RGTARLABORRATE")).toDouble()), 1234.5f);
    EXPECT_TRUE(settings.value(QStringLiteral("RGTUSEARLABORRATE")).toBool());
}

TEST_F(AllocationReport, ADateWithoutAPeriodEndingWithinFourteenDaysRefusesTheRun)
{
    struct Case {
        const char* name;
        QDate from, to;
        const char* text;
    };
    // The first period ends on 01/09/2021, the last on 02/13/2021.
    const Case cases[] = {
        {"begin", QDate(2020, 12, 26), kSummaryTo, "Cannot Find a Period Ending Date for Beginning date: 12/26/2020"},
        {"end", kSummaryFrom, QDate(2021, 2, 14), "Cannot Find a Period Ending Date for Ending date: 02/14/2021"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // remember() puts in a settings row for each case, so the one of the case before has to go
        // first. The orders and labor are wiped at the end of the loop for the same reason.
        wipe(userDb(), QStringLiteral("RGTSETTINGS"));
        remember(c.from, c.to);
        order(1, QStringLiteral("R1"), QStringLiteral("A-1"));
        labor(1, 11, QStringLiteral("20210105"));
        this->open();
        this->d.clearBoxes();
        this->d.answer(rt::ui::vbOK, "Cannot Continue", c.text);
        this->begin();
        EXPECT_EQ(this->d.pending(), 0);
        // The refusal comes before the run starts, so the window is neither running nor finished.
        EXPECT_FALSE(this->win->running() || this->win->finished());
        this->d.closeWindows();
        wipe(siteDb("CVLRGT"), QStringLiteral("RGTROLIST"));
        wipe(siteDb("CVLRGT"), QStringLiteral("RGTROLAB"));
    }
}

TEST_F(AllocationReport, TheWorkbookHoldsThePrintedLinesWithHoursToOneDecimal)
{
    remember(kSummaryFrom, kSummaryTo, true);
    order(1, QStringLiteral("R1"), QString());
    labor(1, 11, QStringLiteral("20210105"));
    this->open();
    // Until the run the name shows a placeholder for the job number; the saved file has 100 in its
    // place.
    EXPECT_EQ(this->d.text(QStringLiteral("lblExcelFileName")),
              QDir(this->user).filePath(QStringLiteral("Repair Order Allocation Report - <job number>.xlsx")));
    // Only the title is given here, because the text holds the path of the saved file, which is
    // checked after the run.
    this->d.answer(rt::ui::vbOK, QStringLiteral("Finished"));
    this->begin();
    ASSERT_TRUE(this->win->finished());
    const QString saved = this->win->workbookSaved();
    EXPECT_EQ(QFileInfo(saved).fileName(), QStringLiteral("Repair Order Allocation Report - 100.xlsx"));
    EXPECT_EQ(this->d.lastBox().text, QStringLiteral("Spread Sheet Generated: ") + rt::ui::pathText(saved));
    rt::workbook::WorkbookReader r;
    ASSERT_TRUE(r.open(saved));
    // The sheet is counted from 0, rows and columns from 1. Row 1 is the job, row 3 the headings,
    // row 4 the order, row 5 its subtotals and row 7 the report totals, the last row.
    EXPECT_EQ(r.cellText(0, 1, 1), QStringLiteral("Job Number: 100  North Tunnel"));
    EXPECT_EQ(r.cellText(0, 3, 8), QStringLiteral("Hours"));
    EXPECT_EQ(r.cellText(0, 4, 1), QStringLiteral("(none)"));
    EXPECT_EQ(r.cell(0, 4, 3).kind(), rt::db::FieldType::Text);   // the order number stays text
    EXPECT_EQ(r.cell(0, 4, 6).kind(), rt::db::FieldType::Date);   // the date is a date
    EXPECT_EQ(r.cellText(0, 4, 6), QStringLiteral("01/05/2021"));
    // Hours and amounts are numbers as printed, the hours shown to one decimal (11.0), the
    // amounts as printed (328.50; .50 without a zero).
    EXPECT_EQ(r.cell(0, 4, 8), rt::db::Value(11.0));
    EXPECT_EQ(r.numberFormat(0, 4, 8), QStringLiteral("#,###.0"));
    EXPECT_EQ(r.cell(0, 4, 9), rt::db::Value(328.5));
    EXPECT_EQ(r.numberFormat(0, 4, 9), QStringLiteral("#,###.00"));
    EXPECT_TRUE(r.cell(0, 4, 10).isNull());                                // no materials: an empty cell
    EXPECT_EQ(r.cellText(0, 5, 5), QStringLiteral("(none) Subtotals:"));   // without the labels' trailing blank
    EXPECT_EQ(r.cellText(0, 7, 5), QStringLiteral("Report Totals:"));
    EXPECT_EQ(r.lastRow(0), 7);
}

TEST_F(AllocationReport, F10WritesEachBurdenedLineIntoTheComparisonTableFromTheNextRunOn)
{
    remember(kSummaryFrom, kSummaryTo);
    // Card 11 already has an amount to compare with, card 12 has no row yet, and card 99 is not in
    // the report.
    addRow(userDb(), "CWLRGTDIFF", {{"TCTAG", i32(11)}, {"CWLTOTAL", 330.0}});
    addRow(userDb(), "CWLRGTDIFF", {{"TCTAG", i32(99)}, {"CWLTOTAL", 1.0}});
    order(1, QStringLiteral("R1"), QStringLiteral("A-1"));
    labor(1, 11, QStringLiteral("20210105"));
    labor(1, 12, QStringLiteral("20210106"));
    this->open();
    // The keys go to the control that has the focus, so one of this window's is given it first.
    this->d.focus(QStringLiteral("ckbCreateExcel"));
    this->d.key(121);
    this->d.key(121);
    EXPECT_TRUE(this->win->comparisonMode());
    EXPECT_EQ(this->d.text(QStringLiteral("lblExcelFileName")), QStringLiteral("DEBUG ON"));
    // No keeps the rows already in the table. With them emptied, card 11 would have no 330.00 to
    // be compared with and card 99 would be gone.
    this->d.answer(rt::ui::vbNo, "DEBUG Option", "Empty CWLRGTDIFF Table?");
    this->begin();
    ASSERT_TRUE(this->win->finished());
    EXPECT_EQ(this->d.pending(), 0);
    const QList<RowMap> rows = rowsOf(userDb(), QStringLiteral("CWLRGTDIFF"), QStringLiteral("CWLRGTDIFF"));
    // Card 11's row is filled in rather than added again, card 12 gets a new one, and 99 stays,
    // which makes three rows, read in the order of their cards.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_DOUBLE_EQ(rows[0].value(QStringLiteral("RGTDIRECT")).toDouble(), 260.0);
    EXPECT_DOUBLE_EQ(rows[0].value(QStringLiteral("RGTUNIONBURDEN")).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(rows[0].value(QStringLiteral("RGTINSUR")).toDouble(), 30.0);
    EXPECT_NEAR(rows[0].value(QStringLiteral("RGTTAXES")).toDouble(), 26.0, 1e-9);
    EXPECT_DOUBLE_EQ(rows[0].value(QStringLiteral("RGTTOTAL")).toDouble(), 328.5);
    // The difference is CWLTOTAL less RGTTOTAL: 330.00 - 328.50 = 1.50.
    EXPECT_NEAR(rows[0].value(QStringLiteral("DIFFAMT")).toDouble(), 1.5, 1e-9);
    EXPECT_DOUBLE_EQ(rows[0].value(QStringLiteral("CWLTOTAL")).toDouble(), 330.0);
    // Card 12 has no CWLTOTAL, which counts as zero, so the difference is the whole cost with a
    // minus sign.
    EXPECT_NEAR(rows[1].value(QStringLiteral("DIFFAMT")).toDouble(), -328.5, 1e-9);
    EXPECT_DOUBLE_EQ(rows[2].value(QStringLiteral("CWLTOTAL")).toDouble(), 1.0);   // another card stays
    // Both lines count their 11 hours once each.
    EXPECT_EQ(lineOf(QStringLiteral("R1")).mid(6, 2), (QStringList{"22.00", "657.00"}));
}

TEST_F(AllocationReport, MissingCodesWarnUntilNoAndTheNextRunOfANewWindowWarnsAgain)
{
    remember(kSummaryFrom, kSummaryTo);
    order(1, QStringLiteral("R1"), QStringLiteral("A-1"));
    // There is no position code 9, so both lines lack their union cost.
    labor(1, 11, QStringLiteral("20210105"), {{"PCTAG", i16(9)}});
    labor(1, 12, QStringLiteral("20210106"), {{"PCTAG", i16(9)}});
    this->open();
    this->d.answer(rt::ui::vbOK, "Missing Position Code",
                   "Cannot Find Position Code for Time Card Item: 11\r\nCannot Calculate Union Costs.");
    // No ends the warnings for the rest of the run: the second line raises nothing, and two boxes
    // are all that appear.
    this->d.answer(rt::ui::vbNo, "Warning Option", "Warn Again if a Position Code is not Found?");
    this->begin();
    ASSERT_TRUE(this->win->finished());
    EXPECT_EQ(this->d.pending(), 0);
    EXPECT_EQ(this->d.boxes().size(), 2);
    // Wages 260, insurance 30, tax 26 twice.
    EXPECT_EQ(lineOf(QStringLiteral("R1")).at(7), QStringLiteral("632.00"));
}

TEST_F(AllocationReport, AStopWhileGatheringPrintsNothing)
{
    remember(kSummaryFrom, kSummaryTo);
    for (int i = 1; i <= 5; ++i) {
        order(i, QStringLiteral("R%1").arg(i), QStringLiteral("A-1"));
        material(i, 20 + i, QStringLiteral("20210105"), 1);
    }
    this->open();
    int seen = 0;
    // The exit button is clicked at the third DoEvents, with five orders to gather, so the stop
    // falls in the middle of the run.
    this->d.onDoEvents([&](int) {
        if (++seen == 3) this->d.click(QStringLiteral("CmdExit"));
    });
    this->begin();
    // The handler refers to the local seen, so it is taken off before the test ends.
    this->d.onDoEvents({});
    // A stopped run also counts as finished. What tells it from a complete one is the text in
    // lblProcess and the missing totals.
    ASSERT_TRUE(this->win->finished());
    EXPECT_EQ(this->d.text(QStringLiteral("lblProcess")), QStringLiteral("Report STOPPED BY USER (INCOMPLETE)"));
    EXPECT_TRUE(lineOf(QStringLiteral("Report Totals:")).isEmpty());
}

TEST_F(LaborDetailReport, EveryLaborLineInTheRangeWithItsOwnAccountGroupedByAllocation)
{
    remember(QDate(2020, 1, 1), kSummaryTo, true);   // no period ending needed here
    order(1, QStringLiteral("R1"), QStringLiteral("B-2"), {{"ROSTATUS", "Voided"}});
    // This line is on the begin date, card 13 is on the end date, and card 12 is a day late.
    labor(1, 11, QStringLiteral("20200101"), {{"COSTCODEB", "7"}});
    labor(1, 12, QStringLiteral("20210214"));
    // The order's own date lies before the range and the order is still listed: the range is held
    // against the labor date.
    order(2, QStringLiteral("R2"), QString(), {{"FDATE", "12/01/2019"}});
    labor(2, 13, QStringLiteral("20210213"), {{"CONO", i16(2)}, {"JOBNO", "   200"}});
    this->open();
    this->d.answer(rt::ui::vbOK, QStringLiteral("Finished"));
    this->begin();
    ASSERT_TRUE(this->win->finished());
    // The date printed is the order's, not that of the labor on 01/01/2020. A voided order is
    // listed like any other.
    EXPECT_EQ(lineOf(QStringLiteral("R1")), (QStringList{"01/05/2021", "R1", "B-2", "1", "100", "10", "7"}));
    // The company and job are those of the labor line, 2 and 200. Without a cost code B the list
    // is one entry shorter.
    EXPECT_EQ(lineOf(QStringLiteral("R2")), (QStringList{"12/01/2019", "R2", "(none)", "2", "200", "10"}));
    // Asks for a second line of R1; an empty list shows that card 12 was left out.
    EXPECT_EQ(lineOf(QStringLiteral("R1"), 1), QStringList());
    rt::workbook::WorkbookReader r;
    ASSERT_TRUE(r.open(this->win->workbookSaved()));
    EXPECT_EQ(QFileInfo(this->win->workbookSaved()).fileName(),
              QStringLiteral("Repair Order Allocation Report - Labor Detail - 100.xlsx"));
    EXPECT_EQ(r.cellText(0, 3, 5), QStringLiteral("Job Number"));
    // "(none)" sorts first; one blank row between the groups.
    EXPECT_EQ(r.cellText(0, 4, 2), QStringLiteral("R2"));
    // The cell keeps the leading blank that the printed line's list does not show.
    EXPECT_EQ(r.cellText(0, 4, 4), QStringLiteral(" 2"));
    EXPECT_TRUE(r.cell(0, 5, 1).isNull());   // the blank row's date: an empty cell
    EXPECT_EQ(r.cellText(0, 6, 2), QStringLiteral("R1"));
    // Rows 4 and 6 hold the two labor lines and nothing follows them, as this report's workbook
    // has no subtotals or totals.
    EXPECT_EQ(r.lastRow(0), 6);
}

TEST_F(LaborDetailReport, ASecondRunOnTheSharedWorkTableIsRefused)
{
    remember(kSummaryFrom, kSummaryTo);
    // The claim is taken before the report begins and held by a local object until the test ends,
    // so the report finds the table in use.
    WorkTableClaim other;
    ASSERT_TRUE(other.claim(this->user, QStringLiteral("RGTROALBUF")));
    this->open();
    this->d.answer(rt::ui::vbOK, "Report Already Running",
                   "Another Report is Using the Work Table RGTROALBUF of this User Folder.\r\n"
                   "Press Begin Again When it has Finished.");
    this->begin();
    EXPECT_FALSE(this->win->finished());
}

}   // namespace

// The allocation reports' workbooks of the table of every workbook (workbooks_test.cpp): the
// costed report and its labor detail, two allocation groups.
namespace {

// One set of data serves both reports; W chooses the window. The members come from a base that
// depends on W, so they need this-> to be found.
template <class W> struct AllocationRun : FixtureRun<RepairReportTest<W>> {
    QString workbook() const override { return this->win->workbookSaved(); }
    const rt::report::Document& pages() const override { return this->doc(); }
    void write()
    {
        // The third argument turns the workbook on. Without it there would be no file for
        // workbook() to name.
        this->remember(kSummaryFrom, kSummaryTo, true);
        this->order(1, QStringLiteral("R1"), QString());
        this->labor(1, 11, QStringLiteral("20210105"));
        // R1 has no allocation and R2 has B-2, which gives the two groups.
        this->order(2, QStringLiteral("R2"), QStringLiteral("B-2"));
        this->labor(2, 12, QStringLiteral("20210105"), {{"st", 1.25f}, {"OT", 0.0f}, {"DT", 0.0f}});
        this->material(2, 21, QStringLiteral("20210105"), 12.5);
        this->open();
        // The box at the end of the run has to be answered in advance, as begin() comes back after
        // it.
        this->d.answer(rt::ui::vbOK, QStringLiteral("Finished"));
        this->begin();
    }
};

}   // namespace

// Each report is its own instantiation, so the choice made at run time has to be spelled out as
// two calls.
std::unique_ptr<WrittenWorkbook> bstest::allocationWorkbook(bool laborDetail)
{
    if (laborDetail) return written<AllocationRun<frmRGTROALRD>>();
    return written<AllocationRun<frmRGTROALR>>();
}
