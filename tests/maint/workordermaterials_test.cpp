// The materials of a work order driven as a user would: the register's Materials command and
// Shift+Space, the list's cells, paging and column scroll, the purchase-order upload (all of an
// order or nothing), and the line window's amount rule, checks, dates, stored values and tags.

#include "workorder_fixture.h"

#include "maint/frmRGTWO01.h"
#include "maint/frmRGTWO03A.h"
#include "maint/frmRGTWO03B.h"

#include "net/qvwintag.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "support/lockinjector.h"
#include "support/numberbox.h"
#include "support/otheruser.h"
#include "support/overlap.h"

#include <QScrollBar>

using namespace maintest;
using namespace rt::ui;

namespace {

// Base of the material tests. SetUp seeds one job with two cost code levels, two work orders and
// one stock item; a test adds its own lines or purchase order, opens the list with open() or
// through the register, drives the windows by d, and checks both the cells and the rows read back
// with lines().
class WorkOrderMaterialsTest : public WorkOrderTest {
protected:
    // The list window made last by open(). It stays null in a test that goes through the register,
    // so backToList() can be used only after open().
    frmRGTWO03A* w = nullptr;

    void SetUp() override
    {
        WorkOrderTest::SetUp();
        // The two cost code levels name the list's columns, so their headers read Phase and Task.
        // The first has size 4, which is why a typed 12 turns into two blanks and 12. The job
        // number is stored right-aligned in six characters and has to match the one in the work
        // orders below.
        rt::test::addRow(mainDb(), QStringLiteral("JOBLIST"),
                         {{"CONO", i16(1)},
                          {"JOBNO", "   200"},
                          {"JOBNAME", "South Ramp"},
                          {"CCNAMEA", "Phase"},
                          {"CCTYPEA", "N"},
                          {"CCSIZEA", i16(4)},
                          {"CCNAMEB", "Task"},
                          {"CCTYPEB", "C"},
                          {"CCSIZEB", i16(3)}});
        // The one cost code of the job, stored padded to the level's size of 4. Typing 12 in the
        // line window finds it and shows Earthwork; the held-rows test deletes it by this same
        // padded key.
        rt::test::addRow(mainDb(), QStringLiteral("CCALIST"),
                         {{"CONO", i16(1)}, {"JOBNO", "   200"}, {"COSTCODEA", "  12"}, {"DESCA", "Earthwork"}});
        workOrder(1, QStringLiteral("WO1"), {{"JOBNO", "   200"}, {"FSTART", "03/01/2025"}});
        workOrder(2, QStringLiteral("WO2"), {{"JOBNO", "   200"}});
        // The one stock item. Other tests count on item 99 and code UPC9 not being here, and on
        // the price: 12.5 fills the line window as 12.50, and a quantity of 2 then gives an amount
        // of 25.
        rt::test::addRow(bnwDb(), QStringLiteral("INVENTORY"),
                         {{"ISNTAG", i32(8)},
                          {"ILCTAG", i32(3)},
                          {"UPCCODE", "UPC8"},
                          {"STOCKNO", "S-8"},
                          {"UOM", "EA"},
                          {"Desc", "Oil filter"},
                          {"RETAIL", 12.5f}});
    }
    void TearDown() override
    {
        // Dropped before the base class takes its part down, so that no test code can reach the
        // window through w afterwards.
        w = nullptr;
        WorkOrderTest::TearDown();
    }
    // Reads the lines of both work orders, not just those of the one shown, so a count must
    // include any line seeded under work order 2. Tests also index into the result and so depend
    // on its order.
    QList<RowMap> lines() const { return rows("RGTWOMAT", "RGTWOTAG"); }
    void line(int tag, int wo = 1, const Row& more = {}) const
    {
        Row row{{"QTY", 1.0}, {"SHORTDESC", QStringLiteral("Line %1").arg(tag, 2, 10, QLatin1Char('0'))}};
        for (const auto& f : more) row.push_back(f);
        woMaterial(wo, tag, row);
    }
    frmRGTWO03A& open(int wo = 1)
    {
        // The fields a caller would hand over are filled in before the window is shown, because it
        // finds its work order by the bookmark while it opens.
        w = new frmRGTWO03A();
        w->strDATAPATH = site;
        w->strUSERPATH = user;
        w->strUSERNAME = QStringLiteral("tester");
        w->lngDBTAG = 1;
        w->lngUSERTAG = 2;
        w->strRGTWONOBookmark = woBookmark(wo);
        // The start date shown on the list is what a new line gets as its date, so this caption
        // has to agree with the 03/01/2025 expected in the line window.
        w->lblFSTART->setCaption(QStringLiteral("03/01/2025"));
        d.show(*w);
        return *w;
    }
    // Purchase order 40 ("P40", dated 03/02/2025) with `count` items.
    void purchaseOrder(int count) const
    {
        // Only the order itself is stored when `count` is 0, which is enough for a line to show
        // the order's number.
        rt::test::addRow(bnwDb(), QStringLiteral("POLIST"),
                         {{"POTAG", i32(40)}, {"PONO", "P40"}, {"FDATE", "03/02/2025"}, {"LDATE", "20250302"}});
        // The amount is deliberately not what the other fields give: 2 at 3.00 a dozen would be
        // 0.50, not 7.77. A test can thus tell an amount that was copied from one that was worked
        // out again.
        for (int i = 1; i <= count; ++i)
            rt::test::addRow(bnwDb(), QStringLiteral("RQILIST"),
                             {{"RQITAG", i32(i)},
                              {"POTAG", i32(40)},
                              {"QTY", 2.0},
                              {"UNITPRICE", 3.0},
                              {"UNITFACT", "d"},
                              {"AMOUNT", 7.77},
                              {"SHORTDESC", "Item " + QString::number(i)}});
    }
    // Fills from the purchase order of the typed number; `answers` scripts the boxes that follow.
    void uploadByNumber(const QString& typed, const std::function<void()>& answers = {})
    {
        // The fill mode has to be entered first, since cmdPOEnter shows only there.
        d.click("cmdPOFill");
        // The find window is modal and opens inside the click on cmdPOEnter, so what to do in it
        // must be queued before that click. Boxes scripted by `answers` come after it in the
        // queue, in the order in which they appear.
        d.onModal(
            [this, typed](QWidget&) {
                d.type("txtFind", typed);
                d.click("cmdFind");
            },
            "frmRGTPONOFIND");
        if (answers) answers();
        d.click("cmdPOEnter");
    }
    // Finds the cursor row by its "}" mark among the first eight rows and gives -1 when none has
    // it. The tests use it with the other mark, "w", which stands on the row after the last line.
    int bar() const
    {
        for (int r = 0; r < 8; ++r)
            if (d.text("lblRowStart", r) == "}") return r;
        return -1;
    }
    // The line window opened last, driven until it closes; the list activated again.
    frmRGTWO03B* entry() const { return d.shown<frmRGTWO03B>(); }
    void backToList()
    {
        // The list takes up what the line window did when it is activated, and events still
        // waiting are run before a test reads the cells.
        w->activate();
        d.settle();
    }
};

TEST_F(WorkOrderMaterialsTest, TheRegisterOpensTheWorkOrdersMaterialsAndShowsItAgainAfter)
{
    // Stored under the second work order with an amount of its own, so that the 2.50 seen later
    // proves the right work order was opened and not the first.
    line(5, 2, {{"AMOUNT", 2.5}});
    openRegister();
    EXPECT_TRUE(d.enabled("cmdMaterials"));
    // Home and one Down put the register on WO2 whatever row it started on; the 1 passed with the
    // space key is Shift.
    d.key(vbKeyHome);
    d.key(vbKeyDown);
    d.key(vbKeySpace, 1);
    auto* materials = d.shown<frmRGTWO03A>();
    ASSERT_NE(materials, nullptr);
    EXPECT_EQ(materials->lngRGTWOTAG, 2);
    EXPECT_EQ(materials->lblRGTWONO->caption().trimmed(), "WO2");
    EXPECT_EQ(materials->lblJOBNAME->caption(), "South Ramp");
    EXPECT_EQ(d.text("lblAMOUNT", 0), "2.50 ");
    EXPECT_EQ(d.text("lblHCOSTCODEA"), " Phase");
    materials->unload();
    // The register was told which work order to show.
    reg->activate();
    d.settle();
    EXPECT_EQ(d.text("lblRGTWONO", barRow()).trimmed(), "WO2");
    // Back on the first row, so the command must now open work order 1: it follows the cursor and
    // does not repeat the work order opened before.
    d.key(vbKeyHome);
    d.click("cmdMaterials");
    ASSERT_NE(d.shown<frmRGTWO03A>(), nullptr);
    EXPECT_EQ(d.shown<frmRGTWO03A>()->lngRGTWOTAG, 1);
}

TEST_F(WorkOrderMaterialsTest, TheCellsShowTheLinesFormatsItemsAndPurchaseOrders)
{
    purchaseOrder(0);
    // A price of 0.125 shows as .13 in the cell, while an amount of 0.125 in TheAmountRule becomes
    // .12. The cell and the amount round a half differently, so neither expectation can be derived
    // from the other.
    line(11, 1, {{"QTY", 0.5}, {"AMOUNT", 1234567.5}, {"ISNTAG", i32(8)}, {"UNITPRICE", 0.125}});
    line(12, 1, {{"QTY", 0.0}, {"POTAG", i32(40)}});
    // Has both a purchase order and an item, neither of them stored. The type is still P, so the
    // purchase order decides before the item, and it does so by the tag in the line, not by
    // finding the order.
    line(13, 1, {{"POTAG", i32(41)}, {"ISNTAG", i32(99)}});
    // Belongs to the other work order and must not show: the row after the three lines has to
    // carry the end mark.
    line(14, 2);
    open();
    struct Cell {
        const char* name;
        int row;
        const char* text;
    };
    // Row 2: a purchase order and an item gone, their cells blank.
    const Cell cells[] = {{"lblQTY", 0, ".5 "},        {"lblAMOUNT", 0, "1,234,567.50 "},
                          {"lblUNITPRICE", 0, ".13 "}, {"lblLINETYPE", 0, "K"},
                          {"lblUPCCODE", 0, " UPC8"},  {"lblSTOCKNO", 0, " S-8"},
                          {"lblQTY", 1, ".0 "},        {"lblLINETYPE", 1, "P"},
                          {"lblPONO", 1, " P40"},      {"lblLINETYPE", 2, "P"},
                          {"lblPONO", 2, " "},         {"lblUPCCODE", 2, " "}};
    for (const Cell& c : cells)
        EXPECT_EQ(d.text(QString::fromLatin1(c.name), c.row), QString::fromLatin1(c.text)) << c.name << " " << c.row;
    EXPECT_EQ(d.text("lblRowStart", 3), "w");
    EXPECT_EQ(d.text("lblDESC", 3).trimmed(), "");
    EXPECT_EQ(d.text("lblHCOSTCODEB"), " Task");
}

TEST_F(WorkOrderMaterialsTest, PageDownKeepsTheCursorRowAndTheColumnsScrollByWholeColumns)
{
    // Twenty lines are more than the list shows at once, so Page Down has lines to move to.
    for (int t = 1; t <= 20; ++t) line(t);
    open();
    for (int i = 0; i < 3; ++i) d.key(vbKeyDown);
    d.key(vbKeyPageDown);
    EXPECT_EQ(d.text("lblDESC", 0).trimmed(), "Line 08");
    EXPECT_EQ(bar(), 3);
    EXPECT_EQ(d.text("lblDESC", 3).trimmed(), "Line 11");

    auto* scroll = d.get<QScrollBar>("HScroll1");
    // A value between two columns goes on in the direction of the move. From 0 to the right, 2500
    // becomes 3000; from there back to the left, 1500 becomes 1000. Rounding to the nearest column
    // would not give both.
    scroll->setValue(2500);
    d.settle();
    EXPECT_EQ(scroll->value(), 3000);
    EXPECT_FALSE(d.visible("lblHQTY"));
    EXPECT_TRUE(d.visible("lblHUNIT"));
    // The cost code header is still visible with three columns scrolled away, unlike the quantity
    // header.
    EXPECT_TRUE(d.visible("lblHCOSTCODEA"));
    scroll->setValue(1500);
    d.settle();
    EXPECT_EQ(scroll->value(), 1000);
    EXPECT_FALSE(d.visible("lblHLINETYPE"));
    EXPECT_TRUE(d.visible("lblHUPCCODE"));
    // Thirteen steps right leave the purchase-order number; a fourteenth does nothing.
    for (int i = 0; i < 14; ++i) d.key(vbKeyRight);
    // The keys start from 1000, so at 1000 a step the end at 13000 is reached before the loop is
    // over, and the presses left must not move it further.
    EXPECT_EQ(scroll->value(), 13000);
    EXPECT_TRUE(d.visible("lblHPONO"));
    EXPECT_FALSE(d.visible("lblHSTOCKNO"));
}

TEST_F(WorkOrderMaterialsTest, APurchaseOrderBecomesPLinesOfItsDateEachUploadWithNewTags)
{
    // A line that was there before the upload. It is made[0] below, which is why the loop over the
    // uploaded lines starts at 1.
    line(1);
    purchaseOrder(3);
    open();
    // Entering the fill mode swaps the list's buttons for those of the fill, and cancelling has to
    // bring the usual ones back with nothing stored.
    d.click("cmdPOFill");
    EXPECT_FALSE(d.visible("cmdAdd"));
    EXPECT_TRUE(d.visible("cmdPOEnter"));
    d.click("cmdFillCancel");
    EXPECT_TRUE(d.visible("cmdAdd"));
    EXPECT_TRUE(d.visible("CmdExit"));
    EXPECT_FALSE(d.visible("cmdPOEnter"));

    // Typed with blanks around it and in lower case, the number still finds P40.
    uploadByNumber(QStringLiteral(" p40 "));
    EXPECT_TRUE(d.visible("cmdAdd"));
    QList<RowMap> made = lines();
    ASSERT_EQ(made.size(), 4);
    for (int i = 1; i <= 3; ++i) {
        const RowMap& r = made[i];
        EXPECT_EQ(r["POTAG"].toLong(), 40);
        EXPECT_EQ(r["RQITAG"].toLong(), i);
        EXPECT_EQ(r["FDATE"].toString(), "03/02/2025");
        EXPECT_EQ(r["LDATE"].toString(), "20250302");
        // Copied as the item holds it: the amount is not worked out again.
        EXPECT_DOUBLE_EQ(r["AMOUNT"].toDouble(), 7.77);
        EXPECT_EQ(r["UNITFACT"].toString(), "d");
        // Whole division leaves the millions of the tag: 2000001 / 1000000 is 2, as is 2999999 /
        // 1000000. The 2 is also the value open() gives to lngUSERTAG.
        EXPECT_EQ(r["RGTWOMTAG"].toLong() / 1000000, 2);
    }
    EXPECT_EQ(d.text("lblDESC", 0).trimmed(), "Item 1");
    EXPECT_EQ(d.text("lblLINETYPE", 0), "P");
    EXPECT_EQ(d.text("lblPONO", 2), " P40");
    EXPECT_EQ(bar(), 0);

    // The same order may be uploaded twice. The second time adds three more lines, 4 + 3 = 7, and
    // the set below reaches 7 only if no tag was used again.
    uploadByNumber(QStringLiteral("P40"));
    made = lines();
    ASSERT_EQ(made.size(), 7);
    QSet<std::int32_t> tags;
    for (const RowMap& r : made) tags.insert(r["RGTWOMTAG"].toLong());
    EXPECT_EQ(tags.size(), 7);

    uploadByNumber(QStringLiteral("p41"), [this] {
        d.answer(vbOK, QStringLiteral("Cannot Find Item"), QStringLiteral("Cannot Find PO Number: P41"));
    });
    // Nothing left in the queue means that the scripted box really came up. Without this a message
    // that never appeared would go unnoticed.
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(lines().size(), 7);
}

// Another user deletes the work order just before the fill's lines land (after their tags): the
// fill holds that the work order is still stored, refuses naming it, and stores no line.
TEST_F(WorkOrderMaterialsTest, AFillForAWorkOrderAnotherUserDeletesJustBeforeItLandsIsRefused)
{
    purchaseOrder(2);
    open();
    rt::test::LockInjector injector;
    const rt::test::OtherUser they(rgt());
    // The count of 2 lets the transaction that takes the tags go through and puts the delete just
    // before the one that stores the lines. With 1 the work order would be gone before the tags
    // were taken, which is another case.
    they.beforeTransaction(injector, 2, [&] {
        they.remove(QStringLiteral("RGTWOLIST"), rt::test::RowAt::where(QStringLiteral("RGTWOTAG"), i32(1)));
    });
    uploadByNumber(QStringLiteral("P40"), [this] {
        d.answer(vbOK, QStringLiteral("Deleted by Another User"),
                 QStringLiteral("Work Order WO1 was deleted by another user.\r\n\r\nNothing was saved."));
    });
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    // Read back through the other user: the refused fill must leave their delete standing and not
    // bring the work order back.
    EXPECT_FALSE(they.read(QStringLiteral("RGTWOLIST"), rt::test::RowAt::where(QStringLiteral("RGTWOTAG"), i32(1))))
        << "their delete was undone";
    EXPECT_TRUE(lines().isEmpty()) << "a line was stored under the deleted work order";
}

TEST_F(WorkOrderMaterialsTest, AVendorsPurchaseOrderIsUploadedAndACancelledSearchEndsTheFillMode)
{
    purchaseOrder(2);
    rt::test::addRow(bnwDb(), QStringLiteral("VENDORS"), {{"VENTAG", i32(6)}, {"VENNO", "V6"}, {"Name", "Acme Supply"}});
    {
        // purchaseOrder() leaves the vendor out, so the order is linked to vendor 6 here. It is
        // the only order stored, so the first record is the right one, and the recordset and
        // workspace are closed before the window opens.
        auto ws = rt::db::Workspace::create(QStringLiteral("wksPO"));
        auto rs = ws.openDatabase(bnwDb()).openRecordset(QStringLiteral("POLIST"));
        rs.moveFirst();
        rs.edit();
        rs[QStringLiteral("VENTAG")].setValue(Value::longValue(6));
        rs.update();
        rs.close();
        ws.close();
    }
    open();
    d.click("cmdPOFill");
    // Escape in the search leaves the fill mode as well, so the usual buttons are back without a
    // click on cmdFillCancel.
    d.onModal([this](QWidget&) { d.key(vbKeyEscape); }, "frmqvSearch");
    d.click("cmdPONOSearch");
    EXPECT_TRUE(d.visible("cmdAdd"));
    EXPECT_FALSE(d.visible("cmdPOEnter"));
    d.click("cmdPOFill");
    // Two search windows follow each other, first the vendors and then the orders of the one
    // chosen. Each needs its own handler, queued in that order; Return takes the row the search
    // stands on. The upload then runs without a click on cmdPOEnter.
    d.onModal([this](QWidget&) { d.key(vbKeyReturn); }, "frmqvSearch");
    d.onModal([this](QWidget&) { d.key(vbKeyReturn); }, "frmqvSearch");
    d.click("cmdSearchbyVendor");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_TRUE(d.visible("cmdAdd"));
    ASSERT_EQ(lines().size(), 2);
    EXPECT_EQ(d.text("lblPONO", 0), " P40");
}

TEST_F(WorkOrderMaterialsTest, AnUploadThatFailsStoresNoneOfTheOrdersItems)
{
    purchaseOrder(3);
    open();
    {
        // Lives only in this block, so the failure is lifted before the order is tried again
        // below.
        rt::test::LockInjector lock;
        // The failure comes at the second write, when the upload has begun but is not complete.
        // The empty table afterwards shows that whatever was done before it was undone too.
        lock.failBeforeWrite(rgt(), 2);
        uploadByNumber(QStringLiteral("P40"), [this] { d.answer(vbOK); });
        EXPECT_EQ(d.pending(), 0);
        EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("UploadPOItems")));
    }
    EXPECT_TRUE(lines().isEmpty());
    // Tried again, the order comes in once.
    uploadByNumber(QStringLiteral("P40"));
    // Exactly three: a line left over from the failed try would make it more.
    EXPECT_EQ(lines().size(), 3);
    // Without tags nothing is written.
    withCounterHeld([this] {
        // With the tag counter held, no tag can be had. The upload has to stop at that error,
        // before its first line, and the count stays at 3.
        uploadByNumber(QStringLiteral("P40"), [this] { d.answer(vbOK, QStringLiteral("Error: qvGetNewTag")); });
    });
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(lines().size(), 3);
}

