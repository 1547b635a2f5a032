// The materials window of a repair order and the part text search, driven as a user would: the
// lines shown (the line break of a short description replaced in the cell only), the totals
// written at close, the status lock of every command that adds or changes lines, the line window
// opened and its line selected afterwards, the column scroll, the purchase-order fill stopped at a
// taken item, and a part found by its text made into a line.

#include "repairorder_fixture.h"
#include "support/lockinjector.h"
#include "support/otheruser.h"

#include "repair/frmRGTRO01.h"
#include "repair/frmRGTRO04A.h"
#include "repair/frmRGTRO04B.h"
#include "repair/frmRGTRO06.h"

#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"

#include <QFile>

#include <memory>

using namespace repairtest;
using namespace rt::ui;

namespace {

// Runs the materials window of one seeded order against real database files, then reads the tables
// back to compare what was stored with what was shown. The fixture creates the databases and order
// 1, a test adds its lines, purchase-order items or inventory parts, and open() shows the window
// over them. Keys, clicks and typing go through the driver d. Message boxes and modal dialogs are
// scripted before the click that raises them, and a pending() of 0 afterwards proves that the
// scripted answers were used up. The last test reaches the same window through the order register
// instead.
class MaterialsWindowTest : public RepairOrderTest {
protected:
    // Null while no window made by open() is being tracked. TearDown asks it isLoaded(), so a test
    // that closes the window with cmdExit sets it back to null first.
    frmRGTRO04A* w = nullptr;
    QString bnw() const { return QDir(site).filePath(QStringLiteral("CVLBNW.mdb")); }

