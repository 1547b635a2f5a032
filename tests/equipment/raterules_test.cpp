// The rate rules of the billing-rate boxes, case by case.
#include "equipment/raterules.h"

#include "platform/ui/controls.h"
#include "platform/ui/errorbox.h"
#include "support/driver.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct ReadCase {
    const char* typed;
    int decimals;
    float stored;
};

// Commas and spaces are dropped before reading, and reading stops at the first character that
// cannot continue a number. 0.125 is exact in binary, a true tie, and goes to the even 0.12. The
// Single nearest 51.755 lies just above it and the one nearest 0.1255 just below, which agrees
// with 51.76 and 0.125.
TEST(RateRules, ATypedRateIsReadAsStored)
{
    const ReadCase cases[] = {
        {"45", 2, 45.0f},
        {"1,234.5", 2, 1234.5f},
        {"1,234.5", 3, 1234.5f},
        {"12abc", 2, 12.0f},
        {"abc", 2, 0.0f},
        {"", 2, 0.0f},
        {" 1 2.5", 2, 12.5f},
        {"-7.5", 2, -7.5f},
        {"51.755", 2, 51.76f},
        {"0.125", 2, 0.12f},
        {"0.1255", 3, 0.125f},
        {"1e3", 2, 1000.0f},
    };
    for (const auto& c : cases) EXPECT_EQ(readRate(QString::fromUtf8(c.typed), c.decimals), c.stored) << c.typed;
    // Without the commas removed, "1,250" reads as 1.
    EXPECT_EQ(rateValue(QStringLiteral("1,250")), 1.0f);
}

struct FormatCase {
    float value;
    const char* pattern;
    const char* shown;
};

