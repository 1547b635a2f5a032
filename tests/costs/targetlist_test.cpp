// The target list of cost codes: codes typed or looked up in the window's group and stored in its
// form, Fill from the group's codes, tags and the flag commands on the tagged rows of the company
// and job, and the refusals of a job without the group.

#include "codetable_fixture.h"

#include "costs/frmCVLTLCC.h"
#include "platform/report/document.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/textfit.h"
#include "print/frmqvPrint.h"
#include "support/othertool.h"
#include "support/otheruser.h"

using namespace cttest;
using namespace rt::ui;

namespace {

// Drives the target list window through scripted keys, clicks and box answers, then compares the
// rows stored in CVLTLCC with what the list shows. Tests first store rows through the fixture's
// helpers, then openFor shows the window on the pair remembered for a settings tag. Answers and
// modal handlers are set up before the click or key that raises the box, and a pending count of
// zero proves that the expected boxes came up. Rows of job "   600" stand beside those of "   500"
// to show that a command stays within its job.
constexpr int kGreen = RGB(0, 240, 0);
// Four colours tell a row's state: green is tagged away from the bar, blue is tagged under the
// bar, yellow is the bar on an untagged row, and white is neither.
constexpr int kBlue = RGB(0, 100, 240);

// Job "   500" of company 1 keeps group A "Phase" (numbers, 4 wide) with the codes 12 and 30 and
// group B "Activity" (characters, 4 wide) with the code "  X1"; the equipment module's settings
// remember it for job-site tag 5.
class TargetListTest : public CodeTableTest<frmCVLTLCC> {
protected:
    // Job "   600" names the same group but gets no codes of its own, so its target rows come only
    // from the tests that store them.
    void SetUp() override
    {
        CodeTableTest::SetUp();
        job(1, "   500", "Phase");
        job(1, "   600", "Phase");
        // Codes are stored right-justified to the four characters of CCSIZEA, while the
        // description takes the trimmed code: "  12" goes with "Phase 12". Comparisons on stored
        // codes need the leading blanks.
        for (const char* code : {"  12", "  30"})
            addRow(mainDb(), "CCALIST",
                   {{"CONO", i16(1)},
                    {"JOBNO", "   500"},
                    {"COSTCODEA", code},
                    {"DESCA", QStringLiteral("Phase %1").arg(QString::fromLatin1(code).trimmed())}});
        addRow(mainDb(), "CCBLIST", {{"CONO", i16(1)}, {"JOBNO", "   500"}, {"COSTCODEB", "  X1"}, {"DESCB", "Haul"}});
        // This row leads openFor's default tag 5 to company 1 and job "   500". Tests that need
        // another job, or no pair at all, add a settings row under a tag of their own.
        addRow(userDb(), "RGTSETTINGS", {{"DBTAG", i32(5)}, {"CONOPAIR", i16(1)}, {"JOBNOPAIR", "   500"}});
    }
    void job(int cono, const char* jobno, const char* groupA)
    {
        addRow(mainDb(), "JOBLIST",
               {{"CONO", i16(cono)},
                {"JOBNO", jobno},
                {"JOBNAME", "Pier"},
                {"CCNAMEA", groupA},
                {"CCTYPEA", "N"},
                {"CCSIZEA", i16(4)},
                {"CCNAMEB", "Activity"},
                {"CCTYPEB", "C"},
                {"CCSIZEB", i16(4)}});
    }
    // Stores a target row without going through the window, so it can hold a code of any group.
    // The description "Old" matches none of the group codes, so a real description shown later
    // must have come from the window. PRINTME and ARCHIVED are left unset.
    void row(const char* jobno, const QString& code, const char* group, bool tagged = false)
    {
        addRow(mainDb(), "CVLTLCC",
               {{"CONO", i16(1)},
                {"JOBNO", jobno},
                {"COSTCODE", code},
                {"Desc", "Old"},
                {"GROUPID", group},
                {"TAGGED", tagged}});
    }
    // The window's inputs are all set before it is shown. Rows meant to be on the first page must
    // be stored before this call; a row added afterwards is in the table but not yet on the page.
    void openFor(const QString& group, int tag = 5)
    {
        win = std::make_unique<frmCVLTLCC>();
        win->strGroupID = group;
        win->strDATAPATH = site;
        win->strUSERPATH = user;
        win->strMODULEID = QStringLiteral("E");
        win->lngDBTAG = tag;
        d.show(*win);
    }
    // Filters on the job number alone, which is enough because row() stores company 1 only. The
    // number must carry its padding: "500" would match nothing. Callers index the result and so
    // rely on the order in which rowsOf returns the rows.
    QList<RowMap> rows(const char* jobno = "   500") const
    {
        QList<RowMap> out;
        for (const RowMap& r : rowsOf(mainDb(), "CVLTLCC", "CVLTLCC"))
            if (r.value("JOBNO").toString() == QLatin1String(jobno)) out << r;
        return out;
    }
    QString code(int row) const { return d.text(QStringLiteral("lblCOSTCODE"), row); }
    // The description cell stands for the whole row's colour. Rows count from 0 at the top of the
    // page, not from the first record of the list.
    int colour(int row) const { return d.backColor(QStringLiteral("lblDESC"), row); }
};

TEST_F(TargetListTest, FillReplacesAnotherGroupsRowsWithTheGroupsCodes)
{
    // The old row is tagged so that the checks below also show that no tag survives the Fill.
    row("   500", QStringLiteral("  X1"), "B", true);
    row("   600", QStringLiteral("  12"), "A");
    openFor(QStringLiteral("A"));
    EXPECT_EQ(win->caption(), QStringLiteral("Target List of Cost Codes - Cost Code Group: Phase"));
    // A row of another group shows this error in place of its stored description "Old"; the row
    // itself stays in the table until the Fill.
    EXPECT_EQ(d.text(QStringLiteral("lblDESC"), 0),
              QStringLiteral("ERROR! THIS COST CODE DOES NOT BELONG TO SELECTED GROUP: A"));
    d.answer(
        vbYes, QStringLiteral("Confirm Fill Action"),
        QStringLiteral("This Action will EMPTY the Existing List of Cost Codes \r\nand Fill the List with All "
                       "Available Cost Codes for \r\nthe Group You Have Selected.\r\n\r\nContinue with This Action?"));
    d.click(QStringLiteral("cmdFill"));
    d.settle();
    const auto filled = rows();
    ASSERT_EQ(filled.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(filled[i].value("COSTCODE").toString(), i == 0 ? QStringLiteral("  12") : QStringLiteral("  30"));
        EXPECT_EQ(filled[i].value("GROUPID").toString(), QStringLiteral("A"));
        // Fill turns Print Me on for each row it makes, whereas a row added by hand starts with it
        // off, as UpdateStoresACodeOfTheGroupInItsForm checks.
        EXPECT_TRUE(filled[i].value("PRINTME").toBool());
        EXPECT_FALSE(filled[i].value("ARCHIVED").toBool());
        EXPECT_FALSE(filled[i].value("TAGGED").toBool());
        EXPECT_EQ(d.text(QStringLiteral("lblPRINTME"), i), QStringLiteral("Yes"));
    }
    EXPECT_EQ(d.text(QStringLiteral("lblDESC"), 0), QStringLiteral(" Phase 12"));
    EXPECT_EQ(d.text(QStringLiteral("lblDESC"), 2), QStringLiteral("End of List."));
    EXPECT_EQ(rows("   600").size(), 1);   // another job's list stays
}

TEST_F(TargetListTest, FillFromAGroupWithoutCodesLeavesTheListEmpty)
{
    row("   500", QStringLiteral("  12"), "A");
    // Job "   500" has no codes in group C. Once the question is answered Yes the old row goes all
    // the same, although nothing takes its place.
    openFor(QStringLiteral("C"));
    d.answer(vbYes, QStringLiteral("Confirm Fill Action"));
    d.click(QStringLiteral("cmdFill"));
    d.settle();
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(d.text(QStringLiteral("lblDESC"), 0), QStringLiteral("List is Empty."));
    // No answers the question and keeps the list.
    row("   500", QStringLiteral("  12"), "A");
    d.answer(vbNo, QStringLiteral("Confirm Fill Action"));
    d.click(QStringLiteral("cmdFill"));
    // The count is read from the table, since this row was added behind the open window and the
    // page has not been filled with it.
    EXPECT_EQ(rows().size(), 1);
}

// A code of the group whose job another tool left past its size does not read: the Fill fails as
// one, the old list kept, and the failure names the table, the row and the field once the write is
// rolled back.
TEST_F(TargetListTest, FillOverAGroupRowThatDoesNotReadKeepsTheOldList)
{
    row("   500", QStringLiteral("  X1"), "B", true);
    // The padded job number is 11 characters long. Only code "  12" is spoilt and "  30" still
    // reads, so a Fill that wrote row by row without undoing would leave part of the group behind.
    // The assert stops the test if the outside write did not go through.
    ASSERT_EQ(rt::test::writeAsOtherTool(
                  mainDb(), R"(UPDATE "CCALIST" SET "JOBNO"='   500     ' WHERE "COSTCODEA"='  12')"),
              QString());
    openFor(QStringLiteral("A"));
    // Runs as each box comes up, the question as well as the failure: no transaction may be open
    // while a box waits for the user, or other users could be held up for as long as it stands.
    d.onBox([](const rt::test::BoxRecord&) { EXPECT_EQ(rt::db::openTransactionCount(), 0); });
    d.answer(vbYes, QStringLiteral("Confirm Fill Action"));
    d.answer(vbOK, QStringLiteral("Error During Processing"));
    d.click(QStringLiteral("cmdFill"));
    d.settle();
    EXPECT_EQ(d.pending(), 0);
    const QString text = d.lastBox().text;
    EXPECT_TRUE(text.contains(QStringLiteral("field 'JOBNO' of table 'CCALIST'"))) << text.toStdString();
    const auto kept = rows();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].value("COSTCODE").toString(), QStringLiteral("  X1"));
    // The tag is checked too, so the kept row is the old one untouched and not one written anew.
    EXPECT_TRUE(kept[0].value("TAGGED").toBool());
}

