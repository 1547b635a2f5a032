// The default and customer rental rate windows, driven as a user would: reading and showing a
// typed rate and the limits of each window, paging, the customer row's equipment, one record per
// customer and equipment, a tag that cannot be drawn, and the re-read after another user's delete.

#include "rates_fixture.h"

#include "rental/frmRGTCUSRR01.h"
#include "rental/frmRGTRR01.h"
#include "support/otheruser.h"

#include <functional>
#include <memory>

using namespace rentaltest;
using namespace rt::ui;

namespace {

class RatesTest : public RateWindowsTest {
protected:
    std::unique_ptr<frmRGTRR01> defaults;
    std::unique_ptr<frmRGTCUSRR01> customer;

    // Another user holds the counter row while `during` runs.
    void holdTheCounter(const std::function<void()>& during) const
    {
        rt::test::OtherUser(siteFile()).holdingAdd(QStringLiteral("RGTTAGS"), {{"RATETAG", Value(5)}}, during);
    }
};

// A rate typed in the first rate box of a record's row, left by clicking Update at once.
struct RateCase {
    bool customerWindow;
    const char* typed;
    const char* shown;   // nullptr: refused with the message
    double stored;
    const char* message;
    const char* listed = nullptr;   // the list's text when the box had to cut it
};

class TypedRate : public RatesTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(TypedRate, IsCheckedAsTheBoxIsLeftAndStoredByUpdate)
{
    const RateCase& c = GetParam();
    if (c.customerWindow)
        open(customer);
    else
        open(defaults);
    EXPECT_EQ(d.text("lblEQNO", 0), " EX100");
    d.key(vbKeyE);
    ASSERT_EQ(d.focused(), c.customerWindow ? "txtEQNO" : "txtRATE12D");
    d.type("txtRATE12D", QString::fromLatin1(c.typed));
    if (!c.shown) {
        // The click on Update leaves the box first: its check runs, and Update refuses.
        d.answer(vbOK, "Cannot Update", QStringLiteral("Errors Detected: \r\n\r\n") + QLatin1String(c.message));
        d.click("cmdUpdate");
        EXPECT_EQ(d.focused(), "txtRATE12D");
        EXPECT_EQ(d.text("txtRATE12D"), QLatin1String(c.typed));
        EXPECT_EQ(d.backColor("txtRATE12D"), RGB(255, 128, 128));
        d.key(vbKeyEscape);
        EXPECT_FALSE(d.visible("bwErrorBox1"));
        return;
    }
    d.focus("txtRATE12W");
    EXPECT_EQ(d.text("txtRATE12D"), QLatin1String(c.shown));
    d.click("cmdUpdate");
    EXPECT_FALSE(d.visible("cmdUpdate"));
    EXPECT_EQ(d.text("lblRATE12D", 0), QLatin1String(c.listed ? c.listed : c.shown) + " ");
    const auto stored = rows(c.customerWindow ? "RGTRARCBLIST" : "RGTRARDBLIST");
    EXPECT_FLOAT_EQ(float(stored[0]["RATE12D"].toDouble()), float(c.stored));
    EXPECT_EQ(stored[0]["RATETAG"].toLong(), c.customerWindow ? 8 : 5);   // the record keeps its tag
}

INSTANTIATE_TEST_SUITE_P(
    Rates, TypedRate,
    ::testing::Values(RateCase{false, "1,234.5", "1,234.500", 1234.5, ""}, RateCase{false, "2.0625", "2.062", 2.062, ""},
                      RateCase{false, "2.1875", "2.188", 2.188, ""}, RateCase{false, "abc", ".000", 0, ""},
                      RateCase{false, "-5", "-5.000", -5, ""}, RateCase{false, "9999.999", "9,999.999", 9999.999, ""},
                      RateCase{false, "10000", "10,000.000", 10000, ""},
                      RateCase{false, "1000000.5", nullptr, 0, "Rate is to Large. Largest Number Allowed is 999,999.999"},
                      RateCase{true, "1000000", "1,000,000.", 1000000, "", "1,000,000.000"},
                      RateCase{true, "1000000.5", nullptr, 0, "Rate is to Large. Largest Number Allowed is 999,999.999"}));

TEST_F(RatesTest, PageDownMovesElevenRecordsAndStopsAtTheLast)
{
    // 27 more equipment before EX100, EX200 and EX300: 30 in all.
    for (int n = 1; n <= 27; ++n)
        add("EQUIPMENT",
            {{"EQTAG", 100 + n}, {"EQNO", QStringLiteral("A%1").arg(n, 2, 10, QLatin1Char('0'))}, {"RNAME", "Pump"}});
    open(defaults);
    for (int i = 0; i < 3; ++i) d.key(vbKeyDown);
    ASSERT_EQ(barRow("lblEQNO", 12), 3);
    d.key(vbKeyPageDown);
    EXPECT_EQ(d.text("lblEQNO", 0).trimmed(), "A12");
    EXPECT_EQ(d.text("lblEQNO", 11).trimmed(), "A23");
    EXPECT_EQ(barRow("lblEQNO", 12), 3);
    EXPECT_EQ(d.text("lblRNAME"), "Pump");
    d.key(vbKeyPageDown);
    EXPECT_EQ(d.text("lblEQNO", 0).trimmed(), "A23");
    EXPECT_EQ(d.text("lblEQNO", 7).trimmed(), "EX300");
    EXPECT_EQ(d.text("lblRowStart", 8), "w");
    EXPECT_EQ(d.text("lblEQNO", 3).trimmed(), "A26");
    EXPECT_EQ(barRow("lblEQNO", 12), 3);
    d.key(vbKeyPageDown);
    EXPECT_EQ(d.text("lblEQNO", 0).trimmed(), "EX300");
    EXPECT_EQ(barRow("lblEQNO", 12), 0);
    EXPECT_EQ(d.text("lblRowStart", 1), "w");
    EXPECT_EQ(d.text("lblRNAME"), "Roller");
    // A click on an equipment number does nothing; one on a rate cell of the bar's row edits there.
    d.key(vbKeyHome);
    d.click("lblEQNO", 4);
    EXPECT_EQ(barRow("lblEQNO", 12), 0);
    d.click("lblRATE24W", 4);
    EXPECT_EQ(barRow("lblEQNO", 12), 4);
    d.click("lblRATE24W", 4);
    EXPECT_EQ(d.focused(), "txtRATE24W");
}

TEST_F(RatesTest, DefaultAddTypesTheBarEquipmentsRatesUnderANewTag)
{
    open(defaults);
    d.key(vbKeyDown);
    d.key(vbKeyDown);   // EX300, without rates
    EXPECT_EQ(d.text("lblRATE12D", 2), " ");
    d.key(vbKeyA);
    EXPECT_EQ(d.text("lblDEQNO").trimmed(), "EX300");
    EXPECT_EQ(d.text("txtRATE24D"), QString(10, u' '));
    d.type("txtRATE24D", "75");
    d.click("cmdUpdate");
    const auto stored = rows("RGTRARDBLIST", "RGTRARDBLIST");
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored[2]["EQTAG"].toLong(), 12);
    EXPECT_EQ(stored[2]["RATETAG"].toLong(), 1);   // the counter's first tag
    EXPECT_FLOAT_EQ(float(stored[2]["RATE24D"].toDouble()), 75.0f);
    EXPECT_EQ(d.text("lblRATE24D", 2), "75.000 ");
    EXPECT_EQ(barRow("lblEQNO", 12), 2);
    // Delete removes the rates only, after the question.
    d.answer(vbOK, "Confirm Delete", "OK to Delete These Rates?");
    d.key(vbKeyD);
    EXPECT_EQ(rows("RGTRARDBLIST").size(), 2);
    EXPECT_EQ(rows("EQUIPMENT").size(), 3);
    EXPECT_EQ(d.text("lblRATE24D", 2), " ");
    d.answer(vbOK, "No Rates", "No Rates to Delete");
    d.key(vbKeyD);
    d.answer(vbOK, "Error", "Cannot Find any Rates for Equipment Number");
    d.key(vbKeySpace);
}

