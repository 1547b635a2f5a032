// The filter tree window driven as a user would: the panes that follow the highlighted row, the
// code entry with its formats and refusals, the lookup, level switching, and deletes that take the
// rows below them all together or not at all.

#include "filter_fixture.h"

#include "reports/filters/frmCVLUDS02.h"

#include "support/lockinjector.h"
#include "support/otheruser.h"

#include <QLineEdit>

#include <QFile>

using namespace uds;
using namespace rt::ui;

namespace {

// Shows the real filter tree window over the fixture's tables and works it with keys, clicks and
// typing. openTree() fills in the window's public fields and shows it; the tests then read its
// labels through codes(), desc() and lit(), and the stored rows straight from the database.
// Message boxes and modal windows open in the middle of a key or click, so the answer or handler
// for them is queued before the action that raises them. smallTree() supplies two phases, of which
// only the first has areas and items.
class TreeWindowTest : public FilterTest<frmCVLUDS02> {
protected:
    void openTree(int tag, const QString& groups = QStringLiteral("ABC"))
    {
        win = std::make_unique<frmCVLUDS02>();
        win->strDATAPATH = site;
        win->intCONO = 1;
        win->strCONO = QStringLiteral(" 1");
        win->strJOBNO = QStringLiteral("   100");
        win->strCCNAMEA = QStringLiteral("Phase");
        win->strCCNAMEB = QStringLiteral("Area");
        win->strCCNAMEC = QStringLiteral("Item");
        // Type and size belong to the group letter, not to the level: group A is numeric with four
        // places, B has three characters and C six.
        win->strCCTYPEA = QStringLiteral("N");
        win->strCCTYPEB = QStringLiteral("C");
        win->strCCTYPEC = QStringLiteral("C");
        win->intCCSIZEA = 4;
        win->intCCSIZEB = 3;
        win->intCCSIZEC = 6;
        win->lngUDSTAG = tag;
        win->strUDSCODE = QStringLiteral("F1");
        // The letter at position n picks the group of level n, so "CAB" puts group C on level 1
        // and "A C" leaves level 2 without one.
        win->strCCGL1 = groups.mid(0, 1);
        win->strCCGL2 = groups.mid(1, 1);
        win->strCCGL3 = groups.mid(2, 1);
        d.show(*win);
    }
    QStringList codes(int level) const
    {
        QStringList out;
        for (int r = 0; r < 6; ++r) out << d.text(QStringLiteral("lblCOSTCODE%1").arg(level), r).trimmed();
        return out;
    }
    QString desc(int level, int r) const { return d.text(QStringLiteral("lblCCNAME%1").arg(level), r); }
    // Gives the yellow pane row, -1 when there is none and -2 when there are several, so a match
    // with a row number also proves that no other row is lit.
    int lit(int level) const
    {
        int found = -1;
        for (int r = 0; r < 6; ++r)
            if (d.backColor(QStringLiteral("lblCCNAME%1").arg(level), r) == kYellow) found = found == -1 ? r : -2;
        return found;
    }
    // The Update button shows only while a code is being entered, so it stands for the entry as a
    // whole.
    bool editing() const { return d.visible(QStringLiteral("cmdUpdate")); }
    // Reads the table afresh on each call and gives an empty map when the tag is gone.
    rt::test::RowMap rowOf(int level, int tag) const
    {
        for (const rt::test::RowMap& r : rowsOf(mainDb(), QStringLiteral("UDSLEVEL%1").arg(level)))
            if (r["UDSDTAG"].toLong() == tag) return r;
        return {};
    }
};

TEST_F(TreeWindowTest, ThePanesBelowFollowTheHighlightedRow)
{
    smallTree();
    openTree(1);
    EXPECT_EQ(d.text("lblCCNAMEL1"), "Phase");
    EXPECT_EQ(codes(1), QStringList({"10", "20", "", "", "", ""}));
    EXPECT_EQ(desc(1, 0), "Clearing");
    EXPECT_EQ(desc(1, 2), "End of List.");
    // Each pane below takes its owner from the lit row above: phase 10 gives NTH and STH, and NTH
    // gives AB1 and AB2.
    EXPECT_EQ(codes(2), QStringList({"NTH", "STH", "", "", "", ""}));
    EXPECT_EQ(desc(2, 0), "North");
    // "STH" has no name to show, so thirty question marks stand in for it.
    EXPECT_EQ(desc(2, 1), QString(30, '?'));
    EXPECT_EQ(codes(3), QStringList({"AB1", "AB2", "", "", "", ""}));
    EXPECT_EQ(lit(1), 0);
    EXPECT_EQ(lit(2), 0);
    EXPECT_EQ(lit(3), 0);
    d.key(vbKeyDown);
    EXPECT_EQ(lit(1), 1);
    // Phase 20 has no areas, and so no items either: one move empties both panes below.
    EXPECT_EQ(desc(2, 0), "No Detail Found");
    EXPECT_EQ(desc(3, 0), "No Detail Found");
    // The end row leaves the panes below as they were.
    d.key(vbKeyDown);
    EXPECT_EQ(lit(1), 2);
    EXPECT_EQ(desc(2, 0), "No Detail Found");
}

// One typed code under a given set of groups, with the exact text, padding included, that must
// reach the table.
struct FormatCase {
    const char* groups;
    const char* typed;
    bool vorn;
    const char* stored;   // nullptr: refused
};

class TreeFormatTest : public TreeWindowTest, public ::testing::WithParamInterface<FormatCase> {};

// Adds the first code to an empty level 1. A refused code must leave the entry open and the table
// untouched; an accepted one must show its stored form before Update is pressed and be saved with
// the first tag.
TEST_P(TreeFormatTest, ATypedCodeIsStoredInItsGroupsFormat)
{
    const FormatCase& c = GetParam();
    filter(1, "F1", "First", QString::fromLatin1(c.groups));
    if (c.vorn) {
        // The file is created empty, so its presence in the site folder is all that the window can
        // go by.
        QFile marker(QDir(site).filePath("VORN.mdb"));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }
    openTree(1, QString::fromLatin1(c.groups));
    d.key(vbKeyReturn);   // Enter on "No Detail Found." adds
    ASSERT_TRUE(editing());
    ASSERT_EQ(d.focused(), "txtCOSTCODE");
    if (!c.stored) d.answer(vbOK, "Cannot Update Record", "Blank Class Code Detected.");
    d.type(QString::fromLatin1(c.typed) + "\r");   // Enter moves on to Update, which checks the code
    if (!c.stored) {
        EXPECT_EQ(d.lastBox().icon(), vbCritical);
        EXPECT_EQ(d.focused(), "txtCOSTCODE");
        EXPECT_TRUE(editing());
        EXPECT_TRUE(rowsOf(mainDb(), "UDSLEVEL1").isEmpty());
        // The code is checked before a tag is drawn, so a refusal uses up no number.
        EXPECT_EQ(counter("UDSDTAG"), 0);
        return;
    }
    // The code is put in its format as the field is left, not first when it is saved.
    EXPECT_EQ(d.text("txtCOSTCODE"), QString::fromLatin1(c.stored));
    d.click("cmdUpdate");
    const auto stored = rowsOf(mainDb(), "UDSLEVEL1");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["COSTCODE"].toString(), QString::fromLatin1(c.stored));
    EXPECT_EQ(stored[0]["OWNERTAG"].toLong(), 1);
    EXPECT_EQ(stored[0]["UDSDTAG"].toLong(), 1);
    EXPECT_FALSE(editing());
    EXPECT_EQ(lit(1), 0);
}

