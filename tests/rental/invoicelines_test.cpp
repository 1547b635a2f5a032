// The invoice lines of an agreement on an invoice: the invoiced part of each line and its fee by
// either method, rows kept on a second generation, and what a missing rate or tag does.

#include "rental/invoicelines.h"
#include "core/qvfunctions.h"

#include "rental_fixture.h"

#include <QDateTime>

using namespace rt::rental;
using namespace rentaltest;
using rt::test::RowMap;

namespace {

// Generates invoice lines from agreement lines in a test database and checks the dates, durations
// and amounts stored. Each test adds lines to one agreement, runs BuildInvoiceLines through the
// fixture inside a transaction, and reads RGTRAILLIST back keyed by agreement line tag. Message
// boxes are collected during the run and shown after the commit, so a test queues the expected
// answers before it generates. Repeated runs in one test work on the rows the earlier run left.
constexpr std::int32_t kAgreement = 1;
// Stored as RGTRAIDTAG in the generated rows; together with the agreement line tag it finds one
// invoice line through the RGTRAILCALC index.
constexpr std::int32_t kAgreementRow = 500;

class InvoiceLinesTest : public RentalSiteTest {
protected:
    void SetUp() override
    {
        RentalSiteTest::SetUp();
        add("RGTRALIST", {{"RGTRATAG", kAgreement}, {"CONO", kCono}, {"JOBNO", kJobNo}, {"CUSTAG", kCusTag}});
    }

    // An agreement line of equipment `eqTag` from `start` to `stop` ("" for a blank date).
    void addLine(std::int32_t lineTag, std::int32_t eqTag, const QString& start, const QString& stop,
                 const QString& feeType = QStringLiteral(" "), float feeRate = 0)
    {
        // Turns the displayed date into a key that sorts by time: "02/15/2023" becomes "20230215".
        // A blank date gives a single space in both forms.
        const auto key = [](const QString& d) {
            return d.isEmpty() ? QStringLiteral(" ") : d.mid(6) + d.left(2) + d.mid(3, 2);
        };
        const auto text = [](const QString& d) { return d.isEmpty() ? QStringLiteral(" ") : d; };
        add("RGTRADLIST", {{"RGTRATAG", kAgreement},
                           {"RGTRADTAG", lineTag},
                           {"EQTAG", eqTag},
                           {"RATYPE", "24"},
                           {"FSTART", text(start)},
                           {"LSTART", key(start)},
                           {"FSTOP", text(stop)},
                           {"LSTOP", key(stop)},
                           {"FEETYPE", feeType},
                           {"FEERATE", feeRate}});
    }

    // Leaves the invoice's company and job unset (false, 0 and an empty string), unlike
    // generateForInvoice, which passes its own. The default period is the whole of March 2023.
    bool generate(std::int16_t feeMethod, const QString& start = QStringLiteral("03/01/2023"),
                  const QString& stop = QStringLiteral("03/31/2023"))
    {
        return run({site, QStringLiteral("tester"), kAgreement, kAgreementRow, start, stop, feeMethod, false, 0,
                    QString(), reportMissingRates});
    }
    // As the invoice's agreement list runs it: with the invoice's company and job.
    bool generateForInvoice(std::int16_t cono, const QString& jobNo)
    {
        return run({site, QStringLiteral("tester"), kAgreement, kAgreementRow, QStringLiteral("03/01/2023"),
                    QStringLiteral("03/31/2023"), 1, true, cono, jobNo, true});
    }
    // As its callers run it: in one transaction, the boxes it leaves shown once that is over; false
    // when the generation failed (and was undone).
    bool run(const InvoiceLineContext& context)
    {
        // Declared outside the transaction so that the collected boxes outlive it. After a
        // database error the function returns before show(), and the user sees none of them.
        rt::ui::LaterBoxes boxes;
        try {
            qvWriteTogether(rgt.openRecordset(QStringLiteral("RGTRAILLIST")).workspace(),
                            [&] { BuildInvoiceLines(rgt, context, boxes); });
        } catch (const rt::db::Error&) {
            return false;
        }
        boxes.show();
        return true;
    }
    // Read by generate() at each call, so a test can switch it between two runs;
    // generateForInvoice always reports.
    bool reportMissingRates = true;

