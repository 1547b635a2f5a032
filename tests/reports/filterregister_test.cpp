// The filter register driven as a user would: the list with its group columns, the edit line with
// its checks and group lists, tags, deleting a filter with its tree (all or nothing), and the
// windows it opens.

#include "filter_fixture.h"

#include "reports/filters/frmCVLUDS01.h"
#include "reports/filters/frmCVLUDS02.h"
#include "reports/filters/frmCVLUDS03.h"

#include "support/lockinjector.h"

#include <QApplication>

using namespace uds;
using namespace rt::ui;

namespace {

// Works the filter register with keys and clicks and compares what its rows show with what the
// filter and tree tables hold. Most tests store filters first and then call open(). An edit starts
// with Return or a click, enter() and choose() fill the edit line, and cmdUpdate checks and stores
// it. The tree and print windows the register opens are top-level windows of their own, so
// TearDown unloads those still open before the fixture is taken down.
class RegisterTest : public FilterTest<frmCVLUDS01> {
protected:
    void TearDown() override
    {
        // This matters when a test leaves a window behind, as the print test does with its second
        // one, or stops early at a failed ASSERT. The cast relies on both class names belonging to
        // forms.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("frmCVLUDS02") || w->inherits("frmCVLUDS03")) static_cast<rt::ui::Form*>(w)->unload();
        FilterTest::TearDown();
    }
    QStringList codes() const { return column("lblUDSCODE"); }
    int barRow() const { return bar("lblUDSNAME"); }
    // The small tree under filter 1, and filter 2 with one row.
    void filterWithTree()
    {
        smallTree(QStringLiteral("First filter"));
        filter(2, "F2", "Second filter");
        row(1, 12, 2, "  10");
    }
};

TEST_F(RegisterTest, TheListShowsEachLevelsGroupLabel)
{
    filter(1, "F1", "First", "AB ");
    // Each letter names the group for one level, in any order: C gives Item at level 1. X is not a
    // group, so level 2 shows question marks, while the blank third letter of F1 shows "(none)".
    filter(2, "F2", "Second", "CXA");
    filter(3, "F9", "Other job", "ABC", "   200");
    open();
    // The column always has eight cells here, and those without a filter hold a single space, not
    // an empty string.
    EXPECT_EQ(codes(), QStringList({"F1", "F2", " ", " ", " ", " ", " ", " "}));
    EXPECT_EQ(d.text("lblCCGL1", 0), "Phase");
    EXPECT_EQ(d.text("lblCCGL2", 0), "Area");
    EXPECT_EQ(d.text("lblCCGL3", 0), "(none)");
    EXPECT_EQ(d.text("lblCCGL1", 1), "Item");
    EXPECT_EQ(d.text("lblCCGL2", 1), "?????????");
    EXPECT_EQ(d.text("lblRowStart", 0), "}");
    EXPECT_EQ(d.text("lblRowStart", 2), "w");
    EXPECT_EQ(barRow(), 0);
}

TEST_F(RegisterTest, AnAddedFilterTakesTheNextTagAndItsCodeInUpperCase)
{
    filter(1, "F1", "First");
    open();
    // End reaches the last filter and Down the row after it, where Return begins a new filter
    // instead of editing an old one.
    d.key(vbKeyEnd);
    d.key(vbKeyDown);
    d.key(vbKeyReturn);
    ASSERT_TRUE(editing());
    EXPECT_EQ(d.text("cboCCGL1"), "(none)");
    // The entries are "(none)" followed by groups A, B and C, so the index gives the group: 1
    // stores "A", 3 stores "C" and 0 stores a blank.
    EXPECT_EQ(d.find("cboCCGL1")->property("count").toInt(), 4);
    enter("txtUDSCODE", "rt9");
    EXPECT_EQ(d.text("txtUDSCODE"), "RT9");
    enter("txtUDSNAME", "Route nine");
    d.choose("cboCCGL1", 1);
    d.choose("cboCCGL2", 3);
    EXPECT_EQ(d.text("cboCCGL2"), "C - Item");
    d.click("cmdUpdate");
    EXPECT_FALSE(editing());
    const auto stored = rowsOf(mainDb(), "UDSLIST", "UDSLIST");
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[1]["UDSCODE"].toString(), "RT9");
    // The fixture's filter() writes its tag straight into the table without moving the counter, so
    // the first tag handed out is 1. The counter then holds 2, the next one to give.
    EXPECT_EQ(stored[1]["UDSTAG"].toLong(), 1);
    EXPECT_EQ(stored[1]["CCGL1"].toString(), "A");
    EXPECT_EQ(stored[1]["CCGL2"].toString(), "C");
    EXPECT_EQ(stored[1]["CCGL3"].toString(), " ");
    EXPECT_EQ(stored[1]["JOBNO"].toString(), "   100");
    EXPECT_EQ(codes().mid(0, 2), QStringList({"F1", "RT9"}));
    EXPECT_EQ(d.text("lblCCGL3", 1), "(none)");
    EXPECT_EQ(counter("UDSTAG"), 2);
}

