// The rental line being edited: its checks, their messages by field number, the fee it computes by
// either method, the rate lookup order, and when a fee is owed.

#include "rental/rentalline.h"

#include "platform/ui/keys.h"
#include "rental_fixture.h"

#include <QSignalSpy>

#include <functional>
#include <memory>

using namespace rt::rental;
using namespace rentaltest;

namespace {

// Drives one rental line against the fixture's site. A test fills the boxes through newLine, runs
// the Check methods and CalcRentalFee in the order it needs, then reads fee(), labels() and
// errors(). Setting a text runs no check, so a message appears after the matching method has been
// called and not before.
class RentalLineTest : public RentalSiteTest {
protected:
    // Owns the line under test. Each newLine call destroys the previous line, so a reference
    // returned earlier dangles from then on.
    std::unique_ptr<RentalLine> line;

    // A new line being added, under the fee method, with the boxes' texts.
    RentalLine& newLine(std::int16_t feeMethod, const QString& eqNo = QStringLiteral("EX200"),
                        const QString& start = QString(), const QString& stop = QString(),
                        const QString& rentalType = QStringLiteral("24"))
    {
        // The fee method is fixed when the line is constructed, so trying the other method takes a
        // new line.
        line = std::make_unique<RentalLine>(rgt, LineContext{site, kCono, kJobNo, kCusTag, feeMethod});
        line->beginAdd();
        line->setText(kFieldEquipment, eqNo);
        line->setText(kFieldRentalType, rentalType);
        line->setText(kFieldStart, start);
        line->setText(kFieldStop, stop);
        line->setText(kFieldFuel, QStringLiteral(" "));
        return *line;
    }

