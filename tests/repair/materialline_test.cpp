// The material line window driven as a user would: the part drawn by branch and UPC code, the
// markup rule and the unit-price guard, the stock check on a stored line, the save with its
// inventory posting, the view guard and the delete; and another user's (or another program's)
// change of the price meanwhile: refused, shown, priced again, never stored as nobody saw it.

#include "repairorder_fixture.h"

#include "repair/frmRGTRO04A.h"
#include "repair/frmRGTRO04B.h"

#include "orderkinds/materiallines.h"

#include "core/qvformat.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/seams.h"
#include "support/lockinjector.h"
#include "support/numberbox.h"
#include "support/overlap.h"
#include "support/otheruser.h"

#include <QApplication>

using namespace repairtest;
using namespace rt::ui;

namespace {

class MaterialLineTest : public RepairOrderTest {
protected:
    frmRGTRO04B* w = nullptr;
    QString bnw() const { return QDir(site).filePath(QStringLiteral("CVLBNW.mdb")); }

    void SetUp() override
    {
        RepairOrderTest::SetUp();
        rt::schema::createDatabase(bnw(), QStringLiteral("CVLBNW"));
        rt::test::addRow(bnw(), QStringLiteral("ILCLIST"),
                         {{"ILCTAG", i32(1)}, {"ILCCODE", "01"}, {"ILCNAME", "Main Yard"}});
        rt::test::addRow(bnw(), QStringLiteral("INVENTORY"),
                         {{"ISNTAG", i32(8)},
                          {"ILCTAG", i32(1)},
                          {"UPCCODE", "111"},
                          {"PARTNO", "F-8"},
                          {"UOM", "EA"},
                          {"Desc", "Oil filter"},
                          {"WHOLESALE", 10.0f},
                          {"RETAIL", 15.0f},
                          {"AVAILABLE", 2.0f}});
        rt::test::addRow(bnw(), QStringLiteral("INVTRANS"),
                         {{"ISNTAG", i32(8)}, {"DOCTYPE", "PI"}, {"ITEMTYPE", "PI "}, {"QUANTITY", 2.0f}});
        order(1, QStringLiteral("RO1"));
    }
    void TearDown() override
    {
        if (w && w->isLoaded()) w->unload();
        w = nullptr;
        RepairOrderTest::TearDown();
    }
    QString bookmarkOf(const char* table, const char* index, int tag) const
    {
        const QString t = QString::fromLatin1(table);
        return bookmarkIn(t, QString::fromLatin1(index), tag, t == QLatin1String("JOBLIST") ? mainDb() : QString());
    }
    void open(const QString& mode, int lineTag = 0)
    {
        w = new frmRGTRO04B();
        w->strDATAPATH = site;
        w->strUSERPATH = user;
        w->strUSERNAME = QStringLiteral("tester");
        w->lngDBTAG = 1;
        w->lngUSERTAG = 0;
        w->lngRGTROTAG = 1;
        w->sngROTMARKUP = 12.5f;
        w->strUpdateMode = mode;
        w->lngRGTROMTAG = lineTag;
        w->strJobBookmark = bookmarkOf("JOBLIST", "", -1);
        if (lineTag) w->strROMBookmark = bookmarkOf("RGTROMAT", "RGTROMRGTROMTAG", lineTag);
        d.show(*w);
    }
    void storedLine(double qty)
    {
        add("RGTROMAT", {{"RGTROMTAG", i32(5)},
                         {"RGTROTAG", i32(1)},
                         {"ILCTAG", i32(1)},
                         {"ISNTAG", i32(8)},
                         {"QTY", qty},
                         {"UNITPRICE", 11.25},
                         {"WHOLESALE", 10.0f},
                         {"MARKUP", 12.5f},
                         {"UNITFACT", " "},
                         {"FDATE", "03/01/2025"},
                         {"LDATE", "20250301"}});
    }
    // Line 5 of order 1: one oil filter at wholesale 10 with the markup 12.5, so 11.25.
    void pricedLine()
    {
        add("RGTROMAT", {{"RGTROMTAG", i32(5)},
                         {"RGTROTAG", i32(1)},
                         {"ILCTAG", i32(1)},
                         {"ISNTAG", i32(8)},
                         {"QTY", 1.0},
                         {"UNIT", "EA"},
                         {"Desc", "Oil filter"},
                         {"SHORTDESC", "Oil filter"},
                         {"UNITPRICE", 11.25},
                         {"WHOLESALE", 10.0f},
                         {"MARKUP", 12.5f},
                         {"UNITFACT", " "},
                         {"AMOUNT", 11.25},
                         {"FDATE", "03/01/2025"},
                         {"LDATE", "20250301"}});
    }
    // Another user's (or program's) save of line 5.
    void theySetLine(const Row& values) const { theySet("RGTROMAT", "RGTROMRGTROMTAG", 5, values); }
    // The line as stored, its price as the window's markup rule gives it from wholesale and markup.
    void expectConsistent(const RowMap& line) const
    {
        EXPECT_DOUBLE_EQ(rt::kinds::markupUnitPrice(float(line["WHOLESALE"].toDouble()), float(line["MARKUP"].toDouble())),
                         line["UNITPRICE"].toDouble());
        EXPECT_DOUBLE_EQ(line["QTY"].toDouble() * line["UNITPRICE"].toDouble(), line["AMOUNT"].toDouble());
    }
    bool boxTitled(const char* title) const
    {
        for (const auto& b : d.boxes())
            if (b.title == QLatin1String(title)) return true;
        return false;
    }
    QList<RowMap> lines() const { return rows("RGTROMAT", "RGTROMRGTROMTAG"); }
    rt::ui::bwErrorBox* errors() const { return d.get<rt::ui::bwErrorBox>(QStringLiteral("bwErrorBox1")); }
};

// Another user closes the order after the materials window let the line's edit go on: the line
// and its posting are refused in the status lock's words, and the window stays with the typing.
TEST_F(MaterialLineTest, AnOrderClosedWhileTheLineIsEditedTakesNoChange)
{
    pricedLine();
    open(QStringLiteral("E"), 5);
    d.type("txtQTY", "2");
    d.focus("txtFDATE");
    theySet("RGTROLIST", "RGTROTAG", 1, {{"ROSTATUS", Value("Closed")}});
    d.answer(vbOK, "Change Not Allowed", "This Repair Order Status Setting Does Not Allow Any Changes.");
    d.click("cmdUpdateStay");
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    ASSERT_EQ(lines().size(), 1);
    EXPECT_DOUBLE_EQ(lines()[0]["QTY"].toDouble(), 1.0);
    EXPECT_EQ(rt::test::rowsOf(bnw(), QStringLiteral("INVTRANS")).size(), 1) << "the line was posted";
    EXPECT_TRUE(w->isLoaded());
    EXPECT_EQ(d.text("txtQTY").trimmed(), "2");
}

// Another user deletes the branch, item or cost code an edited line names, or draws the item's
// stock, after the checks found them and just before the line lands: the check holds inside the
// save and refuses in its own words; the line and its posting stay as stored, and Update and Exit
// keeps the window with the typing.
struct HeldRow {
    const char* name;
    bool inMain;         // the row is in "MAIN.mdb" (else "CVLBNW.mdb")
    const char* table;   // the first row holding `key` in `field`: deleted, or given `values`
    const char* field;
    Value key;
    Row values;
    const char* refused;
};
void PrintTo(const HeldRow& c, std::ostream* os) { *os << c.name; }

class MaterialLineHeldRows : public MaterialLineTest, public ::testing::WithParamInterface<HeldRow> {};

TEST_P(MaterialLineHeldRows, ARowAnotherUserDeletesJustBeforeTheSaveIsRefusedInItsChecksWords)
{
    const HeldRow& c = GetParam();
    givePhaseGroupToJob100();
    rt::test::addRow(mainDb(), QStringLiteral("CCALIST"),
                     {{"CONO", i16(1)}, {"JOBNO", "   100"}, {"COSTCODEA", "   7"}, {"DESCA", "Seven"}});
    pricedLine();
    open(QStringLiteral("E"), 5);
    d.type("txtQTY", "2");
    d.type("txtCOSTCODEA", "7");
    d.focus("txtFDATE");
    d.settle();
    ASSERT_EQ(d.pending(), 0) << d.lastBox().text.toStdString();
    rt::test::LockInjector injector;
    const rt::test::OtherUser owner(c.inMain ? mainDb() : bnw());
    owner.beforeTransaction(injector, 1, [&] {
        owner.changeOrRemove(QString::fromLatin1(c.table), rt::test::RowAt::where(QString::fromLatin1(c.field), c.key),
                             c.values);
    });
    d.answer(vbOK, "Cannot Update", QStringLiteral("Errors Detected: \r\n\r\n") + QString::fromLatin1(c.refused));
    d.click("cmdUpdateExit");
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    ASSERT_EQ(lines().size(), 1);
    EXPECT_DOUBLE_EQ(lines()[0]["QTY"].toDouble(), 1.0);
    EXPECT_EQ(lines()[0]["COSTCODEA"].toString().trimmed(), "");
    EXPECT_EQ(rt::test::rowsOf(bnw(), QStringLiteral("INVTRANS")).size(), 1) << "the line was posted";
    ASSERT_TRUE(w->isLoaded());
    EXPECT_EQ(d.text("txtQTY").trimmed(), "2");
    EXPECT_EQ(d.text("txtCOSTCODEA").trimmed(), "7");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MaterialLineHeldRows,
    ::testing::Values(HeldRow{"Item", false, "INVENTORY", "ISNTAG", i32(8), {}, "Cannot Find Above UPC Code."},
                      HeldRow{"Branch", false, "ILCLIST", "ILCTAG", i32(1), {}, "Cannot Find Inventory Location Code: 01"},
                      HeldRow{"Stock",
                              false,
                              "INVENTORY",
                              "ISNTAG",
                              i32(8),
                              {{"AVAILABLE", Value(0.5f)}},
                              "Quantity is Greater Than the Quantity Available\r\nQty Availabale is: .5"},
                      HeldRow{"CostCode", true, "CCALIST", "COSTCODEA", Value("   7"), {}, "Cannot Find Phase: 7"}),
    [](const ::testing::TestParamInfo<HeldRow>& info) { return std::string(info.param.name); });

TEST_F(MaterialLineTest, ThePartFillsTheLineAndTheMarkupRuleGuardsThePrice)
{
    open(QStringLiteral("A"));
    d.type("txtILCCODE", "01");
    d.type("txtUPCCODE", "111");
    d.type("txtQTY", "2");
    EXPECT_EQ(d.text("lblILCNAME"), "Main Yard");
    EXPECT_EQ(d.text("txtDESC"), "Oil filter");
    d.focus("txtMARKUP");
    d.focus("txtUNITPRICE");
    EXPECT_EQ(d.text("txtUNITPRICE").trimmed(), "11.250");
    d.type("txtUNITPRICE", "12");
    d.focus("txtUNITFACT");
    EXPECT_EQ(d.text("txtUNITPRICE").trimmed(), "11.250");
    d.focus("txtCOSTCODEA");
    EXPECT_EQ(errors()->message(8), "Invalid Unit Price. Cannot Change Unit Price Unless Mark Up is Zero.");
    d.type("txtUNITFACT", "e");
    d.focus("txtFDATE");
    EXPECT_EQ(d.text("lblDAmount"), "22.50 ");
    d.click("cmdUpdateStay");
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    ASSERT_EQ(lines().size(), 1);
    EXPECT_DOUBLE_EQ(lines()[0]["AMOUNT"].toDouble(), 22.5);
    EXPECT_DOUBLE_EQ(lines()[0]["QTY"].toDouble(), 2);
    EXPECT_EQ(d.focused(), "cmdCancel");
}

TEST_F(MaterialLineTest, WithoutMarkupATypedPriceIsKeptBySave)
{
    open(QStringLiteral("A"));
    d.type("txtILCCODE", "01");
    d.type("txtUPCCODE", "111");
    d.type("txtQTY", "1");
    d.type("txtMARKUP", "0");
    d.focus("txtUNITPRICE");
    EXPECT_EQ(d.text("txtUNITPRICE").trimmed(), "10.000");
    d.type("txtUNITPRICE", "9");
    d.focus("txtUNITFACT");
    d.click("cmdUpdateStay");
    ASSERT_EQ(lines().size(), 1);
    EXPECT_DOUBLE_EQ(lines()[0]["UNITPRICE"].toDouble(), 9);
}

TEST_F(MaterialLineTest, StockOfAStoredLineWeighsOnlyTheChange)
{
    storedLine(3);
    open(QStringLiteral("E"), 5);
    d.type("txtQTY", "6");
    d.answer(vbOK, QStringLiteral("Cannot Update"));
    d.click("cmdUpdateStay");
    EXPECT_TRUE(d.lastBox().text.contains("Qty Availabale is: 2.0")) << d.lastBox().text.toStdString();
    d.type("txtQTY", "5");
    d.click("cmdUpdateStay");
    EXPECT_DOUBLE_EQ(lines()[0]["QTY"].toDouble(), 5);
    EXPECT_EQ(lines()[0]["EDITNAME"].toString().trimmed(), "tester");
}

// A write that fails (the file held or damaged) is told under the button the user clicked.
TEST_F(MaterialLineTest, AFailedSaveNamesTheButtonClicked)
{
    for (const char* button : {"cmdUpdateStay", "cmdUpdateExit"}) {
        storedLine(1);
        open(QStringLiteral("E"), 5);
        d.type("txtQTY", "2");
        rt::test::LockInjector lock;
        lock.failBeforeWrite(rgt(), 1);
        d.answer(vbOK, QStringLiteral("Error During Processing"));
        d.click(QLatin1String(button));
        d.settle();
        EXPECT_EQ(d.pending(), 0) << button << ": " << d.lastBox().title.toStdString();
        EXPECT_TRUE(d.lastBox().text.startsWith(QStringLiteral("Error Encountered In Form: frmRGTRO04B: ") +
                                                QLatin1String(button) + QStringLiteral("_Click()")))
            << d.lastBox().text.toStdString();
        EXPECT_DOUBLE_EQ(lines()[0]["QTY"].toDouble(), 1.0);
        w->unload();
        w = nullptr;
        rt::test::OtherUser(rgt()).remove("RGTROMAT", rt::test::RowAt::where("RGTROMTAG", i32(5)));
        d.clearBoxes();
    }
}

// The field errors show beside the boxes, over none of the names, descriptions and the amount.
TEST_F(MaterialLineTest, TheErrorListCoversNothingTheWindowShows)
{
    open(QStringLiteral("A"));
    d.type("txtFDATE", "13/01/2020");
    d.focus("txtQTY");
    auto* list = d.get<QWidget>(QStringLiteral("bwErrorBox1"));
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(rt::test::coveredBy(*list), QStringList());
}

TEST_F(MaterialLineTest, ViewRefusesChangesAndDeleteRemovesTheLine)
{
    storedLine(1);
    open(QStringLiteral("V"), 5);
    d.answer(vbOK, QStringLiteral("Changes Not Allowed"));
    d.focus("txtQTY");
    EXPECT_EQ(d.lastBox().text, "Changes Not Allowed When Viewing.");
    EXPECT_FALSE(d.visible("cmdUpdateExit"));
    w->unload();
    w = nullptr;
    open(QStringLiteral("D"), 5);
    EXPECT_EQ(d.text("cmdUpdateExit"), "&Delete");
    d.answer(vbYes, QStringLiteral("Confirm Delete"));
    d.click("cmdUpdateExit");
    EXPECT_TRUE(lines().isEmpty());
    w = nullptr;
}

// Another user closes the order just before the line's delete lands, after the user answered the
// question: the delete is refused in the status lock's words, the line and its posting stay
// stored, and the window stays open on the line.
TEST_F(MaterialLineTest, AnOrderClosedJustBeforeTheLinesDeleteKeepsTheLineAndTheWindow)
{
    pricedLine();
    open(QStringLiteral("D"), 5);
    rt::test::LockInjector injector;
    const rt::test::OtherUser owner(rgt());
    owner.beforeTransaction(injector, 1, [&] {
        owner.change(QStringLiteral("RGTROLIST"), rt::test::RowAt::where(QStringLiteral("RGTROTAG"), i32(1)),
                     {{"ROSTATUS", Value("Closed")}});
    });
    d.answer(vbYes, QStringLiteral("Confirm Delete"), QStringLiteral("OK to Delete this Material Line Item?"));
    d.answer(vbOK, "Change Not Allowed", "This Repair Order Status Setting Does Not Allow Any Changes.");
    d.click("cmdUpdateExit");
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    ASSERT_EQ(lines().size(), 1);
    EXPECT_DOUBLE_EQ(lines()[0]["QTY"].toDouble(), 1.0);
    EXPECT_EQ(rt::test::rowsOf(bnw(), QStringLiteral("INVTRANS")).size(), 1) << "the posting changed";
    ASSERT_TRUE(w->isLoaded()) << "the window closed";
    EXPECT_EQ(w->lngRGTROMTAG, 5);
    EXPECT_DOUBLE_EQ(d.text("txtQTY").trimmed().toDouble(), 1.0) << "the line as stored";
}

TEST_F(MaterialLineTest, LookupsTakeTheChoiceOrPutBackTheTextOnEntry)
{
    open(QStringLiteral("A"));
    EXPECT_TRUE(d.visible("cmdILCSearch"));
    d.onModal([this](QWidget&) { d.key(vbKeyReturn); }, "frmqvSearch");
    d.click("cmdILCSearch");
    EXPECT_EQ(d.text("txtILCCODE"), "01");
    EXPECT_EQ(d.focused(), "txtILCCODE");
    d.type("txtUPCCODE", "111");
    EXPECT_EQ(d.text("lblILCNAME"), "Main Yard");
    d.focus("txtQTY");
    EXPECT_EQ(d.text("txtDESC"), "Oil filter");
    // "?" blanks the box and opens the item search; cancelled, the box gets back its text on entry.
    d.onModal([this](QWidget&) { d.key(vbKeyEscape); }, "frmBNWINVSEARCH1");
    d.type("txtUPCCODE", "?");
    EXPECT_EQ(d.text("txtUPCCODE"), "111");
    EXPECT_EQ(d.pending(), 0);
}

TEST_F(MaterialLineTest, ADeclinedCrossReferenceCheckWritesNothingAndKeepsTheWindow)
{
    const QString zyp = p.folder(QStringLiteral("zyp"));
    rt::schema::createDatabase(QDir(zyp).filePath(QStringLiteral("ZYPMAIN.mdb")), QStringLiteral("ZYPMAIN"));
    w = new frmRGTRO04B();
    w->strDATAPATH = site;
    w->strUSERPATH = user;
    w->strZYPPATH = zyp;
    w->bolDIDEVOXREF = true;
    w->intSITETYPE = 4;
    w->lngDBTAG = 1;
    w->lngRGTROTAG = 1;
    w->strUpdateMode = QStringLiteral("A");
    w->strJobBookmark = bookmarkOf("JOBLIST", "", -1);
    d.show(*w);
    d.type("txtQTY", "1");
    d.onModal(
        [this](QWidget&) {
            EXPECT_EQ(d.text("lblSITETYPE"), "RGT");
            d.click("cmdCancel");
        },
        "frmZYPXREFAddCodes");
    d.click("cmdUpdateExit");
    d.settle();
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(w->isLoaded());
    EXPECT_EQ(d.focused(), "cmdCancel");
}

// The quantity typed here while another user's window or the markup update utility changed the
// price: the save is refused naming their fields as the window labels them, the window shows the
// line as stored now beside the typed quantity with the amount computed again, and the next save
// stores what it shows: no quantity of one price with the amount of another.
struct PriceCase {
    const char* name;
    Row theirs;
    QStringList named;   // in the refusal
    const char* wholesale;
    const char* markup;
    const char* unitPrice;
    const char* amount;
    double storedMarkup, storedPrice, storedAmount;
};

void PrintTo(const PriceCase& c, std::ostream* os) { *os << c.name; }

class MaterialLinePrices : public MaterialLineTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(MaterialLinePrices, AQuantityTypedHereIsStoredWithThePriceAsItNowStands)
{
    const PriceCase& c = GetParam();
    pricedLine();
    open(QStringLiteral("E"), 5);
    retype("txtQTY", QStringLiteral("2"));
    d.focus("txtUNIT");
    EXPECT_EQ(d.text("lblDAmount"), "22.50 ");
    theySetLine(c.theirs);
    d.answer(vbOK, QStringLiteral("Changed by Another User"));
    d.click("cmdUpdateStay");
    ASSERT_EQ(d.boxes().size(), 1) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("they changed ") + c.named.join(QStringLiteral(", ")) + u'.'))
        << d.lastBox().text.toStdString();
    EXPECT_EQ(d.text("txtQTY"), "2");
    EXPECT_EQ(d.text("txtWHOLESALE").trimmed(), QLatin1String(c.wholesale));
    EXPECT_EQ(d.text("txtMARKUP").trimmed(), QLatin1String(c.markup));
    EXPECT_EQ(d.text("txtUNITPRICE").trimmed(), QLatin1String(c.unitPrice));
    EXPECT_EQ(d.text("lblDAmount").trimmed(), QLatin1String(c.amount));
    EXPECT_DOUBLE_EQ(lines()[0]["QTY"].toDouble(), 1);
    d.clearBoxes();
    d.click("cmdUpdateStay");
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    const RowMap line = lines().value(0);
    EXPECT_DOUBLE_EQ(line["QTY"].toDouble(), 2);
    EXPECT_DOUBLE_EQ(line["MARKUP"].toDouble(), c.storedMarkup);
    EXPECT_DOUBLE_EQ(line["UNITPRICE"].toDouble(), c.storedPrice);
    EXPECT_DOUBLE_EQ(line["AMOUNT"].toDouble(), c.storedAmount);
    expectConsistent(line);
    // The order's materials total, written as its materials window closes, sums the line so.
    w->unload();
    w = nullptr;
    auto* list = new frmRGTRO04A();
    list->strDATAPATH = site;
    list->strUSERPATH = user;
    list->strUSERNAME = QStringLiteral("tester");
    list->lngDBTAG = 1;
    list->strRGTROBookmark = bookmarkOf("RGTROLIST", "RGTROTAG", 1);
    list->lblROStatus->setCaption(QStringLiteral("Open"));
    d.show(*list);
    d.click("cmdExit");
    EXPECT_DOUBLE_EQ(orderTagged(1)["PARTS"].toDouble(), c.storedAmount);
}

