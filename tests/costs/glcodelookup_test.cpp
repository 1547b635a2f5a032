// The G/L code of the cost-code list of the materials module: looked up among the company's codes
// with "?" typed first, put back when the lookup is cancelled, and judged again on Update.

#include "costcodelist_fixture.h"

using namespace cttest;
using namespace rt::ui;

namespace {

// Company 1 has the G/L codes 4000 "Materials" and 5000 "Labor", company 2 the code 9000.
class GLCodeLookupTest : public CostCodeListTest {
protected:
    void SetUp() override
    {
        CostCodeListTest::SetUp();
        const QString bnw = QDir(site).filePath(QStringLiteral("CVLBNW.mdb"));
        rt::schema::createDatabase(bnw, QStringLiteral("CVLBNW"));
        addRow(bnw, "GLCODES", {{"CONO", i16(1)}, {"GLCODE", "4000"}, {"DESC", "Materials"}});
        addRow(bnw, "GLCODES", {{"CONO", i16(1)}, {"GLCODE", "5000"}, {"DESC", "Labor"}});
        addRow(bnw, "GLCODES", {{"CONO", i16(2)}, {"GLCODE", "9000"}, {"DESC", "Other"}});
    }
    void addCode()
    {
        d.click(QStringLiteral("cmdAdd"));
        enter(QStringLiteral("txtCOSTCODE"), QStringLiteral("ab"));
        enter(QStringLiteral("txtDESC"), QStringLiteral("Work"));
        enter(QStringLiteral("txtNONREIM"), QStringLiteral("n"));   // Enter moves on into the staff box
    }
};

TEST_F(GLCodeLookupTest, AQuestionMarkPicksAmongTheCompanysCodesAndCancelPutsTheTextBack)
{
    openList(QStringLiteral("M"));
    addCode();
    d.onModal(
        [&](QWidget& w) {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Search General Ledger Codes"));
            EXPECT_EQ(d.text(QStringLiteral("lblSearchTitle")), QStringLiteral("G/L Codes for Company:  1"));
            EXPECT_EQ(d.text(QStringLiteral("lblCOL0"), 0).trimmed(), QStringLiteral("Labor"));
            EXPECT_TRUE(d.text(QStringLiteral("lblCOL0"), 2).trimmed().isEmpty());
            d.doubleClick(QStringLiteral("lblCOL0"), 1);
        },
        QStringLiteral("frmqvSearch"));
    d.type(QStringLiteral("?"));
    d.settle();
    EXPECT_EQ(d.text(QStringLiteral("txtSTAFFULC")), QStringLiteral("4000"));
    d.onModal([&](QWidget&) { d.click(QStringLiteral("CmdCancel")); }, QStringLiteral("frmqvSearch"));
    d.focus(QStringLiteral("txtCRAFTULC"));
    d.key(vbKeyTab, 1);   // back into the staff box, its text selected
    d.type(QStringLiteral("/"));
    d.settle();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.text(QStringLiteral("txtSTAFFULC")), QStringLiteral("4000"));
    d.click(QStringLiteral("cmdUpdate"));
    d.settle();
    const auto rows = rowsOf(mainDb(), "CCALIST");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("GLCODE").toString(), QStringLiteral("4000"));
}

TEST_F(GLCodeLookupTest, OtherModulesOpenNoLookup)
{
    openList(QStringLiteral("E"));
    addCode();
    d.type(QStringLiteral("?x\r"));
    d.settle();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.text(QStringLiteral("txtSTAFFULC")), QStringLiteral("?X"));
}

TEST_F(GLCodeLookupTest, UpdateJudgesAGLCodeThatWasNeverLeft)
{
    addRow(mainDb(), "CCALIST",
           {{"CONO", i16(1)}, {"JOBNO", "   500"}, {"COSTCODEA", "    AB"}, {"DESCA", "Work"}, {"GLCODE", "7777"}});
    openList(QStringLiteral("M"));
    d.click(QStringLiteral("cmdEdit"));
    d.answer(vbOK, QStringLiteral("Cannot Update"));
    d.click(QStringLiteral("cmdUpdate"));
    d.settle();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("Cannot Find G/L Code: 7777")));
    EXPECT_TRUE(editing());
}

}   // namespace
