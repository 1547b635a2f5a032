// The subcategories of a category: the stored form of a code, the duplicate messages of Add and
// Edit, the delete refused for a subcategory that any usage line names, Update judging a box never
// left, the tag counter's end, and the Rates command opening the subcategory's rates.

#include "classtables_fixture.h"

#include "equipment/frmRGTSC01.h"
#include "support/lockinjector.h"
#include "support/otheruser.h"

using namespace eqtest;
using namespace rt::ui;

namespace {

class SubcategoriesTest : public ClassTableTest<frmRGTSC01> {
protected:
    void openCategory(int catTag = 1)
    {
        win = std::make_unique<frmRGTSC01>();
        win->strDATAPATH = site;
        win->strUSERPATH = user;
        win->intCONO = 1;
        win->strCONO = " 1";
        win->strCONAME = "Acme Builders";
        win->strJOBNO = "   100";
        win->strJOBNAME = "North Tunnel";
        win->intCATTAG = std::int16_t(catTag);
        win->strCATCODE = "    LD";
        win->strCATNAME = "Loaders";
        d.show(*win);
    }
    void addTyped(const QString& code, const QString& name)
    {
        d.key(vbKeyA);
        enter("txtSUBCAT", code);
        enter("txtSCNAME", name);
        d.click("cmdUpdate");
    }
};

TEST_F(SubcategoriesTest, CodesAreStoredRightJustifiedAndDuplicatesNamedByMode)
{
    subcategory(7, 2, "    AB", "In another category");
    openCategory();
    EXPECT_EQ(d.text("lblCATNAME"), "Loaders");
    EXPECT_EQ(d.text("lblRowStart", 0), "}");
    addTyped("ab", "Small");
    addTyped("cd", "Large");
    QList<RowMap> mine;
    for (const RowMap& r : rows("SUBCATS", "SUBCAT"))
        if (r["CATTAG"].toLong() == 1) mine << r;
    ASSERT_EQ(mine.size(), 2);
    EXPECT_EQ(mine[0]["SUBCAT"].toString(), "    AB");
    EXPECT_EQ(mine[0]["SCTAG"].toLong(), 1);
    EXPECT_EQ(mine[1]["SCTAG"].toLong(), 2);
    const QString rest = "\r\nThe Subcategory you have entered already\r\nexists for the Category Code in another record.";
    d.key(vbKeyA);
    enter("txtSUBCAT", "AB");
    EXPECT_EQ(errors()->message(1), "Duplicate SUBCAT Detected." + rest);
    d.key(vbKeyEscape);
    d.key(vbKeyHome);
    d.key(vbKeyE);
    enter("txtSUBCAT", "cd");
    EXPECT_EQ(errors()->message(1), "Duplicate Subcategory Detected." + rest);
    enter("txtSUBCAT", "ab");
    EXPECT_FALSE(errors()->HasErrors());
}

// Another user stores the same code in the category just before this user's add or retyped code
// lands: the duplicate check holds at the write (the index lets two rows share a code), in the
// words of the mode, and theirs stands beside the rows as they were.
struct TakenCode {
    const char* name;
    bool adding;
    const char* first;
};
void PrintTo(const TakenCode& c, std::ostream* os) { *os << c.name; }
const TakenCode kTakenCodes[] = {{"Add", true, "Duplicate SUBCAT Detected."},
                                 {"Edit", false, "Duplicate Subcategory Detected."}};

class SubcategoryTaken : public SubcategoriesTest, public ::testing::WithParamInterface<TakenCode> {};

TEST_P(SubcategoryTaken, ACodeAnotherUserStoredJustBeforeIsRefusedInTheChecksWords)
{
    const TakenCode& c = GetParam();
    subcategory(5, 1, "    ZZ", "Ours as stored");
    openCategory();
    if (c.adding) {
        d.key(vbKeyA);
    } else {
        d.key(vbKeyHome);
        d.key(vbKeyE);
    }
    enter("txtSUBCAT", "ab");
    enter("txtSCNAME", "Ours");
    rt::test::LockInjector injector;
    // just before the program's next transaction, after the checks (an add's takes the tag first)
    rt::test::OtherUser(rgtDb()).beforeTransaction(injector, 1, [&] { subcategory(9, 1, "    AB", "Theirs"); });
    d.answer(vbOK, "Cannot Update",
             QStringLiteral("Errors Detected: \r\n\r\n") + c.first +
                 "\r\nThe Subcategory you have entered already\r\nexists for the Category Code in another record.");
    d.click("cmdUpdate");
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_TRUE(editing());
    EXPECT_EQ(d.focused(), "txtSUBCAT");
    QStringList stored;
    for (const RowMap& r : rows("SUBCATS", "SCTAG"))
        stored << r["SUBCAT"].toString().trimmed() + "/" + r["SCNAME"].toString().trimmed();
    EXPECT_EQ(stored, QStringList({"ZZ/Ours as stored", "AB/Theirs"}));
}

INSTANTIATE_TEST_SUITE_P(Subcategories, SubcategoryTaken, ::testing::ValuesIn(kTakenCodes),
                         [](const ::testing::TestParamInfo<TakenCode>& info) { return std::string(info.param.name); });

TEST_F(SubcategoriesTest, AUsageLineOfAnyJobBlocksTheDelete)
{
    subcategory(7, 1, "    AB", "Small");
    subcategory(8, 1, "    CD", "Large");
    usageLine(7, 2, "   300");
    openCategory();
    d.answer(vbOK, "Cannot Delete", "Cannot Delete. This Subcategory is Used in the Equipment Usage Table.");
    d.key(vbKeyD);
    EXPECT_EQ(rows("SUBCATS").size(), 2);
    d.key(vbKeyDown);
    d.answer(vbOK, "Confirm Delete", "OK to Delete Subcategory: CD Large?");
    d.key(vbKeyDelete);
    EXPECT_EQ(rows("SUBCATS").size(), 1);
    // The end row: Edit, Delete and Rates only give the focus back.
    d.key(vbKeyDown);
    d.key(vbKeyE);
    d.key(vbKeyD);
    d.key(vbKeySpace);
    EXPECT_FALSE(editing());
    EXPECT_EQ(d.pending(), 0);
}

// A usage line of the subcategory stored by another user while the delete is asked: refused in the
// check's words.
TEST_F(SubcategoriesTest, AUsageLineStoredWhileTheDeleteIsAskedRefusesIt)
{
    subcategory(7, 1, "    AB", "Small");
    openCategory();
    rt::test::OtherUser::atBox(d, "Confirm Delete", [&] { usageLine(7, 2, "   300"); });
    d.answer(vbOK, "Confirm Delete", "OK to Delete Subcategory: AB Small?");
    d.answer(vbOK, "Cannot Delete", "Cannot Delete. This Subcategory is Used in the Equipment Usage Table.");
    d.key(vbKeyDelete);
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_EQ(rows("SUBCATS").size(), 1);
    EXPECT_EQ(rows("ETLIST").size(), 1);
}

TEST_F(SubcategoriesTest, UpdateJudgesADescriptionNeverLeftAndNeedsATag)
{
    openCategory();
    d.key(vbKeyA);
    enter("txtSUBCAT", "ab");
    d.answer(vbOK, "Cannot Update", "Errors Detected: \r\n\r\nBlank Description Detected.");
    d.click("cmdUpdate");
    EXPECT_TRUE(editing());
    EXPECT_TRUE(rows("SUBCATS").isEmpty());
    counter("SCTAG", 32768);
    enter("txtSCNAME", "Small");
    d.answer(vbOK, "Cannot Update");
    d.click("cmdUpdate");
    EXPECT_TRUE(editing());
    EXPECT_TRUE(rows("SUBCATS").isEmpty());
}

TEST_F(SubcategoriesTest, RatesOpensTheRatesOfTheSubcategoryUnderTheBar)
{
    subcategory(7, 1, "    AB", "Small");
    openCategory();
    EXPECT_TRUE(d.visible("cmdRates"));
    EXPECT_TRUE(d.enabled("cmdRates"));
    d.key(vbKeySpace);
    auto* rates = qobject_cast<rt::ui::Form*>(d.window());
    ASSERT_TRUE(rates && rates->name() == QStringLiteral("frmRGTSCD01"));
    rates->unload();
    EXPECT_FALSE(editing());
    d.key(vbKeyA);
    EXPECT_FALSE(d.visible("cmdRates"));
    EXPECT_FALSE(d.visible("cmdSearch"));
}

}   // namespace
