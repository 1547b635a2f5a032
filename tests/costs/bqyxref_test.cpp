// The invoicing cross-reference window: the items follow the module's invoicing options, are
// checked against their group's cost codes and stored in its form; other modules' rows stay apart.

#include "codetable_fixture.h"

#include "costs/frmBQYXREF01.h"
#include "support/lockinjector.h"
#include "support/otheruser.h"

#include <QFile>

using namespace cttest;
using namespace rt::ui;

namespace {

class BqyXrefTest : public CodeTableTest<frmBQYXREF01> {
protected:
    QString sys() const { return QDir(site).filePath(QStringLiteral("CVLSYS.mdb")); }
    // The job site's invoicing options of this module for items A, B and C; job "   400" of
    // company 1 names group B "Activity" (numbers, 4 wide) holding the codes 7 and 9.
    void options(const char* a, const char* b, const char* c)
    {
        QFile::remove(sys());
        rt::schema::createDatabase(sys(), QStringLiteral("CVLSYS"));
        addRow(sys(), "SYSSETTINGS",
               {{"JOBNOSIZE", i16(6)},
                {"JOBNOTYPE", "C"},
                {"BQYL1OPTIONRGT", a},
                {"BQYL2OPTIONRGT", b},
                {"BQYL3OPTIONRGT", c}});
        addRow(mainDb(), "JOBLIST",
               {{"CONO", i16(1)},
                {"JOBNO", "   400"},
                {"JOBNAME", "East Pier"},
                {"CCNAMEB", "Activity"},
                {"CCTYPEB", "N"},
                {"CCSIZEB", i16(4)}});
        for (const char* code : {"   7", "   9"})
            addRow(mainDb(), "CCBLIST",
                   {{"CONO", i16(1)}, {"JOBNO", "   400"}, {"COSTCODEB", code}, {"DESCB", "Work"}});
        addRow(userDb(), "RGTSETTINGS", {{"DBTAG", i32(5)}, {"CONOPAIR", i16(1)}, {"JOBNOPAIR", "   400"}});
    }
    void addItems(const QString& a, const QString& b, const QString& c)
    {
        d.click(QStringLiteral("cmdAdd"));
        enter(QStringLiteral("txtITEMA"), a);
        enter(QStringLiteral("txtITEMB"), b);
        enter(QStringLiteral("txtITEMC"), c);
        d.click(QStringLiteral("cmdUpdate"));
        d.settle();
    }
};

TEST_F(BqyXrefTest, ItemsFollowTheOptionsAndItemWithoutGroupStoresNothing)
{
    options("B", " ", "B");
    open(5);
    EXPECT_EQ(d.text(QStringLiteral("lblCCNAME1")), QStringLiteral("Activity"));
    EXPECT_EQ(d.text(QStringLiteral("lblCCNAME2")), QStringLiteral("<none>"));
    EXPECT_EQ(d.text(QStringLiteral("lblCCNAME3")), QStringLiteral("Activity"));
    addItems(QStringLiteral("7"), QStringLiteral("x"), QStringLiteral("09"));
    EXPECT_FALSE(editing());
    const auto rows = rowsOf(mainDb(), "BQYXREF");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("MODULEID").toString(), QStringLiteral("E"));
    EXPECT_EQ(rows[0].value("ITEMA").toString(), QStringLiteral("   7"));
    EXPECT_EQ(rows[0].value("ITEMB").toString(), QString());
    EXPECT_EQ(rows[0].value("ITEMC").toString(), QStringLiteral("   9"));
}

TEST_F(BqyXrefTest, ItemNotInItsGroupIsRefused)
{
    options("B", " ", "B");
    open(5);
    d.click(QStringLiteral("cmdAdd"));
    d.answer(vbOK, QStringLiteral("Invalid Cost Code"), QStringLiteral("Cannot Find Activity: 5"));
    enter(QStringLiteral("txtITEMA"), QStringLiteral("5"));
    EXPECT_EQ(d.focused(), QStringLiteral("txtITEMA"));
    EXPECT_TRUE(editing());
    EXPECT_EQ(d.pending(), 0);
    EXPECT_TRUE(rowsOf(mainDb(), "BQYXREF").isEmpty());
}

