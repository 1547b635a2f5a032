// The rental agreement earnings report, driven as a user does: the repair costs and rental
// amounts of each piece of equipment gathered into the user's work table, a running line priced
// up to the end date by the day tiers, and the Detailed and Summary printouts with their workbook.

#include "repairreport_fixture.h"

#include "reports/rentalagreements/frmRGTRAEARNINGS.h"

#include "platform/workbook/workbook.h"
#include "workbooks_fixture.h"

using namespace bstest;

namespace {

// Fills repair orders, rental lines and rates, runs the rental earnings window and checks its work
// table, printout and workbook. Each test starts with equipment EQ1, agreement RA30 and invoice
// INV40, which the agreement reaches through tag 40. A test sets the date range with rememberTo(),
// opens the window in the mode it needs, ticks the workbook if it wants one and begins. The net is
// the rental amounts less the repair costs.
class RentalEarnings : public RepairReportTest<frmRGTRAEARNINGS> {
protected:
    void SetUp() override
    {
        RepairReportTest<frmRGTRAEARNINGS>::SetUp();
        addRow(siteDb("CVLRGT"), "EQUIPMENT", {{"EQTAG", i32(1)}, {"EQNO", "EQ1"}, {"RNAME", "Loader"}});
        addRow(siteDb("CVLRGT"), "RGTRALIST",
               {{"RGTRATAG", i32(30)},
                {"RGTRANO", "RA30"},
                {"CUSTAG", i32(5)},
                {"CONO", i16(1)},
                {"JOBNO", "   100"},
                {"RGTRAITAG", i32(40)}});
        addRow(siteDb("CVLRGT"), "RGTRAIBLIST", {{"RGTRAITAG", i32(40)}, {"INVNO", "INV40"}});
    }
    // The range starts on 05/01/2024 in each test, so the end must not lie before that day.
    void rememberTo(const QDate& end) { remember(QDate(2024, 5, 1), end); }
    // A line of agreement `ra` for equipment 1; no stop date while it runs.
    void rentalLine(int tag, int ra, const QString& start, const QString& stop, double amount, const char* type = "24")
    {
        // LSTART and LSTOP repeat the dates as keys. A running line has a blank FSTOP and an empty
        // LSTOP; the blank is not passed to qvMakeDateKey.
        addRow(siteDb("CVLRGT"), "RGTRADLIST",
               {{"RGTRADTAG", i32(tag)},
                {"RGTRATAG", i32(ra)},
                {"EQTAG", i32(1)},
                {"RATYPE", type},
                {"FSTART", start},
                {"LSTART", qvMakeDateKey(start)},
                {"FSTOP", stop},
                {"LSTOP", stop.trimmed().isEmpty() ? QString() : qvMakeDateKey(stop)},
                {"AMOUNT", amount}});
    }
    void customerRates(float d, float w, float m)
    {
        // Customer 5 and job 100 are those of agreement 30, which is how these rates come to apply
        // to its lines.
        addRow(siteDb("CVLRGT"), "RGTRARCBLIST",
               {{"CONO", i16(1)},
                {"JOBNO", "   100"},
                {"CUSTAG", i32(5)},
                {"EQTAG", i32(1)},
                {"RATE24D", d},
                {"RATE24W", w},
                {"RATE24M", m}});
    }
    QList<RowMap> rows() const
    {
        return rowsOf(userDb(), QStringLiteral("RGTRAEARNINGS"), QStringLiteral("RGTRAEARNINGS"));
    }
};

// Both end days count, so 06/01 to 06/05 is 5 days at 100. At 6 and 26 days the weekly rate is
// spread over its days, 490 / 7 = 70, giving 420.00 and 1820.00; 6 days thus cost less than 5. The
// amount for 27 days agrees with the monthly rate spread over a year, 3000 x 12 / 365 x 27 =
// 2663.01. A line that starts after the end keeps its row, at 0.00.
TEST_F(RentalEarnings, ARunningLineIsPricedByTheDayTiersUpToTheEndDate)
{
    struct Case {
        const char* name;
        QDate end;
        double amount;
    };
    // From 06/01/2024 at 100 a day, 490 a week, 3000 a month.
    const Case cases[] = {
        {"5 days", QDate(2024, 6, 5), 500.00},
        {"6 days", QDate(2024, 6, 6), 420.00},
        {"26 days", QDate(2024, 6, 26), 1820.00},
        {"27 days", QDate(2024, 6, 27), 2663.01},
        {"starts after the end", QDate(2024, 5, 31), 0.00},
    };
    customerRates(100, 490, 3000);
    // The stored 9999 must not show up: without a stop date the amount is worked out from the
    // rates.
    rentalLine(1, 30, QStringLiteral("06/01/2024"), QStringLiteral(" "), 9999);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the settings of the case before, so that this case's end date is the one
        // remembered.
        wipe(userDb(), QStringLiteral("RGTSETTINGS"));
        rememberTo(c.end);
        open();
        begin();
        ASSERT_TRUE(win->finished());
        const QList<RowMap> r = rows();
        // One row in every round also shows that a run empties the work table first; otherwise the
        // rows of earlier cases would pile up.
        ASSERT_EQ(r.size(), 1);
        EXPECT_NEAR(r[0].value(QStringLiteral("RAAMOUNT")).toDouble(), c.amount, 1e-9);
        // A line still running is marked by NEEDBOLD and takes the end date as its stop date.
        EXPECT_TRUE(r[0].value(QStringLiteral("NEEDBOLD")).toBool());
        EXPECT_EQ(r[0].value(QStringLiteral("FSTOP")).toString(), c.end.toString(QStringLiteral("MM/dd/yyyy")));
        d.closeWindows();
    }
}

