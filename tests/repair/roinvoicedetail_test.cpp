// The windows a repair-order invoice opens, driven as a user would: its repair orders (tied by
// number, moved from another invoice after the question, removed) and its credits (checked,
// saved, and the amount written when the window closes).

#include "roinvoice_fixture.h"

#include "repair/frmRGTROI06.h"
#include "repair/frmRGTROI07.h"

#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "support/otheruser.h"

#include <ostream>
#include <string>

namespace repairtest {
namespace {

using namespace rt::ui;

// Both windows belong to the fixture, so the reference a helper returns stays valid after the
// show. A test opens the one it needs and may unload it itself to check what closing writes.
class RoInvoiceDetailTest : public RoInvoiceTest {
protected:
    void SetUp() override
    {
        RoInvoiceTest::SetUp();
        invoice(1, "A1", {{"FDATE", "03/31/2025"}});
        // No order adds up to 999, so when R2 later leaves invoice 2 and the amount reads 0.0, it
        // was worked out anew and not left at its start value.
        invoice(2, "A2", {{"AMOUNT", 999.0}});
    }
    std::unique_ptr<frmRGTROI06> detail;
    std::unique_ptr<frmRGTROI07> credits;

    frmRGTROI06& openDetail()
    {
        detail = std::make_unique<frmRGTROI06>();
        detail->strDATAPATH = site;
        detail->lngRGTROINVTAG = 1;
        // Customer 7 is the one an order must belong to: an order of customer 9 is refused as the
        // wrong customer's.
        detail->lngCUSTAG = 7;
        detail->lblCUSNO->setCaption(QStringLiteral(" C7"));
        d.show(*detail);
        return *detail;
    }
    frmRGTROI07& openCredits()
    {
        credits = std::make_unique<frmRGTROI07>();
        credits->strDATAPATH = site;
        credits->strUSERNAME = QStringLiteral("tester");
        credits->lngRGTROINVTAG = 1;
        d.show(*credits);
        return *credits;
    }
    void TearDown() override
    {
        // The windows are closed while their objects still exist, then freed, and the base is torn
        // down last. A test opens one of the two, and reset on the other, empty pointer does
        // nothing.
        d.closeWindows();
        detail.reset();
        credits.reset();
        RoInvoiceTest::TearDown();
    }
};

TEST_F(RoInvoiceDetailTest, OrdersAreTiedByNumberMovedAfterTheQuestionAndRemoved)
{
    // Three starting points: R1 is on this invoice, R2 is on invoice 2, and R3 is on none but
    // belongs to customer 9.
    order(11, "R1", {{"CUSTAG", i32(7)}, {"RGTROINVTAG", i32(1)}, {"TOTAL", 10.0}});
    order(12, "R2", {{"CUSTAG", i32(7)}, {"RGTROINVTAG", i32(2)}, {"TOTAL", 20.0}});
    order(13, "R3", {{"CUSTAG", i32(9)}, {"TOTAL", 5.0}});
    openDetail();
    EXPECT_EQ(d.text("lblRGTRONO", 0), QStringLiteral(" R1"));
    // The w marks the empty row below the last order, so R1 is the one order listed: R2, though of
    // the same customer, is on another invoice.
    EXPECT_EQ(d.text("lblRowStart", 1), QStringLiteral("w"));

    d.key(vbKeyA);
    retype("txtRGTRONO", QStringLiteral("R3"));
    // The answer is queued before the click, because the box comes up while the click is being
    // handled.
    d.answer(vbOK, QStringLiteral("Cannot Update"));
    d.click("cmdUpdate");
    EXPECT_EQ(errors()->ErrorList().trimmed(), QStringLiteral("Repair Order Number Found, Wrong Customer."));
    EXPECT_EQ(orderTagged(13)["RGTROINVTAG"].toLong(), 0);

    // An order on another invoice: No blocks the update, Yes moves it.
    retype("txtRGTRONO", QStringLiteral(" R2 "));
    // Two boxes come in this order: No to the override question turns into an error, which then
    // stops the update with its own box.
    d.answer(vbNo, QStringLiteral("Error"));
    d.answer(vbOK, QStringLiteral("Cannot Update"));
    d.click("cmdUpdate");
    // The blanks typed around R2 did not keep it from being found, or the message would be that
    // the number cannot be found.
    EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("Repair Order is Invoiced.")));
    EXPECT_EQ(orderTagged(12)["RGTROINVTAG"].toLong(), 2);
    retype("txtRGTRONO", QStringLiteral("R2"));
    d.answer(vbYes, QStringLiteral("Error"),
             QStringLiteral("This Repair Order Number: R2 is Already Invoiced.\r\n"
                            "You can Over Ride this Error Message and the Repair Order will\r\n"
                            "Move from the Previous Invoice to this Invoice.\r\n\r\nOK to Over Ride this Error?"));
    d.click("cmdUpdate");
    // A queued answer left over would mean that the question never came up.
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(orderTagged(12)["RGTROINVTAG"].toLong(), 1);
    // The invoice it left no longer bills it.
    EXPECT_DOUBLE_EQ(invoiceRow(2)["AMOUNT"].toDouble(), 0.0);
    EXPECT_EQ(d.text("lblRGTRONO", 0), QStringLiteral(" R1"));
    EXPECT_EQ(d.text("lblRGTRONO", 1), QStringLiteral(" R2"));