// Formatting rounds a half away from zero, so 12.25 shows as 12.3, unlike reading, which takes
// 0.125 to 0.12. The Single nearest 1.005 is slightly below it, yet 1.01 is expected, so the
// rounding must work on the decimal form and not on the exact binary value.
TEST(RateRules, FormatsShowNoDigitBeforeThePointBelowOne)
{
    const FormatCase cases[] = {
        {1234.5f, "###.0", "1234.5"},
        {0.0f, "###.0", ".0"},
        {1234.5f, "#####.00", "1234.50"},
        {0.0f, "#####.00", ".00"},
        {1234.5f, "###,###.00", "1,234.50"},
        {0.0f, "###,###.00", ".00"},
        {1234.5f, "###,###.000", "1,234.500"},
        {0.0f, "###,###.000", ".000"},
        {0.5f, "#####.00", ".50"},
        {-3.25f, "#####.00", "-3.25"},
        {12.25f, "###.0", "12.3"},
        {1000000.0f, "###,###.00", "1,000,000.00"},
        {1.005f, "#####.00", "1.01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatRate(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.shown)) << c.pattern;
}

TEST(RateRules, TheBillingRateIsTheInHouseRatePlusTheMarkupToTheCent)
{
    EXPECT_EQ(markedUpRate(45.0f, 15.0f), 51.75f);
    // 33.33 plus 12.5 percent is 37.49625, which rounds to 37.50.
    EXPECT_EQ(formatRate(markedUpRate(33.33f, 12.5f), QStringLiteral("#####.00")), QStringLiteral("37.50"));
    // The mark-up as typed, not as its box shows it.
    EXPECT_EQ(markedUpRate(100.0f, 12.25f), 112.25f);
}

struct LimitCase {
    const char* typed;
    int decimals;
    bool passes;
    const char* shown;
};

// The limit is judged on the Single, whose steps near one million are 0.0625. 1000000.01 and
// 999999.99 therefore both become 1000000 and pass, while 1000000.1 becomes 1000000.125 and is
// refused. There is no lower limit, so -5 passes.
TEST(RateRules, APeriodRateAboveTheLargestIsRefusedAsTyped)
{
    const LimitCase cases[] = {
        {"1,000,000", 2, true, "1,000,000.00"},
        {"1000000.01", 2, true, "1,000,000.00"},
        {"1000000.1", 2, false, "1000000.1"},
        {"1,000,001", 2, false, "1,000,001"},
        {"999999.99", 2, true, "1,000,000.00"},
        {"1,234.5", 2, true, "1,234.50"},
        {"1,234.5", 3, true, "1,234.500"},
        {"999,999.999", 3, true, "1,000,000.000"},
        {"1,000,001", 3, false, "1,000,001"},
        {"", 3, true, ".000"},
        {"-5", 2, true, "-5.00"},
    };
    for (const auto& c : cases) {
        // The flag starts as the opposite of the expected result, so a check that never sets it
        // fails the case.
        bool ok = !c.passes;
        EXPECT_EQ(checkRateLimit(QString::fromUtf8(c.typed), c.decimals, ok), QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_EQ(ok, c.passes) << c.typed;
    }
}

// The boxes of one rate window, left as a user leaves them.
class RateBoxesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rt::test::app();
        // The loop goes over the addresses of the fields so that the new boxes are stored in them.
        // The host is their parent and deletes them.
        for (auto* b : {&ih, &markup, &hourly, &rate}) *b = new rt::ui::TextBox(&host);
        errors = new rt::ui::bwErrorBox(&host);
        // The period rate box is not given to the rules here; it is passed to CheckRateLimit on
        // each call instead.
        rules = std::make_unique<RateBoxes>(ih, markup, hourly, errors, 2);
    }
    // This fills the boxes without running the checks; a test calls the check it wants afterwards,
    // in the order a user would leave the boxes.
    void enter(const char* i, const char* m, const char* h)
    {
        ih->setText(QString::fromUtf8(i));
        markup->setText(QString::fromUtf8(m));
        hourly->setText(QString::fromUtf8(h));
    }

    rt::test::Driver driver;
    QWidget host;
    rt::ui::TextBox* ih = nullptr;
    rt::ui::TextBox* markup = nullptr;
    rt::ui::TextBox* hourly = nullptr;
    rt::ui::TextBox* rate = nullptr;
    rt::ui::bwErrorBox* errors = nullptr;
    // Declared last, so it is destroyed before the host deletes the boxes whose pointers it was
    // given.
    std::unique_ptr<RateBoxes> rules;
};

// A positive mark-up recalculates the billing rate: 45.00 plus 15 percent gives 51.75. With a
// zero, blank or negative mark-up the billing rate of 70 stays untouched, even in its format,
// because it may have been typed by hand.
TEST_F(RateBoxesTest, LeavingTheMarkupFillsTheBillingRate)
{
    struct Case {
        const char* ih;
        const char* markup;
        const char* hourlyBefore;
        const char* markupShown;
        const char* hourlyShown;
    } cases[] = {
        {"45.00", "15", "", "15.0", "51.75"},
        {"33.33", "12.5", "", "12.5", "37.50"},
        {"45.00", "0", "70", ".0", "70"},
        {"45.00", "", "70", ".0", "70"},
        {"45.00", "-5", "70", "-5.0", "70"},
    };
    for (const auto& c : cases) {
        enter(c.ih, c.markup, c.hourlyBefore);
        rules->CheckMARKUP();
        EXPECT_EQ(markup->text(), QString::fromUtf8(c.markupShown)) << c.markup;
        EXPECT_EQ(hourly->text(), QString::fromUtf8(c.hourlyShown)) << c.markup;
    }
    enter("1,250", "", "");
    rules->CheckIHWORKING();
    EXPECT_EQ(ih->text(), QStringLiteral("1.00"));
}

TEST_F(RateBoxesTest, LettersInARateAreRefusedAndKeptAsTyped)
{
    enter("4x5", "", "");
    rules->CheckIHWORKING();
    EXPECT_EQ(ih->text(), QStringLiteral("4x5"));
    EXPECT_EQ(errors->ErrorList(), QStringLiteral("Invalid Number: 4x5"));
    enter("45.00", "AB", "");
    // The valid in-house rate takes its earlier message away, which is why the list below holds
    // the mark-up's message alone.
    rules->CheckIHWORKING();
    rules->CheckMARKUP();
    EXPECT_EQ(markup->text(), QStringLiteral("AB"));
    EXPECT_EQ(errors->ErrorList(), QStringLiteral("Invalid Number: AB"));
    enter("45.00", "15", "");
    rules->CheckMARKUP();
    EXPECT_FALSE(errors->HasErrors());
}

// With 45.00 and 15 percent the calculated rate is 51.75, so a typed 55 raises the question. OK
// keeps 55.00 and clears the mark-up, as otherwise the two would contradict each other; Cancel
// keeps the mark-up and puts 51.75 back.
TEST_F(RateBoxesTest, ATypedBillingRateOtherThanTheCalculatedOneIsAnOverride)
{
    const QString question = QStringLiteral("Your are Changing the Calculated Billing Rate\r\nDo You Want to Zero Out "
                                            "Existing Markup and Use this Billing Rate?");
    enter("45.00", "15.0", "55");
    driver.answer(rt::ui::vbOK, QStringLiteral("Confirm Override"), question);
    rules->CheckHOURLY();
    EXPECT_EQ(driver.lastBox().style, rt::ui::vbOKCancel | rt::ui::vbQuestion);
    EXPECT_EQ(markup->text(), QStringLiteral(".0"));
    EXPECT_EQ(hourly->text(), QStringLiteral("55.00"));
    // The number kept beside the box has to be cleared with it, or a later calculation could still
    // use 15 percent.
    EXPECT_EQ(rules->sngMARKUP, 0.0f);

    enter("45.00", "15.0", "55");
    driver.answer(rt::ui::vbCancel, QStringLiteral("Confirm Override"));
    rules->CheckHOURLY();
    EXPECT_EQ(markup->text(), QStringLiteral("15.0"));
    EXPECT_EQ(hourly->text(), QStringLiteral("51.75"));

    // Equal to the cent, or no mark-up: nothing asked.
    driver.clearBoxes();
    // 51.754 rounds to 51.75, the calculated rate, so it is no override.
    enter("45.00", "15.0", "51.754");
    rules->CheckHOURLY();
    EXPECT_EQ(hourly->text(), QStringLiteral("51.75"));
    enter("45.00", "", "99");
    rules->CheckHOURLY();
    EXPECT_EQ(hourly->text(), QStringLiteral("99.00"));
    EXPECT_TRUE(driver.boxes().isEmpty());
}

TEST_F(RateBoxesTest, ARateTooLargeStaysAsTypedWithItsMessageUntilCorrected)
{
    rate->setText(QStringLiteral("1,000,001"));
    // The 5 is the message slot. The second call must use the same slot, since passing the check
    // is what clears the message left there.
    rules->CheckRateLimit(rate, 5);
    EXPECT_EQ(rate->text(), QStringLiteral("1,000,001"));
    EXPECT_EQ(errors->message(5), kRateTooLarge);
    rate->setText(QStringLiteral("1,234.5"));
    rules->CheckRateLimit(rate, 5);
    EXPECT_EQ(rate->text(), QStringLiteral("1,234.50"));
    EXPECT_FALSE(errors->HasErrors());
}

}   // namespace
