// Stored invoices: the invoice total from its agreements, other charges and credits, rounded half to
// even; deleting an invoice with everything under it and freeing its agreements; the statuses.

#include "rental/invoices.h"

#include "rental_fixture.h"

#include "platform/ui/controls.h"

using namespace rt::rental;
using namespace rentaltest;

namespace {

// Stores invoices and the rows under them straight into the site file, calls the function under
// test and reads the tables back, without opening a window.
class InvoicesTest : public RentalSiteTest {
protected:
    void invoice(std::int32_t tag) { add("RGTRAIBLIST", {{"RGTRAITAG", tag}, {"INVNO", QString::number(tag)}}); }
    double totalOf(std::int32_t tag) const
    {
        // The -1 below marks a missing invoice, so that it is not taken for a total of 0.00.
        for (const auto& row : rt::test::rowsOf(siteFile(), QStringLiteral("RGTRAIBLIST")))
            if (row.value("RGTRAITAG").toLong() == tag) return row.value("AMOUNT").toDouble();
        return -1;
    }
    int count(const char* table) const { return int(rt::test::rowsOf(siteFile(), QLatin1String(table)).size()); }
};

TEST_F(InvoicesTest, TotalIsSubtotalsPlusChargesLessCreditsHalvesToEven)
{
    // The fractions are eighths and so exact in binary, which makes each tie a true one: 100 +
    // 30.125 + 5 - 20 = 115.125 gives 115.12. A negative credit adds: 100 - (-5) = 105.
    const struct {
        QList<double> subtotals, charges, credits;
        double total;
    } cases[] = {
        {{100.00, 30.125}, {5.00}, {20.00}, 115.12},
        {{100.00}, {}, {89.875}, 10.12},
        {{}, {0.125}, {}, 0.12},
        {{100.00}, {25.00}, {10.00}, 115.00},
        {{}, {}, {}, 0},
        {{100.00}, {}, {-5.00}, 105.00},
    };
    std::int32_t tag = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(tag);
        invoice(tag);
        // Agreement rows of case 1 get 11 and 12, those of case 2 start at 21, so the cases do not
        // share a row tag.
        std::int32_t row = tag * 10;
        for (double s : c.subtotals) add("RGTRAIDLIST", {{"RGTRAITAG", tag}, {"RGTRAIDTAG", ++row}, {"INVAMOUNT", s}});
        for (double a : c.charges) add("RGTRAIOLIST", {{"RGTRAITAG", tag}, {"AMOUNT", a}});
        for (double a : c.credits) add("RGTRAICLIST", {{"RGTRAITAG", tag}, {"AMOUNT", a}});
        EXPECT_TRUE(UpdateInvoiceTotal(rgt, tag));
        EXPECT_DOUBLE_EQ(totalOf(tag), c.total);
        ++tag;
    }
    // An invoice that is not there is answered with false, not with a total of 0.
    EXPECT_FALSE(UpdateInvoiceTotal(rgt, 99));
}

TEST_F(InvoicesTest, DeletingAnInvoiceTakesEverythingUnderItAndFreesItsAgreements)
{
    invoice(1);
    invoice(2);
    // The lines carry no invoice tag: 2101 to 2103 belong to row 210 of agreement 21, and only
    // that row names the invoice. The delete has to learn the agreement rows' tags before it loses
    // them.
    for (std::int32_t ra : {21, 22}) {
        add("RGTRALIST", {{"RGTRATAG", ra}, {"RGTRANO", QString::number(ra)}, {"RGTRAITAG", 1}});
        add("RGTRAIDLIST", {{"RGTRAITAG", 1}, {"RGTRAIDTAG", ra * 10}, {"RGTRATAG", ra}});
        for (int line = 1; line <= 3; ++line)
            add("RGTRAILLIST", {{"RGTRAILTAG", ra * 100 + line}, {"RGTRAIDTAG", ra * 10}, {"RGTRADTAG", line}});
    }
    add("RGTRAICLIST", {{"RGTRAITAG", 1}, {"AMOUNT", 5.0}});
    add("RGTRAIOLIST", {{"RGTRAITAG", 1}, {"AMOUNT", 7.0}});
    add("RGTRAIOLIST", {{"RGTRAITAG", 2}, {"AMOUNT", 9.0}});

    EXPECT_TRUE(deleteInvoice(ws, rgt, 1));

    // 0 is the mark of an agreement that is on no invoice.
    for (const auto& row : rt::test::rowsOf(siteFile(), QStringLiteral("RGTRALIST")))
        EXPECT_EQ(row.value("RGTRAITAG").toLong(), 0);
    EXPECT_EQ(count("RGTRAIDLIST"), 0);
    EXPECT_EQ(count("RGTRAILLIST"), 0);
    EXPECT_EQ(count("RGTRAICLIST"), 0);
    EXPECT_EQ(count("RGTRAIOLIST"), 1);   // the other invoice's charge
    EXPECT_EQ(count("RGTRAIBLIST"), 1);
    EXPECT_FALSE(deleteInvoice(ws, rgt, 1));
}

TEST_F(InvoicesTest, StatusesComeFromTheChooser)
{
    const auto statuses = invoiceStatuses();
    ASSERT_EQ(statuses.size(), 5);
    EXPECT_EQ(statuses[2].name, QStringLiteral("Mailed"));
    EXPECT_EQ(statuses[4].colour, rt::ui::RGB(128, 128, 255));
}

}   // namespace