TEST_F(RatesTest, NoTagMeansNothingWrittenAndTheRowStaysOpen)
{
    open(defaults);
    d.key(vbKeyDown);
    d.key(vbKeyDown);
    d.key(vbKeyE);
    d.type("txtRATE12D", "10");
    // Another user holds the counter row.
    holdTheCounter([&] {
        d.answer(vbOK, "Error: qvGetNewTag");
        d.click("cmdUpdate");
    });
    EXPECT_TRUE(d.visible("cmdUpdate"));
    EXPECT_EQ(rows("RGTRARDBLIST").size(), 2);
    d.click("cmdUpdate");
    EXPECT_EQ(rows("RGTRARDBLIST").size(), 3);
}

TEST_F(RatesTest, NoTagForANewCustomerRecordKeepsTheRowOpen)
{
    open(customer);
    d.key(vbKeyA);
    d.type("txtEQNO", "EX200");
    d.focus("txtRATE12D");
    holdTheCounter([&] {
        d.answer(vbOK, "Error: qvGetNewTag");
        d.click("cmdUpdate");
    });
    EXPECT_TRUE(d.visible("cmdUpdate"));
    EXPECT_EQ(rows("RGTRARCBLIST").size(), 1);
    d.click("cmdUpdate");
    ASSERT_EQ(rows("RGTRARCBLIST").size(), 2);
    EXPECT_NE(rows("RGTRARCBLIST")[1]["RATETAG"].toLong(), 0);
}