    // The invoice lines by agreement line tag.
    QMap<std::int32_t, RowMap> invoiceLines() const
    {
        QMap<std::int32_t, RowMap> byLine;
        for (const RowMap& row : rt::test::rowsOf(siteFile(), QStringLiteral("RGTRAILLIST")))
            byLine.insert(row.value("RGTRADTAG").toLong(), row);
        return byLine;
    }
};

struct Expected {
    std::int32_t lineTag;
    const char* start;
    const char* stop;
    int months, weeks, days;
    double amount;
};

// Checks only the rows listed, so a test that must rule out extra rows compares the size itself. A
// missing tag ends this function at once, leaving the later entries unchecked, but the calling
// test goes on.
void expectRows(const QMap<std::int32_t, RowMap>& rows, std::initializer_list<Expected> expected)
{
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.lineTag);
        ASSERT_TRUE(rows.contains(e.lineTag));
        // The const map returns the row by value; binding it to a const reference keeps that copy
        // alive for the checks below.
        const RowMap& r = rows[e.lineTag];
        EXPECT_EQ(r.value("RGTRAIDTAG").toLong(), kAgreementRow);
        EXPECT_EQ(r.value("FSTART").toString(), QString::fromLatin1(e.start));
        EXPECT_EQ(r.value("FSTOP").toString(), QString::fromLatin1(e.stop));
        EXPECT_EQ(r.value("NOOFMONTHS").toLong(), e.months);
        EXPECT_EQ(r.value("NOOFWEEKS").toLong(), e.weeks);
        EXPECT_EQ(r.value("NOOFDAYS").toLong(), e.days);
        EXPECT_DOUBLE_EQ(r.value("AMOUNT").toDouble(), e.amount);
    }
}

TEST_F(InvoiceLinesTest, MethodOnePricesThePartInTheInvoicePeriod)
{
    addLine(101, 11, "02/15/2023", "04/10/2023");
    addLine(102, 11, "03/10/2023", "03/20/2023");
    addLine(103, 11, "03/05/2023", "04/30/2023");
    addLine(104, 11, "02/20/2023", "03/01/2023");
    addLine(105, 11, "02/01/2023", "02/28/2023", "Weekly", 500);
    addLine(106, 11, "03/10/2023", "");
    ASSERT_TRUE(generate(1));
    const auto rows = invoiceLines();
    EXPECT_EQ(rows.size(), 6);
    expectRows(rows, {{101, "03/01/2023", "03/31/2023", 1, 0, 0, 1500.00},
                      {102, "03/10/2023", "03/20/2023", 0, 1, 4, 900.00},
                      {103, "03/05/2023", "03/31/2023", 0, 3, 6, 2100.00},
                      {104, "03/01/2023", "03/01/2023", 0, 0, 1, 100.00},
                      {105, "02/01/2023", "02/28/2023", 0, 0, 0, 0.00},
                      {106, "03/10/2023", " ", 0, 0, 0, 0.00}});
    EXPECT_EQ(rows[101].value("LSTART").toString(), "20230301");
    EXPECT_EQ(rows[101].value("LSTOP").toString(), "20230331");
    EXPECT_EQ(rows[101].value("FEETYPE").toString(), " ");
    EXPECT_EQ(rows[101].value("EQTAG").toLong(), 11);
    EXPECT_EQ(rows[101].value("RATYPE").toString(), "24");
    // A line left unpriced keeps its own fee type and rate.
    EXPECT_EQ(rows[105].value("FEETYPE").toString(), "Weekly");
    EXPECT_EQ(rows[105].value("LSTOP").toString(), "20230228");
    EXPECT_TRUE(d.boxes().isEmpty());
}