    // The whole error map as it should be when one field failed. Comparing against it also catches
    // a message left on any other field.
    QMap<int, QString> only(int field, const QString& message) { return {{field, message}}; }
};

// Method one splits the period into months, weeks and days and prices each part. Rows flagged as
// over the limit must be refused instead.
TEST_F(RentalLineTest, FeeTableByMethodOne)
{
    for (const FeeRow& row : kFeeTable) {
        SCOPED_TRACE(std::string(row.start) + " to " + row.stop);
        RentalLine& l = newLine(1, "EX200", row.start, row.stop);
        // Finds the equipment and its rates before the fee is asked for; EX200 is priced by rate
        // record 6.
        ASSERT_TRUE(l.CheckEQNO());
        if (row.limit) {
            // Past 50 month boundaries the box is shown and the line is refused.
            d.answer(rt::ui::vbOK, "Error", "Maximum Duration of 50 Months has been exceeded.");
            // The answer is queued first because the box opens inside this call. The refusal is
            // reported twice, by the box and as the stop field's message, and the fee stays owed.
            EXPECT_FALSE(l.CalcRentalFee());
            EXPECT_EQ(d.lastBox().icon(), rt::ui::vbCritical);
            EXPECT_EQ(l.errors(), only(kFieldStop, "Maximum Duration of 50 Months has been exceeded."));
            EXPECT_TRUE(l.fee().pending);
            EXPECT_EQ(l.fee().amount, 0.0);
            EXPECT_EQ(l.fee().months, 0);
            continue;
        }
        ASSERT_TRUE(l.CalcRentalFee());
        EXPECT_EQ(l.fee().months, row.months);
        EXPECT_EQ(l.fee().weeks, row.weeks);
        EXPECT_EQ(l.fee().days, row.days);
        EXPECT_DOUBLE_EQ(l.fee().amount, row.byMonths);
        // Method one mixes several rates, so no single fee type or rate is recorded: the type is a
        // blank and the rate is zero.
        EXPECT_EQ(l.fee().feeType, " ");
        EXPECT_EQ(l.fee().feeRate, 0.0f);
        EXPECT_EQ(l.fee().rateTag, 6);
        EXPECT_FALSE(l.fee().pending);
        EXPECT_TRUE(l.errors().isEmpty());
    }
}

// Method two counts the whole period in days and picks one rate tier for it, so months and weeks
// stay zero and the fee type names the tier.
TEST_F(RentalLineTest, FeeTableByMethodTwo)
{
    for (const FeeRow& row : kFeeTable) {
        SCOPED_TRACE(std::string(row.start) + " to " + row.stop);
        RentalLine& l = newLine(2, "EX200", row.start, row.stop);
        ASSERT_TRUE(l.CheckEQNO());
        ASSERT_TRUE(l.CalcRentalFee());
        EXPECT_EQ(l.fee().days, row.tierDays);
        EXPECT_EQ(l.fee().months + l.fee().weeks, 0);
        EXPECT_EQ(l.fee().feeType, QString::fromLatin1(row.feeType));
        EXPECT_DOUBLE_EQ(l.fee().amount, row.byTiers);
        EXPECT_FALSE(l.fee().pending);
    }
}

// The same labels carry different things under each method: under method two the weeks label shows
// the fee type and the months label shows the rate.
TEST_F(RentalLineTest, LabelsFollowTheFeeMethod)
{
    RentalLine& one = newLine(1, "EX200", "01/15/2023", "02/28/2023");
    one.CheckEQNO();
    one.CalcRentalFee();
    EXPECT_EQ(one.labels().name, "Loader");
    EXPECT_EQ(one.labels().months, "   1");
    EXPECT_EQ(one.labels().weeks, "   2");
    EXPECT_EQ(one.labels().days, "   4");
    // One month at 1,500, two weeks at 500 and four days at 100 make 2,900.
    EXPECT_EQ(one.labels().amount, "2,900.00 ");

    // This call destroys the first line, so everything about it has to be checked above.
    RentalLine& two = newLine(2, "EX200", "01/15/2023", "02/28/2023");
    two.CheckEQNO();
    two.CalcRentalFee();
    EXPECT_EQ(two.labels().weeks, "Monthly");
    EXPECT_EQ(two.labels().months, "1,500.00 ");
    EXPECT_EQ(two.labels().days, "  45");
    // The monthly rate spread over a year: 1,500 x 12 / 365 is about 49.315 a day, and 45 days of
    // it come to 2,219.18.
    EXPECT_EQ(two.labels().amount, "2,219.18 ");
    EXPECT_EQ(two.fee().feeRate, 1500.0f);
}

// One way to fail: the function types the bad text into a fresh line and returns the check's
// result, which must be false. Field numbers are written as plain numbers so that the test pins
// them.
struct FailureCase {
    const char* what;
    std::function<bool(RentalLine&)> setUpAndCheck;
    int field;
    const char* message;
};

TEST_F(RentalLineTest, FailuresAndTheirFieldNumbers)
{
    const auto set = [](RentalLine& l, int field, const char* text) { l.setText(field, QString::fromLatin1(text)); };
    // Some cases also fix the order of the checks. With the start left blank, "13/01/2023" as stop
    // is reported on field 4, so an invalid stop is found before the missing start.
    const FailureCase cases[] = {
        {"blank equipment", [&](RentalLine& l) { set(l, 1, "  "); return l.CheckEQNO(); }, 1,
         "Equipment # is Empty."},
        {"unknown equipment", [&](RentalLine& l) { set(l, 1, " zz9 "); return l.CheckEQNO(); }, 1,
         "Cannot Find Equipment #: zz9"},
        {"equipment without rates", [&](RentalLine& l) { set(l, 1, "EX300"); return l.CheckEQNO(); }, 1,
         "Cannot Find a Rate for Selected Equipment No."},
        {"blank rental type", [&](RentalLine& l) { set(l, 2, ""); return l.CheckRATYPE(); }, 2,
         "Empty Rental Type Detected."},
        {"rental type 13", [&](RentalLine& l) { set(l, 2, "13"); return l.CheckRATYPE(); }, 2,
         "Invalid Rental Type Detected."},
        {"invalid start", [&](RentalLine& l) { set(l, 3, "02/30/2023"); return l.CheckFSTART(); }, 3,
         "Start Date is Invalid"},
        {"invalid stop", [&](RentalLine& l) { set(l, 4, "13/01/2023"); return l.CalcRentalFee(); }, 4,
         "Stop Date is Invalid"},
        {"stop without start",
         [&](RentalLine& l) { set(l, 3, " "); set(l, 4, "03/01/2023"); return l.CalcRentalFee(); }, 3,
         "Start Date is Empty."},
        {"invalid start at the fee",
         [&](RentalLine& l) { set(l, 3, "abc"); set(l, 4, "03/01/2023"); return l.CalcRentalFee(); }, 3,
         "Start Date is Invalid"},
        {"stop before start",
         [&](RentalLine& l) { set(l, 3, "03/02/2023"); set(l, 4, "03/01/2023"); return l.CalcRentalFee(); }, 4,
         "Stop Date is Before Start Date (Out of Sequence)."},
        {"no rates at the fee",
         [&](RentalLine& l) {
             set(l, 1, "EX300");
             // Fails by itself, since EX300 has no rates, and leaves its own message on field 1.
             l.CheckEQNO();
             // Removes that message, so the one compared below can come from the fee computation
             // alone.
             l.clearErrors();
             set(l, 3, "03/01/2023");
             set(l, 4, "03/05/2023");
             return l.CalcRentalFee();
         },
         1, "Cannot Find Any Rates for Calculation."},
        {"fuel flag", [&](RentalLine& l) { set(l, 9, "x"); return l.CheckFUELFULL(); }, 9,
         "Fuel Full must be a Space, 'N' or 'Y'."},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh line per case, so no message carries over from the one before.
        RentalLine& l = newLine(1);
        QSignalSpy failed(&l, &RentalLine::fieldFailed);
        EXPECT_FALSE(c.setUpAndCheck(l));
        EXPECT_EQ(l.errors(), only(c.field, QString::fromLatin1(c.message)));
        ASSERT_FALSE(failed.isEmpty());
        // The last signal is read, not the first, because the case without rates also raises one
        // from CheckEQNO.
        EXPECT_EQ(failed.last()[0].toInt(), c.field);
        EXPECT_EQ(failed.last()[1].toString(), QString::fromLatin1(c.message));
    }
    // These failures are told by signal and error map alone; unlike the 50-month limit, none of
    // them opens a box.
    EXPECT_TRUE(d.boxes().isEmpty());
}

TEST_F(RentalLineTest, AMessageStandsUntilItsFieldPasses)
{
    RentalLine& l = newLine(1, "EX200", "03/01/2023", "02/01/2023");
    QSignalSpy passed(&l, &RentalLine::fieldPassed);
    // The dates are compared before any rates are needed: this fails on the stop although
    // CheckEQNO has not run.
    EXPECT_FALSE(l.CalcRentalFee());
    l.setText(kFieldFuel, "q");
    EXPECT_FALSE(l.CheckFUELFULL());
    EXPECT_EQ(l.errors().keys(), (QList<int>{kFieldStop, kFieldFuel}));

    EXPECT_TRUE(l.CheckRATYPE());   // another field passing leaves both
    EXPECT_EQ(l.errors().size(), 2);
    l.setText(kFieldStop, "3/5/23");
    l.CheckEQNO();
    EXPECT_TRUE(l.CalcRentalFee());
    EXPECT_EQ(l.text(kFieldStop), "03/05/2023");
    // The fee passing clears the stop's message and leaves the fuel flag's.
    EXPECT_EQ(l.errors().keys(), QList<int>{kFieldFuel});
    l.setText(kFieldFuel, "y");
    EXPECT_TRUE(l.CheckFUELFULL());
    EXPECT_EQ(l.text(kFieldFuel), "Y");
    EXPECT_FALSE(l.hasErrors());
    EXPECT_EQ(passed.last()[0].toInt(), kFieldFuel);
}

// Two lookups can give two records. CheckEQNO settles on default record 5, then CalcRentalFee
// replaces it with the customer's record 8, so rateTag is final after the fee and not before.
TEST_F(RentalLineTest, TheCheckTriesTheDefaultRateAndTheFeeTheCustomerRate)
{
    RentalLine& l = newLine(1, "EX100", "03/01/2023", "03/05/2023");
    ASSERT_TRUE(l.CheckEQNO());
    EXPECT_EQ(l.fee().eqTag, 10);
    EXPECT_EQ(l.fee().rateTag, 5);
    ASSERT_TRUE(l.CalcRentalFee());
    EXPECT_EQ(l.fee().rateTag, 8);
    EXPECT_EQ(l.fee().amount, 1000.0);   // five days at the customer's 200, not the default 100
}

TEST_F(RentalLineTest, RentalTypeTwelveTakesTheTwelveHourRates)
{
    struct Case {
        const char* type;
        double amount;
    };
    // Five days at 50 make 250 and at 100 make 500. A blank type is priced like "24".
    for (const Case& c : {Case{"12", 250.0}, Case{"24", 500.0}, Case{"  ", 500.0}}) {
        RentalLine& l = newLine(1, "EX200", "03/01/2023", "03/05/2023", c.type);
        l.CheckEQNO();
        ASSERT_TRUE(l.CalcRentalFee()) << c.type;
        EXPECT_DOUBLE_EQ(l.fee().amount, c.amount) << c.type;
    }
}

TEST_F(RentalLineTest, ABlankStopDateIsNoFeeAndNoError)
{
    RentalLine& l = newLine(2, "EX200", "03/01/2023", "03/20/2023");
    l.CheckEQNO();
    ASSERT_TRUE(l.CalcRentalFee());
    // March 1 to 20 is 20 days counting both ends, which falls in the weekly tier. This gives the
    // blank stop below a real fee to clear.
    EXPECT_EQ(l.fee().feeType, "Weekly");
    l.setText(kFieldStop, " ");
    EXPECT_TRUE(l.CalcRentalFee());
    EXPECT_FALSE(l.fee().pending);
    EXPECT_EQ(l.fee().amount, 0.0);
    EXPECT_EQ(l.fee().days, 0);
    EXPECT_EQ(l.fee().feeType, " ");
    EXPECT_EQ(l.fee().feeRate, 0.0f);
    EXPECT_EQ(l.fee().rateTag, 6);   // the rates that will price it
    // An empty date is held as ten blanks, the width of MM/DD/YYYY, not as an empty string.
    EXPECT_EQ(l.fee().stopDate, QString(10, ' '));
    EXPECT_EQ(l.labels().amount, " ");
    EXPECT_FALSE(l.hasErrors());
}

TEST_F(RentalLineTest, TheStartDateIsNormalisedAndMakesTheFeePending)
{
    RentalLine& l = newLine(1, "EX200", "3-1-23", "03/05/2023");
    l.CheckEQNO();
    ASSERT_TRUE(l.CalcRentalFee());
    EXPECT_EQ(l.fee().days, 5);
    // Created after the fee computation so that it counts just the signal from CheckFSTART.
    QSignalSpy changed(&l, &RentalLine::textChanged);
    EXPECT_TRUE(l.CheckFSTART());
    EXPECT_EQ(l.text(kFieldStart), "03/01/2023");
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toInt(), kFieldStart);
    EXPECT_EQ(l.fee().startKey, "20230301");
    EXPECT_TRUE(l.fee().pending);
    EXPECT_EQ(l.fee().days, 0);   // counts cleared until the fee is computed again