TEST_F(RatesTest, TheDefaultListRecoversWhenTheBarEquipmentIsDeletedElsewhere)
{
    open(defaults);
    d.key(vbKeyDown);
    d.key(vbKeyDown);
    auto eq = rgt.openRecordset(QStringLiteral("EQUIPMENT"));
    eq.setIndex(QStringLiteral("EQTAG"));
    eq.seek(QStringLiteral("="), {Value(12)});
    eq.remove();
    d.click("CmdPrint");
    d.window()->close();
    d.settle();
    defaults->activate();
    // The page is read again where it stood; the bar stays as low as the records left reach.
    EXPECT_EQ(d.text("lblEQNO", 0).trimmed(), "EX100");
    EXPECT_EQ(d.text("lblEQNO", 1).trimmed(), "EX200");
    EXPECT_EQ(d.text("lblRowStart", 2), "w");
    EXPECT_EQ(barRow("lblEQNO", 12), 1);
}

TEST_F(RatesTest, ACustomerRowTakesTheEquipmentsDefaultRates)
{
    open(customer);
    EXPECT_EQ(d.text("txtCUSNO"), "C7");
    EXPECT_EQ(d.text("lblCUSNAME"), "Seven Paving");
    EXPECT_EQ(d.text("lblRATE24D", 0), "200.000 ");
    EXPECT_EQ(d.text("lblRowStart", 1), "w");
    d.key(vbKeyA);
    ASSERT_EQ(d.focused(), "txtEQNO");
    d.type("txtRATE24W", "650");
    d.type("txtEQNO", "ex200");
    d.focus("txtRATE12D");
    EXPECT_EQ(d.text("txtEQNO"), "ex200       ");
    EXPECT_EQ(d.text("lblRNAME"), "Loader");
    EXPECT_EQ(d.text("txtRATE24D"), "100.000");
    EXPECT_EQ(d.text("txtRATE24W"), "650.000");
    EXPECT_EQ(d.text("txtIHRATE12"), ".000");
    d.click("cmdUpdate");
    const auto stored = rows("RGTRARCBLIST", "RGTRARCBEQTAG");
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[1]["EQTAG"].toLong(), 11);
    EXPECT_EQ(stored[1]["CUSTAG"].toLong(), 7);
    EXPECT_EQ(stored[1]["RATETAG"].toLong(), 1);
    EXPECT_EQ(stored[1]["EDT"].toString(), "2021031510:00:00 AM");
    EXPECT_FLOAT_EQ(float(stored[1]["RATE24W"].toDouble()), 650.0f);
    EXPECT_EQ(barRow("lblEQNO", 12), 1);
    // An equipment without default rates on the company and job is refused.
    d.key(vbKeyA);
    d.type("txtEQNO", "EX300");
    d.focus("txtRATE12D");
    EXPECT_EQ(errors()->message(1), "Cannot Find Any Default Rates");
    d.key(vbKeyEscape);
    EXPECT_EQ(rows("RGTRARCBLIST").size(), 2);
}

