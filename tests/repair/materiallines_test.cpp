// The pricing of material lines (markup rule, unit-price guard, unit-factor amounts, the stock
// check), the line and its inventory posting stored as one, and the order's parts total.
#include "support/lockinjector.h"
#include "repairorder_fixture.h"

#include "orderkinds/materiallines.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/ui/seams.h"

#include <cmath>
#include <functional>

namespace repairtest {
namespace {

using namespace rt::kinds;

// Pins the markup rule at ordinary values and at both ends of the accepted range, 0 and 100.
TEST(MaterialPricing, MarkupRuleAndItsLimits)
{
    struct Case {
        float wholesale, markup;
        double price;
    };
    // The markup is rounded to the cent before it is added to the wholesale price. For 3.333 at
    // 10% the markup 0.3333 counts as 0.33, which gives 3.663 and not 3.6663. The tolerance of
    // 1e-6 leaves room for the float inputs but still tells these two results apart.
    for (const Case& c : {Case{10, 12.5f, 11.25}, Case{8, 0, 8}, Case{10, 100, 20}, Case{3.333f, 10, 3.663}})
        EXPECT_NEAR(markupUnitPrice(c.wholesale, c.markup), c.price, 1e-6) << c.wholesale << " " << c.markup;
    // An empty string means the markup is accepted. Both limits are inclusive, and a value above
    // or below the range gets its own message.
    EXPECT_EQ(markupRefusal(100), QString());
    EXPECT_EQ(markupRefusal(0), QString());
    EXPECT_EQ(markupRefusal(100.01f), "Invalid Markup. Must be 100% or Less.");
    EXPECT_EQ(markupRefusal(-1), "Invalid Markup. Value Must Be Between 0 - 100");
}

TEST(MaterialPricing, TypedPriceOnlyWithoutMarkup)
{
    // 10 with 12.5% on top gives 11.25. While a markup is set, a typed price passes only if it
    // matches this figure, so 12 is refused; with a markup of 0 any typed price stands, as the
    // last check shows.
    const double inForce = markupUnitPrice(10, 12.5f);
    EXPECT_TRUE(unitPriceRefused(12, inForce, 12.5f));
    EXPECT_FALSE(unitPriceRefused(11.25, inForce, 12.5f));
    EXPECT_FALSE(unitPriceRefused(12, inForce, 0));
}

TEST(MaterialPricing, AmountPerUnitFactor)
{
    // An amount without a value stands for a unit factor the pricing doesn't know, which is
    // different from an amount of zero.
    struct Case {
        double price, qty;
        const char* factor;
        bool round;
        std::optional<double> amount;
    };
    // The price is divided by what the factor stands for: 12 for d, 144 for g, 100 for c, 1000 for
    // m, and 1 for e, a blank or an empty factor. So 24 x 3 with "D" is 72 / 12 = 6.00, and case
    // makes no difference. A zero price gives 0 even with the unknown "x", so the price is looked
    // at before the factor is refused. A negative quantity keeps its sign.
    const Case cases[] = {
        {24, 3, "D", true, 6.00},
        {144, 2, "g", true, 2.00},
        {10, 3, " ", true, 30.0},
        {10, 3, "", true, 30.0},
        {10, 3, "e", true, 30.0},
        {250, 3, "c", true, 7.5},
        {1000, 7, "m", true, 7.0},
        {10, 1, "x", true, std::nullopt},
        {0, 5, "x", true, 0.0},
        {10, 1, "d", true, 0.83},
        {10, 1, "d", false, 10.0 / 12},
        {1.005, 1, "e", true, 1.0},
        // The work-order line window's amounts: halves to the even cent, a zero price whatever the factor.
        {2.40, 1250, "c", true, 30.0},
        {0.125, 1, " ", true, 0.12},
        {0.375, 1, " ", true, 0.38},
        {24, 1, "D", true, 2.0},
        {0, 5, "q", true, 0.0},
        {1.5, -2, "e", true, -3.0},
    };
    for (const Case& c : cases) {
        const auto got = factorAmount(c.price, c.qty, QString::fromLatin1(c.factor), c.round);
        // This has to come before the values are compared: when one side has a value and the other
        // doesn't, the test ends here, so the expected amount is not read while empty.
        ASSERT_EQ(got.has_value(), c.amount.has_value()) << c.factor;
        if (got) EXPECT_NEAR(*got, *c.amount, 1e-9) << c.price << " " << c.factor;
    }
    // The trailing blank is part of the text.
    EXPECT_EQ(amountText(1234.5), "1,234.50 ");
}

TEST(MaterialPricing, StockCheckWeighsOnlyTheChangeOfTheStoredItem)
{
    // Going from 3 to 5 on the same item needs 2 more, exactly what is available, so it passes.
    // Going to 6 needs 3 and is refused.
    EXPECT_EQ(quantityRefusal(5, 3, true, 2), QString());
    EXPECT_EQ(quantityRefusal(6, 3, true, 2),
              "Quantity is Greater Than the Quantity Available\r\nQty Availabale is: 2.0");
    // Moved to another item, the stored quantity was never drawn from it.
    EXPECT_NE(quantityRefusal(5, 3, false, 2), QString());
    // Thousands separators are accepted in a typed quantity, and blank text counts as 0.
    EXPECT_EQ(quantityValue("1,250"), 1250);
    EXPECT_EQ(quantityValue("   "), 0);
    // The short description is a fixed field of 50: outer blanks go first, then the text is padded
    // or cut to that width.
    EXPECT_EQ(shortDescription("  Oil filter  "), QStringLiteral("Oil filter").leftJustified(50));
    EXPECT_EQ(shortDescription(QString(80, QLatin1Char('x'))), QString(50, QLatin1Char('x')));
}

TEST(MaterialPricing, ShortDescriptionAsTheListShowsIt)
{
    struct Case {
        const char* stored;
        const char* shown;
    };
    // A line break becomes one blank, but a text that starts with a line break is shown unchanged,
    // including the breaks further in.
    for (const Case& c : {Case{"ABC\r\nDEF", "ABC DEF"}, Case{"A\r\nB\r\nC", "A B C"},
                          Case{"\r\nABC\r\nDEF", "\r\nABC\r\nDEF"}, Case{"ABC", "ABC"}})
        EXPECT_EQ(shownShortDescription(QString::fromLatin1(c.stored)), QString::fromLatin1(c.shown)) << c.stored;
}

TEST(MaterialPricing, PurchaseOrderItemPrice)
{
    // Markup 0, wholesale 0, price 8 under a default markup of 50.
    UploadPrice p = uploadPrice(0, 0, 8, 0, 1, " ", 50);
    // A zero markup takes the default of 50 and a zero wholesale takes the item's price of 8, so
    // the unit price is 8 x 1.5 = 12.
    EXPECT_FLOAT_EQ(p.wholesale, 8);
    EXPECT_FLOAT_EQ(p.markup, 50);
    EXPECT_DOUBLE_EQ(p.unitPrice, 12);
    EXPECT_DOUBLE_EQ(p.amount, 12);
    p = uploadPrice(25, 10, 99, 99, 2, "e", 50);
    // The item's own markup of 25 wins over the default, and its wholesale over the passed price:
    // 10 x 1.25 = 12.5, times 2 is 25. Neither 99 is used.
    EXPECT_DOUBLE_EQ(p.unitPrice, 12.5);
    EXPECT_DOUBLE_EQ(p.amount, 25);
    // A negative markup keeps the item's own price and amount.
    p = uploadPrice(-5, 10, 7, 21, 3, "e", 0);
    EXPECT_DOUBLE_EQ(p.unitPrice, 7);
    EXPECT_DOUBLE_EQ(p.amount, 21);
    EXPECT_FLOAT_EQ(p.markup, -5);
    // The amount is not rounded; an upper-case factor counts as its letter.
    p = uploadPrice(0, 3, 0, 0, 24, "d", 0);
    // With item markup and default both 0 the unit price stays at the wholesale 3, so 24 pieces by
    // the dozen cost 3 x 24 / 12 = 6.
    EXPECT_DOUBLE_EQ(p.amount, 6);
    p = uploadPrice(0, 10, 0, 0, 1, "d", 0);
    EXPECT_DOUBLE_EQ(p.amount, 10.0 / 12);
    p = uploadPrice(0, 10, 0, 0, 2, "E", 0);
    EXPECT_FALSE(p.factorRefused);
    EXPECT_DOUBLE_EQ(p.amount, 20);
    p = uploadPrice(0, 10, 0, 0, 2, "q", 0);
    // An unknown factor is reported through the flag. The amount is 0 then, so a caller has to
    // read the flag to tell this from a free item.
    EXPECT_TRUE(p.factorRefused);
    EXPECT_DOUBLE_EQ(p.amount, 0);
}

// Works on real database files in the folder given by the base fixture: stock and purchase orders
// in one, the repair order's lines in another. The tests call the functions under test and then
// read the rows back from the files.
class MaterialLinesTest : public RepairOrderTest {
protected:
    QString bnw() const { return QDir(site).filePath(QStringLiteral("CVLBNW.mdb")); }
    QString folder() const { return QDir::toNativeSeparators(site); }