    void SetUp() override
    {
        RepairOrderTest::SetUp();
        rt::schema::createDatabase(bnw(), QStringLiteral("CVLBNW"));
        // Order 1 points here by ROTTAG 3. The windows are expected to show the type SHP, and the
        // register test expects the markup 12.5.
        add("ROTYPES", {{"ROTTAG", i32(3)}, {"ROTYPE", "SHP"}, {"MARKUP", 12.5f}});
        // Labor 120.5 and gas 5 give 125.5 before any parts, and the tax of 8.25 is added after
        // the subtotal. The expected totals build on these figures. JOBNO is right-aligned in six
        // characters, as the header tests store it.
        order(1, QStringLiteral("RO1"),
              {{"ROTTAG", i32(3)},
               {"CONO", i16(1)},
               {"JOBNO", "   100"},
               {"LABOR", 120.5},
               {"GASOILGREASE", 5.0},
               {"TAX", 8.25}});
    }
    void TearDown() override
    {
        // The window goes before the base class closes what is left and the fixture's folders
        // disappear.
        if (w && w->isLoaded()) w->unload();
        w = nullptr;
        RepairOrderTest::TearDown();
    }
    void line(int tag, double amount, const Row& more = {}) const
    {
        Row row{{"RGTROMTAG", i32(tag)},
                {"RGTROTAG", i32(1)},
                {"QTY", 1.0},
                {"AMOUNT", amount},
                {"SHORTDESC", "Part " + QString::number(tag)}};
        // The extra fields come after the defaults, so a field may be in the row twice. The tests
        // rely on the later value winning: a SHORTDESC given here must replace "Part 11".
        for (const auto& f : more) row.push_back(f);
        add("RGTROMAT", row);
    }
    void open(const QString& status = QStringLiteral("Open"))
    {
        w = new frmRGTRO04A();
        w->strDATAPATH = site;
        w->strUSERPATH = user;
        w->strUSERNAME = QStringLiteral("tester");
        w->lngDBTAG = 1;
        w->lngUSERTAG = 0;
        // The window is told its order by bookmark, not by tag. The first row of RGTROLIST is
        // taken, which is order 1 because it is the only order the tests using open() have stored.
        // The session is closed again before the window is shown.
        auto ws = rt::db::Workspace::create(QStringLiteral("wksLOOK"));
        auto db = ws.openDatabase(rgt());
        auto rs = db.openRecordset(QStringLiteral("RGTROLIST"));
        rs.moveFirst();
        w->strRGTROBookmark = rs.bookmark();
        rs.close();
        db.close();
        ws.close();
        // The status and date are handed over as captions before the window is shown. A test can
        // therefore lock the order through the caption alone, without changing the stored row.
        w->lblROStatus->setCaption(status);
        w->lblROFDATE->setCaption(QStringLiteral("03/01/2025"));
        d.show(*w);
    }
    // The mark in front of a row: "}" on the selected line, "w" on the row just past the last
    // line.
    QString mark(int row) const { return d.text("lblRowStart", row); }
    // Finds the selected row by its mark, looking at rows 0 to 7 only. It gives -1 when none of
    // them carries the bar.
    int bar() const
    {
        for (int r = 0; r < 8; ++r)
            if (mark(r) == "}") return r;
        return -1;
    }
    // Reads the whole of RGTROMAT without filtering by order, so a size or isEmpty() check also
    // catches a line stored under a wrong order.
    QList<RowMap> lines() const { return rows("RGTROMAT", "RGTROMRGTROTAG"); }
    // The fill's dialogs scripted: purchase order P40 found by its number, the default markup 50.
    void choosePurchaseOrder40()
    {
        d.onModal(
            [this](QWidget&) {
                d.type("txtFind", "p40");
                d.click("cmdFind");
            },
            "frmRGTPONOFIND");
        d.onModal(
            [this](QWidget&) {
                // A markup of 50 percent turns the items' price of 8.00 into 12.00 on the line.
                d.type("txtMARKUP", "50");
                d.click("cmdOK");
            },
            "frmRGTRO04C");
    }
};

TEST_F(MaterialsWindowTest, ShowsTheLinesAndWritesTheTotalsAtClose)
{
    // No POTAG here, so the line is expected to show type K. The next one carries POTAG 40, shows
    // P, and gets its number P40 from POLIST in the other database.
    line(11, 10.25, {{"SHORTDESC", "ABC\r\nDEF"}, {"UNITPRICE", 0.5}});
    line(12, 4.5, {{"POTAG", i32(40)}});
    rt::test::addRow(bnw(), QStringLiteral("POLIST"), {{"POTAG", i32(40)}, {"PONO", "P40"}});
    open();
    EXPECT_EQ(d.text("lblROTYPE"), "SHP");
    EXPECT_EQ(d.text("lblDESC", 0), " ABC DEF");
    EXPECT_EQ(d.text("lblUNITPRICE", 0), ".50 ");
    EXPECT_EQ(d.text("lblLINETYPE", 0), "K");
    EXPECT_EQ(d.text("lblLINETYPE", 1), "P");
    EXPECT_EQ(d.text("lblPONO", 1), " P40");
    // Two lines fill rows 0 and 1, so the end mark belongs on row 2.
    EXPECT_EQ(mark(2), "w");
    d.click("cmdExit");
    w = nullptr;
    // Showing a line never rewrites it.
    EXPECT_EQ(lines()[0]["SHORTDESC"].toString(), "ABC\r\nDEF");
    const RowMap r = orderTagged(1);
    // Parts are 10.25 + 4.5 = 14.75. With labor 120.5 and gas 5 the subtotal is 140.25, and the
    // tax of 8.25 makes 148.5.
    EXPECT_DOUBLE_EQ(r["PARTS"].toDouble(), 14.75);
    EXPECT_DOUBLE_EQ(r["Subtotal"].toDouble(), 140.25);
    EXPECT_DOUBLE_EQ(r["TOTAL"].toDouble(), 148.5);
}

TEST_F(MaterialsWindowTest, AFailedLoadLeavesOnlyExitAndWritesNoTotals)
{
    line(11, 10.25);
    // Without this database the load fails after the order itself has been found. The box is
    // answered in advance because it comes up inside open().
    QFile::remove(bnw());
    d.answer(vbOK, QStringLiteral("Error Displaying Form"));
    open();
    EXPECT_TRUE(d.lastBox().text.startsWith(QStringLiteral("Error Loading Form: frmRGTRO04A")));
    EXPECT_FALSE(d.visible("cmdAdd"));
    d.click("cmdExit");
    w = nullptr;
    // The line of 10.25 is stored, so a PARTS of 0 shows that closing after a failed load skipped
    // the totals instead of writing partial ones.
    EXPECT_DOUBLE_EQ(orderTagged(1)["PARTS"].toDouble(), 0);
    EXPECT_DOUBLE_EQ(orderTagged(1)["TOTAL"].toDouble(), 0);
}

TEST_F(MaterialsWindowTest, AClosedOrderRefusesEveryCommandThatAddsOrChangesLines)
{
    line(11, 1);
    // The blanks around the word are deliberate: the lock has to recognize a padded status.
    open(QStringLiteral(" Closed "));
    for (const char* command : {"cmdAdd", "cmdEdit", "cmdDelete", "cmdPOFill", "cmdSearchbyKeyword"}) {
        d.answer(vbOK, QStringLiteral("Change Not Allowed"),
                 QStringLiteral("This Repair Order Status Setting Does Not Allow Any Changes."));
        d.click(command);
        EXPECT_EQ(d.pending(), 0) << command;
        // cmdPOFill hides cmdAdd when it is allowed to start, so a visible cmdAdd shows that the
        // refusal came before the window changed its state.
        EXPECT_TRUE(d.visible("cmdAdd")) << command;
    }
    // Viewing changes nothing, so it stays open to a closed order.
    d.click("cmdView");
    auto* view = d.shown<frmRGTRO04B>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->caption(), "Repair Order - Materials Line Item - View");
    view->unload();
}