TEST_F(RegisterTest, ACodeOfThePairTwiceAndABlankDescriptionAreRefused)
{
    filter(1, "F1", "First");
    filter(2, "F2", "Second");
    open();
    d.key(vbKeyDown);
    d.click("lblUDSCODE", 1);   // a second click on the bar's row edits it
    ASSERT_TRUE(editing());
    // "f1" must count as a duplicate of "F1", so case may not matter in the check. Both faults are
    // reported in one box, and the cursor returns to the code.
    enter("txtUDSCODE", "f1");
    enter("txtUDSNAME", "   ");
    d.answer(vbOK, "Cannot Update");
    d.click("cmdUpdate");
    EXPECT_TRUE(d.lastBox().text.contains("Duplicate SCF Code Detected.")) << d.lastBox().text.toStdString();
    EXPECT_TRUE(d.lastBox().text.contains("Blank UDS Description Detected."));
    EXPECT_EQ(d.focused(), "txtUDSCODE");
    // Its own code passes while editing.
    enter("txtUDSCODE", "f2");
    enter("txtUDSNAME", "Renamed");
    d.click("cmdUpdate");
    EXPECT_FALSE(editing());
    EXPECT_EQ(rowsOf(mainDb(), "UDSLIST", "UDSLIST").value(1)["UDSNAME"].toString(), "Renamed");
    // Renaming must keep the tag, because the tree rows point to their filter by that number and
    // not by its code.
    EXPECT_EQ(rowsOf(mainDb(), "UDSLIST", "UDSLIST").value(1)["UDSTAG"].toLong(), 2);
}

TEST_F(RegisterTest, AClickOnALevelCellEditsWithTheCursorInItsGroupList)
{
    filter(1, "F1", "First", "AB ");
    open();
    // The bar already stands on this row, so one click is enough to start the edit, and the
    // clicked cell decides which field gets the cursor.
    d.click("lblCCGL2", 0);
    ASSERT_TRUE(editing());
    EXPECT_EQ(d.focused(), "cboCCGL2");
    EXPECT_EQ(d.text("cboCCGL2"), "B - Area");
    d.choose("cboCCGL2", 0);
    d.click("cmdUpdate");
    EXPECT_EQ(rowsOf(mainDb(), "UDSLIST").value(0)["CCGL2"].toString(), " ");
    EXPECT_EQ(d.text("lblCCGL2", 0), "(none)");
}

TEST_F(RegisterTest, WithoutANewTagTheFilterIsNotAdded)
{
    open();
    // The register is empty, so the first row already takes a new filter.
    d.key(vbKeyReturn);
    enter("txtUDSCODE", "X1");
    enter("txtUDSNAME", "Cannot be tagged");
    expectUpdateWaitsForATag("UDSLIST", "UDSTAG");
}

TEST_F(RegisterTest, DeletingAFilterDeletesItsWholeTree)
{
    filterWithTree();
    open();
    d.answer(vbOK, "Confirm Delete", "OK to Delete Super Costcode Filter Code DetailF1 First filter?");
    d.key(vbKeyDelete);
    EXPECT_EQ(rowsOf(mainDb(), "UDSLIST").size(), 1);
    // Filter 1 owns rows 10 and 11, and through them 20, 21, 30, 31 and 32. Only row 12, owned by
    // filter 2, may remain.
    EXPECT_EQ(levelTags(1), QStringList({"12"}));
    EXPECT_TRUE(levelTags(2).isEmpty());
    EXPECT_TRUE(levelTags(3).isEmpty());
    EXPECT_EQ(codes().first(), "F2");
    EXPECT_EQ(barRow(), 0);
}