    void SetUp() override
    {
        RepairOrderTest::SetUp();
        rt::schema::createDatabase(bnw(), QStringLiteral("CVLBNW"));
        // Item 7 with 2 on hand (a purchase of 2), item 8 with 10.
        stock(7, 2);
        stock(8, 10);
        order(1, QStringLiteral("RO1"));
    }
    // Writes the balance and a matching purchase posting, so the item's stock on hand is backed by
    // its transactions.
    void stock(int item, float qty) const
    {
        rt::test::addRow(bnw(), QStringLiteral("INVENTORY"), {{"ISNTAG", i32(item)}, {"AVAILABLE", qty}});
        rt::test::addRow(
            bnw(), QStringLiteral("INVTRANS"),
            {{"ISNTAG", i32(item)}, {"DOCTYPE", "PI"}, {"ITEMTYPE", "PI "}, {"QUANTITY", qty}, {"LDATE", "20000101"}});
    }
    // Gives -1 for an item without an inventory row, so a missing item can't be taken for one with
    // no stock.
    float available(int item) const
    {
        for (const RowMap& r : rt::test::rowsOf(bnw(), QStringLiteral("INVENTORY"), QStringLiteral("INVISNTAG")))
            if (r["ISNTAG"].toLong() == item) return float(r["AVAILABLE"].toDouble());
        return -1;
    }
    QList<RowMap> lines() const { return rows("RGTROMAT", "RGTROMRGTROMTAG"); }
    // Purchase order 40 of `count` items of 8.00 (item `taken` already on line 77; 0 none), filled
    // into order 1 at a default mark-up of 50 through one workspace, as the materials window does;
    // `beforeFill` runs once the purchase order is on file.
    QString fillPurchaseOrder(int count, int taken, const std::function<void()>& beforeFill = {}) const
    {
        // This date comes back in the lines' LDATE as 20250302.
        rt::test::addRow(bnw(), QStringLiteral("POLIST"), {{"POTAG", i32(40)}, {"PONO", "P40"}, {"FDATE", "03/02/2025"}});
        for (int i = 1; i <= count; ++i)
            rt::test::addRow(bnw(), QStringLiteral("RQILIST"),
                             {{"RQITAG", i32(i)},
                              {"POTAG", i32(40)},
                              {"QTY", 1.0},
                              {"UNITFACT", " "},
                              {"UNITPRICE", 8.0},
                              {"SHORTDESC", "Item"},
                              {"RGTROMTAG", i32(i == taken ? 77 : 0)}});
        // Runs after the setup rows are written, so a failure armed here by write count counts the
        // fill's writes and not the setup's.
        if (beforeFill) beforeFill();
        // Both databases are opened in the same workspace, so that the lines in one and the marks
        // in the other can be stored or undone together.
        auto ws = rt::db::Workspace::create(QStringLiteral("wksT"));
        auto po = ws.openDatabase(bnw()).openRecordset(QStringLiteral("POLIST"));
        auto items = ws.openDatabase(bnw()).openRecordset(QStringLiteral("RQILIST"));
        auto mat = ws.openDatabase(rgt()).openRecordset(QStringLiteral("RGTROMAT"));
        po.moveFirst();
        QString first;
        try {
            first = uploadPOItems(po, items, mat, folder(), po.bookmark(), 1, 0, 50);
        } catch (...) {
            // The workspace is closed on the failing path too, before the error goes on to the
            // test, which then reads the files afresh.
            ws.close();
            throw;
        }
        ws.close();
        return first;
    }
    // Leaves out the purchase postings made by stock(), so the tests count only what the repair
    // order's lines posted.
    QList<RowMap> roTransactions() const
    {
        QList<RowMap> out;
        for (const RowMap& r : rt::test::rowsOf(bnw(), QStringLiteral("INVTRANS"), QStringLiteral("INVTRANSISNTAG")))
            if (r["DOCTYPE"].toString() == "RO") out << r;
        return out;
    }
    // A line on order 1, priced per piece. FDATE and LDATE hold the same day in two forms and have
    // to be changed together.
    MaterialLine line(int tag, int item, double qty) const
    {
        MaterialLine l;
        l.RGTROMTAG = tag;
        l.RGTROTAG = 1;
        l.ISNTAG = item;
        l.QTY = qty;
        l.Desc = QStringLiteral("Oil filter");
        l.UNITFACT = QStringLiteral(" ");
        l.FDATE = QStringLiteral("03/01/2025");
        l.LDATE = QStringLiteral("20250301");
        return l;
    }
};

TEST_F(MaterialLinesTest, AddThenEditPostsOneTransactionWithTheLastQuantity)
{
    // A blank bookmark asks for a new line. The save fills it in, and the later calls use it to
    // find the same line again.
    QString bookmark = QStringLiteral(" ");
    ASSERT_TRUE(saveMaterialLine(folder(), line(1000001, 8, 3), 0, bookmark, QStringLiteral("ann")));
    EXPECT_FALSE(qvIsBlank(bookmark));
    // The 8 after the line is the item stored before the edit. The old quantity is given back and
    // the new one drawn: 10 on hand less 4 leaves 6, not 3.
    ASSERT_TRUE(saveMaterialLine(folder(), line(1000001, 8, 4), 8, bookmark, QStringLiteral("bob")));
    ASSERT_EQ(lines().size(), 1);
    // An edit records its own user and leaves the name of the one who added the line.
    EXPECT_EQ(lines()[0]["ADDNAME"].toString().trimmed(), "ann");
    EXPECT_EQ(lines()[0]["EDITNAME"].toString().trimmed(), "bob");
    EXPECT_EQ(lines()[0]["SHORTDESC"].toString().size(), 50);
    ASSERT_EQ(roTransactions().size(), 1);
    EXPECT_FLOAT_EQ(float(roTransactions()[0]["QUANTITY"].toDouble()), 4);
    EXPECT_FLOAT_EQ(available(8), 6);
    // Moved to item 7: item 8 gets its stock back.
    ASSERT_TRUE(saveMaterialLine(folder(), line(1000001, 7, 1), 8, bookmark, QStringLiteral("bob")));
    // Item 8 is back at its full 10, and item 7 goes from 2 to 1.
    EXPECT_FLOAT_EQ(available(8), 10);
    EXPECT_FLOAT_EQ(available(7), 1);
}

TEST_F(MaterialLinesTest, RefusedPostingWritesNoLine)
{
    // The answer is queued before the call that brings up the message. Item 99 has no inventory
    // row, so its posting fails.
    d.answer(rt::ui::vbOK, QStringLiteral("Error in Function: cvlInvTransUpdate"));
    QString bookmark = QStringLiteral(" ");
    EXPECT_FALSE(saveMaterialLine(folder(), line(1000001, 99, 1), 0, bookmark, QStringLiteral("ann")));
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(roTransactions().isEmpty());
    // Without a tag nothing is written.
    EXPECT_FALSE(saveMaterialLine(folder(), line(0, 8, 1), 0, bookmark, QStringLiteral("ann")));
    EXPECT_TRUE(lines().isEmpty());
}

TEST_F(MaterialLinesTest, DeleteRemovesThePostingAndFreesThePurchaseOrderItem)
{
    QString bookmark = QStringLiteral(" ");
    ASSERT_TRUE(saveMaterialLine(folder(), line(1000001, 8, 3), 0, bookmark, QStringLiteral("ann")));
    // Purchase order item 5 is marked as used by this line. Deleting the line must set the mark
    // back to 0, or the item would still count as taken.
    rt::test::addRow(bnw(), QStringLiteral("RQILIST"), {{"RQITAG", i32(5)}, {"RGTROMTAG", i32(1000001)}});
    ASSERT_TRUE(deleteMaterialLine(folder(), bookmark));
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(roTransactions().isEmpty());
    EXPECT_FLOAT_EQ(available(8), 10);
    EXPECT_EQ(rt::test::rowsOf(bnw(), QStringLiteral("RQILIST"), QStringLiteral("RQITAG"))[0]["RGTROMTAG"].toLong(), 0);
}

TEST_F(MaterialLinesTest, ClosingTotalsOfTheOrder)
{
    add("RGTROLIST", {{"RGTROTAG", i32(2)}, {"RGTRONO", "RO2"}, {"LABOR", 120.5}, {"GASOILGREASE", 5.0}, {"TAX", 8.25}});
    add("RGTROMAT", {{"RGTROMTAG", i32(11)}, {"RGTROTAG", i32(2)}, {"AMOUNT", 10.25}});
    add("RGTROMAT", {{"RGTROMTAG", i32(12)}, {"RGTROTAG", i32(2)}, {"AMOUNT", 4.5}});
    // This line belongs to order 1 and must stay out of the total of order 2.
    add("RGTROMAT", {{"RGTROMTAG", i32(13)}, {"RGTROTAG", i32(1)}, {"AMOUNT", 99.0}});
    auto ws = rt::db::Workspace::create(QStringLiteral("wksT"));
    auto db = ws.openDatabase(rgt());
    auto mat = db.openRecordset(QStringLiteral("RGTROMAT"));
    auto ro = db.openRecordset(QStringLiteral("RGTROLIST"));
    QString orderBookmark;
    ro.moveFirst();
    // The loop runs on to the end, so the recordset no longer stands on order 2. The bookmark is
    // what leads the write to the right row.
    while (!ro.eof()) {
        if (qvNullCheck(ro[QStringLiteral("RGTROTAG")]).toLong() == 2) orderBookmark = ro.bookmark();
        ro.moveNext();
    }
    const double parts = partsTotal(mat, 2);
    EXPECT_DOUBLE_EQ(parts, 14.75);
    writeOrderPartsTotal(ro, orderBookmark, parts);
    mat.close();
    ro.close();
    db.close();
    ws.close();
    const RowMap r = orderTagged(2);
    EXPECT_DOUBLE_EQ(r["PARTS"].toDouble(), 14.75);
    // Labor 120.50, gas, oil and grease 5.00 and parts 14.75 make 140.25; the tax of 8.25 brings
    // the total to 148.50.
    EXPECT_DOUBLE_EQ(r["Subtotal"].toDouble(), 140.25);
    EXPECT_DOUBLE_EQ(r["TOTAL"].toDouble(), 148.5);
}

TEST_F(MaterialLinesTest, PurchaseOrderFillStopsAtATakenItemWhenToldNo)
{
    d.answer(rt::ui::vbNo, QStringLiteral("Warning"));
    const QString first = fillPurchaseOrder(5, 3);
    EXPECT_FALSE(qvIsBlank(first));
    const auto made = lines();
    ASSERT_EQ(made.size(), 2);
    for (const RowMap& r : made) {
        EXPECT_FLOAT_EQ(float(r["WHOLESALE"].toDouble()), 8);
        EXPECT_FLOAT_EQ(float(r["MARKUP"].toDouble()), 50);
        EXPECT_DOUBLE_EQ(r["UNITPRICE"].toDouble(), 12);
        EXPECT_EQ(r["POTAG"].toLong(), 40);
        EXPECT_EQ(r["LDATE"].toString(), "20250302");
    }
    // The purchase order is marked with the repair order even though the fill stopped early.
    EXPECT_EQ(rt::test::rowsOf(bnw(), QStringLiteral("POLIST"), QStringLiteral("POTAG"))[0]["RGTROTAG"].toLong(), 1);
    const auto rq = rt::test::rowsOf(bnw(), QStringLiteral("RQILIST"), QStringLiteral("RQITAG"));
    EXPECT_EQ(rq[0]["RGTROMTAG"].toLong(), made[0]["RGTROMTAG"].toLong());
    // Item 4 comes after the stop, so it stays free.
    EXPECT_EQ(rq[3]["RGTROMTAG"].toLong(), 0);
}

TEST_F(MaterialLinesTest, PurchaseOrderFillStoresTheWholeOrderOrNothing)
{
    rt::test::LockInjector lock;
    // The order's mark (1) and item 1's mark (2) are written; item 2's mark fails.
    EXPECT_THROW(fillPurchaseOrder(3, 0, [&] { lock.failBeforeWrite(bnw(), 3); }), rt::db::Error);
    // Nothing of the order stayed, so a second fill does not double what went in first.
    EXPECT_TRUE(lines().isEmpty());
    const auto rq = rt::test::rowsOf(bnw(), QStringLiteral("RQILIST"), QStringLiteral("RQITAG"));
    for (const RowMap& r : rq) EXPECT_EQ(r["RGTROMTAG"].toLong(), 0);
    // The order's mark was written before the failure, so it has to be undone as well.
    EXPECT_EQ(rt::test::rowsOf(bnw(), QStringLiteral("POLIST"), QStringLiteral("POTAG"))[0]["RGTROTAG"].toLong(), 0);
}

TEST_F(MaterialLinesTest, PurchaseOrderFillWithoutTagsWritesNothing)
{
    // While the counter is held no new tag can be drawn, so the fill reports the error and returns
    // a blank bookmark.
    withCounterHeld([&] {
        d.answer(rt::ui::vbOK, QStringLiteral("Error: qvGetNewTag"));
        EXPECT_TRUE(qvIsBlank(fillPurchaseOrder(2, 0)));
    });
    // No answer is left over, which proves that the message did come up.
    EXPECT_EQ(d.pending(), 0);
    EXPECT_TRUE(lines().isEmpty());
    const auto rq = rt::test::rowsOf(bnw(), QStringLiteral("RQILIST"), QStringLiteral("RQITAG"));
    for (const RowMap& r : rq) EXPECT_EQ(r["RGTROMTAG"].toLong(), 0);
}

TEST_F(MaterialLinesTest, TextSearchAndTheLineOfTheChosenPart)
{
    auto item = [&](int tag, const char* partno, const char* desc, int vendor) {
        rt::test::addRow(bnw(), QStringLiteral("INVENTORY"),
                         {{"ISNTAG", i32(tag)},
                          {"ILCTAG", i32(1)},
                          {"PARTNO", partno},
                          {"Desc", desc},
                          {"SHORTDESC", "Short"},
                          {"VENTAG", i32(vendor)},
                          {"UOM", "EA"},
                          {"RETAIL", 4.5f}});
    };
    // The four items hold 12 in different places: two in the part number, two only in the
    // description. Searching part numbers must find just the first two.
    item(20, "A123", "Steel pipe clamp", 3);
    item(21, "x-12", "Pipe", 0);
    item(22, "", "Plug 12", 9);
    item(23, "B99", "  Oil filter 12x  ", 0);
    rt::test::addRow(bnw(), QStringLiteral("VENDORS"), {{"VENTAG", i32(3)}, {"Name", "Acme Supply"}});
    rt::schema::createDatabase(QDir(user).filePath("CVLUSER.mdb"), QStringLiteral("CVLUSER"));
    auto ws = rt::db::Workspace::create(QStringLiteral("wksT"));
    auto dbB = ws.openDatabase(bnw());
    auto dbU = ws.openDatabase(userDb());
    auto dbR = ws.openDatabase(rgt());
    auto inv = dbB.openRecordset(QStringLiteral("INVENTORY"));
    auto ven = dbB.openRecordset(QStringLiteral("VENDORS"));
    auto buf = dbU.openRecordset(QStringLiteral("RGTROSEARCH"));
    auto mat = dbR.openRecordset(QStringLiteral("RGTROMAT"));
    int rows = 0;
    // The blanks around 12 are dropped before matching, since A123 is found. The callback runs for
    // each inventory row, found or not: these four plus items 7 and 8 make 6. It returns true so
    // the search goes on.
    EXPECT_EQ(searchPartText(inv, ven, buf, QStringLiteral(" 12 "), true, [&] { return ++rows > 0; }), 2);
    EXPECT_EQ(rows, 6);
    const QString codes[3] = {QStringLiteral("   7"), QStringLiteral(" "), QStringLiteral(" ")};
    // The line is made from the inventory tag, so item 23 works although the search didn't list
    // it. Tag 99 doesn't exist, gives a blank bookmark and adds no line.
    EXPECT_FALSE(qvIsBlank(addSearchedLine(mat, inv, folder(), 23, 1, 0, codes, QStringLiteral("03/01/2025"))));
    EXPECT_TRUE(qvIsBlank(addSearchedLine(mat, inv, folder(), 99, 1, 0, codes, QStringLiteral("03/01/2025"))));
    for (auto* rs : {&inv, &ven, &buf, &mat}) rs->close();
    for (auto* db : {&dbB, &dbU, &dbR}) db->close();
    ws.close();
    const auto found = rt::test::rowsOf(userDb(), QStringLiteral("RGTROSEARCH"), QStringLiteral("RGTROSEARCH"));
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0]["PARTNO"].toString().trimmed(), "A123");
    EXPECT_EQ(found[0]["VENNAME"].toString().trimmed(), "Acme Supply");
    // The part number is stored as x-12 but listed in upper case.
    EXPECT_EQ(found[1]["PARTNO"].toString().trimmed(), "X-12");
    const auto made = lines();
    ASSERT_EQ(made.size(), 1);
    // The text comes from the item's long description, trimmed and padded to 50, and not from its
    // SHORTDESC.
    EXPECT_EQ(made[0]["SHORTDESC"].toString(), QStringLiteral("Oil filter 12x").leftJustified(50));
    // One piece at the retail price of 4.50.
    EXPECT_DOUBLE_EQ(made[0]["AMOUNT"].toDouble(), 4.5);
    EXPECT_DOUBLE_EQ(made[0]["QTY"].toDouble(), 1);
    // The cost code keeps its leading blanks.
    EXPECT_EQ(made[0]["COSTCODEA"].toString(), "   7");
    EXPECT_EQ(made[0]["LDATE"].toString(), "20250301");
}

}   // namespace
}   // namespace repairtest