TEST_F(MaterialsWindowTest, TheLineWindowsWorkIsSelectedWhenTheListIsActivatedAgain)
{
    for (int t = 11; t <= 13; ++t) line(t, 1);
    open();
    // The bar starts on row 0 with tag 11. One step down selects tag 12, which the line window
    // must receive.
    d.key(vbKeyDown);
    d.key(vbKeyE);
    auto* edit = d.shown<frmRGTRO04B>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->lngRGTROMTAG, 12);
    EXPECT_EQ(edit->lblRGTROTYPE->caption(), "SHP");
    d.click("cmdCancel");
    // Activation is raised by hand here, because the list selects the line again at that moment
    // and not when the line window closes.
    w->activate();
    d.settle();
    EXPECT_EQ(bar(), 1);
    // Deleting the middle line selects the next one.
    d.key(vbKeyD);
    // The question belongs to cmdUpdateExit, not to opening the line window, so it is scripted
    // after the key and before the click.
    d.answer(vbYes, QStringLiteral("Confirm Delete"));
    d.click("cmdUpdateExit");
    w->activate();
    d.settle();
    EXPECT_EQ(lines().size(), 2);
    // With tag 12 gone, tag 13 moves up into row 1 and the bar stays on that row.
    EXPECT_EQ(d.text("lblDESC", 1), " Part 13");
    EXPECT_EQ(bar(), 1);
    // Thirteen steps right leave only the purchase-order number in view.
    for (int i = 0; i < 14; ++i) d.key(vbKeyRight);
    EXPECT_TRUE(d.visible("lblHPONO"));
    EXPECT_FALSE(d.visible("lblHUPCCODE"));
    // The loop above pressed once more than there are steps, and that press must have no effect.
    // Had it counted, thirteen steps back would stop one column short and the first heading would
    // still be hidden.
    for (int i = 0; i < 13; ++i) d.key(vbKeyLeft);
    EXPECT_TRUE(d.visible("lblHLINETYPE"));
}