// Group C has six places: "ab1" becomes upper case and is padded to "   AB1" on the left, or to
// "AB1   " on the right when the marker file is there. Group A pads "12" to four places as "  12",
// and counts "0" as blank just as it does spaces.
INSTANTIATE_TEST_SUITE_P(Formats, TreeFormatTest,
                         ::testing::Values(FormatCase{"CAB", "ab1", false, "   AB1"},
                                           FormatCase{"CAB", "ab1", true, "AB1   "},
                                           FormatCase{"ABC", "12", false, "  12"},
                                           FormatCase{"ABC", "0", false, nullptr},
                                           FormatCase{"ABC", "   ", false, nullptr}));

TEST_F(TreeWindowTest, ARefusedCodeIsAnsweredOncePerPressOfUpdate)
{
    filter(1, "F1", "First");
    openTree(1);
    d.key(vbKeyReturn);
    d.answer(vbOK, "Cannot Update Record", "Blank Class Code Detected.");
    d.click("cmdUpdate");
    EXPECT_EQ(d.boxes().size(), 1);
    EXPECT_TRUE(editing());
    d.type("txtCOSTCODE", "20");
    d.click("cmdUpdate");
    // Still one box after the second press: the accepted code raises none of its own.
    EXPECT_EQ(d.boxes().size(), 1);
    ASSERT_EQ(rowsOf(mainDb(), "UDSLEVEL1").size(), 1);
    EXPECT_EQ(codes(1).first(), "20");
    // The typed "20" was stored as "  20", the form under which its name is found.
    EXPECT_EQ(desc(1, 0), "Earthwork");
}

