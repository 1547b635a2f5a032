#include "core/arith.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Arith, RoundTakesHalvesToEvenAfterScalingInDouble)
{
    struct Case {
        double x;
        int digits;
        double expected;
    };
    const Case cases[] = {
        {2.5, 0, 2.0},
        {3.5, 0, 4.0},
        {-2.5, 0, -2.0},
        {2.0625, 3, 2.062},
        {2.1875, 3, 2.188},
        {0.285, 2, 0.28},
        {51.75, 1, 51.8},
        {12.5, 0, 12.0},
        {13.5, 0, 14.0},
        {1234.5, 2, 1234.5},
        {0.125, 2, 0.12},
        {0.375, 2, 0.38},
        {1e300, 2, 1e300},
        {0.0, 3, 0.0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(qvRound(c.x, c.digits), c.expected) << c.x << " to " << c.digits;
    EXPECT_THROW(qvRound(1.0, -1), std::invalid_argument);
    EXPECT_THROW(qvRound(1.0, 16), std::invalid_argument);
    // Every number of digits scales by exactly the power of ten std::pow gives.
    for (int d = 0; d <= 15; ++d)
        for (double x : {0.1234567890123456, -98765.4321, 7.65, 2.5e-7}) {
            const double scaled = x * std::pow(10.0, d);
            const double expected = std::fabs(scaled) >= 4503599627370496.0 ? x
                                                                            : std::nearbyint(scaled) / std::pow(10.0, d);
            EXPECT_EQ(qvRound(x, d), expected) << x << " to " << d;
        }
}

TEST(Arith, SingleAndCurrency)
{
    EXPECT_EQ(double(qvSingle(0.1)), double(0.1f));
    EXPECT_EQ(qvCCur(0.03125).scaled, 312);   // 312.5 ten-thousandths: half to even
    EXPECT_EQ(qvCCur(0.09375).scaled, 938);
    EXPECT_EQ(qvCCur(-2.5).scaled, -25000);
    EXPECT_EQ(qvCCurAdd(rt::db::Currency::fromScaled(150000), 10.0).scaled, 250000);
    EXPECT_EQ(qvCCurAdd(rt::db::Currency::fromScaled(2), 0.00005).scaled, 2);   // 2.5 ten-thousandths: half to even
}

TEST(Arith, SingleProductRoundsTheTrueProductOnce)
{
    struct Case {
        float a, b;
        double cents;       // the Single product rounded to cents
        double viaDouble;   // the same product taken in double, rounded to cents
    };
    const Case cases[] = {
        {0.05f, 2.5f, 0.12, 0.13},    // the Single product is exactly 0.125: half to even
        {0.02f, 1.75f, 0.04, 0.03},   // narrowed, the product lies just above the half
        {1.5f, 10.0f, 15.0, 15.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(qvRound(qvSingleProduct(c.a, c.b), 2), c.cents) << c.a << " * " << c.b;
        EXPECT_DOUBLE_EQ(qvRound(double(c.a) * double(c.b), 2), c.viaDouble) << c.a << " * " << c.b;
    }
}