TEST_F(TargetListTest, TagsAndFlagsChangeOnlyTheTaggedRowsOfTheCompanyAndJob)
{
    for (const char* c : {"   1", "   2", "   3"}) row("   500", QString::fromLatin1(c), "A");
    row("   600", QStringLiteral("   9"), "A", true);   // tagged by someone on another job
    openFor(QStringLiteral("A"));
    // The T key and the Tag button do the same: they tag the row under the bar and move the bar
    // down one. Starting at row 0, the two presses tag rows 0 and 1 and leave the bar on row 2.
    d.key(vbKeyT);
    d.click(QStringLiteral("cmdTAG"));
    EXPECT_EQ(colour(0), kGreen);
    EXPECT_EQ(colour(1), kGreen);
    EXPECT_EQ(colour(2), kYellow);
    d.key(vbKeyUp);
    EXPECT_EQ(colour(1), kBlue);
    EXPECT_EQ(colour(2), kWhite);
    // The flag commands go by the tags and not by the bar, which stands on row 1 here: rows 0 and
    // 1 both change and row 2 does not.
    d.click(QStringLiteral("cmdTurnOnPrintMe"));
    d.click(QStringLiteral("cmdTurnOnArchived"));
    const auto list = rows();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list[i].value("PRINTME").toBool(), i < 2) << i;
        EXPECT_EQ(list[i].value("ARCHIVED").toBool(), i < 2) << i;
        EXPECT_EQ(d.text(QStringLiteral("lblARCHIVED"), i), i < 2 ? QStringLiteral("Yes") : QStringLiteral(" ")) << i;
    }
    EXPECT_EQ(colour(0), kGreen);   // the flags leave the tags set
    EXPECT_EQ(colour(1), kBlue);
    // Clearing leaves the bar where it was, so row 1 turns from blue to yellow and row 0 from
    // green to white.
    d.click(QStringLiteral("cmdClearTags"));
    for (const RowMap& r : rows()) EXPECT_FALSE(r.value("TAGGED").toBool());
    EXPECT_EQ(colour(0), kWhite);
    EXPECT_EQ(colour(1), kYellow);
    const auto other = rows("   600");
    // The other job's tag survives the clearing, and its Print Me was not turned on although the
    // row was tagged when the flags were set.
    EXPECT_TRUE(other[0].value("TAGGED").toBool());
    EXPECT_FALSE(other[0].value("PRINTME").toBool());
}