TEST_F(MaterialsWindowTest, PurchaseOrderFillStopsAtTheTakenItemWhenToldNo)
{
    rt::test::addRow(bnw(), QStringLiteral("POLIST"), {{"POTAG", i32(40)}, {"PONO", "P40"}, {"FDATE", "03/02/2025"}});
    // A nonzero RGTROMTAG marks an item as already placed on a repair order line. Item 3 has 77,
    // with free items before and after it, so the test can tell stopping from skipping.
    for (int i = 1; i <= 5; ++i)
        rt::test::addRow(bnw(), QStringLiteral("RQILIST"),
                         {{"RQITAG", i32(i)},
                          {"POTAG", i32(40)},
                          {"QTY", 1.0},
                          {"UNITFACT", " "},
                          {"UNITPRICE", 8.0},
                          {"SHORTDESC", "Item " + QString::number(i)},
                          {"RGTROMTAG", i32(i == 3 ? 77 : 0)}});
    open();
    // Cancelled in the markup dialog: nothing written, not even the purchase order's mark.
    d.click("cmdPOFill");
    d.onModal(
        [this](QWidget&) {
            d.type("txtFind", "p40");
            d.click("cmdFind");
        },
        "frmRGTPONOFIND");
    d.onModal([this](QWidget&) { d.click("cmdCancel"); }, "frmRGTRO04C");
    // Both dialogs come up from this click. cmdPOFill only switches the window into its fill
    // state.
    d.click("cmdPOEnter");
    EXPECT_TRUE(d.visible("cmdAdd"));
    // A purchase order is marked with the order's tag in RGTROTAG, and 0 means that no fill has
    // claimed it.
    EXPECT_EQ(rt::test::rowsOf(bnw(), QStringLiteral("POLIST"), QStringLiteral("POTAG"))[0]["RGTROTAG"].toLong(), 0);
    d.click("cmdPOFill");
    EXPECT_FALSE(d.visible("cmdAdd"));
    choosePurchaseOrder40();
    // No at the taken item ends the fill but keeps what came before it.
    d.answer(vbNo, QStringLiteral("Warning"));
    d.click("cmdPOEnter");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_TRUE(d.visible("cmdAdd"));
    // Items 1 and 2 are stored. Items 4 and 5 are free but come after the stop, so they are left
    // out.
    ASSERT_EQ(lines().size(), 2);
    // 8.00 plus the default markup of 50 percent.
    EXPECT_DOUBLE_EQ(lines()[0]["UNITPRICE"].toDouble(), 12);
    EXPECT_EQ(d.text("lblDESC", 0), " Item 1");
    EXPECT_EQ(d.text("lblPONO", 1), " P40");
    EXPECT_EQ(bar(), 0);
}

// Another user's fill takes item 1 while the question on the taken item 3 is up: the fill is
// refused inside its write in the question's words, nothing of the purchase order is stored, and
// their mark stands.
TEST_F(MaterialsWindowTest, AnItemAnotherFillTookWhileTheQuestionWasUpRefusesTheFill)
{
    rt::test::addRow(bnw(), QStringLiteral("POLIST"), {{"POTAG", i32(40)}, {"PONO", "P40"}, {"FDATE", "03/02/2025"}});
    for (int i = 1; i <= 3; ++i)
        rt::test::addRow(bnw(), QStringLiteral("RQILIST"),
                         {{"RQITAG", i32(i)},
                          {"POTAG", i32(40)},
                          {"QTY", 1.0},
                          {"UNITFACT", " "},
                          {"UNITPRICE", 8.0},
                          {"SHORTDESC", "Item " + QString::number(i)},
                          {"RGTROMTAG", i32(i == 3 ? 77 : 0)}});
    open();
    d.click("cmdPOFill");
    choosePurchaseOrder40();
    // Their change lands while the question on item 3 is up. Item 1 was still free when the fill
    // passed it, so only a second check at the write can notice the 88.
    rt::test::OtherUser::atBox(d, "Warning", [&] {
        rt::test::OtherUser(bnw()).change(QStringLiteral("RQILIST"), rt::test::RowAt::key("RQITAG", i32(1)),
                                          QStringLiteral("RGTROMTAG"), i32(88));
    });
    // The answers are used in order: first the question on item 3, then the refusal for item 1,
    // which has no "OK to Continue?" because there is nothing left to choose.
    d.answer(vbYes, QStringLiteral("Warning"),
             "Item 3\r\n\r\nThis PO Item has Already Been Uploaded to a Repair Order.\r\n\r\nOK to Continue?");
    d.answer(vbOK, QStringLiteral("Warning"), "Item 1\r\n\r\nThis PO Item has Already Been Uploaded to a Repair Order.");
    d.click("cmdPOEnter");
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    // Item 2 was free and item 3 was agreed to, yet neither is stored: the fill is written as a
    // whole or not at all.
    EXPECT_TRUE(lines().isEmpty()) << "the fill was stored";
    const auto rq = rt::test::rowsOf(bnw(), QStringLiteral("RQILIST"), QStringLiteral("RQITAG"));
    ASSERT_EQ(rq.size(), 3);
    EXPECT_EQ(rq[0]["RGTROMTAG"].toLong(), 88);
    EXPECT_EQ(rq[1]["RGTROMTAG"].toLong(), 0);
    EXPECT_EQ(rt::test::rowsOf(bnw(), QStringLiteral("POLIST"), QStringLiteral("POTAG"))[0]["RGTROTAG"].toLong(), 0);
}