INSTANTIATE_TEST_SUITE_P(
    Meanwhile, MaterialLinePrices,
    ::testing::Values(
        // Another user's window: the wholesale raised to 20, the price 22.50 with it (for one).
        PriceCase{"TheirWindowRaisedTheWholesale",
                  {{"WHOLESALE", Value(20.0f)}, {"UNITPRICE", Value(22.5)}, {"AMOUNT", Value(22.5)}},
                  {"Wholesale Price", "Unit Price"},
                  "20.000",
                  "12.50",
                  "22.500",
                  "45.00",
                  12.5,
                  22.5,
                  45},
        // The markup update utility: markup 20, so 12 for wholesale 10.
        PriceCase{"TheMarkupUtilityRan",
                  {{"MARKUP", Value(20.0f)}, {"UNITPRICE", Value(12.0)}, {"AMOUNT", Value(12.0)}},
                  {"MarkUp", "Unit Price", "Amount"},
                  "10.000",
                  "20.00",
                  "12.000",
                  "24.00",
                  20,
                  12,
                  24}),
    [](const ::testing::TestParamInfo<PriceCase>& i) { return std::string(i.param.name); });

// Two windows on one line, as two users on one site: one raises the wholesale and saves, the other
// meanwhile types a markup. Its save is refused with the box that explains it (not the failure of
// a posting), and the save after the box stores their wholesale with the markup typed here and
// the price and amount computed from both.
TEST_F(MaterialLineTest, TwoWindowsOnOneLineStoreNoPriceOfAWholesaleNobodySaw)
{
    pricedLine();
    open(QStringLiteral("E"), 5);
    frmRGTRO04B* mine = w;
    auto* theirs = new frmRGTRO04B();
    theirs->strDATAPATH = site;
    theirs->strUSERPATH = user;
    theirs->strUSERNAME = QStringLiteral("other");
    theirs->lngDBTAG = 1;
    theirs->lngRGTROTAG = 1;
    theirs->sngROTMARKUP = 12.5f;
    theirs->strUpdateMode = QStringLiteral("E");
    theirs->lngRGTROMTAG = 5;
    theirs->strJobBookmark = bookmarkOf("JOBLIST", "", -1);
    theirs->strROMBookmark = bookmarkOf("RGTROMAT", "RGTROMRGTROMTAG", 5);
    d.show(*theirs);
    retype("txtWHOLESALE", QStringLiteral("20"));
    d.focus("txtMARKUP");
    d.click("cmdUpdateStay");
    ASSERT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    EXPECT_DOUBLE_EQ(lines()[0]["UNITPRICE"].toDouble(), 22.5);

    mine->activateWindow();
    QApplication::setActiveWindow(mine);
    mine->activate();
    d.settle();
    ASSERT_EQ(d.window(), mine);
    retype("txtMARKUP", QStringLiteral("20"));
    d.focus("txtUNITPRICE");
    EXPECT_EQ(d.text("txtUNITPRICE").trimmed(), "12.000");
    d.answer(vbOK, QStringLiteral("Changed by Another User"));
    d.click("cmdUpdateStay");
    EXPECT_FALSE(boxTitled("Cannot Update"));
    ASSERT_EQ(d.boxes().size(), 1) << d.lastBox().text.toStdString();
    EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("Wholesale Price"))) << d.lastBox().text.toStdString();
    EXPECT_EQ(d.text("txtWHOLESALE").trimmed(), "20.000");
    EXPECT_EQ(d.text("txtMARKUP").trimmed(), "20.00");
    EXPECT_EQ(d.text("txtUNITPRICE").trimmed(), "24.000");
    EXPECT_EQ(d.text("lblDAmount").trimmed(), "24.00");
    d.clearBoxes();
    d.click("cmdUpdateStay");
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    const RowMap line = lines().value(0);
    EXPECT_DOUBLE_EQ(line["WHOLESALE"].toDouble(), 20);
    EXPECT_DOUBLE_EQ(line["MARKUP"].toDouble(), 20);
    EXPECT_DOUBLE_EQ(line["UNITPRICE"].toDouble(), 24);
    EXPECT_DOUBLE_EQ(line["AMOUNT"].toDouble(), 24);
    expectConsistent(line);
    theirs->unload();
}

