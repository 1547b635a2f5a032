// The job-site chooser: the names in list order, a choice by button, Enter or double click, and
// cancelling.

#include "jobsite_fixture.h"

#include "jobsite/frmDBPSelect.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"

#include <memory>

using namespace jstest;
using namespace rt::ui;

namespace {

// Base of the chooser tests: site() fills the table, open() shows the dialog, and the answer is
// read from strDATAPATH after it has closed.
class SelectTest : public JobSiteTest {
protected:
    std::unique_ptr<frmDBPSelect> win;

    void SetUp() override
    {
        JobSiteTest::SetUp();
        f.makeProgramDb(QStringLiteral("DBPATHS"));
    }
    void TearDown() override
    {
        if (win && win->isLoaded()) win->unload();
    }
    // The tag is 1 for all sites, since the tests tell them apart by name and folder.
    void site(const QString& name, const QString& folder)
    {
        addRow(f.inProgram("DBPATHS.mdb"), "DBPATHS",
               {{"PATHNAME", name}, {"PathText", folder}, {"DBTAG", Value::longValue(1)}});
    }
    void open()
    {
        win = std::make_unique<frmDBPSelect>();
        // strDATAPATH goes in as the current folder and comes out as the chosen one, so finding
        // C:\CURRENT afterwards means that nothing was taken.
        win->strDATAPATH = "C:\\CURRENT";
        d.show(*win);
    }
    QStringList shown() const
    {
        auto* list = d.get<ListBox>("lstPATHNAME");
        QStringList names;
        for (int i = 0; i < list->listCount(); ++i) names << list->list(i);
        return names;
    }
};

// The sites are added in reverse, so the expected order cannot come from the order of entry.
TEST_F(SelectTest, ListsTheNamesInIndexOrderWithNothingChosen)
{
    site("SOUTH", "C:\\S");
    site("NORTH", "C:\\N");
    open();
    EXPECT_EQ(shown(), QStringList({"NORTH", "SOUTH"}));
    EXPECT_TRUE(d.get<ListBox>("lstPATHNAME")->selectedItems().isEmpty());
}

// Two sites are needed here, because a single one would be taken without being highlighted.
TEST_F(SelectTest, EnterOrSelectWithoutAChoiceKeepsTheDialogOpen)
{
    site("NORTH", "C:\\N");
    site("SOUTH", "C:\\S");
    open();
    d.focus("lstPATHNAME");
    d.answer(vbOK, "Invalid Selection", "Invalid Job Site Selected");
    d.key(vbKeyReturn);
    EXPECT_EQ(d.lastBox().icon(), vbCritical);
    d.answer(vbOK, "Invalid Selection");
    d.click("cmdSelect");
    EXPECT_TRUE(win->isLoaded());
    EXPECT_EQ(win->strDATAPATH, "C:\\CURRENT");
}

// With one site there is nothing to choose between, so Select takes it and shows no box.
TEST_F(SelectTest, TheOnlySiteIsTakenWithoutBeingHighlighted)
{
    site("NORTH", "C:\\N");
    open();
    d.click("cmdSelect");
    EXPECT_TRUE(d.boxes().isEmpty());
    EXPECT_FALSE(win->isLoaded());
    EXPECT_EQ(win->strDATAPATH, "C:\\N");
}

// The blank at the end of the stored folder must come back too; the path is not trimmed on its way
// out.
TEST_F(SelectTest, SelectHandsBackTheFolderAsStored)
{
    site("NORTH", "C:\\SITES\\NORTH ");
    site("SOUTH", "C:\\SITES\\SOUTH");
    open();
    d.choose("lstPATHNAME", 0);
    d.key(vbKeyReturn);
    EXPECT_FALSE(win->isLoaded());
    EXPECT_EQ(win->strDATAPATH, "C:\\SITES\\NORTH ");
}

TEST_F(SelectTest, DoubleClickChoosesTheSite)
{
    site("NORTH", "C:\\N");
    site("SOUTH", "C:\\S");
    open();
    d.choose("lstPATHNAME", 1);
    d.doubleClick("lstPATHNAME");
    EXPECT_FALSE(win->isLoaded());
    EXPECT_EQ(win->strDATAPATH, "C:\\S");
}

// The highlighted site must not leak into the result when the dialog is left by Escape.
TEST_F(SelectTest, EscapeAndCancelKeepTheCurrentFolder)
{
    site("NORTH", "C:\\N");
    open();
    d.choose("lstPATHNAME", 0);
    d.key(vbKeyEscape);
    EXPECT_FALSE(win->isLoaded());
    EXPECT_EQ(win->strDATAPATH, "C:\\CURRENT");
    open();
    d.click("cmdCancel");
    EXPECT_EQ(win->strDATAPATH, "C:\\CURRENT");
}

// The choice is looked up by name, ignoring case and outer blanks, and not by its place in the
// list. Choosing the second entry, NORTH, therefore finds " north" first and returns its folder.
TEST_F(SelectTest, NamesThatDifferOnlyInCaseOrSpacesGiveTheFirstInOrder)
{
    site(" north", "C:\\FIRST");
    site("NORTH", "C:\\SECOND");
    open();
    ASSERT_EQ(shown().size(), 2);
    d.choose("lstPATHNAME", 1);
    d.click("cmdSelect");
    EXPECT_EQ(win->strDATAPATH, "C:\\FIRST");
}

TEST_F(SelectTest, ASiteDeletedMeanwhileHandsBackTheCurrentFolder)
{
    site("NORTH", "C:\\N");
    open();
    d.choose("lstPATHNAME", 0);
    {
        auto ws = rt::db::Workspace::create("wksTEST");
        auto rs = ws.openDatabase(f.inProgram("DBPATHS.mdb")).openRecordset("DBPATHS");
        // The table holds one record and the recordset opens on it, so no move is needed before
        // the removal.
        rs.remove();
        ws.close();
    }
    // The name is still in the list but no longer in the table. The dialog closes without a box
    // and leaves the folder as it was.
    d.click("cmdSelect");
    EXPECT_FALSE(win->isLoaded());
    EXPECT_EQ(win->strDATAPATH, "C:\\CURRENT");
}

// The rule for a single site does not apply to none: Select is refused and the dialog stays open
// for Cancel.
TEST_F(SelectTest, AnEmptyListLeavesOnlyCancel)
{
    open();
    EXPECT_TRUE(shown().isEmpty());
    d.answer(vbOK, "Invalid Selection");
    d.click("cmdSelect");
    d.click("cmdCancel");
    EXPECT_EQ(win->strDATAPATH, "C:\\CURRENT");
}

}   // namespace
