// The categories of a company and job: the stored form of a code and its duplicates per pair, the
// delete guarded by subcategories, Update judging a box never left, the tag counter's end, and the
// windows opened from a category.

#include "classtables_fixture.h"

#include "equipment/frmRGTCC01.h"
#include "equipment/frmRGTCC02.h"
#include "equipment/frmRGTSC01.h"
#include "support/lockinjector.h"
#include "support/otheruser.h"

using namespace eqtest;
using namespace rt::ui;

namespace {

class CategoriesTest : public ClassTableTest<frmRGTCC01> {
protected:
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("frmRGTSC01") || w->inherits("frmRGTCC02")) static_cast<rt::ui::Form*>(w)->unload();
        ClassTableTest::TearDown();
    }
    // Adds a category as typed and updates.
    void addTyped(const QString& code, const QString& name)
    {
        d.key(vbKeyA);
        enter("txtCATCODE", code);
        enter("txtCATNAME", name);
        d.click("cmdUpdate");
    }
    template <class T>
    T* opened() const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
        return nullptr;
    }
};

TEST_F(CategoriesTest, ACodeIsStoredRightJustifiedInCapitalsAndIsUniqueWithinItsPair)
{
    category(1, "    CD", "Other job", 1, "   200");
    open();
    EXPECT_EQ(d.text("lblRowStart", 0), "}");
    addTyped(" ab ", "Air compressors");
    EXPECT_FALSE(editing());
    ASSERT_EQ(rows("CATCODES", "CATTAG").size(), 2);
    const RowMap added = rows("CATCODES", "CATTAG").value(1);
    EXPECT_EQ(added["CATCODE"].toString(), "    AB");
    EXPECT_EQ(added["CATNAME"].toString(), "Air compressors");
    EXPECT_EQ(d.text("lblCATCODE", 0), "    AB");
    EXPECT_EQ(d.text("lblRowStart", 1), "w");

    struct {
        const char* typed;
        bool duplicate;
    } cases[] = {{"ab", true}, {"AB", true}, {"cd", false}};
    for (const auto& c : cases) {
        d.key(vbKeyA);
        enter("txtCATCODE", c.typed);
        EXPECT_EQ(errors()->HasErrors(), c.duplicate) << c.typed;
        if (c.duplicate)
            EXPECT_EQ(errors()->message(1), "Duplicate Category Code Detected.\r\nThe Category Code you have entered\r\n"
                                            "already exists for Company/Job Pair.");
        d.key(vbKeyEscape);
        EXPECT_FALSE(editing());
    }
    // Editing the category and keeping its code raises nothing.
    d.key(vbKeyE);
    enter("txtCATCODE", "ab");
    EXPECT_FALSE(errors()->HasErrors());
}

TEST_F(CategoriesTest, ACategoryWithSubcategoriesIsNotDeleted)
{
    category(1, "    AB", "  Loaders  ");
    subcategory(5, 1, "    L1", "Small loader");
    open();
    d.answer(vbOK, "Update Not Allowed",
             "Category Code     AB cannot be deleted.\r\nSubcategories related to this Category\r\nCode have been "
             "detected.\r\n\r\nThe Category Code cannot be deleted until\r\nall related Subcategories have been "
             "deleted.");
    d.key(vbKeyD);
    EXPECT_EQ(rows("CATCODES").size(), 1);
    removeRows("SUBCATS", [](const rt::db::Recordset&) { return true; });
    d.answer(vbOK, "Confirm Delete", "OK to Delete Category Code:     AB - Loaders?");
    d.key(vbKeyDelete);
    EXPECT_TRUE(rows("CATCODES").isEmpty());
    EXPECT_EQ(d.text("lblRowStart", 0), "}");
    // On the end row Delete, Edit and Space do nothing and show nothing.
    d.key(vbKeyD);
    d.key(vbKeyE);
    d.key(vbKeySpace);
    EXPECT_FALSE(editing());
    EXPECT_EQ(d.pending(), 0);
}