// The order another user deletes just before the lines of a purchase-order fill or of the text
// search are written (after the tags they draw): the write holds that the order is still stored,
// refuses naming it, and no line nor mark is stored.
class OrderGoneMaterialsTest : public MaterialsWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(OrderGoneMaterialsTest, LinesFilledOrFoundForAnOrderAnotherUserDeletesJustBeforeTheyLandAreRefused)
{
    // True runs the purchase-order fill and false the text search. The rows for both are seeded
    // either way, so the checks at the end hold for both.
    const bool fill = GetParam();
    rt::test::addRow(bnw(), QStringLiteral("POLIST"), {{"POTAG", i32(40)}, {"PONO", "P40"}, {"FDATE", "03/02/2025"}});
    for (int i = 1; i <= 2; ++i)
        rt::test::addRow(bnw(), QStringLiteral("RQILIST"),
                         {{"RQITAG", i32(i)},
                          {"POTAG", i32(40)},
                          {"QTY", 1.0},
                          {"UNITFACT", " "},
                          {"UNITPRICE", 8.0},
                          {"SHORTDESC", "Item " + QString::number(i)},
                          {"RGTROMTAG", i32(0)}});
    rt::test::addRow(bnw(), QStringLiteral("INVENTORY"),
                     {{"ISNTAG", i32(21)},
                      {"ILCTAG", i32(1)},
                      {"PARTNO", "x-12"},
                      {"Desc", "Hose"},
                      {"SHORTDESC", "Hose"},
                      {"UOM", "FT"},
                      {"RETAIL", 4.5f}});
    open();
    // Lives to the end of the test, so the hook is still in place when the click further down
    // starts the transactions.
    rt::test::LockInjector injector;
    // the tags' transaction first, then the lines'
    they().beforeTransaction(injector, 2, [&] {
        they().remove(QStringLiteral("RGTROLIST"), rt::test::RowAt::where(QStringLiteral("RGTROTAG"), i32(1)));
    });
    // Both ways of adding lines must refuse in the same words. It is called after the dialogs are
    // scripted and before the click that leads to the write.
    const auto refusal = [this] {
        d.answer(vbOK, QStringLiteral("Deleted by Another User"),
                 QStringLiteral("Repair Order RO1 was deleted by another user.\r\n\r\nNothing was saved."));
    };
    if (fill) {
        d.click("cmdPOFill");
        choosePurchaseOrder40();
        refusal();
        d.click("cmdPOEnter");
    } else {
        d.onModal(
            [this](QWidget&) {
                d.type("txtSEARCHTEXT", "12");
                d.click("cmdBegin");
                // Return takes the selected result, here the only one, and the line is then
                // written for the order that has just been deleted.
                d.key(vbKeyReturn);
            },
            "frmRGTRO06");
        refusal();
        d.click("cmdSearchbyKeyword");
    }
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    // The refused write must not bring the order row back.
    EXPECT_TRUE(rows("RGTROLIST", "RGTROTAG").isEmpty()) << "their delete was undone";
    EXPECT_TRUE(lines().isEmpty()) << "a line was stored under the deleted order";
    for (const auto& rq : rt::test::rowsOf(bnw(), QStringLiteral("RQILIST"), QStringLiteral("RQITAG")))
        EXPECT_EQ(rq["RGTROMTAG"].toLong(), 0);
    EXPECT_EQ(rt::test::rowsOf(bnw(), QStringLiteral("POLIST"), QStringLiteral("POTAG"))[0]["RGTROTAG"].toLong(), 0);
}

