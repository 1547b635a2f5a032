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
            order(orderTag, QString::number(orderTag), {{"RGTROINVTAG", i32(tag)}, {"CUSTAG", i32(orderTag % 2 ? 7 : 9)}, {"TOTAL", t}});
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

}  // namespace
}  // namespace repairtest