TEST_F(InvoiceLinesTest, MethodTwoAppliesTheStoredFeeTypeAndRateToTheInvoicedDays)
{
    addLine(201, 11, "02/15/2023", "04/10/2023", "Monthly", 1500);
    addLine(202, 11, "03/30/2023", "04/15/2023", "Monthly", 1500);
    addLine(203, 11, "03/10/2023", "03/19/2023", "Weekly", 500);
    addLine(204, 11, "02/01/2023", "04/30/2023", "Weekly", 500);
    addLine(205, 11, "03/29/2023", "04/02/2023", "Daily", 100);
    ASSERT_TRUE(generate(2));
    const auto rows = invoiceLines();
    expectRows(rows, {{201, "03/01/2023", "03/31/2023", 0, 0, 31, 1528.77},
                      {202, "03/30/2023", "03/31/2023", 0, 0, 2, 98.63},
                      {203, "03/10/2023", "03/19/2023", 0, 0, 10, 714.29},
                      {204, "03/01/2023", "03/31/2023", 0, 0, 31, 2214.29},
                      {205, "03/29/2023", "03/31/2023", 0, 0, 3, 300.00}});
    // The tier is not chosen again: ten days stay "Weekly", two days "Monthly".
    EXPECT_EQ(rows[202].value("FEETYPE").toString(), "Monthly");
    EXPECT_EQ(rows[203].value("FEERATE").toDouble(), 500.0);
}

TEST_F(InvoiceLinesTest, RatesAreTheAgreementsCustomerRates)
{
    // Equipment 10 has customer rates 200 / 900 / 2500 beside its default rates.
    addLine(301, 10, "03/01/2023", "03/31/2023");
    ASSERT_TRUE(generate(1));
    // All of March is one month, so the amount is the customer's monthly rate alone.
    EXPECT_DOUBLE_EQ(invoiceLines()[301].value("AMOUNT").toDouble(), 2500.0);
}

TEST_F(InvoiceLinesTest, GeneratingAgainKeepsOneRowPerLineWithItsTag)
{
    addLine(101, 11, "03/10/2023", "03/20/2023");
    addLine(102, 11, "03/01/2023", "03/05/2023");
    ASSERT_TRUE(generate(1));
    const auto first = invoiceLines();
    EXPECT_EQ(first[101].value("ADDNAME").toString(), "tester");
    EXPECT_EQ(first[101].value("EDITDATE").toString(), " ");

    // Sets the date the second run stamps: as EDITDATE on the two rows it rewrites, as ADDDATE on
    // the row it adds.
    d.setNow(QDateTime(QDate(2021, 3, 16), QTime(11, 30)));
    addLine(103, 11, "03/20/2023", "03/21/2023");   // added since
    ASSERT_TRUE(generate(1));
    const auto second = invoiceLines();
    ASSERT_EQ(second.size(), 3);
    for (std::int32_t line : {101, 102}) {
        // The tag identifies the stored row, so an unchanged tag shows that the row was edited in
        // place, not deleted and added again.
        EXPECT_EQ(second[line].value("RGTRAILTAG"), first[line].value("RGTRAILTAG"));
        EXPECT_EQ(second[line].value("ADDDATE"), first[line].value("ADDDATE"));
        EXPECT_EQ(second[line].value("EDITDATE").toString(), "03/16/2021");
        EXPECT_EQ(second[line].value("EDITNAME").toString(), "tester");
    }
    EXPECT_NE(second[101].value("RGTRAILTAG"), second[102].value("RGTRAILTAG"));
    EXPECT_EQ(second[103].value("ADDDATE").toString(), "03/16/2021");
    EXPECT_EQ(second[103].value("NOOFDAYS").toLong(), 2);

    // An invoice line deleted meanwhile comes back with a new tag.
    auto rs = rgt.openRecordset("RGTRAILLIST");
    rs.setIndex("RGTRAILCALC");
    // The key parts follow the index: the agreement's row on the invoice first, then the agreement
    // line. The seek makes that row current for remove().
    rs.seek("=", {Value(kAgreementRow), Value(102)});
    rs.remove();
    ASSERT_TRUE(generate(1));
    const auto third = invoiceLines();
    EXPECT_EQ(third.size(), 3);
    // The new tag lies above the highest one given so far, so the deleted row's tag is not handed
    // out again.
    EXPECT_GT(third[102].value("RGTRAILTAG").toLong(), second[103].value("RGTRAILTAG").toLong());
}