TEST_F(TreeWindowTest, CancelWritesNothingAndTakesNoTag)
{
    smallTree();
    openTree(1);
    // End puts the last phase on pane row 0, so Enter edits that row; on an empty level the same
    // key adds.
    d.key(vbKeyEnd);
    d.key(vbKeyReturn);   // edits "  20"
    ASSERT_EQ(d.text("txtCOSTCODE"), "  20");
    d.type("txtCOSTCODE", "10");
    // During an entry this button cancels it and leaves the window open, as the last check
    // confirms.
    d.click("cmdExit");
    EXPECT_FALSE(editing());
    EXPECT_EQ(codes(1).first(), "20");
    EXPECT_EQ(lit(1), 0);
    d.click("cmdAdd");
    d.key(vbKeyEscape);
    EXPECT_FALSE(editing());
    // A tag is drawn only when a new row is saved, so neither the cancelled edit nor the cancelled
    // add used one.
    EXPECT_EQ(counter("UDSDTAG"), 0);
    EXPECT_EQ(rowsOf(mainDb(), "UDSLEVEL1").size(), 2);
    EXPECT_TRUE(win->isLoaded());
}

TEST_F(TreeWindowTest, WithoutANewTagTheRowIsNotAdded)
{
    filter(1, "F1", "First");
    openTree(1);
    d.key(vbKeyReturn);
    // The code itself is valid, so the missing tag is what holds the Update back.
    d.type("10\r");
    expectUpdateWaitsForATag("UDSLEVEL1", "UDSDTAG");
}

TEST_F(TreeWindowTest, AddIsRefusedOnALevelWithoutGroup)
{
    filter(1, "F1", "First", "A C");
    row(1, 10, 1, "  10");
    // A row left in the table although its level has no group now: it is listed as undefined and
    // must survive the refused buttons.
    row(2, 20, 10, "OLD");
    openTree(1, "A C");
    EXPECT_EQ(d.text("lblCCNAMEL2"), "(none)");
    EXPECT_EQ(desc(2, 0), "Cost Code Undefined at This Level.");
    d.click("lblCCNAME2", 0);
    // A level without a group can still become the current one; only adding and editing on it are
    // refused.
    ASSERT_EQ(win->currentLevel(), 2);
    EXPECT_EQ(codes(2).first(), "");
    EXPECT_EQ(desc(2, 0), "Cost Code Undefined at This Level.");
    for (const char* button : {"cmdAdd", "cmdEdit"}) {
        d.answer(vbOK, "No Definition", "Cost Code Group is not Set for This Level.");
        d.click(button);
    }
    EXPECT_FALSE(editing());
    EXPECT_EQ(rowsOf(mainDb(), "UDSLEVEL2").size(), 1);
}

TEST_F(TreeWindowTest, SwitchingLevels)
{
    smallTree();
    openTree(1);
    // Going down from the end row is refused.
    d.key(vbKeyEnd);
    // Phase 20 is at the top after End, so one Down reaches the end row, which has no row behind
    // it to go down from.
    d.key(vbKeyDown);
    d.answer(vbOK, "Cannot Switch Levels", "Cannot Switch Levels on an Empty Line.");
    d.click("lblCCNAME2", 0);
    EXPECT_EQ(d.lastBox().icon(), vbCritical);
    EXPECT_EQ(win->currentLevel(), 1);
    // From a phase without areas straight to level 3.
    d.key(vbKeyUp);
    // The way to level 3 leads through a level 2 row, and phase 20 has none.
    d.answer(vbOK, "Cannot Switch Levels", "Cannot Find any Level 2 Detail.");
    d.click("lblCCNAME3", 0);
    EXPECT_EQ(win->currentLevel(), 1);
    // From the first phase to level 3: the items of its first area.
    d.key(vbKeyHome);
    d.click("lblCOSTCODE3", 1);
    ASSERT_EQ(win->currentLevel(), 3);
    EXPECT_EQ(codes(3), QStringList({"AB1", "AB2", "", "", "", ""}));
    // The second row was clicked, yet the first is lit: a click on another level chooses the
    // level, not the row.
    EXPECT_EQ(lit(3), 0);
    EXPECT_EQ(lit(1), 0);
    // The button moves down with the current level: 630 on level 1, plus 2175 on level 2 and plus
    // 4380 on level 3.
    EXPECT_EQ(rt::ui::top(d.find("cmdQVBHOME")), 630 + 4380);
    EXPECT_EQ(d.focused(), "hsbMAIN");
    d.key(vbKeyDown);
    EXPECT_EQ(lit(3), 1);
    // Up to level 2, never current before: it shows from its first row.
    d.click("lblCCNAME2", 1);
    ASSERT_EQ(win->currentLevel(), 2);
    EXPECT_EQ(lit(2), 0);
    EXPECT_EQ(rt::ui::top(d.find("cmdQVBHOME")), 630 + 2175);
    d.key(vbKeyDown);
    EXPECT_EQ(codes(3), QStringList({"AB1", "", "", "", "", ""}));   // the items of "STH"
    // Down to level 3 and back up: level 2 comes back on the row it was left on.
    d.click("lblCCNAME3", 0);
    ASSERT_EQ(win->currentLevel(), 3);
    d.click("lblCCNAME2", 0);
    // Level 2 kept its place on "STH" while level 3 was current, and again the clicked row 0 does
    // not count.
    EXPECT_EQ(lit(2), 1);
    d.click("lblCCNAME1", 0);
    EXPECT_EQ(win->currentLevel(), 1);
    EXPECT_EQ(rt::ui::top(d.find("cmdQVBHOME")), 630);
}