// For the two days 06/01 and 06/02 the default rate of 50 would give 100.00, the customer's rate
// of 100 gives 200.00. In the second run two lines lack a rate, yet there is one notice and one
// question, because No silences the notice for the second line.
TEST_F(RentalEarnings, CustomerRatesWinAndWithoutRatesTheNoticeAsksWhetherToGoOn)
{
    addRow(siteDb("CVLRGT"), "RGTRARDBLIST",
           {{"EQTAG", i32(1)}, {"CONO", i16(1)}, {"JOBNO", "   100"}, {"RATE24D", 50.0f}});
    customerRates(100, 490, 3000);
    rentalLine(1, 30, QStringLiteral("06/01/2024"), QStringLiteral(" "), 0);
    rememberTo(QDate(2024, 6, 2));
    open();
    begin();
    ASSERT_TRUE(win->finished());
    EXPECT_NEAR(rows().value(0).value(QStringLiteral("RAAMOUNT")).toDouble(), 200.0, 1e-9);
    d.closeWindows();

    // Neither customer nor default rates: the notice, then No silences it for the run.
    wipe(siteDb("CVLRGT"), QStringLiteral("RGTRARCBLIST"));
    wipe(siteDb("CVLRGT"), QStringLiteral("RGTRARDBLIST"));
    rentalLine(2, 30, QStringLiteral("06/01/2024"), QStringLiteral(" "), 0);
    // Drops the record of the first run's boxes, so that the count of 2 below belongs to the
    // second run.
    d.clearBoxes();
    d.answer(rt::ui::vbYes, "No Rates Found.", "Cannot Find Any Rental Rates for Equipment Number: EQ1");
    d.answer(rt::ui::vbNo, "Notify Again?", "Continue to Display this Error Message?");
    open();
    begin();
    ASSERT_TRUE(win->finished());
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.boxes().size(), 2);
    EXPECT_DOUBLE_EQ(rows().value(1).value(QStringLiteral("RAAMOUNT")).toDouble(), 0.0);
}