TEST_F(WorkOrderMaterialsTest, EveryUpdateOfANewLineAddsOneAndTheListStandsOnTheLast)
{
    open();
    // With no lines the cursor stands on the empty first row, and Return there opens the window
    // for a new line.
    EXPECT_EQ(d.text("lblRowStart", 0), "}");
    d.key(vbKeyReturn);
    frmRGTWO03B* add = entry();
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->strUpdateMode, "A");
    EXPECT_EQ(add->lngRGTWOMTAG, 0);
    EXPECT_EQ(d.text("txtFDATE"), "03/01/2025");
    // The quantity is typed with a thousands comma and must be read as 1250. Factor c prices by
    // the hundred: 1250 * 2.40 / 100 = 30.00.
    d.type("txtQTY", "1,250");
    d.type("txtUNITPRICE", "2.40");
    d.type("txtUNITFACT", "c");
    d.type("txtCOSTCODEA", "12");
    // Leaving the cost code box is what pads the code and looks up its description, so the focus
    // has to move before they are checked.
    d.focus("txtFDATE");
    EXPECT_EQ(d.text("lblDAmount"), "30.00 ");
    EXPECT_EQ(d.text("txtCOSTCODEA"), "  12");
    EXPECT_EQ(d.text("lblDESCA"), "Earthwork");
    // The window stays open with the same values, and a second click adds another line instead of
    // changing the one just stored.
    d.click("cmdUpdateStay");
    d.click("cmdUpdateStay");
    const QList<RowMap> made = lines();
    ASSERT_EQ(made.size(), 2);
    EXPECT_NE(made[0]["RGTWOMTAG"].toLong(), made[1]["RGTWOMTAG"].toLong());
    EXPECT_DOUBLE_EQ(made[0]["QTY"].toDouble(), 1250);
    EXPECT_DOUBLE_EQ(made[0]["AMOUNT"].toDouble(), 30);
    // LDATE holds the same date as FDATE with the year first, and is set along with it.
    EXPECT_EQ(made[0]["LDATE"].toString(), "20250301");
    EXPECT_EQ(made[0]["POTAG"].toLong(), 0);
    // A blank date is stored blank, not as the date of the save before.
    d.focus("txtFDATE");
    d.key(vbKeyDelete);
    d.click("cmdUpdateStay");
    const QList<RowMap> all = lines();
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[2]["FDATE"].toString().trimmed(), "");
    EXPECT_EQ(all[2]["LDATE"].toString().trimmed(), "");
    const std::int32_t newest = all[2]["RGTWOMTAG"].toLong();
    // After each save the window holds the tag of the line just stored, and this is what the list
    // goes by when it is activated again.
    EXPECT_EQ(add->lngRGTWOMTAG, newest);
    d.click("cmdCancel");
    // The list heard action 1 with the newest tag: it stands on the row it stood on.
    backToList();
    EXPECT_EQ(bar(), 0);
    EXPECT_EQ(d.text("lblQTY", 0), "1,250.0 ");
    EXPECT_EQ(d.text("lblRowStart", 1), "w");
    // The newest line is in the top row, so Up cannot move the bar. The list scrolls down by one
    // line instead, and the end mark goes from row 1 to row 2.
    d.key(vbKeyUp);
    EXPECT_EQ(bar(), 0);
    EXPECT_EQ(d.text("lblRowStart", 2), "w");
    // The codes of the last save are offered to the next line.
    d.key(vbKeyA);
    EXPECT_EQ(d.text("txtCOSTCODEA"), "  12");
    d.click("cmdCancel");
}