    // A blank start passes and leaves nothing owed, where the valid date above left the fee
    // pending.
    l.setText(kFieldStart, " ");
    EXPECT_TRUE(l.CheckFSTART());
    EXPECT_FALSE(l.fee().pending);
    EXPECT_EQ(l.fee().amount, 0.0);
    EXPECT_EQ(l.fee().startDate, QString(10, ' '));
}

TEST_F(RentalLineTest, TheFeeIsOwedAgainAfterAnyChangeThatPricesTheLine)
{
    RentalLine& l = newLine(1, "EX200", "03/01/2023", "03/05/2023");
    EXPECT_TRUE(l.fee().pending);   // from the start of the edit
    l.CheckEQNO();
    ASSERT_TRUE(l.CalcRentalFee());
    EXPECT_FALSE(l.fee().pending);

    // Another equipment or rental type is another fee.
    l.setText(kFieldEquipment, "EX100");
    EXPECT_TRUE(l.CheckEQNO());
    EXPECT_TRUE(l.fee().pending);
    ASSERT_TRUE(l.CalcRentalFee());
    l.setText(kFieldRentalType, "12");
    EXPECT_TRUE(l.CheckRATYPE());
    EXPECT_TRUE(l.fee().pending);

    // A fee stopped by a message keeps the amount it had and stays owed.
    const double amount = l.fee().amount;
    l.setText(kFieldStop, "02/01/2023");
    // The sequence check fails before the fee is replaced, so a pending fee can still carry an old
    // amount; read pending before relying on it.
    EXPECT_FALSE(l.CalcRentalFee());
    EXPECT_TRUE(l.fee().pending);
    EXPECT_EQ(l.fee().amount, amount);
}