TEST_F(InvoiceLinesTest, ALineWithoutRatesIsNamedAndPricedAtNothing)
{
    addLine(101, 12, "03/01/2023", "03/10/2023");
    addLine(102, 99, "03/01/2023", "03/03/2023");
    // Equipment 12 has a number to show but no rates; for equipment 99 not even a number is found,
    // and question marks take its place.
    d.answer(rt::ui::vbOK, "Error", "Could Not Find Any Rates for Equipment Number: EX300");
    d.answer(rt::ui::vbOK, "Error", "Could Not Find Any Rates for Equipment Number: ?????");
    ASSERT_TRUE(generate(1));
    EXPECT_EQ(d.boxes()[0].icon(), rt::ui::vbInformation);
    // The duration is still worked out without a rate: ten days are stored as one week and 3 days,
    // at an amount of 0.
    expectRows(invoiceLines(), {{101, "03/01/2023", "03/10/2023", 0, 1, 3, 0.0},
                                {102, "03/01/2023", "03/03/2023", 0, 0, 3, 0.0}});

    // The line detail's refresh prices the same way without a word.
    reportMissingRates = false;
    ASSERT_TRUE(generate(1));
    // Still the two boxes of the first run.
    EXPECT_EQ(d.boxes().size(), 2);
}

TEST_F(InvoiceLinesTest, TheInvoicesCompanyAndJobPriceItsAgreements)
{
    addLine(101, 11, "03/10/2023", "03/20/2023");
    ASSERT_TRUE(generateForInvoice(kCono, kJobNo));
    expectRows(invoiceLines(), {{101, "03/10/2023", "03/20/2023", 0, 1, 4, 900.00}});
    // Another company's invoice finds no rate for the agreement's equipment.
    d.answer(rt::ui::vbOK, "Error", "Could Not Find Any Rates for Equipment Number: EX200");
    ASSERT_TRUE(generateForInvoice(2, kJobNo));
    // The second run overwrites the 900.00 stored by the first with 0, while the dates and the
    // duration stay the same.
    expectRows(invoiceLines(), {{101, "03/10/2023", "03/20/2023", 0, 1, 4, 0.0}});
}

TEST_F(InvoiceLinesTest, APartPastFiftyMonthsShowsTheLimitAndChargesUpToIt)
{
    addLine(101, 11, "01/01/2023", "12/31/2027");
    d.answer(rt::ui::vbOK, "Error", "Maximum Duration of 50 Months has been exceeded.");
    ASSERT_TRUE(generate(1, "01/01/2023", "12/31/2027"));
    // The period spans 60 months, but 50 * 1500 = 75000 is charged. The stop date is not moved
    // back to the limit, and the generation still counts as successful.
    expectRows(invoiceLines(), {{101, "01/01/2023", "12/31/2027", 50, 0, 0, 75000.0}});
}

TEST_F(InvoiceLinesTest, NoTagNoRow)
{
    addLine(101, 11, "03/10/2023", "03/20/2023");
    addLine(102, 11, "03/01/2023", "03/05/2023");
    // New invoice lines need this table for their tags; without it the build throws a database
    // error, which run() turns into false.
    rgt.tableDefs().remove("RGTTAGS");
    // The failure reaches the caller, whose transaction takes every row back.
    EXPECT_FALSE(generate(1));
    EXPECT_TRUE(invoiceLines().isEmpty());
    EXPECT_TRUE(d.boxes().isEmpty());
}

TEST_F(InvoiceLinesTest, AnAgreementWithoutLinesWritesNothing)
{
    // Having nothing to invoice is a success, not a failure; the agreement header itself exists
    // from SetUp.
    ASSERT_TRUE(generate(1));
    EXPECT_TRUE(invoiceLines().isEmpty());
}

}   // namespace