TEST_F(WorkOrderMaterialsTest, TheAmountRule)
{
    struct Case {
        const char* qty;
        const char* price;
        const char* factor;
        const char* shown;
        const char* stored;
    };
    // A half cent goes to the even cent: 0.125 gives .12 and 0.375 gives .38. Factor D prices by
    // the dozen, 3 * 24 / 12 = 6.00, and is stored in lower case; e leaves the product as it is,
    // -2 * 1.5 = -3.00; an empty factor is stored as one blank.
    const Case cases[] = {{"1", "0.125", " ", ".12 ", " "},
                          {"1", "0.375", "", ".38 ", " "},
                          {"3", "24", "D", "6.00 ", "d"},
                          {"5", "0", "x", ".00 ", "x"},
                          {"-2", "1.5", "e", "-3.00 ", "e"}};
    open();
    for (const Case& c : cases) {
        d.key(vbKeyA);
        d.type("txtQTY", QString::fromLatin1(c.qty));
        d.type("txtUNITPRICE", QString::fromLatin1(c.price));
        d.type("txtUNITFACT", QString::fromLatin1(c.factor));
        d.focus("txtCOSTCODEA");
        EXPECT_EQ(d.text("lblDAmount"), QString::fromLatin1(c.shown)) << c.price << c.factor;
        // The x row is the one case that is not saved. Its window stays open after the refusal and
        // has to be cancelled before the next case can start from the list.
        if (QLatin1String(c.factor) != QLatin1String("x")) {
            d.click("cmdUpdateExit");
            EXPECT_EQ(lines().last()["UNITFACT"].toString(), QString::fromLatin1(c.stored)) << c.factor;
        } else {
            // A zero price gives no factor message; the refused factor is refused by the save.
            d.answer(vbOK, QStringLiteral("Cannot Update"));
            d.click("cmdUpdateExit");
            EXPECT_EQ(d.pending(), 0);
            d.click("cmdCancel");
        }
        backToList();
    }
    // Five cases, of which the one with factor x is refused.
    EXPECT_EQ(lines().size(), 4);
}

