// Amounts in the invoice windows: as typed into a money box.

#include "kinds/invoicemoney.h"

#include <gtest/gtest.h>

namespace {

using rt::kinds::typedAmount;

TEST(InvoiceMoney, TypedAmountsDropThousandsCommas)
{
    EXPECT_DOUBLE_EQ(typedAmount(QStringLiteral("1,250.00")), 1250.0);
    EXPECT_DOUBLE_EQ(typedAmount(QStringLiteral("-12.5")), -12.5);
    EXPECT_DOUBLE_EQ(typedAmount(QStringLiteral("ABC")), 0.0);
}

}   // namespace
