// The maintenance purchase-order log: the purchase orders of a company and job from a beginning to
// an ending number, the total brought forward from the job's first order, the work order and
// equipment an order is tied to, and the checks of the two numbers.

#include "maintreport_fixture.h"

#include "reports/maintenance/frmRGTPOLOG1.h"

using namespace mrtest;

namespace {

// Opens the purchase-order log for job 100 and checks its rows, its totals and the refusal of bad
// numbers. SetUp() adds PO-22 and PO-23 to the fixture's PO-20 and PO-21, 100 + 70 + 30 + 5 =
// 205.00 in all. PO-22 is tied to a work order that exists, PO-23 to tag 77, which has none.
class POLogTest : public MaintReportTest {
protected:
    void SetUp() override
    {
        MaintReportTest::SetUp();
        rt::test::addRow(bnwDb(), QStringLiteral("VENDORS"),
                         {{"VENTAG", i32(5)}, {"VENNO", "V100"}, {"Name", "Valley Supply"}});
        workOrder(1, "WO1");
        po(22, "PO-22", 30.0, "20250306", {{"VENTAG", i32(5)}, {"RGTWOTAG", i32(1)}, {"Status", "Closed"}});
        po(23, "PO-23", 5.0, "20250307", {{"VENTAG", i32(5)}, {"RGTWOTAG", i32(77)}});
    }
    void type(const char* box, const QString& text)
    {
        d.focus(QString::fromLatin1(box));
        // The box already holds a default number; selecting it lets the typed one replace it.
        win->findChild<QLineEdit*>(QString::fromLatin1(box))->selectAll();
        d.type(text + "\r");
        d.settle();
    }
};

TEST_F(POLogTest, LogsTheJobsOrdersFromTheFirstToTheLastByDefault)
{
    open<frmRGTPOLOG1>();
    EXPECT_EQ(win->caption(), "PO Log - Equipment Maintenance");
    EXPECT_EQ(d.text("txtBPONO"), "PO-20");
    EXPECT_EQ(d.text("txtEPONO"), "PO-23");
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(row("PO-22"),
              QStringList({"PO-22", "03/06/2025", "V100", "Valley Supply", "30.00", "Closed", "WO1", "E1"}));
    // Without a vendor both vendor cells are question marks, and without a work order the row ends
    // at the status. The order is dated 02/01/2025, before the remembered dates, and is still
    // logged: the numbers set the range.
    EXPECT_EQ(row("PO-21"),
              QStringList({"PO-21", "02/01/2025", "???????", QString(40, QLatin1Char('?')), "70.00", "Open"}));
    EXPECT_EQ(row("PO-23").value(6), "?????");
    EXPECT_EQ(row("Page Total:"), QStringList({"Page Total:", "205.00"}));
    EXPECT_EQ(row("Total (All Purchase Orders for Company/Job):"),
              QStringList({"Total (All Purchase Orders for Company/Job):", "205.00"}));
    EXPECT_TRUE(allTexts().contains("Equipment Maintenance Purchase Order Log"));
}

// The page total covers the printed orders, 70 + 30 = 100.00. The overall total adds the 100.00 of
// PO-20 brought forward and leaves out PO-23, which lies after the end.
TEST_F(POLogTest, ARangeBringsTheEarlierOrdersForwardAndEndsAtTheEndingNumber)
{
    open<frmRGTPOLOG1>();
    type("txtBPONO", "PO-21");
    type("txtEPONO", "PO-22");
    begin();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_TRUE(row("PO-20").isEmpty());
    EXPECT_FALSE(row("PO-21").isEmpty());
    EXPECT_TRUE(row("PO-23").isEmpty());
    EXPECT_EQ(row("Page Total:"), QStringList({"Page Total:", "100.00"}));
    EXPECT_EQ(row("Total (All Purchase Orders for Company/Job):"),
              QStringList({"Total (All Purchase Orders for Company/Job):", "200.00"}));
}

TEST_F(POLogTest, NumbersNotOfTheJobOrOutOfSequenceAreRefused)
{
    open<frmRGTPOLOG1>();
    // A number is checked when the focus leaves its box, not on the Enter that type() sends, so
    // each answer is queued between type() and this call.
    auto enter = [this](const char* box) {
        win->findChild<QWidget*>(QString::fromLatin1(box))->setFocus();
        d.settle();
    };
    type("txtBPONO", "PO-99");
    d.answer(vbOK, "Invalid PO Number", "Cannot Find PO Number: PO-99\r\nfor Company Number: 1\r\nand Job Number: 100");
    enter("txtEPONO");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(focusName(), "txtBPONO");
    type("txtBPONO", "PO-22");
    enter("txtEPONO");
    type("txtEPONO", "PO-21");
    d.answer(vbOK, "Invalid Selection",
             "PO Numbers are Out of Sequence.\r\nBeginning PO Number is Greater Than Ending PO Number.");
    enter("txtBPONO");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(focusName(), "txtBPONO");
}

}   // namespace