TEST_F(WorkOrderMaterialsTest, DatesAndWholeQuantities)
{
    struct Case {
        const char* typed;
        const char* shown;   // null: refused
    };
    // Years of two digits are put in a century: 03 becomes 2003 and 31 becomes 1931. The refused
    // date comes last because it stays in the box and blocks the save.
    const Case cases[] = {
        {"1/2/03", "01/02/2003"}, {"010203", "01/02/2003"}, {"12.31.31", "12/31/1931"}, {"13/01/2020", nullptr}};
    open();
    d.key(vbKeyA);
    for (const Case& c : cases) {
        d.type("txtFDATE", QString::fromLatin1(c.typed));
        d.focus("txtQTY");
        if (c.shown) {
            EXPECT_EQ(d.text("txtFDATE"), QString::fromLatin1(c.shown)) << c.typed;
        } else {
            // The error already shows when the box is left, while the save repeats it in a message
            // that quotes the date as it was typed.
            EXPECT_TRUE(d.visible("bwErrorBox1"));
            d.answer(vbOK, QStringLiteral("Cannot Update"));
            d.click("cmdUpdateStay");
            EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("Invalid Date: 13/01/2020")));
        }
    }
    d.click("cmdCancel");
    backToList();
    EXPECT_TRUE(lines().isEmpty());
    // With whole quantities the quantity is rounded, halves to the even number.
    auto sys = rt::db::Workspace::create(QStringLiteral("wksSYS"));
    {
        // The list is open already when the setting changes, so the new line window opened below
        // has to work with the changed value and not with one from before.
        auto rs = sys.openDatabase(QDir(site).filePath(QStringLiteral("CVLSYS.mdb")))
                      .openRecordset(QStringLiteral("SYSSETTINGS"));
        rs.moveFirst();
        rs.edit();
        rs[QStringLiteral("BNWNODECIMAL")].setValue(Value::integer(1));
        rs.update();
    }
    sys.close();
    d.key(vbKeyA);
    // 12.5 goes down to 12 and 13.5 up to 14, both to the even number. The third value shows that
    // the comma is dropped as well: 1,250 becomes 1250.
    for (const auto& [typed, shown] : {std::pair{"12.5", "12"}, std::pair{"13.5", "14"}, std::pair{"1,250", "1250"}}) {
        d.type("txtQTY", QString::fromLatin1(typed));
        d.focus("txtUNIT");
        EXPECT_EQ(d.text("txtQTY").trimmed(), QString::fromLatin1(shown)) << typed;
    }
    d.click("cmdCancel");
}