// A line whose numbers the boxes show rounded (1.25 of a unit, a wholesale of 10.0625) saved with
// only its unit changed: nothing else is written, the stock posted stays as it was.
TEST_F(MaterialLineTest, NumbersShownAsStoredAreWrittenOnlyWhenTyped)
{
    add("RGTROMAT", {{"RGTROMTAG", i32(5)},
                     {"RGTROTAG", i32(1)},
                     {"ILCTAG", i32(1)},
                     {"ISNTAG", i32(8)},
                     {"QTY", 1.25},
                     {"UNIT", "EA"},
                     {"Desc", "Oil filter"},
                     {"UNITPRICE", 0.0},
                     {"WHOLESALE", 10.0625f},
                     {"MARKUP", 0.0f},
                     {"UNITFACT", " "},
                     {"AMOUNT", 0.0},
                     {"FDATE", "03/01/2025"},
                     {"LDATE", "20250301"}});
    open(QStringLiteral("E"), 5);
    EXPECT_EQ(d.text("txtQTY").trimmed(), "1.25");
    retype("txtUNIT", QStringLiteral("BX"));
    d.click("cmdUpdateStay");
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    const RowMap line = lines().value(0);
    EXPECT_EQ(line["UNIT"].toString().trimmed(), "BX");
    EXPECT_DOUBLE_EQ(line["QTY"].toDouble(), 1.25);
    EXPECT_FLOAT_EQ(float(line["WHOLESALE"].toDouble()), 10.0625f);
    EXPECT_EQ(line["EDITNAME"].toString().trimmed(), "tester");
}