// Another user deletes an item's code from its group just before the save lands: the item's check
// holds inside the save and refuses in its own words; nothing is stored and the typing stays.
TEST_F(BqyXrefTest, AnItemsCodeAnotherUserDeletesJustBeforeTheSaveIsRefusedInTheChecksWords)
{
    options("B", " ", "B");
    open(5);
    rt::test::LockInjector injector;
    const rt::test::OtherUser other(mainDb());
    other.beforeWrite(injector, 1, [&] { other.remove("CCBLIST", rt::test::RowAt::where("COSTCODEB", Value("   9"))); });
    d.answer(vbOK, QStringLiteral("Invalid Cost Code"), QStringLiteral("Cannot Find Activity: 9"));
    addItems(QStringLiteral("7"), QStringLiteral("x"), QStringLiteral("09"));
    EXPECT_EQ(d.pending(), 0);
    EXPECT_TRUE(editing());
    EXPECT_EQ(d.focused(), QStringLiteral("txtITEMC"));
    EXPECT_EQ(d.text(QStringLiteral("txtITEMC")), QStringLiteral("   9"));
    EXPECT_TRUE(rowsOf(mainDb(), "BQYXREF").isEmpty());
    EXPECT_EQ(rowsOf(mainDb(), "CCBLIST").size(), 1);
}

TEST_F(BqyXrefTest, RowsOfAnotherModuleNeverAppear)
{
    options("B", " ", "B");
    addRow(mainDb(), "BQYXREF",
           {{"MODULEID", "L"}, {"CONO", i16(1)}, {"JOBNO", "   400"}, {"ITEMA", "   7"}, {"COSTOBJECT", "Labor row"}});
    open(5);
    EXPECT_TRUE(d.text(QStringLiteral("lblCOSTOBJECT"), 0).trimmed().isEmpty());
    addItems(QStringLiteral("9"), QString(), QString());
    EXPECT_EQ(d.text(QStringLiteral("lblITEMA"), 0), QStringLiteral("   9"));
    EXPECT_EQ(d.text(QStringLiteral("lblITEMA"), 1), QStringLiteral("End of List."));
}

TEST_F(BqyXrefTest, SearchOffersOnlyThisModulesRowsOfThePair)
{
    options("B", " ", "B");
    addRow(mainDb(), "BQYXREF", {{"MODULEID", "L"}, {"CONO", i16(1)}, {"JOBNO", "   400"}, {"ITEMA", "   9"}});
    addRow(mainDb(), "BQYXREF", {{"MODULEID", "E"}, {"CONO", i16(1)}, {"JOBNO", "   400"}, {"ITEMA", "   7"}});
    open(5);
    d.onModal([&](QWidget&) {
        EXPECT_EQ(d.text(QStringLiteral("lblCOL0"), 0).trimmed(), QStringLiteral("7"));
        EXPECT_TRUE(d.text(QStringLiteral("lblCOL0"), 1).trimmed().isEmpty());
        d.click(QStringLiteral("CmdCancel"));
    });
    d.click(QStringLiteral("cmdSearch"));
    d.settle();
    EXPECT_EQ(d.pending(), 0);
}

TEST_F(BqyXrefTest, BlankOptionForItemAIsReportedOnce)
{
    options(" ", "B", " ");
    // The box names the window where the options are set as the menu names it.
    d.answer(vbOK, QStringLiteral("Invalid Invoicing Option"),
             QStringLiteral("Invoicing Option for Item A is Empty or Invalid.\r\n"
                            "At least one Cost Code Group Must be Selected.\r\n"
                            "Go To Settings > Job Site Settings and Set Up the Invoicing Options."));
    open(5);
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.text(QStringLiteral("lblCCNAME1")), QStringLiteral("<none>"));
    EXPECT_EQ(d.text(QStringLiteral("lblCCNAME2")), QStringLiteral("Activity"));
}

}   // namespace