// The field errors show beside the boxes, over none of the names and descriptions.
TEST_F(WorkOrderMaterialsTest, TheErrorListCoversNothingTheWindowShows)
{
    open();
    d.key(vbKeyA);
    d.type("txtFDATE", "13/01/2020");
    d.focus("txtQTY");
    auto* errors = d.get<QWidget>(QStringLiteral("bwErrorBox1"));
    // Checked first and as an assertion, because a hidden error box covers nothing and the next
    // check would then pass without proving anything.
    ASSERT_TRUE(errors->isVisible());
    EXPECT_EQ(rt::test::coveredBy(*errors), QStringList());
    d.click("cmdCancel");
}

TEST_F(WorkOrderMaterialsTest, EditKeepsStoredValuesAndABlankDateIsStoredBlank)
{
    // The values would show a careless save. The price has four decimals, so writing it back as
    // money would change 0.1234; the quantity has two, where the list shows one.
    line(7, 1,
         {{"QTY", 1.25},
          {"UNITPRICE", 0.1234},
          {"UNITFACT", " "},
          {"AMOUNT", 0.15},
          {"POTAG", i32(40)},
          {"RQITAG", i32(3)},
          {"FDATE", "03/05/2025"},
          {"LDATE", "20250305"},
          {"ISNTAG", i32(8)},
          {"Desc", "Old"}});
    open();
    d.key(vbKeyE);
    ASSERT_NE(entry(), nullptr);
    EXPECT_EQ(d.text("txtQTY"), "1.25");
    EXPECT_EQ(d.text("txtUPCCODE"), "UPC8");
    d.focus("txtDESC");
    // Put into the memo box directly, without keys. The save also has to carry the text over to
    // SHORTDESC, which is checked below.
    d.get<MemoBox>("txtDESC")->setText(QStringLiteral("New description"));
    d.focus("txtFDATE");
    d.key(vbKeyDelete);
    // The quantity box is entered but not changed. Passing through it must not round the stored
    // 1.25.
    d.focus("txtQTY");
    d.click("cmdUpdateExit");
    backToList();
    const RowMap r = lines()[0];
    EXPECT_DOUBLE_EQ(r["QTY"].toDouble(), 1.25);
    EXPECT_DOUBLE_EQ(r["UNITPRICE"].toDouble(), 0.1234);
    EXPECT_DOUBLE_EQ(r["AMOUNT"].toDouble(), 0.15);
    EXPECT_EQ(r["Desc"].toString(), "New description");
    EXPECT_EQ(r["SHORTDESC"].toString().trimmed(), "New description");
    // The edit never unlinks the purchase order, and a blank UPC code keeps the item.
    EXPECT_EQ(r["POTAG"].toLong(), 40);
    EXPECT_EQ(r["RQITAG"].toLong(), 3);
    EXPECT_EQ(r["ISNTAG"].toLong(), 8);
    EXPECT_EQ(r["FDATE"].toString().trimmed(), "");
    EXPECT_EQ(r["LDATE"].toString().trimmed(), "");
    EXPECT_EQ(bar(), 0);
}

