// The material line window driven as a user would: the part drawn by branch and UPC code, the
// markup rule and the unit-price guard, the stock check on a stored line, the save with its
// inventory posting, the view guard and the delete.

#include "repairorder_fixture.h"

#include "repair/frmRGTRO04B.h"

#include "core/qvformat.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/seams.h"
#include "support/numberbox.h"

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
        rt::test::addRow(bnw(), QStringLiteral("ILCLIST"), {{"ILCTAG", i32(1)}, {"ILCCODE", "01"}, {"ILCNAME", "Main Yard"}});
        rt::test::addRow(bnw(), QStringLiteral("INVENTORY"),
                         {{"ISNTAG", i32(8)}, {"ILCTAG", i32(1)}, {"UPCCODE", "111"}, {"PARTNO", "F-8"},
                          {"UOM", "EA"}, {"Desc", "Oil filter"}, {"WHOLESALE", 10.0f}, {"RETAIL", 15.0f},
                          {"AVAILABLE", 2.0f}});
        rt::test::addRow(bnw(), QStringLiteral("INVTRANS"), {{"ISNTAG", i32(8)}, {"DOCTYPE", "PI"},
                                                              {"ITEMTYPE", "PI "}, {"QUANTITY", 2.0f}});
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
        add("RGTROMAT", {{"RGTROMTAG", i32(5)}, {"RGTROTAG", i32(1)}, {"ILCTAG", i32(1)}, {"ISNTAG", i32(8)},
                         {"QTY", qty}, {"UNITPRICE", 11.25}, {"WHOLESALE", 10.0f}, {"MARKUP", 12.5f},
                         {"UNITFACT", " "}, {"FDATE", "03/01/2025"}, {"LDATE", "20250301"}});
    }
    QList<RowMap> lines() const { return rows("RGTROMAT", "RGTROMRGTROMTAG"); }
    rt::ui::bwErrorBox* errors() const { return d.get<rt::ui::bwErrorBox>(QStringLiteral("bwErrorBox1")); }
};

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
                         ::testing::Values(rt::test::NumberCase{"txtQTY", "x2"}, rt::test::NumberCase{"txtWHOLESALE", "abc"},
                                           rt::test::NumberCase{"txtMARKUP", "9x.5"}, rt::test::NumberCase{"txtUNITPRICE", "1-"}));

}  // namespace
