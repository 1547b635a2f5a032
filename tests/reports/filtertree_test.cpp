// The pane of the filter tree window without its widgets: loading, the moves over one level's rows,
// the re-read after changes, the place of a new row, the children shown below, and the removal of
// everything below a row.

#include "filter_fixture.h"

#include "reports/filters/filtertree.h"

#include "platform/ui/form.h"
#include "support/otheruser.h"

#include <memory>

using namespace uds;
using rt::db::Recordset;
using rt::reports::LevelPane;

namespace {

// Drives a LevelPane directly over the UDSLEVEL tables, with no window on screen. open() builds
// the pane over one of three recordsets that share a workspace, and the tests then send key codes
// to move() or change the tables and read the pane rows back through codes(), desc() and codeAt().
// The pane keeps a lit pane row as well as a marked table row, so tests check both where they
// could drift apart. Each open() discards the previous pane, and with it any reference an earlier
// call returned.
class LevelPaneTest : public FilterTest<rt::ui::Form> {
protected:
    rt::db::Workspace ws;
    // Element n holds level n + 1. deleteBelow() takes the whole array because it works down
    // through the levels.
    std::array<Recordset, 3> levels;
    std::unique_ptr<LevelPane> pane;
    int highlights = 0;

    void TearDown() override
    {
        // The pane goes before the recordsets it reads, and those before the workspace that opened
        // them.
        pane.reset();
        levels = {};
        ws.close();
        FilterTest::TearDown();
    }
    // A pane over `level` under `owner`, showing each row's code and "d" + code.
    LevelPane& open(int level, int owner, bool grouped = true)
    {
        // Same order as in TearDown, because a test may call open() a second time.
        pane.reset();
        levels = {};
        ws.close();
        ws = rt::db::Workspace::create(QStringLiteral("wksPANE"));
        auto db = ws.openDatabase(mainDb());
        for (int n = 0; n < 3; ++n) {
            levels[size_t(n)] = db.openRecordset(QStringLiteral("UDSLEVEL%1").arg(n + 1));
            // The index orders rows by owner tag and then code, so the rows of one owner stand
            // together, sorted by code.
            levels[size_t(n)].setIndex(QStringLiteral("UDSLEVEL%1").arg(n + 1));
        }
        pane = std::make_unique<LevelPane>(
            levels[size_t(level - 1)], QStringLiteral("UDSLEVEL%1").arg(level), grouped, [](Recordset& rs) {
                // The "d" prefix lets a test tell a real row's description from the pane's own
                // message rows.
                const QString c = rs[QStringLiteral("COSTCODE")].value().toString().trimmed();
                return LevelPane::Row{c, QStringLiteral("d") + c};
            });
        // Set before load(), so a highlight raised while loading would be counted too.
        pane->setOnHighlight([this] { ++highlights; });
        pane->setOwner(owner);
        pane->load();
        return *pane;
    }
    QStringList codes() const
    {
        QStringList out;
        // End, message and unused rows all read as "" here; desc() is needed to tell them apart.
        for (int r = 0; r < LevelPane::kRows; ++r) out << pane->row(r).code.trimmed();
        return out;
    }
    QString desc(int r) const { return pane->row(r).desc; }
    QString codeAt(int r) const { return pane->row(r).code.trimmed(); }
};

TEST_F(LevelPaneTest, PageDownFromTheSecondRowOfEightShowsTheLastThreeAndTheEndOfList)
{
    rows(1, 7, 8, 100);
    LevelPane& p = open(1, 7);
    EXPECT_EQ(codes(), QStringList({"R01", "R02", "R03", "R04", "R05", "R06"}));
    // The numbers are the Windows key codes: 33 Page Up, 34 Page Down, 35 End, 36 Home, 38 Up, 40
    // Down.
    p.move(40);
    p.move(40);
    ASSERT_EQ(p.lit(), 2);
    // Both marks go on by five: the top from R01 to R06 and the marked row from R03 to R08, so the
    // light stays on pane row 2.
    p.move(34);
    EXPECT_EQ(codes(), QStringList({"R06", "R07", "R08", "", "", ""}));
    EXPECT_EQ(desc(3), rt::reports::kEndOfList);
    EXPECT_EQ(desc(4), " ");
    EXPECT_EQ(p.lit(), 2);
    EXPECT_EQ(p.markedCode().trimmed(), "R08");
    // Page Down never reaches the end row: both marks stop at the last row.
    p.move(34);
    // The top can go on only two rows, to R08, where the marked row already stands, so the two
    // meet on pane row 0.
    EXPECT_EQ(codes(), QStringList({"R08", "", "", "", "", ""}));
    EXPECT_EQ(p.lit(), 0);
    EXPECT_TRUE(p.onRow());
    // Page Up goes back five rows.
    p.move(33);
    EXPECT_EQ(codes(), QStringList({"R03", "R04", "R05", "R06", "R07", "R08"}));
    EXPECT_EQ(p.markedCode().trimmed(), "R03");
    // Only two rows stand above R03, so this Page Up stops at R01 instead of going back five.
    p.move(33);
    EXPECT_EQ(codes().first(), "R01");
    EXPECT_EQ(p.markedCode().trimmed(), "R01");
}

TEST_F(LevelPaneTest, SixRowsScrollOntoTheEndRowAndBack)
{
    rows(1, 7, 6, 100);
    LevelPane& p = open(1, 7);
    for (int i = 0; i < 5; ++i) p.move(40);
    EXPECT_EQ(p.lit(), 5);
    p.move(40);   // onto the end row: the pane scrolls by one row
    EXPECT_EQ(codes(), QStringList({"R02", "R03", "R04", "R05", "R06", ""}));
    EXPECT_EQ(desc(5), rt::reports::kEndOfList);
    EXPECT_EQ(p.lit(), 5);
    EXPECT_FALSE(p.onRow());
    // The count is taken here to show that a move that goes nowhere raises no highlight either.
    const int before = highlights;
    p.move(40);   // nothing below the end row
    EXPECT_EQ(p.lit(), 5);
    EXPECT_EQ(highlights, before);
    // R02 is still at the top after the scroll, so pane row 4 holds R06.
    p.move(38);
    EXPECT_EQ(p.lit(), 4);
    EXPECT_EQ(p.markedCode().trimmed(), "R06");
}

TEST_F(LevelPaneTest, EndAndHome)
{
    rows(2, 9, 8, 200);
    LevelPane& p = open(2, 9);
    // End puts the last row at the top with the end row beneath it; it does not fill the pane with
    // the last six rows.
    p.move(35);
    EXPECT_EQ(codeAt(0), "R08");
    EXPECT_EQ(desc(1), rt::reports::kEndOfList);
    EXPECT_EQ(p.lit(), 0);
    p.move(36);
    EXPECT_EQ(codes().first(), "R01");
    EXPECT_EQ(p.lit(), 0);
}

TEST_F(LevelPaneTest, AnEmptyLevelShowsNoDetailAndIgnoresTheKeys)
{
    rows(1, 8, 3, 100);   // another parent's rows
    LevelPane& p = open(1, 7);
    EXPECT_EQ(desc(0), rt::reports::kNoDetailFound);
    EXPECT_EQ(p.lit(), 0);
    EXPECT_FALSE(p.onRow());
    for (int key : {40, 38, 34, 33, 36, 35}) p.move(key);
    EXPECT_EQ(desc(0), rt::reports::kNoDetailFound);
    EXPECT_EQ(highlights, 0);
}

TEST_F(LevelPaneTest, RowsAddedElsewhereUnderAnEmptyLevelShowFromTheFirstRow)
{
    LevelPane& p = open(1, 7);
    ASSERT_EQ(desc(0), rt::reports::kNoDetailFound);
    // The rows are written after the pane has loaded, so it shows them only once refresh() has
    // read the table again.
    rows(1, 7, 3, 100);
    p.refresh();
    EXPECT_EQ(codes(), QStringList({"R01", "R02", "R03", "", "", ""}));
    EXPECT_EQ(desc(3), rt::reports::kEndOfList);
    EXPECT_EQ(p.lit(), 0);
    EXPECT_TRUE(p.onRow());
    p.move(40);
    EXPECT_EQ(p.lit(), 1);
}

TEST_F(LevelPaneTest, RefreshKeepsTheRowOnItsPaneRowOrStartsAgainWhenItIsGone)
{
    rows(1, 7, 9, 100);
    LevelPane& p = open(1, 7);
    p.move(35);
    p.move(38);
    p.move(38);   // R07 on row 0, R08 on row 1... scrolled down twice
    ASSERT_EQ(codeAt(0), "R07");
    p.move(40);
    ASSERT_EQ(p.lit(), 1);
    // The highlighted row is the anchor: R08 is found again and the rows above it are filled in to
    // keep it on pane row 1.
    p.refresh();
    EXPECT_EQ(codeAt(1), "R08");
    EXPECT_EQ(p.lit(), 1);
    // Another user deletes the highlighted row.
    rt::test::OtherUser(mainDb()).remove(
        QStringLiteral("UDSLEVEL1"),
        rt::test::RowAt::key(QStringLiteral("UDSLEVEL1"), {i32(7), Value(QStringLiteral("R08"))}));
    p.refresh();
    // With R08 gone there is nothing to anchor to, so the pane starts again from the first row.
    EXPECT_EQ(codeAt(0), "R01");
    EXPECT_EQ(p.lit(), 0);
}

TEST_F(LevelPaneTest, ANewRowThatSortsFirstIsHighlightedOnRowZero)
{
    row(1, 101, 7, "M");
    row(1, 102, 7, "P");
    LevelPane& p = open(1, 7);
    p.move(40);
    p.move(40);   // the end row, pane row 2
    const int entry = p.placeNewRow();
    // M and P fill pane rows 0 and 1, so the entry takes the end row's place on pane row 2.
    EXPECT_EQ(entry, 2);
    row(1, 103, 7, "A");
    auto ws2 = rt::db::Workspace::create(QStringLiteral("wksFIND"));
    auto rs = ws2.openDatabase(mainDb()).openRecordset(QStringLiteral("UDSLEVEL1"));
    rs.setIndex(QStringLiteral("UDSLEVEL1"));
    rs.seek(QStringLiteral("="), {i32(7), Value(QStringLiteral("A"))});
    // written() finds the new row by its bookmark, so it is read through a separate workspace,
    // leaving the pane's own recordset where it was.
    const QString added = rs.bookmark();
    ws2.close();
    p.written(added, entry);
    EXPECT_EQ(codes(), QStringList({"A", "M", "P", "", "", ""}));
    // The entry stood on pane row 2, but nothing sorts before "A" to fill the two rows above it,
    // so the light moves to row 0.
    EXPECT_EQ(p.lit(), 0);
}

TEST_F(LevelPaneTest, ANewRowOnAFullPaneScrollsItUpByOneRow)
{
    rows(1, 7, 8, 100);
    LevelPane& p = open(1, 7);
    p.move(40);
    // Six rows fill the pane, so it scrolls by one to free pane row 5 for the entry, even though
    // R07 and R08 still follow in the table.
    EXPECT_EQ(p.placeNewRow(), 5);
    EXPECT_EQ(codes(), QStringList({"R02", "R03", "R04", "R05", "R06", ""}));
    EXPECT_EQ(desc(5), rt::reports::kEndOfList);
    // The highlighted pane row goes on showing the row under the row mark.
    EXPECT_EQ(p.markedCode().trimmed(), "R03");
    rows(2, 9, 2, 200);
    // This destroys the pane behind p, so p must not be used from here on.
    LevelPane& q = open(2, 9);
    q.move(40);
    // Two rows leave the end row on pane row 2, so nothing has to scroll.
    EXPECT_EQ(q.placeNewRow(), 2);
}

TEST_F(LevelPaneTest, BelowTheCurrentPaneAtMostSixChildrenShowWithRowZeroLit)
{
    rows(2, 55, 8, 200);
    LevelPane& p = open(2, 1);
    // The return value is the tag of the first child shown, which can serve as the owner for the
    // level below.
    EXPECT_EQ(p.showChildren(55), 201);
    EXPECT_EQ(codes(), QStringList({"R01", "R02", "R03", "R04", "R05", "R06"}));
    EXPECT_EQ(p.lit(), 0);
    EXPECT_EQ(p.showChildren(56), 0);
    EXPECT_EQ(desc(0), rt::reports::kNoDetailBelow);
    EXPECT_EQ(codeAt(1), "");
    // Zero is also what showChildren() returns when it finds no children, so an empty level can
    // pass its result straight down.
    EXPECT_EQ(p.showChildren(0), 0);
    EXPECT_EQ(desc(0), rt::reports::kNoDetailBelow);
    LevelPane& undefined = open(2, 1, false);
    // Owner 55 has eight children, but a level without a group reports none, so nothing below it
    // is followed.
    EXPECT_EQ(undefined.showChildren(55), 0);
    EXPECT_EQ(desc(0), rt::reports::kUndefinedLevel);
}

TEST_F(LevelPaneTest, ALevelWithoutGroupShowsItsRowsAsUndefined)
{
    rows(2, 9, 2, 200);
    LevelPane& p = open(2, 9, false);
    EXPECT_EQ(codeAt(0), "");
    EXPECT_EQ(desc(0), rt::reports::kUndefinedLevel);
    // Each existing row still takes a pane row, with its code left blank, and the end row follows
    // the second one.
    EXPECT_EQ(desc(1), rt::reports::kUndefinedLevel);
    EXPECT_EQ(desc(2), rt::reports::kEndOfList);
}

TEST_F(LevelPaneTest, DeletingBelowARowRemovesItsChildrenAndTheirChildrenOnly)
{
    smallTree();
    // A second branch, 11 to 22 to 33, shows whether the delete keeps to the given owner.
    row(2, 22, 11, "B9");
    row(3, 33, 22, "C9");
    // Called only to fill levels with open recordsets; the pane itself is not used.
    open(1, 1);
    // Level 1 and tag 10 name the parent, which stays; only the rows beneath it go.
    rt::reports::deleteBelow(levels, 1, 10);
    EXPECT_EQ(levelTags(1), QStringList({"10", "11"}));
    EXPECT_EQ(levelTags(2), QStringList({"22"}));
    EXPECT_EQ(levelTags(3), QStringList({"33"}));
    // Level 0 stands for the filter itself, so the level 1 rows owned by tag 1 go along with
    // everything under them.
    rt::reports::deleteBelow(levels, 0, 1);
    EXPECT_TRUE(levelTags(1).isEmpty());
    EXPECT_TRUE(levelTags(2).isEmpty());
    EXPECT_TRUE(levelTags(3).isEmpty());
}

}   // namespace