INSTANTIATE_TEST_SUITE_P(MaterialsWindow, OrderGoneMaterialsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique within the suite.
                             return std::string(info.param ? "PurchaseOrderFill" : "TextSearch");
                         });

TEST_F(MaterialsWindowTest, APartFoundByItsTextBecomesALine)
{
    // Adds an inventory part. Vendor 0 stands for a part without a vendor, whose name cell must
    // stay blank.
    auto item = [this](int tag, const char* partno, int vendor) {
        rt::test::addRow(bnw(), QStringLiteral("INVENTORY"),
                         {{"ISNTAG", i32(tag)},
                          {"ILCTAG", i32(1)},
                          {"PARTNO", partno},
                          {"Desc", "Hose"},
                          {"SHORTDESC", "Hose"},
                          {"VENTAG", i32(vendor)},
                          {"UOM", "FT"},
                          {"RETAIL", 4.5f}});
    };
    // The text "12" is matched anywhere in the part number, so it finds A123 and x-12 but not B99.
    item(20, "A123", 3);
    item(21, "x-12", 0);
    item(22, "B99", 9);
    rt::test::addRow(bnw(), QStringLiteral("VENDORS"), {{"VENTAG", i32(3)}, {"Name", "Acme Supply"}});
    open();
    d.onModal(
        [this](QWidget&) {
            // Nothing has been searched for yet in this user folder, so the list starts empty.
            EXPECT_EQ(d.text("lblDESC", 0), "No Items Found.");
            d.type("txtSEARCHTEXT", "12");
            d.click("cmdBegin");
            EXPECT_EQ(d.text("lblPARTNO", 0), " A123");
            EXPECT_EQ(d.text("lblVENNAME", 0), " Acme Supply");
            // The search list shows part numbers in capitals, while the line made from the part
            // keeps the stored "x-12", as checked below.
            EXPECT_EQ(d.text("lblPARTNO", 1), " X-12");
            EXPECT_EQ(d.text("lblVENNAME", 1).trimmed(), "");
            EXPECT_EQ(d.text("lblRowStart", 2), "w");
            EXPECT_EQ(d.text("cmdExit"), "&Exit");
            // Moves from A123 to the second result, so the tag 21 expected below proves that the
            // selected part was taken and not simply the first.
            d.key(vbKeyDown);
            d.key(vbKeyReturn);
        },
        "frmRGTRO06");
    d.click("cmdSearchbyKeyword");
    ASSERT_EQ(lines().size(), 1);
    EXPECT_EQ(lines()[0]["ISNTAG"].toLong(), 21);
    // The amount is the retail price as it stands. The order type's markup of 12.5 percent would
    // have made it 5.06.
    EXPECT_DOUBLE_EQ(lines()[0]["AMOUNT"].toDouble(), 4.5);
    EXPECT_EQ(lines()[0]["LDATE"].toString(), "20250301");
    EXPECT_EQ(d.text("lblPARTNO", 0), " x-12");
    EXPECT_EQ(bar(), 0);
    // Opened again, the window shows the last results under the last text.
    frmRGTRO06 again;
    // A new object with the same folders and database tag. The text and results it shows must
    // therefore come from storage, not from the window used before.
    again.strDATAPATH = site;
    again.strUSERPATH = user;
    again.lngDBTAG = 1;
    d.onModal(
        [this](QWidget&) {
            EXPECT_EQ(d.text("txtSEARCHTEXT"), "12");
            EXPECT_EQ(d.text("lblPARTNO", 1), " X-12");
            d.key(vbKeyEscape);
        },
        "frmRGTRO06");
    again.showModal();
    // Escape picks no part, which the caller sees as tag 0.
    EXPECT_EQ(again.lngHOTISNTAG, 0);
}