// The mark turned over is the one the list shows: another user's tag of the row since then is
// kept, not turned off by a press meant to tag it.
TEST_F(TargetListTest, TagAfterAnotherUserTaggedTheRowKeepsItTagged)
{
    row("   500", QStringLiteral("   1"), "A");
    openFor(QStringLiteral("A"));
    // Yellow proves that the page shows the row as untagged before the other user's change.
    // Turning over the stored value instead of the shown one would then clear their tag.
    EXPECT_EQ(colour(0), kYellow);
    rt::test::OtherUser(mainDb()).change(QStringLiteral("CVLTLCC"), rt::test::RowAt::first(), QStringLiteral("TAGGED"),
                                         rt::db::Value(true));
    d.click(QStringLiteral("cmdTAG"));
    EXPECT_TRUE(rows()[0].value("TAGGED").toBool());
    EXPECT_EQ(colour(0), kGreen);
}

TEST_F(TargetListTest, TagOnTheLastRowOfAFullPageScrollsAndOnTheEndRowDoesNothing)
{
    for (int i = 1; i <= frmCVLTLCC::kRows; ++i) row("   500", QString::number(i).rightJustified(4), "A");
    openFor(QStringLiteral("A"));
    // End and Home bring the bar back to the top, and kRows - 1 steps down then put it on the last
    // visible line. Tagging there moves the bar past the page, so the list scrolls by one: the
    // last code goes up to line kRows - 2 and the end marker takes the bottom line.
    d.key(vbKeyEnd);
    d.key(vbKeyHome);
    for (int i = 1; i < frmCVLTLCC::kRows; ++i) d.key(vbKeyDown);
    d.key(vbKeyT);
    // The cell puts one blank before the code, so the stored "  10" shows as "   10".
    EXPECT_EQ(code(frmCVLTLCC::kRows - 2), QStringLiteral("   10"));
    EXPECT_EQ(colour(frmCVLTLCC::kRows - 2), kGreen);
    EXPECT_EQ(d.text(QStringLiteral("lblDESC"), frmCVLTLCC::kRows - 1), QStringLiteral("End of List."));
    // The bar is now on the end marker, which has no record behind it, so the count of tagged rows
    // stays at one.
    d.key(vbKeyT);
    int tagged = 0;
    for (const RowMap& r : rows()) tagged += r.value("TAGGED").toBool() ? 1 : 0;
    EXPECT_EQ(tagged, 1);
}