TEST_F(WorkOrderMaterialsTest, AnAmountIsWrittenWithItsQuantityPriceOrFactorOnly)
{
    // A purchase order's line keeps the order's amount, not 2 at 3.00 a dozen.
    line(7, 1,
         {{"QTY", 2.0},
          {"UNITPRICE", 3.0},
          {"UNITFACT", "d"},
          {"AMOUNT", 7.77},
          {"POTAG", i32(40)},
          {"UNIT", "EA"},
          {"Desc", "Item"}});
    open();
    d.key(vbKeyE);
    ASSERT_NE(entry(), nullptr);
    // The unit plays no part in the amount, so 7.77 has to survive the save although 2 at 3.00 a
    // dozen makes 0.50.
    retype("txtUNIT", "BOX");
    d.click("cmdUpdateExit");
    backToList();
    EXPECT_EQ(lines()[0]["UNIT"].toString().trimmed(), "BOX");
    EXPECT_DOUBLE_EQ(lines()[0]["AMOUNT"].toDouble(), 7.77);
    // The quantity typed: the amount follows it.
    d.key(vbKeyE);
    // Now the amount is worked out afresh and the order's 7.77 is given up: 24 * 3.00 / 12 = 6.00.
    retype("txtQTY", "24");
    d.click("cmdUpdateExit");
    backToList();
    EXPECT_DOUBLE_EQ(lines()[0]["AMOUNT"].toDouble(), 6.0);
}

