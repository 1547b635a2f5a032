// Which order statuses lock a repair order against changes.
#include "repair/rostatus.h"

#include <gtest/gtest.h>

namespace {

TEST(RepairOrderStatus, UninvoicedClosedAndVoidedLockTheOrder)
{
    struct Case {
        const char* status;
        bool locked;
    };
    // Blanks around the status do not matter, its whole word does: "Invoiced" leaves the order
    // open although "Uninvoiced" contains it. An empty status does not lock either.
    for (const Case& c : {Case{"Uninvoiced", true}, Case{"Closed", true}, Case{"Voided  ", true}, Case{" Closed", true},
                          Case{"Open", false}, Case{"Pending", false}, Case{"On Order", false}, Case{"", false},
                          Case{"Invoiced", false}})
        EXPECT_EQ(rt::repair::statusLocksOrder(QString::fromLatin1(c.status)), c.locked) << c.status;
}

}   // namespace