// One entry typed into the code box and the form in which it must reach the table. An empty stored
// form also switches the test to its refusal branch, so an accepted case must never leave it
// empty.
struct TypedCase {
    const char* typed;
    const char* stored;   // empty: refused
};

class TargetListCodeTest : public TargetListTest, public ::testing::WithParamInterface<TypedCase> {};

// Update judges the code box also when the cursor never left it.
TEST_P(TargetListCodeTest, UpdateStoresACodeOfTheGroupInItsForm)
{
    const TypedCase c = GetParam();
    openFor(QStringLiteral("A"));
    d.click(QStringLiteral("cmdAdd"));
    // No Enter or Tab follows the text, so the box has not been left when Update is clicked.
    d.type(QStringLiteral("txtCOSTCODE"), QString::fromLatin1(c.typed));
    if (!*c.stored) d.answer(vbOK, QStringLiteral("Cannot Update"));
    d.click(QStringLiteral("cmdUpdate"));
    d.settle();
    EXPECT_EQ(d.pending(), 0);
    if (!*c.stored) {
        EXPECT_TRUE(editing());
        // The refusal calls the code by the group's own name and repeats the entry as typed:
        // "Cannot Find Phase: 13".
        EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("Cannot Find Phase: ") + QString::fromLatin1(c.typed)))
            << d.lastBox().text.toStdString();
        // A code that is not found puts thirty question marks where its description would stand,
        // after the label's usual leading blank.
        EXPECT_EQ(d.text(QStringLiteral("lblHTEMP")), QStringLiteral(" ") + QString(30, u'?'));
        EXPECT_TRUE(rows().isEmpty());
        return;
    }
    EXPECT_FALSE(editing());
    const auto list = rows();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].value("COSTCODE").toString(), QString::fromLatin1(c.stored));
    // Holds for both accepted entries because each of them means code 12; a new accepted case for
    // another code would need its own description here.
    EXPECT_EQ(list[0].value("Desc").toString(), QStringLiteral("Phase 12"));
    EXPECT_EQ(list[0].value("GROUPID").toString(), QStringLiteral("A"));
    EXPECT_EQ(d.text(QStringLiteral("lblPRINTME"), 0), QStringLiteral(" "));
}

// Group A holds numbers, so "12" and "012" are the same code and both are stored as "  12". "13"
// is a number the group lacks, and "ab" is not a number at all.
INSTANTIATE_TEST_SUITE_P(Cases, TargetListCodeTest,
                         ::testing::Values(TypedCase{"12", "  12"}, TypedCase{"012", "  12"}, TypedCase{"13", ""},
                                           TypedCase{"ab", ""}));

TEST_F(TargetListTest, ALookupClosedWithoutAChoiceIsNoCode)
{
    openFor(QStringLiteral("A"));
    d.click(QStringLiteral("cmdAdd"));
    // The handler is set before "?" is typed because the lookup is modal: it has to be closed from
    // within while it is up.
    d.onModal([&](QWidget&) { d.click(QStringLiteral("CmdCancel")); }, QStringLiteral("frmqvSearch"));
    d.type(QStringLiteral("txtCOSTCODE"), QStringLiteral("?"));
    d.answer(vbOK, QStringLiteral("Cannot Update"));
    d.click(QStringLiteral("cmdUpdate"));
    d.settle();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_TRUE(rows().isEmpty());
    // The "=" button looks up; the chosen code and its description fill the edit line.
    d.onModal([&](QWidget&) { d.doubleClick(QStringLiteral("lblCOL0"), 1); }, QStringLiteral("frmqvSearch"));
    d.click(QStringLiteral("cmdCCSearch"));
    d.settle();
    EXPECT_EQ(d.text(QStringLiteral("txtCOSTCODE")), QStringLiteral("  30"));
    d.click(QStringLiteral("cmdUpdate"));
    d.settle();
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(rows()[0].value("Desc").toString(), QStringLiteral("Phase 30"));
}