// A subcategory stored by another user while the delete is asked: refused in the check's words.
TEST_F(CategoriesTest, ASubcategoryStoredWhileTheDeleteIsAskedRefusesIt)
{
    category(1, "    AB", "  Loaders  ");
    open();
    rt::test::OtherUser::atBox(d, "Confirm Delete", [&] { subcategory(5, 1, "    L1", "Small loader"); });
    d.answer(vbOK, "Confirm Delete", "OK to Delete Category Code:     AB - Loaders?");
    d.answer(vbOK, "Update Not Allowed",
             "Category Code     AB cannot be deleted.\r\nSubcategories related to this Category\r\nCode have been "
             "detected.\r\n\r\nThe Category Code cannot be deleted until\r\nall related Subcategories have been "
             "deleted.");
    d.key(vbKeyDelete);
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_EQ(rows("CATCODES").size(), 1);
    EXPECT_EQ(rows("SUBCATS").size(), 1);
    EXPECT_EQ(d.text("lblCATCODE", 0), "    AB");
}

// Another user stores the same code just before this user's add: the duplicate check holds at the
// write (the index lets two rows share a code), in its words, and theirs stands alone.
TEST_F(CategoriesTest, ACodeAnotherUserStoredJustBeforeIsRefusedInTheChecksWords)
{
    open();
    d.key(vbKeyA);
    enter("txtCATCODE", "ab");
    enter("txtCATNAME", "Ours");
    rt::test::LockInjector injector;
    // the third write: the first two take the new row's tag
    rt::test::OtherUser(rgtDb()).beforeWrite(injector, 3, [&] { category(9, "    AB", "Theirs"); });
    d.answer(vbOK, "Cannot Update",
             "Errors Detected: \r\n\r\nDuplicate Category Code Detected.\r\nThe Category Code you have "
             "entered\r\nalready exists for Company/Job Pair.");
    d.click("cmdUpdate");
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_TRUE(editing());
    EXPECT_EQ(d.focused(), "txtCATCODE");
    const QList<RowMap> stored = rows("CATCODES");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["CATNAME"].toString().trimmed(), "Theirs");
}

TEST_F(CategoriesTest, UpdateJudgesADescriptionNeverLeft)
{
    open();
    d.key(vbKeyA);
    enter("txtCATCODE", "ab");
    d.answer(vbOK, "Cannot Update", "Errors Detected: \r\n\r\nBlank Description Detected.");
    d.click("cmdUpdate");
    EXPECT_TRUE(editing());
    EXPECT_EQ(d.focused(), "txtCATNAME");
    EXPECT_TRUE(rows("CATCODES").isEmpty());
}

TEST_F(CategoriesTest, AnAddThatGetsNoTagAFieldCanHoldIsRefused)
{
    counter("CATTAG", 32768);
    open();
    d.answer(vbOK, "Cannot Update");
    addTyped("ab", "Loaders");
    EXPECT_TRUE(editing());
    EXPECT_TRUE(rows("CATCODES").isEmpty());
    EXPECT_TRUE(d.lastBox().text.contains("was not Added.")) << d.lastBox().text.toStdString();
}

TEST_F(CategoriesTest, SpaceAndPrintOpenTheirWindowsForTheCategoryUnderTheBar)
{
    category(3, "    AB", "Loaders");
    category(4, "    CD", "Cranes");
    open();
    d.key(vbKeyDown);
    d.key(vbKeySpace);
    auto* sub = opened<frmRGTSC01>();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->intCATTAG, 4);
    EXPECT_EQ(sub->strCATCODE, "    CD");
    EXPECT_EQ(sub->strCONO, " 1");
    EXPECT_EQ(sub->caption(), "Equipment Subcategories");
    EXPECT_FALSE(sub->bolRGTUSEMETHOD2);
    sub->unload();
    win->activate();
    d.click("cmdPrint");
    auto* print = opened<frmRGTCC02>();
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->strCONAME, "Acme Builders");
    EXPECT_NE(print->strBoundTop, print->strBoundBot);
    EXPECT_EQ(print->strCCBookmark, print->strBoundBot);
}

}   // namespace