TEST_F(MaterialsWindowTest, TheTextSearchRefusesABlankTextStopsWhenCancelledAndPages)
{
    // Tags 100 to 139 go with A12-00 to A12-39, so the tag of a picked part tells its place in the
    // list.
    for (int i = 0; i < 40; ++i)
        rt::test::addRow(bnw(), QStringLiteral("INVENTORY"),
                         {{"ISNTAG", i32(100 + i)},
                          {"PARTNO", QStringLiteral("A12-%1").arg(i, 2, 10, QLatin1Char('0'))},
                          {"SHORTDESC", "Hose"}});
    frmRGTRO06 search;
    search.strDATAPATH = site;
    search.strUSERPATH = user;
    search.lngDBTAG = 1;
    int walked = 0;
    d.onModal(
        [&](QWidget&) {
            d.answer(vbOK, QStringLiteral("Search Error"), QStringLiteral("No Search Text. Cannot Search."));
            d.type("txtSEARCHTEXT", "   ");
            d.click("cmdBegin");
            EXPECT_TRUE(d.visible("cmdBegin"));
            // Cancel heard during the walk keeps what was found so far.
            d.onDoEvents([&](int) {
                // The exit button reads "&Cancel" only while the search is walking. The count
                // moves on at each such yield, and comparing with exactly 10 clicks it once.
                if (d.text("cmdExit") == "&Cancel" && ++walked == 10) d.click("cmdExit");
            });
            d.type("txtSEARCHTEXT", "a12");
            d.click("cmdBegin");
            d.onDoEvents({});
            EXPECT_EQ(d.text("cmdExit"), "&Exit");
            // Ten parts were found before the cancel took effect: rows 0 to 9 are filled and the
            // end mark is on row 10.
            EXPECT_EQ(d.text("lblPARTNO", 9), " A12-09");
            EXPECT_EQ(d.text("lblRowStart", 10), "w");
            // The text is not typed again. The second search uses the one left in the box and runs
            // through all forty parts.
            d.click("cmdNewSearch");
            d.click("cmdBegin");
            // A page is fifteen rows: the sixteenth result comes to the top.
            d.key(vbKeyPageDown);
            EXPECT_EQ(d.text("lblPARTNO", 0), " A12-15");
            EXPECT_EQ(d.text("lblRowStart", 0), "}");
            d.key(vbKeyEnd);
            // End brings the last result to the top row, with the end mark right below it.
            EXPECT_EQ(d.text("lblPARTNO", 0), " A12-39");
            EXPECT_EQ(d.text("lblRowStart", 1), "w");
            d.click("cmdQVBACTION");
        },
        "frmRGTRO06");
    search.showModal();
    // The last part, A12-39, has tag 100 + 39.
    EXPECT_EQ(search.lngHOTISNTAG, 139);
}

TEST_F(MaterialsWindowTest, TheRegistersMaterialsCommandOpensTheOrdersMaterials)
{
    line(11, 2.5);
    // The register opens the materials window itself, so w stays null and both windows are
    // unloaded by this test, the materials window first.
    auto list = showOrderRegister();
    d.click("cmdMaterials");
    auto* materials = d.shown<frmRGTRO04A>();
    ASSERT_NE(materials, nullptr);
    EXPECT_EQ(materials->lblRGTRONO->caption().trimmed(), "RO1");
    EXPECT_FLOAT_EQ(materials->sngROTMARKUP, 12.5f);
    EXPECT_EQ(d.text("lblAMOUNT", 0), "2.50 ");
    materials->unload();
    // Unloading the window writes the totals too, without a click on cmdExit.
    EXPECT_DOUBLE_EQ(orderTagged(1)["PARTS"].toDouble(), 2.5);
    list->unload();
}

}   // namespace