TEST_F(RatesTest, ASecondRecordForTheSameEquipmentIsRefusedOnUpdate)
{
    open(customer);
    d.key(vbKeyA);
    d.type("txtEQNO", "EX100");
    d.focus("txtRATE12D");
    EXPECT_FALSE(errors()->HasErrors());
    d.answer(vbOK, "Cannot Update",
             "Errors Detected: \r\n\r\nCustomer Rates Already Exist for Equipment Number: EX100");
    d.click("cmdUpdate");
    EXPECT_EQ(d.focused(), "txtEQNO");
    EXPECT_EQ(rows("RGTRARCBLIST").size(), 1);
    d.key(vbKeyEscape);
    // The record itself may be saved again.
    d.key(vbKeyE);
    d.type("txtRATE12D", "5");
    d.click("cmdUpdate");
    EXPECT_FALSE(d.visible("cmdUpdate"));
    EXPECT_FLOAT_EQ(float(rows("RGTRARCBLIST")[0]["RATE12D"].toDouble()), 5.0f);
}

TEST_F(RatesTest, AnEquipmentBoxStillHoldingALookupRequestIsRefused)
{
    open(customer);
    d.key(vbKeyA);
    d.onModal([this](QWidget&) { d.click("CmdCancel"); }, "frmqvSearch");
    d.type("txtEQNO", "?");
    EXPECT_EQ(d.text("txtEQNO"), "?");
    d.answer(vbOK, "Cannot Update", "Errors Detected: \r\n\r\nCannot Find Equipment Number: ?");
    d.click("cmdUpdate");
    EXPECT_EQ(rows("RGTRARCBLIST").size(), 1);
    EXPECT_TRUE(d.visible("cmdUpdate"));
}

// A rate the window shows rounded to three decimals (another program stored more) is left as
// stored when the user changes another rate of the record.
class RoundedRate : public RatesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RoundedRate, IsLeftAsStoredWhenAnotherRateIsTyped)
{
    const bool customerWindow = GetParam();
    const char* table = customerWindow ? "RGTRARCBLIST" : "RGTRARDBLIST";
    {
        auto rs = rgt.openRecordset(QLatin1String(table));
        rs.moveFirst();
        rs.edit();
        rs[QStringLiteral("RATE24M")].setValue(Value(1500.0625f));
        rs.update();
    }
    if (customerWindow)
        open(customer);
    else
        open(defaults);
    d.key(vbKeyE);
    EXPECT_EQ(d.text("txtRATE24M").left(8), "1,500.06");
    d.type("txtRATE12D", "60");
    d.focus("txtRATE12W");
    d.click("cmdUpdate");
    EXPECT_FALSE(d.visible("cmdUpdate"));
    const auto stored = rows(table);
    EXPECT_FLOAT_EQ(float(stored[0]["RATE12D"].toDouble()), 60.0f);
    EXPECT_EQ(float(stored[0]["RATE24M"].toDouble()), 1500.0625f);
}

INSTANTIATE_TEST_SUITE_P(Rates, RoundedRate, ::testing::Bool());

TEST_F(RatesTest, WithoutACustomerTheCommandsAreRefused)
{
    open(customer);
    d.focus("txtCUSNO");
    d.answer(vbOK, "Invalid Customer Number", "Cannot Find Above Customer Number.");
    d.type("txtCUSNO", "zz");
    d.focus("hsbMAIN");
    EXPECT_EQ(d.text("txtCUSNO"), "ZZ");
    EXPECT_EQ(d.text("lblCUSNAME"), QString(20, u'?'));
    EXPECT_EQ(d.text("lblRowStart", 0), "}");
    d.answer(vbOK, "Error", "Select a Valid Customer to Continue.");
    d.key(vbKeyA);
    d.type("txtCUSNO", "c9");
    d.focus("hsbMAIN");
    EXPECT_EQ(d.text("lblCUSNAME"), "Nine Haulage");
    customer->unload();
    EXPECT_EQ(rt::test::rowsOf(userDb(), QStringLiteral("RGTSETTINGS"))[0]["RGTCUSTAG"].toLong(), 9);
}

}   // namespace
