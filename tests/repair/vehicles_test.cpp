// The customer vehicle list and the vehicle picker of a repair order, driven as a user would: the
// VIN check, the customer guard, and what the picker hands back to a small opener.

#include "repair_fixture.h"

#include "repair/frmRGTCUSV01.h"
#include "repair/frmRGTROV01.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "support/lockinjector.h"
#include "support/otheruser.h"

#include <memory>

using namespace repairtest;
using namespace rt::ui;

namespace {

// Both windows are tested on the same start: customers C1 (tag 1) and C2 (tag 2) in the site's
// data, no vehicle, and one settings row in the user's folder. A test adds its own vehicles before
// it opens a window.
class VehiclesTest : public RepairTest {
protected:
    void SetUp() override
    {
        RepairTest::SetUp();
        add("CUSTOMERS", {{"CUSTAG", Value::longValue(1)}, {"CUSNO", "C1"}, {"Name", "Acme"}});
        add("CUSTOMERS", {{"CUSTAG", Value::longValue(2)}, {"CUSNO", "C2"}, {"Name", "Bravo"}});
        // The row has the DBTAG that CustomerVehiclesTest::open() hands the window as lngDBTAG.
        rt::test::addRow(QDir(user).filePath(QStringLiteral("CVLUSER.mdb")), QStringLiteral("RGTSETTINGS"),
                         {{"DBTAG", Value::longValue(1)}});
    }
    void vehicle(int tag, int customer, const QString& unit, const QString& vin) const
    {
        add("RGTROVLIST",
            {{"RGTROVTAG", Value::longValue(tag)}, {"CUSTAG", Value::longValue(customer)}, {"UNITNO", unit}, {"VIN", vin}});
    }
    // Each vehicle becomes "customer tag:VIN", read in RGTROVCUSTAG order, so the expected lists
    // run by customer and then by VIN. The VIN is trimmed so that padding does not decide a
    // comparison.
    QStringList vins() const
    {
        QStringList l;
        for (const RowMap& r : rows("RGTROVLIST", "RGTROVCUSTAG"))
            l << QString::number(r["CUSTAG"].toLong()) + ":" + r["VIN"].toString().trimmed();
        return l;
    }
};

class CustomerVehiclesTest : public VehiclesTest {
protected:
    std::unique_ptr<frmRGTCUSV01> list;
    // The paths and the database tag must be set before show(). A second call replaces the window,
    // and the new one is built before the old one is destroyed, so a test that reopens unloads the
    // first window itself.
    void open()
    {
        list = std::make_unique<frmRGTCUSV01>();
        list->strDATAPATH = site;
        list->strUSERPATH = user;
        list->lngDBTAG = 1;
        d.show(*list);
    }
    // Typing alone does not choose the customer: the number is taken when the focus leaves the
    // box, hence the move to hsbMAIN.
    void choose(const QString& number)
    {
        d.type("txtCUSNO", number);
        d.focus("hsbMAIN");
        d.settle();
    }
};

TEST_F(CustomerVehiclesTest, WithoutACustomerAddIsRefused)
{
    open();
    EXPECT_EQ(d.text("lblCUSNAME"), "Select a Customer");
    // Answers are queued before the click that raises the box. pending() at 0 afterwards proves
    // that the box did come up.
    d.answer(vbOK, "No Customer Selected", "Select a Customer First.");
    d.click("cmdAdd");
    EXPECT_FALSE(d.visible("txtVIN"));
    EXPECT_EQ(d.pending(), 0);
}

TEST_F(CustomerVehiclesTest, ALowerCaseVinTheCustomerHasIsADuplicateAnotherCustomersIsNot)
{
    vehicle(1, 1, "U1", "ABC123");
    vehicle(2, 2, "U9", "XYZ789");
    open();
    choose("c1");
    EXPECT_EQ(d.text("lblCUSNAME"), "Acme");
    EXPECT_EQ(d.text("txtCUSNO"), "C1");
    d.click("cmdAdd");
    d.type("txtUNITNO", "U2");
    d.type("txtVIN", "abc123");
    d.answer(vbOK, "Cannot Update",
             "Errors Detected: \r\n\r\nDuplicate VIN Number Detected in Customer Vehicle List.");
    d.click("cmdUpdate");
    // The refused row is still open, so the new VIN goes into the same row. XYZ789 belongs to
    // customer 2 alone and is accepted for customer 1, in upper case.
    d.type("txtVIN", "xyz789");
    d.click("cmdUpdate");
    EXPECT_EQ(vins(), QStringList({"1:ABC123", "1:XYZ789", "2:XYZ789"}));
    EXPECT_EQ(d.pending(), 0);
}

// A VIN box never entered is judged on Update.
TEST_F(CustomerVehiclesTest, UpdateJudgesAVinNeverEntered)
{
    open();
    choose("C1");
    d.click("cmdAdd");
    d.type("txtUNITNO", "U1");
    d.answer(vbOK, "Cannot Update", "Errors Detected: \r\n\r\nVIN Number is Empty.");
    d.click("cmdUpdate");
    EXPECT_TRUE(vins().isEmpty());
    // The refusal puts the focus on the field at fault.
    EXPECT_EQ(d.focused(), "txtVIN");
}

// Another user deletes the customer chosen just before the new vehicle is written: nothing is
// added, in the choice's words.
TEST_F(CustomerVehiclesTest, AVehicleOfACustomerDeletedMeanwhileIsNotAdded)
{
    open();
    choose("C1");
    d.click("cmdAdd");
    d.type("txtUNITNO", "U2");
    d.type("txtVIN", "v9");
    rt::test::LockInjector injector;
    const rt::test::OtherUser other(rgt());
    // after the tag counter's row (1, 2), before the vehicle's
    other.beforeWrite(injector, 3, [&] {
        other.remove(QStringLiteral("CUSTOMERS"), rt::test::RowAt::key("CUSTAG", Value::longValue(1)));
    });
    d.answer(vbOK, "Invalid Customer Number", "Cannot Find Above Customer Number.");
    d.click("cmdUpdate");
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_TRUE(vins().isEmpty());
    // The row stays open with what was typed, so the user's entry is not lost.
    EXPECT_TRUE(d.visible("cmdUpdate"));
    EXPECT_EQ(d.text("txtVIN").trimmed().toUpper(), "V9");
}

// No tag drawn: no vehicle is added and the row stays open.
TEST_F(CustomerVehiclesTest, WithoutATagNoVehicleIsAdded)
{
    open();
    choose("C1");
    d.click("cmdAdd");
    d.type("txtVIN", "V1");
    // The counter is held for as long as the lambda runs, so the click on Update has to happen
    // inside it.
    withCounterHeld([this] {
        d.answer(vbOK, "Error: qvGetNewTag");
        d.click("cmdUpdate");
    });
    EXPECT_TRUE(vins().isEmpty());
    EXPECT_TRUE(d.visible("cmdUpdate"));
}

TEST_F(CustomerVehiclesTest, TheCustomerShownIsRememberedForTheNextOpening)
{
    open();
    choose("C2");
    // The second window is a new object, so "Bravo" can only come from what was stored outside the
    // first one.
    list->unload();
    open();
    EXPECT_EQ(d.text("lblCUSNAME"), "Bravo");
}

class PickerTest : public VehiclesTest {
protected:
    // The repair-order header's side: members set before load, the tag read after the close.
    int pick(int orderVehicle, const std::function<void()>& steps)
    {
        frmRGTROV01& picker = frmRGTROV01::instance();
        picker.strDATAPATH = site;
        picker.lngCUSTAG = 1;
        picker.lngRGTROVTAG = orderVehicle;
        d.onModal([&](QWidget&) { steps(); }, "frmRGTROV01");
        picker.showModal();
        d.settle();
        return picker.lngRGTROVTAG;
    }
};

TEST_F(PickerTest, AnOrderWithoutAVehicleTakesOneWithoutAQuestion)
{
    vehicle(5, 1, "U1", "AAA");
    EXPECT_EQ(pick(0, [this] { d.click("cmdTransfer"); }), 5);
    EXPECT_TRUE(d.boxes().isEmpty());
}

TEST_F(PickerTest, ChangingTheVehicleAsksAndCancelKeepsTheOrdersOwn)
{
    vehicle(5, 1, "U1", "AAA");
    vehicle(6, 1, "U2", "BBB");
    // The returned steps hold the answer by value, as they run after this lambda has returned. The
    // transfer offers the first row, U1 with tag 5, while the order has tag 6: Cancel gives back
    // 6, OK gives 5.
    auto transfer = [this](int answer) {
        return [this, answer] {
            d.answer(answer, "Confirm Change", "OK to Change Existing Vehicle to Unit Number: U1?");
            d.click("cmdTransfer");
        };
    };
    EXPECT_EQ(pick(6, transfer(vbCancel)), 6);
    EXPECT_EQ(pick(6, transfer(vbOK)), 5);
}

TEST_F(PickerTest, ExitHandsBackNoVehicle)
{
    vehicle(5, 1, "U1", "AAA");
    // Exit gives 0 even though the order came in with 5, unlike a cancelled change, which gives
    // back the order's own tag.
    EXPECT_EQ(pick(5, [this] { d.click("cmdExit"); }), 0);
}

TEST_F(PickerTest, ANewVehicleBelongsToTheOrdersCustomer)
{
    pick(0, [this] {
        d.click("cmdAdd");
        d.type("txtVIN", "new1");
        d.click("cmdUpdate");
        d.click("cmdExit");
    });
    // The customer is the lngCUSTAG of 1 that pick() set, and the VIN is stored in upper case.
    EXPECT_EQ(vins(), QStringList({"1:NEW1"}));
}

}   // namespace

TEST_F(CustomerVehiclesTest, TheRowsAreBlankWhileACustomerIsBeingChosen)
{
    vehicle(1, 1, "U1", "V1");
    open();
    choose("C1");
    EXPECT_EQ(d.text("lblUNITNO", 0).trimmed(), "U1");
    // Entering the number box is enough to blank the rows. Leaving it with the number unchanged
    // brings them back.
    d.focus("txtCUSNO");
    d.settle();
    EXPECT_EQ(d.text("lblUNITNO", 0).trimmed(), "");
    d.focus("hsbMAIN");
    d.settle();
    EXPECT_EQ(d.text("lblUNITNO", 0).trimmed(), "U1");
}
