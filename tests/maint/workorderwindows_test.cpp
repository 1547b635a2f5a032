// The estimates and remarks windows of one work order, driven as a user would: the cells, Post
// Estimates and Update, Recalc from the labor and material lines with its boxes and its Cancel,
// and the remarks written as typed.

#include "workorder_fixture.h"

#include "maint/frmRGTWO05.h"
#include "maint/frmRGTWO06.h"

#include "platform/ui/keys.h"
#include "platform/ui/seams.h"

namespace maintest {
namespace {

using namespace rt::ui;

// Opens either window on its own, without the register: the caller names a work order by its tag,
// and the window gets the site folder and the bookmark of that row. The databases and the driver d
// come from the base fixture.
class WorkOrderWindowsTest : public WorkOrderTest {
protected:
    std::unique_ptr<frmRGTWO05> est;
    std::unique_ptr<frmRGTWO06> rem;

    void SetUp() override
    {
        WorkOrderTest::SetUp();
        // Purchase order 20 over 100.00 is there for the recalculation. The base must be set up
        // first, since it provides the database.
        rt::test::addRow(bnwDb(), QStringLiteral("POLIST"), {{"POTAG", i32(20)}, {"AMOUNT", 100.0}});
    }
    void TearDown() override
    {
        // Windows close first, then the form objects go, and the base comes last because the
        // driver belongs to it.
        d.closeWindows();
        est.reset();
        rem.reset();
        WorkOrderTest::TearDown();
    }
    // The folder and the bookmark must be set before the window is shown, because loading reads
    // the row through them. A second call replaces the earlier form.
    frmRGTWO05& openEstimates(int tag)
    {
        est = std::make_unique<frmRGTWO05>();
        est->strDATAPATH = site;
        est->strRGTWONOBookmark = woBookmark(tag);
        d.show(*est);
        return *est;
    }
    frmRGTWO06& openRemarks(int tag)
    {
        rem = std::make_unique<frmRGTWO06>();
        rem->strDATAPATH = site;
        rem->strRGTWONOBookmark = woBookmark(tag);
        d.show(*rem);
        return *rem;
    }
};

// Hours show one decimal and money two, each with two blanks behind. The entry boxes stay hidden
// until Post Estimates is clicked.
TEST_F(WorkOrderWindowsTest, ANewWorkOrderShowsZerosAndNoRecalculation)
{
    workOrder(1, "W1");
    openEstimates(1);
    EXPECT_EQ(d.text("lblACTHRS"), QStringLiteral(".0  "));
    EXPECT_EQ(d.text("lblACTLAB"), QStringLiteral(".00  "));
    EXPECT_EQ(d.text("lblVARTTL"), QStringLiteral(".00  "));
    EXPECT_EQ(d.text("lblRECALCDATE"), QStringLiteral("(none)"));
    EXPECT_EQ(d.text("lblRECALCTIME"), QStringLiteral("(none)"));
    EXPECT_FALSE(d.visible("cmdUpdate"));
    EXPECT_FALSE(d.visible("txtESTHRS"));
}

// A variance is actual less estimate: 8.5 - 10 gives -1.5 hours, and 250.00 - 1,274.50 gives
// -1,024.50 in total.
TEST_F(WorkOrderWindowsTest, PostedEstimatesAreWrittenAndSetAgainstTheActuals)
{
    workOrder(1, "W1", {{"ACTHRS", 8.5}, {"ACTLAB", 200.0}, {"ACTMAT", 50.0}});
    openEstimates(1);
    d.click("cmdPost");
    EXPECT_EQ(d.text("CmdExit"), QStringLiteral("&Cancel"));
    EXPECT_EQ(d.focused(), QStringLiteral("txtESTHRS"));
    // Return moves from hours to labor and then to materials, so three texts fill three boxes. The
    // comma in 1,234.5 is accepted.
    d.type("10\r");
    d.type("1,234.5\r");
    d.type("x");
    // Not a number: said, and nothing written.
    d.answer(vbOK, "Cannot Update", "Invalid Number Entered: x");
    d.click("cmdUpdate");
    EXPECT_TRUE(d.visible("cmdUpdate"));
    // One bad box holds back the whole update: the hours were valid, yet still stand at zero.
    EXPECT_EQ(workOrderRow(1)["ESTHRS"].toDouble(), 0.0);
    retype("txtESTMAT", "40");
    d.click("cmdUpdate");
    const RowMap row = workOrderRow(1);
    EXPECT_EQ(row["ESTHRS"].toDouble(), 10.0);
    EXPECT_EQ(row["ESTLAB"].toDouble(), 1234.5);
    EXPECT_EQ(row["ESTMAT"].toDouble(), 40.0);
    EXPECT_EQ(d.text("lblESTLAB"), QStringLiteral("1,234.50  "));
    EXPECT_EQ(d.text("lblVARHRS"), QStringLiteral("-1.5  "));
    EXPECT_EQ(d.text("lblESTTTL"), QStringLiteral("1,274.50  "));
    EXPECT_EQ(d.text("lblVARTTL"), QStringLiteral("-1,024.50  "));   // labor and materials, not hours
    // Cancel drops what was typed.
    d.click("cmdPost");
    retype("txtESTHRS", "99");
    d.key(vbKeyEscape);
    EXPECT_EQ(workOrderRow(1)["ESTHRS"].toDouble(), 10.0);
    EXPECT_EQ(d.text("lblESTHRS"), QStringLiteral("10.0  "));
    EXPECT_TRUE(d.visible("cmdRECALC"));
}

// Only a changed box is written. If the boxes were all read back, the rounding on the screen would
// replace 7.25 with 7.3.
TEST_F(WorkOrderWindowsTest, AnEstimateLeftAsShownKeepsWhatIsStored)
{
    // 7.25 hours show as 7.3: the labor changed alone writes no hours that nobody typed.
    workOrder(1, "W1", {{"ESTHRS", 7.25}, {"ESTLAB", 100.0}});
    openEstimates(1);
    d.click("cmdPost");
    EXPECT_EQ(d.text("txtESTHRS"), QStringLiteral("7.3"));
    retype("txtESTLAB", "120");
    d.click("cmdUpdate");
    EXPECT_EQ(workOrderRow(1)["ESTHRS"].toDouble(), 7.25);
    EXPECT_EQ(workOrderRow(1)["ESTLAB"].toDouble(), 120.0);
    EXPECT_EQ(d.text("lblESTHRS"), QStringLiteral("7.3  "));
    EXPECT_EQ(d.text("lblESTLAB"), QStringLiteral("120.00  "));
}

TEST_F(WorkOrderWindowsTest, RecalcCostsTheLinesAndCountsEachPurchaseOrderOnce)
{
    workOrder(1, "W1", {{"ESTHRS", 10.0}});
    woLabor(1, 5);
    woLabor(2, 6);   // another work order's
    woMaterial(1, 1, {{"AMOUNT", 3.0}});
    woMaterial(1, 2, {{"POTAG", i32(20)}, {"AMOUNT", 60.0}});
    woMaterial(1, 3, {{"POTAG", i32(20)}, {"AMOUNT", 40.0}});
    woMaterial(1, 4, {{"POTAG", i32(17)}, {"AMOUNT", 9.0}});
    openEstimates(1);
    d.answer(vbOK, "Missing PO", "Cannot Find PO Tag Number:    17");
    d.click("cmdRECALC");
    const RowMap row = workOrderRow(1);
    EXPECT_NEAR(row["ACTHRS"].toDouble(), 11.0, 1e-9);
    // Wages 260, union 12.50, insurance 30, tax 10 % of the wages.
    EXPECT_NEAR(row["ACTLAB"].toDouble(), 328.50, 1e-9);
    EXPECT_NEAR(row["ACTMAT"].toDouble(), 103.0, 1e-9);
    // Written without a leading zero in the month, unlike the edit stamp of the register.
    EXPECT_EQ(row["RECALCDATE"].toString(), QStringLiteral("3/15/2021"));
    EXPECT_FALSE(row["RECALCTIME"].toString().trimmed().isEmpty());
    // Labor and materials together: 328.50 + 103.00.
    EXPECT_EQ(d.text("lblACTTTL"), QStringLiteral("431.50  "));
    EXPECT_EQ(d.text("lblVARHRS"), QStringLiteral("1.0  "));
    EXPECT_EQ(d.text("lblRECALCDATE"), QStringLiteral("3/15/2021"));
    EXPECT_EQ(d.lastBox().icon(), vbCritical);
}

// The stored 2.0 hours would change if anything were written before the run is complete. Escape
// therefore has to end it with the row as it was and the buttons back in place.
TEST_F(WorkOrderWindowsTest, CancelDuringRecalcStopsItAndWritesNothing)
{
    workOrder(1, "W1", {{"ACTHRS", 2.0}});
    woLabor(1, 5);
    woLabor(1, 6);
    openEstimates(1);
    // Runs whenever the recalculation lets events through; the first time is early enough to stop
    // it between the lines. The start button is hidden by then, so a second run cannot be clicked.
    d.onDoEvents([&](int count) {
        if (count == 1) {
            EXPECT_FALSE(d.visible("cmdRECALC"));
            d.key(vbKeyEscape);
        }
    });
    d.click("cmdRECALC");
    EXPECT_EQ(workOrderRow(1)["ACTHRS"].toDouble(), 2.0);
    EXPECT_TRUE(workOrderRow(1)["RECALCDATE"].toString().trimmed().isEmpty());
    EXPECT_EQ(d.text("lblACTHRS"), QStringLiteral("2.0  "));
    EXPECT_TRUE(d.visible("cmdRECALC"));
    EXPECT_EQ(d.text("CmdExit"), QStringLiteral("E&xit"));
}

TEST_F(WorkOrderWindowsTest, RemarksAreWrittenAsTypedAndAnEmptiedBoxRemovesThem)
{
    workOrder(1, "W1");
    openRemarks(1);
    // A work order without remarks shows one blank, not an empty box.
    EXPECT_EQ(d.text("txtREMARKS"), QStringLiteral(" "));
    d.get<MemoBox>(QStringLiteral("txtREMARKS"))->setText(QStringLiteral("Check hydraulics\r\nReplace filter"));
    d.click("cmdUpdate");
    EXPECT_FALSE(rem->isLoaded());
    EXPECT_EQ(workOrderRow(1)["WOMEMO"].toString(), QStringLiteral("Check hydraulics\r\nReplace filter"));
    // Update has closed the window, so a new one is opened to read back what was stored, line
    // break included.
    openRemarks(1);
    EXPECT_EQ(d.text("txtREMARKS"), QStringLiteral("Check hydraulics\r\nReplace filter"));
    // Blanks alone count as no remarks.
    d.get<MemoBox>(QStringLiteral("txtREMARKS"))->setText(QStringLiteral("   "));
    d.click("cmdUpdate");
    EXPECT_TRUE(workOrderRow(1)["WOMEMO"].toString().trimmed().isEmpty());
    // Exit writes nothing.
    openRemarks(1);
    d.get<MemoBox>(QStringLiteral("txtREMARKS"))->setText(QStringLiteral("dropped"));
    d.click("CmdExit");
    EXPECT_TRUE(workOrderRow(1)["WOMEMO"].toString().trimmed().isEmpty());
}

// The row disappears between taking the bookmark and loading the window. The load ends in a box
// and leaves a window in which Exit is there but Update is not.
TEST_F(WorkOrderWindowsTest, AWorkOrderGoneFailsTheLoad)
{
    workOrder(1, "W1");
    // Must be taken while the row still exists.
    const QString gone = woBookmark(1);
    auto ws = rt::db::Workspace::create(QStringLiteral("wksDEL"));
    {
        // The inner block ends the recordset's life before the workspace closes.
        auto rs = ws.openDatabase(rgt()).openRecordset(QStringLiteral("RGTWOLIST"));
        rs.moveFirst();
        rs.remove();
    }
    ws.close();
    rem = std::make_unique<frmRGTWO06>();
    rem->strDATAPATH = site;
    rem->strRGTWONOBookmark = gone;
    d.answer(vbOK, "Error Displaying Form");
    d.show(*rem);
    EXPECT_TRUE(d.visible("CmdExit"));
    EXPECT_FALSE(d.visible("cmdUpdate"));
}

}   // namespace
}   // namespace maintest