// A leading question mark asks for a search. CheckEQNO passes it without a lookup, so the text
// stays as typed and no equipment tag is set.
TEST_F(RentalLineTest, ASearchRequestIsNotChecked)
{
    RentalLine& l = newLine(1, "?EX");
    QSignalSpy changed(&l, &RentalLine::textChanged);
    EXPECT_TRUE(l.CheckEQNO());
    EXPECT_FALSE(l.hasErrors());
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(l.fee().eqTag, 0);
}

TEST_F(RentalLineTest, TheEquipmentLookupTakesTheChoiceOrKeepsWhatWasThere)
{
    RentalLine& l = newLine(1, "  ");
    // Queued beforehand because ShowEquipmentName does not return until its dialog closes.
    d.onModal([&](QWidget&) { d.click("CmdCancel"); }, "frmqvSearch");
    l.ShowEquipmentName();
    EXPECT_EQ(l.text(kFieldEquipment), "  ");
    EXPECT_EQ(l.labels().name, " ");

    d.onModal(
        [&](QWidget&) {
            d.type("EX3");
            d.key(rt::ui::vbKeyReturn);
        },
        "frmqvSearch");
    l.ShowEquipmentName();
    EXPECT_EQ(l.text(kFieldEquipment), "EX300");
    EXPECT_EQ(l.labels().name, "Roller");
    EXPECT_EQ(l.fee().eqTag, 12);
    // EX300 has no rates, so CheckEQNO would have failed here.
    EXPECT_FALSE(l.hasErrors());   // the lookup checks nothing
}

