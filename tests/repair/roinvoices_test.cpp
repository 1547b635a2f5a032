// The amount rule of the repair-order invoices: the tied orders' totals less the credits, rounded
// half to even to cents, written only on an invoice that exists.

#include "roinvoice_fixture.h"

#include "repair/roinvoices.h"

namespace repairtest {
namespace {

class RoInvoicesTest : public RoInvoiceTest {};

TEST_F(RoInvoicesTest, TheAmountIsTheTiedTotalsLessTheCreditsHalvesToEven)
{
    const struct {
        QList<double> totals, credits;
        double amount;
    } cases[] = {
        {{2.125}, {}, 2.12},
        {{2.375}, {}, 2.38},
        {{100.10, 50.00}, {25.00, -5.00}, 130.10},
        {{10.0, 0.125}, {}, 10.12},
        {{}, {}, 0},
        {{20.0}, {30.0}, -10.0},
    };
    auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
    auto db = ws.openDatabase(rgt());
    int tag = 1;
    int orderTag = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(tag);
        invoice(tag, QString::number(tag));
        for (double t : c.totals) {
            ++orderTag;
            // Whoever's order it is: every tied order counts.
            order(orderTag, QString::number(orderTag),
                  {{"RGTROINVTAG", i32(tag)}, {"CUSTAG", i32(orderTag % 2 ? 7 : 9)}, {"TOTAL", t}});
        }
        for (double a : c.credits) credit(tag, a);
        EXPECT_TRUE(rt::repair::CalcInvoiceAmount(db, tag));
        EXPECT_DOUBLE_EQ(invoiceRow(tag)["AMOUNT"].toDouble(), c.amount);
        ++tag;
    }
    // An order on no invoice is no invoice's; a missing invoice is not written.
    order(999, "FREE", {{"TOTAL", 5.0}});
    EXPECT_FALSE(rt::repair::CalcInvoiceAmount(db, 0));
    EXPECT_FALSE(rt::repair::CalcInvoiceAmount(db, 77));
    db.close();
    ws.close();
}

// An empty field of an order reads as qvNullCheck reads it: 0, or blanks of the field's size.
TEST_F(RoInvoicesTest, GatheringReadsAnEmptyFieldOfAnOrderAsItsDefault)
{
    const Row uninvoiced{
        {"CONO", i16(1)}, {"JOBNO", "   100"}, {"ROSTATUS", "Uninvoiced"}, {"RGTROINVTAG", i32(0)}, {"TOTAL", 4.0}};
    const QString blankJob(8, u' ');
    const struct {
        const char* empty;
        std::int16_t cono;
        QString jobNo;
        bool tied;
    } cases[] = {
        {"RGTROINVTAG", 1, "   100", true},
        {"CONO", 0, "   100", true},
        {"CONO", 1, "   100", false},
        {"JOBNO", 1, blankJob, true},
        {"JOBNO", 1, "", false},
        {"ROSTATUS", 1, "   100", false},
        {"TOTAL", 1, "   100", true},
    };
    auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
    auto db = ws.openDatabase(rgt());
    int tag = 0;
    for (const auto& c : cases) {
        ++tag;
        SCOPED_TRACE(tag);
        // A customer of its own, so that no other case's order is walked.
        const int customer = 100 + tag;
        Row row{{"CUSTAG", i32(customer)}};
        for (const auto& f : uninvoiced)
            row.push_back({f.first, f.first == QLatin1String(c.empty) ? Value() : f.second});
        order(tag, QString::number(tag), row);
        invoice(tag, QString::number(tag));
        const rt::repair::GatheredOrders found = rt::repair::gatherUninvoicedOrders(db, tag, customer, c.cono, c.jobNo);
        EXPECT_EQ(found.onInvoice, c.tied ? 1 : 0);
        // Only an order kept off by its status counts as passed over.
        EXPECT_EQ(found.otherStatus, QLatin1String(c.empty) == "ROSTATUS" ? 1 : 0);
        EXPECT_EQ(orderTagged(tag)["RGTROINVTAG"].toLong(), c.tied ? tag : 0);
        EXPECT_TRUE(rt::repair::CalcInvoiceAmount(db, tag));
        EXPECT_DOUBLE_EQ(invoiceRow(tag)["AMOUNT"].toDouble(), c.tied && QLatin1String(c.empty) != "TOTAL" ? 4.0 : 0.0);
    }
    db.close();
    ws.close();
}

}   // namespace
}   // namespace repairtest