// Letters in a number box of a new part: refused, nothing written. (Without a markup the price
// typed stands; with one, the markup's price replaces it.)
class MaterialLineNumbers : public MaterialLineTest, public ::testing::WithParamInterface<rt::test::NumberCase> {};

TEST_P(MaterialLineNumbers, LettersInANumberBoxAreRefusedAndNothingIsWritten)
{
    open(QStringLiteral("A"));
    d.type("txtILCCODE", "01");
    d.type("txtUPCCODE", "111");
    d.type("txtQTY", "1");
    d.type("txtMARKUP", "0");
    d.focus("txtFDATE");
    rt::test::expectNumberRefused(d, GetParam(), QStringLiteral("cmdUpdateExit"));
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(w->isLoaded());
}

INSTANTIATE_TEST_SUITE_P(Boxes, MaterialLineNumbers,
                         ::testing::Values(rt::test::NumberCase{"txtQTY", "x2"},
                                           rt::test::NumberCase{"txtWHOLESALE", "abc"},
                                           rt::test::NumberCase{"txtMARKUP", "9x.5"},
                                           rt::test::NumberCase{"txtUNITPRICE", "1-"}));

// A stored price as the line shows it: in the price's pattern when that is the same Single (a
// price a purchase-order fill worked out from a Single wholesale); a line saved with its price box
// left alone keeps the stored price.
struct ShownPriceCase {
    double stored;
    const char* shown;
};
void PrintTo(const ShownPriceCase& c, std::ostream* os) { *os << c.shown; }