    // The question must name R1, the order the bar stands on, since OK takes that one off the
    // invoice.
    d.answer(vbOK, QStringLiteral("Confirm Remove"), QStringLiteral("OK to Remove Repair Order: R1 from List?"));
    d.key(vbKeyR);
    EXPECT_EQ(orderTagged(11)["RGTROINVTAG"].toLong(), 0);
    EXPECT_EQ(d.text("lblRGTRONO", 0), QStringLiteral(" R2"));

    // Closing sets the amount over the orders now tied.
    detail->unload();
    // R2's 20.00 alone: R1's 10.00 left with its removal and the invoice has no credits.
    EXPECT_DOUBLE_EQ(invoiceRow(1)["AMOUNT"].toDouble(), 20.0);
}

// The order checked is tied only as the check saw it: another user's change of it meanwhile (while
// the override question is up, or after the check and before Update) refuses the save in the
// check's words, and the order stays as they left it.
enum class TheyMeanwhile { MoveItToAnotherCustomerWhileAsked,
                           InvoiceItAfterTheCheck,
                           DeleteItAfterTheCheck };
struct TieCase {
    const char* name;
    TheyMeanwhile meanwhile;
    const char* refused;
};
void PrintTo(const TieCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface is mixed in because the fixture already derives from testing::Test;
// TestWithParam would bring that base in a second time.
class OrderTieTest : public RoInvoiceDetailTest, public ::testing::WithParamInterface<TieCase> {};

TEST_P(OrderTieTest, IsRefusedOverAnotherUsersChangeOfTheOrder)
{
    const TieCase& c = GetParam();
    const bool asked = c.meanwhile == TheyMeanwhile::MoveItToAnotherCustomerWhileAsked;
    // R2 on invoice 2 asks before it is moved; R3 on none does not.
    order(12, "R2", {{"CUSTAG", i32(7)}, {"RGTROINVTAG", i32(2)}, {"TOTAL", 20.0}});
    order(13, "R3", {{"CUSTAG", i32(7)}, {"TOTAL", 5.0}});
    const int tag = asked ? 12 : 13;
    const rt::test::OtherUser other(rgt());
    const rt::test::RowAt theOrder = rt::test::RowAt::key("RGTROTAG", i32(tag));
    openDetail();
    d.key(vbKeyA);
    if (asked) {
        // The change is tied to the box named Error, so it lands after the check has read the
        // order and before Yes is taken.
        rt::test::OtherUser::atBox(d, "Error", [&] { other.change("RGTROLIST", theOrder, "CUSTAG", i32(9)); });
        d.answer(vbYes, QStringLiteral("Error"));
    }
    retype("txtRGTRONO", asked ? QStringLiteral("R2") : QStringLiteral("R3"));
    d.key(vbKeyTab);   // the number is checked as the box is left
    d.settle();
    if (c.meanwhile == TheyMeanwhile::InvoiceItAfterTheCheck)
        other.change("RGTROLIST", theOrder, "RGTROINVTAG", i32(2));
    if (c.meanwhile == TheyMeanwhile::DeleteItAfterTheCheck) other.remove("RGTROLIST", theOrder);
    // The refusal is compared in full, so a case that is refused for another reason does not pass.
    d.answer(vbOK, QStringLiteral("Cannot Update"), QStringLiteral("Errors Detected: \r\n\r\n") + c.refused);
    d.click("cmdUpdate");
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_EQ(d.focused(), "txtRGTRONO");
    const RowMap stored = orderTagged(tag);
    if (c.meanwhile == TheyMeanwhile::DeleteItAfterTheCheck) {
        EXPECT_TRUE(stored.isEmpty());
        // A deleted order has no fields left to compare.
        return;
    }
    // 2 holds in both remaining cases: R2 was there from the start and was not moved, R3 was put
    // there by the other user.
    EXPECT_EQ(stored["RGTROINVTAG"].toLong(), 2) << "their invoice keeps the order";
    EXPECT_EQ(stored["CUSTAG"].toLong(), asked ? 9 : 7);
}

INSTANTIATE_TEST_SUITE_P(Orders, OrderTieTest,
                         ::testing::Values(TieCase{"MovedToAnotherCustomerWhileAsked",
                                                   TheyMeanwhile::MoveItToAnotherCustomerWhileAsked,
                                                   "Repair Order Number Found, Wrong Customer."},
                                           TieCase{"InvoicedAfterTheCheck", TheyMeanwhile::InvoiceItAfterTheCheck,
                                                   "Repair Order is Invoiced."},
                                           TieCase{"DeletedAfterTheCheck", TheyMeanwhile::DeleteItAfterTheCheck,
                                                   "Cannot Find Repair Order Number."}),
                         [](const ::testing::TestParamInfo<TieCase>& info) { return std::string(info.param.name); });

TEST_F(RoInvoiceDetailTest, EditUntiesTheRowsOrderAndTiesTheOneTyped)
{
    order(11, "R1", {{"CUSTAG", i32(7)}, {"RGTROINVTAG", i32(1)}, {"TOTAL", 10.0}});
    // R2 is Voided and on no invoice: tying by number does not ask for a status, and the status is
    // left as it was.
    order(12, "R2", {{"CUSTAG", i32(7)}, {"ROSTATUS", "Voided"}, {"TOTAL", 20.0}});
    openDetail();
    d.key(vbKeyE);
    EXPECT_EQ(d.text("txtRGTRONO"), QStringLiteral("R1"));
    retype("txtRGTRONO", QStringLiteral("R2"));
    d.click("cmdUpdate");
    // One Update does both halves, freeing R1 and tying R2.
    EXPECT_EQ(orderTagged(11)["RGTROINVTAG"].toLong(), 0);
    EXPECT_EQ(orderTagged(12)["RGTROINVTAG"].toLong(), 1);
    EXPECT_EQ(orderTagged(12)["ROSTATUS"].toString(), QStringLiteral("Voided"));
    EXPECT_EQ(d.text("lblRGTRONO", 0), QStringLiteral(" R2"));
    EXPECT_EQ(d.pending(), 0);
}

TEST_F(RoInvoiceDetailTest, ClosingTheCreditsWritesTheTotalsLessTheCredits)
{
    order(11, "R1", {{"RGTROINVTAG", i32(1)}, {"TOTAL", 100.10}});
    order(12, "R2", {{"RGTROINVTAG", i32(1)}, {"TOTAL", 50.00}});
    credit(1, 25.00);
    // A negative credit raises the amount: 100.10 + 50.00 - (25.00 - 5.00) = 130.10.
    credit(1, -5.00);
    openCredits();
    EXPECT_EQ(d.text("lblAMOUNT", 0), QStringLiteral("25.00 "));
    credits->unload();
    EXPECT_DOUBLE_EQ(invoiceRow(1)["AMOUNT"].toDouble(), 130.10);
}

TEST_F(RoInvoiceDetailTest, ACreditNeedsADateAndReadsItsAmountWithGrouping)
{
    openCredits();
    d.key(vbKeyA);
    // The date offered is the one SetUp gave invoice 1.
    EXPECT_EQ(d.text("txtFDATE"), QStringLiteral("03/31/2025"));
    retype("txtFDATE", QStringLiteral(" "));
    retype("txtITEMDESC", QStringLiteral("Warranty"));
    retype("txtAMOUNT", QStringLiteral("1,234.50"));
    d.answer(vbOK, QStringLiteral("Cannot Update"));
    d.click("cmdUpdate");
    EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("Invalid Date: ")));
    EXPECT_TRUE(rows("RGTROICREDITS", "RGTROICREDITS").isEmpty());

    // The short date is stored as 04/01/2025, and LDATE takes it as year, month, day: 20250401.
    retype("txtFDATE", QStringLiteral("4/1/25"));
    d.click("cmdUpdate");
    const auto saved = rows("RGTROICREDITS", "RGTROICREDITS");
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0]["RGTROINVTAG"].toLong(), 1);
    EXPECT_EQ(saved[0]["FDATE"].toString(), QStringLiteral("04/01/2025"));
    EXPECT_EQ(saved[0]["LDATE"].toString(), QStringLiteral("20250401"));
    EXPECT_DOUBLE_EQ(saved[0]["AMOUNT"].toDouble(), 1234.5);
    EXPECT_EQ(saved[0]["UserName"].toString(), QStringLiteral("tester"));
    EXPECT_FALSE(saved[0]["EDITDATE"].toString().trimmed().isEmpty());
    EXPECT_EQ(d.text("lblAMOUNT", 0), QStringLiteral("1,234.50 "));
    credits->unload();
    // No order is tied, so the amount is 0 less the credit and goes below zero.
    EXPECT_DOUBLE_EQ(invoiceRow(1)["AMOUNT"].toDouble(), -1234.5);
}