TEST_F(RentalLineTest, EditShowsTheStoredLineUntilItIsPricedAgain)
{
    line = std::make_unique<RentalLine>(rgt, LineContext{site, kCono, kJobNo, kCusTag, 2});
    // The stored amount agrees with method two: 31 days at 1,500 x 12 / 365 make 1,528.77.
    EXPECT_TRUE(line->beginEdit({11, 0, 0, 31, 1528.77, "Monthly", 1500}));
    EXPECT_EQ(line->text(kFieldEquipment), "EX200");
    EXPECT_EQ(line->labels().name, "Loader");
    EXPECT_EQ(line->labels().weeks, "Monthly");
    EXPECT_EQ(line->labels().months, "1,500.00 ");
    EXPECT_EQ(line->labels().days, "  31");
    EXPECT_EQ(line->labels().amount, "1,528.77 ");
    EXPECT_EQ(line->fee().feeType, " ");   // taken from the fee computation, not the stored line
    EXPECT_TRUE(line->fee().pending);

    // No equipment has tag 99. beginEdit returns false and blanks the row, so the stored 300 is
    // not shown either.
    EXPECT_FALSE(line->beginEdit({99, 0, 0, 3, 300, "Daily", 100}));
    EXPECT_EQ(line->text(kFieldEquipment), QString(12, ' '));
    EXPECT_EQ(line->labels().name, " ");
    EXPECT_EQ(line->labels().amount, " ");
}

}   // namespace