// R1 costs 328.50 + 0.38 + 8.00 = 336.88, where 0.38 is 3 x 0.125 = 0.375 rounded and 8.00 is 5 +
// 2 + 1. The rental amounts are 1000 + 50 = 1,050.00, which leaves a net of 713.12. R2 is voided
// and R3 is dated after 06/30/2024, so neither is printed.
TEST_F(RentalEarnings, RepairCostsAndRentalAmountsPerEquipmentWithTheirNet)
{
    rememberTo(QDate(2024, 6, 30));
    // Repair orders of unit EQ1: one in the range, one voided, one outside.
    order(1, QStringLiteral("R1"), QString(),
          {{"UNITNO", "EQ1"},
           {"LDATE", "20240605"},
           {"FDATE", "06/05/2024"},
           {"OTHERCHARGES", 5.0},
           {"GASOILGREASE", 2.0},
           {"ACCESSORIES", 1.0}});
    card(1, 11);                // 328.50
    part(1, 21, 3, 0, 0.125);   // 0.38
    order(2, QStringLiteral("R2"), QString(), {{"UNITNO", "EQ1"}, {"LDATE", "20240606"}, {"ROSTATUS", "VOIDED"}});
    order(3, QStringLiteral("R3"), QString(), {{"UNITNO", "EQ1"}, {"LDATE", "20240701"}});
    rentalLine(1, 30, QStringLiteral("05/01/2024"), QStringLiteral("05/31/2024"), 1000);
    // The line ended in 2020, long before the range starts, and its 50.00 still counts: the start
    // date limits no stopped rental line here.
    rentalLine(2, 99, QStringLiteral("01/01/2020"), QStringLiteral("01/02/2020"), 50);   // its agreement is gone
    open([](frmRGTRAEARNINGS& w) { w.bolSummaryMode = false; });
    d.click(QStringLiteral("ckbCreateExcel"));
    begin();
    ASSERT_TRUE(win->finished());
    EXPECT_EQ(lineOf(QStringLiteral("R1")),
              (QStringList{"EQ1", "Loader", "06/05/2024", "R1", "328.50", ".38", "8.00", "336.88"}));
    EXPECT_EQ(lineOf(QStringLiteral("RA30")),
              (QStringList{"EQ1", "Loader", "05/01/2024", "05/31/2024", "RA30", "INV40", "1,000.00"}));
    // The question marks take the place of the agreement number, as agreement 99 has no row.
    EXPECT_EQ(lineOf(QStringLiteral("????????")).last(), QStringLiteral("50.00"));
    EXPECT_TRUE(lineOf(QStringLiteral("R2")).isEmpty());
    EXPECT_TRUE(lineOf(QStringLiteral("R3")).isEmpty());
    EXPECT_EQ(lineOf(QStringLiteral("Subtotals:")),
              (QStringList{"Subtotals:", "328.50", ".38", "8.00", "336.88", "1,050.00", "713.12"}));
    EXPECT_EQ(lineOf(QStringLiteral("Totals:")).last(), QStringLiteral("713.12"));
    rt::workbook::WorkbookReader r;
    ASSERT_TRUE(r.open(win->workbookSaved()));
    EXPECT_EQ(r.cellText(0, 1, 1), QStringLiteral("Rental Agreement Earnings Report - Detailed"));
    // Headings are in row 4, R1 in row 6, the two rental lines in rows 7 and 8, the subtotals in
    // row 9 and the totals in row 11.
    EXPECT_EQ(r.cellText(0, 4, 13), QStringLiteral("Net"));
    EXPECT_EQ(r.cell(0, 6, 1), Value("EQ1"));   // the bare code, as text
    // The kind is checked as well as the text, since a date written as plain text would read the
    // same.
    EXPECT_EQ(r.cell(0, 7, 3).kind(), rt::db::FieldType::Date);
    EXPECT_EQ(r.cellText(0, 7, 3), QStringLiteral("05/01/2024"));
    EXPECT_EQ(r.cell(0, 7, 10), Value("RA30"));
    EXPECT_NEAR(r.cell(0, 6, 6).toDouble(), 328.5, 1e-9);
    EXPECT_EQ(r.cellText(0, 9, 1), QStringLiteral("Subtotals:"));   // without the label's trailing blank
    EXPECT_NEAR(r.cell(0, 9, 13).toDouble(), 713.12, 1e-9);
    EXPECT_EQ(r.cellText(0, 11, 1), QStringLiteral("Totals:"));
}