class MaterialLineShownPrice : public MaterialLineTest, public ::testing::WithParamInterface<ShownPriceCase> {};

TEST_P(MaterialLineShownPrice, AStoredPriceShowsInItsPattern)
{
    const ShownPriceCase& c = GetParam();
    add("RGTROMAT", {{"RGTROMTAG", i32(5)},
                     {"RGTROTAG", i32(1)},
                     {"ILCTAG", i32(1)},
                     {"ISNTAG", i32(8)},
                     {"QTY", 1.0},
                     {"UNIT", "EA"},
                     {"Desc", "Oil filter"},
                     {"UNITPRICE", c.stored},
                     {"WHOLESALE", 0.0f},
                     {"MARKUP", 0.0f},
                     {"UNITFACT", "e"},
                     {"AMOUNT", c.stored},
                     {"FDATE", "03/01/2025"},
                     {"LDATE", "20250301"}});
    open(QStringLiteral("E"), 5);
    EXPECT_EQ(d.text("txtUNITPRICE").trimmed(), QLatin1String(c.shown));
    retype("txtUNIT", QStringLiteral("BX"));
    d.focus("txtQTY");
    d.click("cmdUpdateStay");
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    const RowMap line = lines().value(0);
    EXPECT_EQ(line["UNIT"].toString().trimmed(), "BX");
    EXPECT_EQ(line["UNITPRICE"].toDouble(), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Prices, MaterialLineShownPrice,
    ::testing::Values(ShownPriceCase{rt::kinds::markupUnitPrice(44.95f, 35.0f), "60.680"},
                      ShownPriceCase{double(29.9f) + 10.46, "40.360"}, ShownPriceCase{12.5, "12.500"}));

}   // namespace