TEST_F(WorkOrderMaterialsTest, TheUpcCodeFillsANewLineAndAMissingOneIsRefused)
{
    open();
    d.key(vbKeyA);
    // No item has this code. Leaving the box does not stop the user; the save is what refuses it,
    // with the reason in its message.
    d.type("txtUPCCODE", "upc9");
    d.focus("txtQTY");
    d.focus("txtUNIT");
    d.answer(vbOK, QStringLiteral("Cannot Update"));
    d.click("cmdUpdateStay");
    EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("Cannot Find Above UPC Code.")));
    // Corrected in the same window after the refusal. Once the box is left, the code is in upper
    // case and the unit, description and price come from the item.
    d.type("txtUPCCODE", "upc8");
    d.focus("txtQTY");
    EXPECT_EQ(d.text("txtUPCCODE"), "UPC8");
    EXPECT_EQ(d.text("txtUNIT"), "EA");
    EXPECT_EQ(d.text("txtDESC"), "Oil filter");
    EXPECT_EQ(d.text("txtUNITPRICE"), "12.50");
    d.type("txtQTY", "2");
    d.click("cmdUpdateExit");
    backToList();
    ASSERT_EQ(lines().size(), 1);
    EXPECT_EQ(lines()[0]["ISNTAG"].toLong(), 8);
    EXPECT_DOUBLE_EQ(lines()[0]["AMOUNT"].toDouble(), 25);
    EXPECT_EQ(d.text("lblSTOCKNO", 0), " S-8");
}

// Another user deletes the item or cost code a new line names after the checks found them, just
// before the line lands: the check holds inside the save and refuses in its own words; no line is
// stored, and Update and Exit keeps the window with the typing.
struct MaterialHeldRow {
    const char* name;
    bool inMain;         // the row is in "MAIN.mdb" (else "CVLBNW.mdb")
    const char* table;   // the first row holding `key` in `field` is deleted
    const char* field;
    Value key;
    const char* refused;
};
// GoogleTest finds this by the type's namespace and prints the case's name where it would
// otherwise print the struct's bytes.
void PrintTo(const MaterialHeldRow& c, std::ostream* os) { *os << c.name; }

// The fixture is already a test class, so the parameter is added through WithParamInterface
// instead of TestWithParam.
class WorkOrderMaterialHeldRows : public WorkOrderMaterialsTest, public ::testing::WithParamInterface<MaterialHeldRow> {};

TEST_P(WorkOrderMaterialHeldRows, ARowAnotherUserDeletesJustBeforeTheSaveIsRefusedInItsChecksWords)
{
    const MaterialHeldRow& c = GetParam();
    open();
    d.key(vbKeyA);
    d.type("txtUPCCODE", "upc8");
    d.type("txtQTY", "2");
    d.type("txtCOSTCODEA", "12");
    d.focus("txtFDATE");
    d.settle();
    // Proves that the window raised no message while the item and the cost code were still stored,
    // so the refusal below can only be due to the delete.
    ASSERT_EQ(d.pending(), 0) << d.lastBox().text.toStdString();
    rt::test::LockInjector injector;
    const rt::test::OtherUser owner(c.inMain ? mainDb() : bnwDb());
    // The delete runs inside the click on cmdUpdateExit, just before the first transaction begins.
    // The handler uses `c` and `owner` by reference, and both outlive the click.
    owner.beforeTransaction(injector, 1, [&] {
        owner.remove(QString::fromLatin1(c.table), rt::test::RowAt::where(QString::fromLatin1(c.field), c.key));
    });
    d.answer(vbOK, "Cannot Update", QStringLiteral("Errors Detected: \r\n\r\n") + QString::fromLatin1(c.refused));
    d.click("cmdUpdateExit");
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_TRUE(lines().isEmpty());
    ASSERT_NE(entry(), nullptr) << "the window closed";
    // What was typed must still be there after the refusal, so the user can correct the line and
    // need not start again.
    EXPECT_EQ(d.text("txtQTY").trimmed(), "2");
    EXPECT_EQ(d.text("txtCOSTCODEA").trimmed(), "12");
    EXPECT_EQ(d.text("txtUPCCODE").trimmed(), "UPC8");
}