TEST_F(RentalEarnings, AStopKeepsTheRowsOfTheEquipmentHandedOnBeforeIt)
{
    // The run reads the equipment ahead of its costing: a stop once the first row is written
    // leaves that row alone in the work table.
    rememberTo(QDate(2024, 6, 30));
    // EQ1 comes from SetUp(), so this loop starts at 2, while the rental lines below start at 1.
    for (int k = 2; k <= 4; ++k)
        addRow(siteDb("CVLRGT"), "EQUIPMENT",
               {{"EQTAG", i32(k)}, {"EQNO", QStringLiteral("EQ%1").arg(k)}, {"RNAME", "Loader"}});
    for (int k = 1; k <= 4; ++k)
        addRow(siteDb("CVLRGT"), "RGTRADLIST",
               {{"RGTRADTAG", i32(k)},
                {"RGTRATAG", i32(30)},
                {"EQTAG", i32(k)},
                {"RATYPE", "24"},
                {"FSTART", "05/01/2024"},
                {"LSTART", "20240501"},
                {"FSTOP", "05/31/2024"},
                {"LSTOP", "20240531"},
                {"AMOUNT", 100.0 * k}});
    open([](frmRGTRAEARNINGS& w) { w.bolSummaryMode = true; });
    d.onDoEvents([&](int) {
        // Watches the work table itself, so the stop falls after the first row however many times
        // events are let through before it.
        if (rows().size() == 1) d.click(QStringLiteral("CmdExit"));
    });
    begin();
    d.onDoEvents({});
    const QList<RowMap> r = rows();
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].value(QStringLiteral("EQNO")).toString(), QStringLiteral("EQ1"));
    EXPECT_EQ(d.text(QStringLiteral("lblProcess")), QStringLiteral("Report STOPPED BY USER (INCOMPLETE)"));
    // What was handed on before the stop is still printed. EQ1 has no repair costs, so its net is
    // its whole rental amount.
    EXPECT_EQ(lineOf(QStringLiteral("EQ1")).last(), QStringLiteral("100.00"));   // its net
    EXPECT_TRUE(lineOf(QStringLiteral("EQ2")).isEmpty());
}

// SetUp() adds EQ1, so the table has to be cleared first. The run counts as finished although its
// status says incomplete, and no workbook is saved even though one was asked for.
TEST_F(RentalEarnings, AnEmptyEquipmentListEndsTheReportAsStoppedWithoutAWorkbook)
{
    wipe(siteDb("CVLRGT"), QStringLiteral("EQUIPMENT"));
    rememberTo(QDate(2024, 6, 30));
    open([](frmRGTRAEARNINGS& w) { w.bolSummaryMode = true; });
    d.click(QStringLiteral("ckbCreateExcel"));
    d.answer(rt::ui::vbOK, "Cannot Continue", "Equipment List is Empty.");
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_TRUE(win->finished());
    EXPECT_EQ(d.text(QStringLiteral("lblProcess")), QStringLiteral("Report STOPPED BY USER (INCOMPLETE)"));
    EXPECT_TRUE(win->workbookSaved().isEmpty());
}

}   // namespace