TEST_F(RegisterTest, ADeleteThatFailsPartWayRemovesNothing)
{
    filterWithTree();
    open();
    rt::test::LockInjector lock;
    lock.failBeforeWrite(mainDb(), 6);   // five tree rows are gone when the sixth fails
    // The answers are used in order: first the confirmation, then the error raised by the failing
    // write.
    d.answer(vbOK, "Confirm Delete");
    d.answer(vbOK, "Error During Processing");
    d.key(vbKeyDelete);
    // The filter and all eight tree rows are still there, so the five deletes that had succeeded
    // were undone together with the failed one.
    EXPECT_EQ(rowsOf(mainDb(), "UDSLIST").size(), 2);
    EXPECT_EQ(levelTags(1), QStringList({"10", "11", "12"}));
    EXPECT_EQ(levelTags(2), QStringList({"20", "21"}));
    EXPECT_EQ(levelTags(3), QStringList({"30", "31", "32"}));
    EXPECT_EQ(codes().first(), "F1");
}

TEST_F(RegisterTest, TheSpaceBarOpensTheTreeOfTheFilterUnderTheBar)
{
    filterWithTree();
    open();
    d.key(vbKeyEnd);
    d.key(vbKeyDown);
    d.key(vbKeySpace);   // nothing on the end row
    EXPECT_EQ(d.shown<frmCVLUDS02>(), nullptr);
    d.key(vbKeyHome);
    d.key(vbKeySpace);
    auto* tree = d.shown<frmCVLUDS02>();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->lngUDSTAG, 1);
    // The register hands its company, group widths and group types to the tree window, which is
    // why they are checked on the new window's fields.
    EXPECT_EQ(tree->strCONO, " 1");
    EXPECT_EQ(tree->intCCSIZEC, 6);
    EXPECT_EQ(tree->strCCTYPEA, "N");
    EXPECT_EQ(tree->control<Label>("lblCOSTCODE1", 1)->caption(), "  20");
    EXPECT_EQ(tree->control<Label>("lblCCNAMEL3")->caption(), "Item");
    tree->unload();
    d.settle();
}

TEST_F(RegisterTest, PrintOpensThePrintWindowWithOrWithoutAFilter)
{
    filter(1, "F1", "First");
    open();
    d.click("cmdPrint");
    auto* print = d.shown<frmCVLUDS03>();
    ASSERT_NE(print, nullptr);
    EXPECT_FALSE(print->strUDSBookmark.trimmed().isEmpty());
    EXPECT_EQ(print->strCCNAMEB, "Area");
    EXPECT_EQ(print->strJOBNAME, "North Tunnel");
    print->unload();
    d.settle();
    // After the print window is gone, the register has to be active again for the next key to
    // reach it.
    win->activate();
    d.key(vbKeyDown);
    d.click("cmdPrint");
    print = d.shown<frmCVLUDS03>();
    ASSERT_NE(print, nullptr);
    // Down moved from the only filter to the end row, so the window gets a single space, meaning
    // no filter.
    EXPECT_EQ(print->strUDSBookmark, " ");
}

TEST_F(RegisterTest, AJobWithoutGroupNamesShowsTheEmptyLabels)
{
    filter(1, "F1", "Other", "ABC", "   200");
    // open(5) uses the settings row with this tag, which moves the register to job "   200". That
    // job has no group names, so the cells and the lists fall back to the group's letter.
    addRow(userDb(), "CWLSETTINGS", {{"DBTAG", i32(5)}, {"CONOPAIR", i16(1)}, {"JOBNOPAIR", "   200"}});
    open(5);
    EXPECT_EQ(d.text("lblCCGL2", 0), "Group B (empty)");
    d.key(vbKeyReturn);
    EXPECT_EQ(d.text("cboCCGL3"), "C - Group C (empty)");
}

}   // namespace