// The cost code is deleted by its stored, padded key, while the message shows it without the
// blanks and calls the level Phase, the name given in SetUp. The last argument names each test
// after its case, which works because the names hold only letters.
INSTANTIATE_TEST_SUITE_P(
    Lines, WorkOrderMaterialHeldRows,
    ::testing::Values(MaterialHeldRow{"Item", false, "INVENTORY", "ISNTAG", i32(8), "Cannot Find Above UPC Code."},
                      MaterialHeldRow{"CostCode", true, "CCALIST", "COSTCODEA", Value("  12"), "Cannot Find Phase: 12"}),
    [](const ::testing::TestParamInfo<MaterialHeldRow>& info) { return std::string(info.param.name); });

TEST_F(WorkOrderMaterialsTest, DeleteAsksAndTheNeighbourBecomesCurrentViewChangesNothing)
{
    for (int t = 1; t <= 3; ++t) line(t);
    // A line of the other work order. It must not be touched by the delete and accounts for one of
    // the four, later three, rows counted below.
    line(9, 2);
    open();
    d.key(vbKeyEnd);
    d.key(vbKeyV);
    ASSERT_NE(entry(), nullptr);
    EXPECT_EQ(entry()->caption(), "Equipment Maintenance Work Order - Materials Line Item - View");
    EXPECT_FALSE(d.visible("cmdUpdateExit"));
    // Merely entering a box in the view brings up the message, so its answer has to be queued
    // before the focus moves.
    d.answer(vbOK, QStringLiteral("Changes Not Allowed"), QStringLiteral("Changes Not Allowed When Viewing."));
    d.focus("txtQTY");
    EXPECT_EQ(d.pending(), 0);
    d.click("cmdCancel");
    backToList();
    d.key(vbKeyD);
    d.answer(vbNo, QStringLiteral("Confirm Delete"));
    // In the delete window this button asks for confirmation instead of saving. After No the line
    // is still there, and 3 + 1 = 4 rows remain.
    d.click("cmdUpdateExit");
    backToList();
    EXPECT_EQ(lines().size(), 4);
    // The Delete key opens the same window as D.
    d.key(vbKeyDelete);
    d.answer(vbYes, QStringLiteral("Confirm Delete"));
    d.click("cmdUpdateExit");
    backToList();
    ASSERT_EQ(lines().size(), 3);
    // The last line of the work order gone, the one before it is current.
    EXPECT_EQ(d.text("lblDESC", bar()).trimmed(), "Line 02");
    EXPECT_EQ(d.text("lblRowStart", bar() + 1), "w");
}

TEST_F(WorkOrderMaterialsTest, ANewLineWithoutATagIsNotWritten)
{
    open();
    d.key(vbKeyA);
    d.type("txtQTY", "1");
    // The answer is queued inside, because the error comes up during the click while the counter
    // is still held.
    withCounterHeld([this] {
        d.answer(vbOK, QStringLiteral("Error: qvGetNewTag"));
        d.click("cmdUpdateStay");
    });
    EXPECT_EQ(d.pending(), 0);
    EXPECT_TRUE(lines().isEmpty());
    // The tag stays 0, so the window does not take the line for a stored one.
    EXPECT_EQ(entry()->lngRGTWOMTAG, 0);
    d.click("cmdCancel");
}

// Letters in a number box of a new line: refused, nothing written.
class WorkOrderMaterialNumbers : public WorkOrderMaterialsTest,
                                 public ::testing::WithParamInterface<rt::test::NumberCase> {};

TEST_P(WorkOrderMaterialNumbers, LettersInANumberBoxAreRefusedAndNothingIsWritten)
{
    open();
    d.key(vbKeyReturn);
    ASSERT_NE(entry(), nullptr);
    // Valid values go in first, so that the text put in by the helper is the only thing wrong with
    // the line.
    d.type("txtQTY", "2");
    d.type("txtUNITPRICE", "2.40");
    d.focus("txtFDATE");
    // The parameter gives the box and the letters, and the last argument the button that tries to
    // save. The window must still be open afterwards.
    rt::test::expectNumberRefused(d, GetParam(), QStringLiteral("cmdUpdateExit"));
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_NE(entry(), nullptr);
    d.click("cmdCancel");
}

INSTANTIATE_TEST_SUITE_P(Boxes, WorkOrderMaterialNumbers,
                         ::testing::Values(rt::test::NumberCase{"txtQTY", "x2"},
                                           rt::test::NumberCase{"txtUNITPRICE", "abc"}));

}   // namespace