TEST_F(RentalEarnings, TheSummaryWorkbookKeepsNamesAsTextAndAmountsToTheCent)
{
    rememberTo(QDate(2024, 6, 30));
    addRow(siteDb("CVLRGT"), "EQUIPMENT", {{"EQTAG", i32(2)}, {"EQNO", "EQ2"}, {"RNAME", "320"}});
    // Three lines of 209.70: their sum in binary is 629.0999999999999.
    for (int tag : {1, 2, 3})
        addRow(siteDb("CVLRGT"), "RGTRADLIST",
               {{"RGTRADTAG", i32(tag)},
                {"RGTRATAG", i32(30)},
                {"EQTAG", i32(2)},
                {"RATYPE", "24"},
                {"FSTART", "05/01/2024"},
                {"LSTART", "20240501"},
                {"FSTOP", "05/31/2024"},
                {"LSTOP", "20240531"},
                {"AMOUNT", 209.7}});
    open([](frmRGTRAEARNINGS& w) { w.bolSummaryMode = true; });
    d.click(QStringLiteral("ckbCreateExcel"));
    begin();
    ASSERT_TRUE(win->finished());
    rt::workbook::WorkbookReader r;
    ASSERT_TRUE(r.open(win->workbookSaved()));
    // The row of EQ2 is searched for from the first data row on, so the test does not depend on
    // whether EQ1, with no costs or rentals, has a row above it. The bound ends the loop when the
    // code is missing, and the check after it then fails.
    int row = 6;
    while (row <= r.lastRow(0) && r.cell(0, row, 1) != Value("EQ2")) ++row;
    ASSERT_LE(row, r.lastRow(0));
    EXPECT_EQ(r.cell(0, row, 2), Value("320"));   // a name, text whatever it looks like
    // The value itself has to be rounded: with the raw sum in the cell, the two-decimal format
    // would show the same 629.10 and hide the difference.
    EXPECT_EQ(r.cell(0, row, 7), Value(629.1));
    EXPECT_EQ(r.numberFormat(0, row, 7), QStringLiteral("#,##0.00"));
    // Each column must be at least as wide as its heading, 11 and 10 characters.
    EXPECT_GE(r.columnWidth(0, 2), 11);   // "Description"
    EXPECT_GE(r.columnWidth(0, 6), 10);   // "Total Cost"
}

// The detailed and summary workbooks of the table of every workbook (workbooks_test.cpp): a piece
// of equipment with a repair order and a rental line, one with a rental line only (no repair
// costs, printed blank).
std::unique_ptr<WrittenWorkbook> bstest::rentalEarningsWorkbook(bool summary)
{
    // EQ1 costs 328.50 + 0.38 + 5.00 = 333.88 against 1000 of rental, a net of 666.12. EQ2 adds
    // 209.70 without costs, so the nets come to 875.82.
    struct Run : FixtureRun<RentalEarnings> {
        QString workbook() const override { return win->workbookSaved(); }
        const rt::report::Document& pages() const override { return doc(); }
        void write(bool summary)
        {
            rememberTo(QDate(2024, 6, 30));
            order(1, QStringLiteral("R1"), QString(),
                  {{"UNITNO", "EQ1"}, {"LDATE", "20240605"}, {"FDATE", "06/05/2024"}, {"OTHERCHARGES", 5.0}});
            card(1, 11);
            part(1, 21, 3, 0, 0.125);
            rentalLine(1, 30, QStringLiteral("05/01/2024"), QStringLiteral("05/31/2024"), 1000);
            addRow(siteDb("CVLRGT"), "EQUIPMENT", {{"EQTAG", i32(2)}, {"EQNO", "EQ2"}, {"RNAME", "Haul Truck"}});
            addRow(siteDb("CVLRGT"), "RGTRADLIST",
                   {{"RGTRADTAG", i32(2)},
                    {"RGTRATAG", i32(30)},
                    {"EQTAG", i32(2)},
                    {"RATYPE", "24"},
                    {"FSTART", "05/01/2024"},
                    {"LSTART", "20240501"},
                    {"FSTOP", "05/31/2024"},
                    {"LSTOP", "20240531"},
                    {"AMOUNT", 209.7}});
            // The mode is the one thing that differs between the two workbooks; the data written
            // above is the same for both, so their totals can be compared.
            open([summary](frmRGTRAEARNINGS& w) { w.bolSummaryMode = summary; });
            d.click(QStringLiteral("ckbCreateExcel"));
            begin();
        }
    };
    return written<Run>(summary);
}