TEST_F(TreeWindowTest, DeletingALevelOneRowTakesItsWholeBranch)
{
    smallTree();
    // A second phase with an area of its own, which the delete of phase 10 must leave alone.
    row(1, 12, 1, "  30");
    row(2, 22, 12, "NTH");
    openTree(1);
    d.answer(vbOK, "Confirm Delete", "OK to Delete Level 1 Cost Code: 10\r\nand All Lower Level Items?");
    d.key(vbKeyDelete);
    EXPECT_EQ(d.lastBox().icon(), vbQuestion);
    EXPECT_EQ(levelTags(1), QStringList({"11", "12"}));
    EXPECT_EQ(levelTags(2), QStringList({"22"}));
    EXPECT_TRUE(levelTags(3).isEmpty());
    // The rows below move up, so the light on pane row 0 now stands on "  20".
    EXPECT_EQ(codes(1), QStringList({"20", "30", "", "", "", ""}));
    EXPECT_EQ(lit(1), 0);
}

TEST_F(TreeWindowTest, ADeleteThatFailsPartWayRemovesNothing)
{
    smallTree();
    openTree(1);
    rt::test::LockInjector lock;
    // The branch of phase 10 is six rows: three items, two areas and the phase itself. Failing the
    // fourth write leaves three deletes done that have to be undone.
    lock.failBeforeWrite(mainDb(), 4);   // after three level-3 and level-2 rows
    d.answer(vbOK, "Confirm Delete");
    // Two boxes come from one key press, so both answers are queued in the order they appear.
    d.answer(vbOK, "Error During Processing");
    d.key(vbKeyDelete);
    // All three levels are checked, since a partial rollback could restore one table and miss
    // another.
    EXPECT_EQ(levelTags(1), QStringList({"10", "11"}));
    EXPECT_EQ(levelTags(2), QStringList({"20", "21"}));
    EXPECT_EQ(levelTags(3), QStringList({"30", "31", "32"}));
    EXPECT_EQ(codes(1).first(), "10");
}

TEST_F(TreeWindowTest, TheConfirmationNamesLevelOneOnEveryLevelAndTheLastDeleteLeavesNoDetail)
{
    smallTree();
    openTree(1);
    d.click("lblCCNAME3", 0);
    ASSERT_EQ(win->currentLevel(), 3);
    d.answer(vbOK, "Confirm Delete", "OK to Delete Level 1 Cost Code: AB1\r\nand All Lower Level Items?");
    d.key(vbKeyDelete);
    // Tag 32 belongs to the other area, so it outlasts both deletes here; 31 is "AB2", the last
    // item of this one.
    EXPECT_EQ(levelTags(3), QStringList({"31", "32"}));
    EXPECT_EQ(codes(3).first(), "AB2");
    d.answer(vbOK, "Confirm Delete");
    d.click("cmdDelete");
    EXPECT_EQ(desc(3, 0), "No Detail Found.");
    // The message row is lit even though no row stands behind it.
    EXPECT_EQ(lit(3), 0);
    d.key(vbKeyDelete);   // nothing to delete on an empty level
    EXPECT_EQ(d.pending(), 0);
}

