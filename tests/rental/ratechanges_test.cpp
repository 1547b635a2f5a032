// The rate-change windows of a default and of a customer rate record, driven as a user would: the
// starting date and its long text, what Add offers, the order of the changes, and the re-read
// that finds changes others added to an empty list.

#include "rates_fixture.h"

#include "rental/frmRGTCUSRR01.h"
#include "rental/frmRGTCUSRR02.h"
#include "rental/frmRGTRR01.h"
#include "rental/frmRGTRR02.h"

#include <memory>

using namespace rentaltest;
using namespace rt::ui;

namespace {

// Both windows, as their rate windows open them for the record of EX100.
struct WindowCase {
    bool customerWindow;
    const char* longDatePrefix;   // the default list's long date starts with a blank
    const char* changeTable;
    std::int32_t rateTag;
};

class RateChanges : public RateWindowsTest, public ::testing::WithParamInterface<WindowCase> {
protected:
    std::unique_ptr<frmRGTRR01> defaults;
    std::unique_ptr<frmRGTCUSRR01> customer;

    void openChanges()
    {
        if (GetParam().customerWindow)
            open(customer);
        else
            open(defaults);
        d.key(vbKeySpace);
        ASSERT_EQ(d.window()->objectName(), GetParam().customerWindow ? "frmRGTCUSRR02" : "frmRGTRR02");
    }
    void change(const char* date, const char* key, float daily)
    {
        add(GetParam().changeTable,
            {{"RATETAG", GetParam().rateTag}, {"FDATE", date}, {"LDATE", key}, {"RATE24D", daily}});
    }
};

TEST_P(RateChanges, ADatedChangeIsTypedOverTheFirstRowAndRemembersItsDate)
{
    openChanges();
    EXPECT_EQ(d.text("lblEQNO").trimmed(), "EX100");
    EXPECT_EQ(d.text("lblCONAME"), "Acme Builders");
    EXPECT_EQ(d.text("lblRowStart", 0), "}");
    d.key(vbKeyA);
    EXPECT_EQ(d.focused(), "txtFDATE");
    EXPECT_EQ(d.text("txtFDATE"), QString(10, u' '));
    EXPECT_EQ(d.text("txtRATE24D"), GetParam().customerWindow ? "200" : "100");
    EXPECT_EQ(d.text("txtRATE12D"), GetParam().customerWindow ? "100" : "50");
    d.type("txtFDATE", "2/29/2023");
    d.focus("txtRATE12D");
    EXPECT_EQ(errors()->message(1), "Invalid Date Detected.");
    d.type("txtFDATE", "1/2/24");
    d.focus("txtRATE12D");
    EXPECT_FALSE(errors()->HasErrors());
    EXPECT_EQ(d.text("txtFDATE"), "01/02/2024");
    EXPECT_EQ(d.text("lblTTextDate"), "Tuesday, January 2nd, 2024");
    d.type("txtRATE12D", "1,234.5");
    d.click("cmdUpdate");
    const auto stored = rows(GetParam().changeTable);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["RATETAG"].toLong(), GetParam().rateTag);
    EXPECT_EQ(stored[0]["FDATE"].toString(), "01/02/2024");
    EXPECT_EQ(stored[0]["LDATE"].toString(), "20240102");
    EXPECT_FLOAT_EQ(float(stored[0]["RATE12D"].toDouble()), 1234.5f);
    EXPECT_EQ(d.text("lblFDATE", 0), "01/02/2024");
    EXPECT_EQ(d.text("lblTEXTDATE", 0), QLatin1String(GetParam().longDatePrefix) + "Tuesday, January 2nd, 2024");
    EXPECT_EQ(d.text("lblRATE12D", 0), "1,234.500 ");
    // The next Add offers the date saved last.
    d.key(vbKeyA);
    EXPECT_EQ(d.text("txtFDATE"), "01/02/2024");
    d.type("txtFDATE", " ");
    d.focus("txtRATE12D");
    EXPECT_EQ(errors()->message(1), "Date is Empty.");
    d.key(vbKeyEscape);
    EXPECT_EQ(rt::test::rowsOf(userDb(), QStringLiteral("RGTSETTINGS"))[0]["TDATE"].toString(), "01/02/2024");
}

TEST_P(RateChanges, ChangesAreListedByDateAndOthersAdditionsShowOnReturn)
{
    openChanges();
    // The list is empty, the bar on its end row; another user adds three changes.
    change("03/01/2024", "20240301", 30);
    change("01/01/2024", "20240101", 10);
    change("02/01/2024", "20240201", 20);
    auto* changes = qobject_cast<rt::ui::Form*>(d.window());
    if (GetParam().customerWindow)
        customer->activate();
    else
        defaults->activate();
    changes->activate();
    EXPECT_EQ(d.text("lblFDATE", 0), "03/01/2024");
    EXPECT_EQ(d.text("lblRowStart", 1), "}");
    EXPECT_EQ(barRow("lblFDATE", 8), 1);
    d.key(vbKeyHome);
    EXPECT_EQ(d.text("lblFDATE", 0), "01/01/2024");
    EXPECT_EQ(d.text("lblFDATE", 1), "02/01/2024");
    EXPECT_EQ(d.text("lblRATE24D", 2), "30.000 ");
    EXPECT_EQ(d.text("lblRowStart", 3), "w");
    // Edit shows the rates without thousands separators; Delete moves the bar to the next change.
    d.key(vbKeyDown);
    d.key(vbKeyE);
    EXPECT_EQ(d.text("txtRATE24D"), "20.000");
    d.key(vbKeyEscape);
    d.answer(vbOK, "Confirm Delete", "OK to Delete Rates?");
    d.key(vbKeyD);
    EXPECT_EQ(rows(GetParam().changeTable).size(), 2);
    EXPECT_EQ(d.text("lblFDATE", 1), "03/01/2024");
    EXPECT_EQ(barRow("lblFDATE", 8), 1);
}

// A change's rate shown rounded to three decimals (another program stored more) is left as stored
// when the user changes another of its rates.
TEST_P(RateChanges, ARateShownRoundedIsLeftAsStoredWhenAnotherIsTyped)
{
    change("01/01/2024", "20240101", 10.0625f);
    openChanges();
    d.key(vbKeyE);
    EXPECT_EQ(d.text("txtRATE24D").left(5), "10.06");
    d.type("txtRATE12D", "60");
    d.focus("txtRATE12W");
    d.click("cmdUpdate");
    EXPECT_FALSE(d.visible("cmdUpdate"));
    const auto stored = rows(GetParam().changeTable);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_FLOAT_EQ(float(stored[0]["RATE12D"].toDouble()), 60.0f);
    EXPECT_EQ(float(stored[0]["RATE24D"].toDouble()), 10.0625f);
}

INSTANTIATE_TEST_SUITE_P(Windows, RateChanges,
                         ::testing::Values(WindowCase{false, " ", "RGTRARDCLIST", 5},
                                           WindowCase{true, "", "RGTRARCCLIST", 8}));

}   // namespace