TEST_F(TargetListTest, EditOfAnotherGroupsRowTakesTheWindowsGroup)
{
    row("   500", QStringLiteral("  X1"), "B");
    openFor(QStringLiteral("A"));
    d.key(vbKeyE);
    // The carriage return leaves the box, so the description is looked up and shown before Update
    // is clicked.
    d.type(QStringLiteral("txtCOSTCODE"), QStringLiteral("30\r"));
    d.settle();
    EXPECT_EQ(d.text(QStringLiteral("lblHTEMP")), QStringLiteral(" Phase 30"));
    d.click(QStringLiteral("cmdUpdate"));
    d.settle();
    // Still one row: the edit rewrites the old record, its group included, and does not add a
    // second one.
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(rows()[0].value("GROUPID").toString(), QStringLiteral("A"));
    EXPECT_EQ(d.text(QStringLiteral("lblDESC"), 0), QStringLiteral(" Phase 30"));
}

TEST_F(TargetListTest, PrintListsEveryRowOfTheJobWhateverItsGroup)
{
    row("   500", QStringLiteral("  12"), "A");
    row("   500", QStringLiteral("  X1"), "B");
    row("   600", QStringLiteral("  30"), "A");
    openFor(QStringLiteral("A"));
    d.key(vbKeyP);
    d.settle();
    frmqvPrint* p = d.shown<frmqvPrint>();
    // Stops the test here if no print window came up, since the lines below read through the
    // pointer.
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->strReportTitle, QStringLiteral("Target List of Cost Codes"));
    EXPECT_EQ(p->strJOBTEXT, QStringLiteral("500 - Pier"));
    QStringList texts;
    const rt::report::Document& doc = p->reportControl()->document();
    for (const rt::report::Op& op : doc.pages()[0].ops)
        if (op.kind == rt::report::OpKind::Text) texts << doc.text(op).toString().trimmed();
    // The list compares whole texts, trimmed of the codes' padding. Code 30 is stored only for job
    // "   600", so finding it would mean that the report had left its job.
    EXPECT_TRUE(texts.contains(QStringLiteral("12")));
    EXPECT_TRUE(texts.contains(QStringLiteral("X1")));
    EXPECT_FALSE(texts.contains(QStringLiteral("30")));
}

TEST_F(TargetListTest, AJobWithoutTheGroupRefusesChanges)
{
    // This job has no name, type or size for any group, unlike those made by job().
    addRow(mainDb(), "JOBLIST", {{"CONO", i16(1)}, {"JOBNO", "   700"}, {"JOBNAME", "Bare"}});
    addRow(userDb(), "RGTSETTINGS", {{"DBTAG", i32(7)}, {"CONOPAIR", i16(1)}, {"JOBNOPAIR", "   700"}});
    openFor(QStringLiteral("A"), 7);
    // The message keeps the job number's padding, hence the run of blanks before 700. The refusal
    // comes at Add, before an edit line opens.
    d.answer(vbOK, QStringLiteral("Updates Not Allowed."),
             QStringLiteral("Group A Cost Codes Are Not Properly Defined for Job Number:    700"));
    d.click(QStringLiteral("cmdAdd"));
    EXPECT_FALSE(editing());
    EXPECT_EQ(d.pending(), 0);
}

TEST_F(TargetListTest, NoRememberedPairAsksForOne)
{
    // The settings row exists but holds neither company nor job, so the window opens without a
    // pair and shows the request in the list's first line.
    addRow(userDb(), "RGTSETTINGS", {{"DBTAG", i32(8)}});
    openFor(QStringLiteral("A"), 8);
    EXPECT_EQ(rt::ui::clippedControls(win.get()), QStringList());
    EXPECT_EQ(d.text(QStringLiteral("lblDESC"), 0), QStringLiteral("Select Company/Job Number Pair First."));
    d.answer(vbOK, QStringLiteral("Error"), QStringLiteral("Invalid Company/Job Number Pair Detected."));
    d.click(QStringLiteral("cmdAdd"));
    EXPECT_FALSE(editing());
    EXPECT_EQ(d.pending(), 0);
}

}   // namespace