TEST_F(TreeWindowTest, AQuestionMarkOpensTheGroupsLookup)
{
    filter(1, "F1", "First");
    openTree(1);
    d.key(vbKeyReturn);
    // The handler has to be in place before the "?" is typed, because the lookup is modal and runs
    // while type() is still at work.
    d.onModal(
        [&](QWidget&) {
            d.key(vbKeyDown);   // from "  10" to "  20"
            d.key(vbKeyReturn);
        },
        "frmqvSearch");
    d.type("?");
    // The chosen code replaces the "?" and arrives in its padded form, and the focus goes back to
    // the field.
    EXPECT_EQ(d.text("txtCOSTCODE"), "  20");
    EXPECT_EQ(d.text("lblTCCNAME"), "Earthwork");
    EXPECT_EQ(d.focused(), "txtCOSTCODE");
    // Leaving the lookup with Escape must not touch the code already picked.
    d.onModal([&](QWidget&) { d.key(vbKeyEscape); }, "frmqvSearch");
    d.click("cmdCCSearch");
    EXPECT_EQ(d.text("txtCOSTCODE"), "  20");
    d.click("cmdUpdate");
    // value(0) gives an empty map when no row was stored, so the comparison fails cleanly instead
    // of reading past the end.
    EXPECT_EQ(rowsOf(mainDb(), "UDSLEVEL1").value(0)["COSTCODE"].toString(), "  20");
}

TEST_F(TreeWindowTest, ActivationShowsWhatOthersChanged)
{
    smallTree();
    openTree(1);
    d.key(vbKeyDown);
    ASSERT_EQ(lit(1), 1);
    // Written straight to the table, so the window cannot know of it until it reads again.
    row(1, 13, 1, "  15");
    rt::ui::Form other(QStringLiteral("frmOther"));
    d.show(other);
    other.unload();
    d.settle();
    // Coming back to the window is what makes the panes read again, and the lit row is the anchor:
    // "  15" is fitted in above it.
    win->activate();
    // "  20" keeps its pane row; the new row stands above it.
    EXPECT_EQ(codes(1), QStringList({"15", "20", "", "", "", ""}));
    EXPECT_EQ(lit(1), 1);
    EXPECT_EQ(desc(1, 0), QString(30, '?'));
}

// An edited code is written only over the code the entry showed: another user's change of the row
// since refuses the Update, naming the row and what they stored, with the typing kept, and Update
// again stores it; a row they deleted meanwhile is told as such and not made again.
TEST_F(TreeWindowTest, AnEditOverAnotherUsersChangeIsRefusedAndUpdateAgainStoresIt)
{
    smallTree();
    openTree(1);
    d.click("cmdEdit");
    ASSERT_TRUE(editing());
    // The field opens with the row's code in it; selecting it all lets the typing replace it.
    d.get<QLineEdit>("txtCOSTCODE")->selectAll();
    d.type("txtCOSTCODE", "20");
    const rt::test::OtherUser they(mainDb());
    // The change lands while the entry is open, after it has shown "  10", so the stored code no
    // longer matches the one shown.
    they.change("UDSLEVEL1", rt::test::RowAt::where("UDSDTAG", Value::longValue(10)), "COSTCODE", Value("  15"));
    // The box names the row by the code the list showed, 10, and gives the other user's code
    // without its padding.
    d.answer(vbOK, "Changed by Another User",
             "Cost Code 10 was changed by another user since the list showed it: they changed Code to \"15\".\r\n\r\n"
             "Nothing was saved. Update again to store yours, or Cancel to keep theirs.");
    d.click("cmdUpdate");
    EXPECT_TRUE(editing());
    EXPECT_EQ(d.text("txtCOSTCODE").trimmed(), "20");
    EXPECT_EQ(rowOf(1, 10)["COSTCODE"].toString(), "  15");
    // No answer is queued here: after the refusal the entry measures against "  15", which still
    // stands, so the typed code goes through.
    d.click("cmdUpdate");
    EXPECT_FALSE(editing());
    EXPECT_EQ(rowOf(1, 10)["COSTCODE"].toString(), "  20");

    // Both phases now hold "  20"; Home lights the first of them, the row with tag 10.
    d.key(vbKeyHome);
    d.click("cmdEdit");
    ASSERT_TRUE(editing());
    they.remove("UDSLEVEL1", rt::test::RowAt::where("UDSDTAG", Value::longValue(10)));
    d.answer(vbOK, "Deleted by Another User", "Cost Code 20 was deleted by another user.\r\n\r\nNothing was saved.");
    d.click("cmdUpdate");
    // Unlike a changed row, a deleted one closes the entry, since there is nothing left to write
    // to.
    EXPECT_FALSE(editing());
    EXPECT_TRUE(rowOf(1, 10).isEmpty());
    // Only tag 11 remains, so the Update did not bring the deleted row back as a new one.
    EXPECT_EQ(rowsOf(mainDb(), "UDSLEVEL1").size(), 1);
    EXPECT_EQ(d.pending(), 0);
}

}   // namespace