// Another user changes the key of a credit's date: the save of the credit is refused naming the
// date (their stamps are no change of the credit), and the second Update keeps their key beside
// the typing.
TEST_F(RoInvoiceDetailTest, ACreditsDateKeyChangedByAnotherUserRefusesTheSave)
{
    credit(1, 25.0);
    openCredits();
    d.key(vbKeyE);
    retype("txtITEMDESC", QStringLiteral("Returned late"));
    // stamped as their credits window stamps its saves
    they().change(QStringLiteral("RGTROICREDITS"), rt::test::RowAt::first(),
                  {{"LDATE", Value("20250302")}, {"UserName", Value("other")}, {"EDITTIME", Value("9:31 AM")}});
    d.answer(vbOK, QStringLiteral("Changed by Another User"));
    d.click("cmdUpdate");
    ASSERT_EQ(d.boxes().size(), 1);
    // The line must end right after Date: a list that also named the changed UserName or EDITTIME
    // would not match.
    EXPECT_TRUE(d.boxes()[0].text.contains(QStringLiteral("they changed Date.\r\n"))) << d.boxes()[0].text.toStdString();
    EXPECT_TRUE(d.text("txtITEMDESC").startsWith(QStringLiteral("Returned late")));
    // Emptied so that the check below sees the boxes of the second Update alone.
    d.clearBoxes();
    d.click("cmdUpdate");
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    const RowMap stored = rows("RGTROICREDITS", "").value(0);
    EXPECT_EQ(stored["ITEMDESC"].toString().trimmed(), QStringLiteral("Returned late"));
    EXPECT_EQ(stored["LDATE"].toString(), QStringLiteral("20250302"));
    EXPECT_DOUBLE_EQ(stored["AMOUNT"].toDouble(), 25.0);
    // The save puts its own stamp over theirs.
    EXPECT_EQ(stored["UserName"].toString(), QStringLiteral("tester"));
}

}   // namespace
}   // namespace repairtest
