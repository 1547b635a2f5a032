// The job-site list, and through it the list window: paging, marking, the end row, add, edit,
// update, cancel, delete, clicks, the checks of a job site and the reminder.

#include "jobsite_fixture.h"

#include "jobsite/frmDBPBrowse.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/geometry.h"
#include "platform/ui/keys.h"
#include "support/otheruser.h"
#include "print/frmqvPrint.h"
#include "support/values.h"

#include <QApplication>

#include <memory>

using namespace jstest;
using namespace rt::ui;

namespace {

using rt::test::kYellow;

// Base of the list tests. A test fills the tables first, then open() shows the window and the
// driver d sends it keys and clicks. Results are read back from the eight screen rows through
// name(), folder(), marked() and page(), or from the database through storedNames() and rowsOf().
// Rows written by the test after open() do not reach the page until the window reads its table
// again.
class BrowseTest : public JobSiteTest {
protected:
    std::unique_ptr<frmDBPBrowse> win;

    void SetUp() override
    {
        JobSiteTest::SetUp();
        f.makeProgramDb(QStringLiteral("DBPATHS"));
        // The flag is static and outlives the window, so a test that saved an existing site would
        // leave it set for the next test.
        frmDBPBrowse::bolSiteChanged = false;
    }
    void TearDown() override
    {
        // Tests that end with Exit or Escape have already unloaded the window, hence the check.
        if (win && win->isLoaded()) win->unload();
        // The print listing is a top-level window that no member of the fixture holds, so it has
        // to be looked up among the application's widgets to be closed.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<frmqvPrint*>(w)) p->unload();
    }

    QString db() const { return f.inProgram(QStringLiteral("DBPATHS.mdb")); }
    // Job sites SITE01, SITE02, ... at C:\SITES\S01, ... with tags 1, 2, ...; the counter next.
    void sites(int count)
    {
        // Two digits with a leading zero make the name order the same as the number order: 9 gives
        // SITE09, which sorts before SITE10. This holds up to 99.
        for (int i = 1; i <= count; ++i)
            addRow(db(), "DBPATHS",
                   {{"PATHNAME", QString("SITE%1").arg(i, 2, 10, QChar('0'))},
                    {"PathText", QString("C:\\SITES\\S%1").arg(i, 2, 10, QChar('0'))},
                    {"DBTAG", Value::longValue(i)}});
        // The counter holds the next tag to hand out, one past the last used: sites(10) uses tags
        // 1 to 10 and stores 11.
        addRow(db(), "DBTAGS", {{"DBTAG", Value::longValue(count + 1)}});
    }
    void open()
    {
        // A second open() in one test replaces the window and destroys the earlier one, so that
        // one should have been closed first.
        win = std::make_unique<frmDBPBrowse>();
        win->strMODULEID = "E";
        d.show(*win);
    }
    QString name(int row) const { return d.text("lblPATHNAME", row); }
    QString folder(int row) const { return d.text("lblPATHTEXT", row); }
    // The marked row; -1 when none is, -2 when more than one is.
    int marked() const
    {
        // A second yellow row turns the result into -2 and further ones leave it there: yellow in
        // rows 2 and 5 gives 2, then -2. A test that expects a row number therefore also proves
        // that the other rows are unmarked.
        int found = -1;
        for (int r = 0; r < 8; ++r) {
            const bool on = d.backColor("lblPATHNAME", r) == kYellow;
            // The bar spans both columns, so a row with just one yellow cell fails here, whatever
            // the calling test compares.
            EXPECT_EQ(on, d.backColor("lblPATHTEXT", r) == kYellow) << "row " << r;
            if (on) found = found == -1 ? r : -2;
        }
        return found;
    }
    // The names of the page, "" for a blank row, "<end>" for the end row.
    QStringList page() const
    {
        // The end row is known by its text in the folder column. Blank rows below the last filled
        // one are dropped, so an expected list names just the filled rows; a blank row between
        // filled ones stays as "" and breaks the comparison.
        QStringList p;
        for (int r = 0; r < 8; ++r) {
            if (folder(r) == "End of List")
                p << "<end>";
            else
                p << name(r).trimmed();
        }
        while (!p.isEmpty() && p.last().isEmpty()) p.removeLast();
        return p;
    }
    void keys(int code, int times = 1)
    {
        for (int i = 0; i < times; ++i) d.key(code);
    }
    // Compared with the top of the name box to prove that typing takes place over the right row.
    int rowTop(int row) const { return rt::ui::top(d.find("lblPATHNAME", row)); }
    // The name box is visible during add and edit alike; editMode() tells the two apart.
    bool editing() const { return d.visible("txtPATHNAME"); }
    // Reads the table, not the screen, so it shows what was really written or removed.
    QStringList storedNames() const
    {
        QStringList n;
        for (const RowMap& r : rowsOf(db(), "DBPATHS", "DBPATHS")) n << r["PATHNAME"].toString();
        return n;
    }
};

// Both ends are included, and the format must match the one in sites(): names(2, 4) gives SITE02,
// SITE03, SITE04.
QStringList names(int from, int to)
{
    QStringList l;
    for (int i = from; i <= to; ++i) l << QString("SITE%1").arg(i, 2, 10, QChar('0'));
    return l;
}

// The marker row carries the bar although no record stands behind it, so moving, editing and
// deleting must all leave it alone, and without a message box.
TEST_F(BrowseTest, AnEmptyListShowsItsMarkerAndOnlyAdds)
{
    open();
    EXPECT_EQ(folder(0), "List is Empty");
    EXPECT_EQ(marked(), 0);
    for (int k : {vbKeyDown, vbKeyUp, vbKeyPageDown, vbKeyPageUp, vbKeyHome, vbKeyEnd, vbKeyE, vbKeyD, vbKeyDelete})
        d.key(k);
    EXPECT_FALSE(editing());
    EXPECT_EQ(marked(), 0);
    EXPECT_TRUE(d.boxes().isEmpty());

    // Enter edits when the bar is on a record; with no record it starts an add instead.
    d.key(vbKeyReturn);
    ASSERT_TRUE(editing());
    EXPECT_EQ(win->editMode(), RecordMode::Add);
    EXPECT_EQ(rt::ui::top(d.find("txtPATHNAME")), rowTop(0));
    // A new record starts with 16 blanks in the name box, not with an empty text.
    EXPECT_EQ(d.text("txtPATHNAME"), QString(16, ' '));
    EXPECT_EQ(d.focused(), "txtPATHNAME");
    EXPECT_FALSE(d.visible("cmdAdd"));
    EXPECT_TRUE(d.visible("cmdUpdate"));
    // The exit button doubles as Cancel while a record is being typed, and its caption follows.
    EXPECT_EQ(d.text("cmdExit"), "&Cancel");
}

// The end row can carry the bar like a record and is the lowest place it can reach. With three
// records it is row 3, so three Downs from row 0 land on it and neither Down nor Page Down goes
// further.
TEST_F(BrowseTest, TheEndRowAfterThreeRecords)
{
    sites(3);
    open();
    EXPECT_EQ(page(), QStringList({"SITE01", "SITE02", "SITE03", "<end>"}));
    keys(vbKeyDown, 3);
    EXPECT_EQ(marked(), 3);
    d.key(vbKeyDown);
    EXPECT_EQ(marked(), 3);
    d.key(vbKeyPageDown);
    EXPECT_EQ(marked(), 3);
    d.key(vbKeyUp);
    EXPECT_EQ(marked(), 2);
    d.key(vbKeyDown);
    // Page Up from the end row goes back by more rows than there are, so it stops at the first
    // record.
    d.key(vbKeyPageUp);
    EXPECT_EQ(marked(), 0);
    EXPECT_EQ(page(), QStringList({"SITE01", "SITE02", "SITE03", "<end>"}));
}

// End does not fill the page with the last eight records: SITE12 alone goes to row 0 with the end
// row below it. Page Down has no later record to go to and leaves both page and bar as they are.
TEST_F(BrowseTest, EndShowsTheLastRecordOnTopAndPageDownKeepsIt)
{
    sites(12);
    open();
    d.key(vbKeyEnd);
    EXPECT_EQ(page(), QStringList({"SITE12", "<end>"}));
    EXPECT_EQ(marked(), 0);
    d.key(vbKeyPageDown);
    EXPECT_EQ(page(), QStringList({"SITE12", "<end>"}));
    EXPECT_EQ(marked(), 0);
    d.key(vbKeyHome);
    EXPECT_EQ(page(), names(1, 8));
    EXPECT_EQ(marked(), 0);
}

// Once the bar is in row 7, the page moves under it. Down from SITE08 brings in SITE09, and the
// bar stays in row 7 while the top goes from SITE01 to SITE02.
TEST_F(BrowseTest, DownFromTheBottomRowScrollsByOne)
{
    sites(10);
    open();
    keys(vbKeyDown, 7);
    EXPECT_EQ(marked(), 7);
    d.key(vbKeyDown);
    EXPECT_EQ(marked(), 7);
    EXPECT_EQ(page(), names(2, 9));
    keys(vbKeyRight, 2);   // Right moves as Down does: SITE10, then the end row
    EXPECT_EQ(page(), QStringList(names(4, 10) << "<end>"));
    EXPECT_EQ(marked(), 7);
    // Seven Ups only move the bar, from the end row in row 7 to SITE04 in row 0; the next step up
    // has to scroll.
    keys(vbKeyUp, 7);
    EXPECT_EQ(marked(), 0);
    d.key(vbKeyLeft);   // Left moves as Up does: the page scrolls back by one
    EXPECT_EQ(marked(), 0);
    EXPECT_EQ(page(), names(3, 10));
}

// Top and current record move separately, each stopping at the last record. From top SITE01 and
// current SITE06, seven on gives top SITE08, while the current one would be the 13th of 12 and
// stops at SITE12, four rows below the new top.
TEST_F(BrowseTest, PageDownNearTheEndPutsTheBarOnTheLastRecordBelowTheNewTop)
{
    sites(12);
    open();
    keys(vbKeyDown, 5);
    d.key(vbKeyPageDown);   // top seven on, the current record stops at the last one
    EXPECT_EQ(page(), QStringList(names(8, 12) << "<end>"));
    EXPECT_EQ(marked(), 4);
    EXPECT_EQ(name(4), "SITE12");
    d.key(vbKeyDown);   // from the last record to the end row
    EXPECT_EQ(marked(), 5);
    d.key(vbKeyUp);
    EXPECT_EQ(marked(), 4);
    EXPECT_EQ(name(4), "SITE12");
}

// A page step is seven records, one less than the page, so the old bottom row becomes the new top:
// SITE01 to SITE08 is followed by SITE08 to SITE15. The bar keeps its row because the current
// record moves by the same seven, here SITE04 to SITE11.
TEST_F(BrowseTest, PageDownMovesTopAndCurrentBySevenRecords)
{
    sites(20);
    open();
    keys(vbKeyDown, 3);
    d.key(vbKeyPageDown);
    EXPECT_EQ(page(), names(8, 15));
    EXPECT_EQ(marked(), 3);
    EXPECT_EQ(name(3), "SITE11");
    d.key(vbKeyPageDown);   // top SITE15, current SITE18
    EXPECT_EQ(marked(), 3);
    d.key(vbKeyPageDown);   // both stop at the last record
    EXPECT_EQ(page(), QStringList({"SITE20", "<end>"}));
    EXPECT_EQ(marked(), 0);
    // Seven back from SITE20 is SITE13, for the top and the current record alike, so the bar stays
    // in row 0.
    d.key(vbKeyPageUp);
    EXPECT_EQ(page(), names(13, 20));
    EXPECT_EQ(marked(), 0);
    // The buttons of the strip do what the keys do. From Home, one step down makes SITE02 current,
    // and a page down then makes it SITE09 under top SITE08.
    d.click("cmdQVBEND");
    EXPECT_EQ(page(), QStringList({"SITE20", "<end>"}));
    d.click("cmdQVBHOME");
    EXPECT_EQ(page(), names(1, 8));
    d.click("cmdQVBDNARROW");
    EXPECT_EQ(marked(), 1);
    d.click("cmdQVBPGDN");
    EXPECT_EQ(name(1), "SITE09");
    // After a click on the strip the focus is back on hsbMAIN, not on the button, so the keys go
    // on working the list.
    EXPECT_EQ(d.focused(), "hsbMAIN");
}

// Another session removes rows of the page a user paged down to (top SITE08, the bar on SITE10 in
// row 2); the user's next keys meet it. The page is read again where it stood, from the nearest
// row that is left, and the keys go on without a box.
struct RemovedRows {
    const char* name;
    int from, to;            // the job sites removed
    QStringList pageAfter;   // after the first key (Down) met the removal
    int markedAfter;
    QStringList pageAtEnd;   // after Page Down and End
};
// Lets GoogleTest name the case in a failure message instead of dumping the bytes of the struct.
void PrintTo(const RemovedRows& c, std::ostream* os) { *os << c.name; }

class RemovedFromThePage : public BrowseTest, public ::testing::WithParamInterface<RemovedRows> {
protected:
    void removeSites(int from, int to)
    {
        const QStringList gone = names(from, to);
        // The rows go through a session of their own, so the window is not told and finds out at
        // its next key.
        rt::test::OtherUser(db()).session([&](rt::db::Database& db) {
            auto rs = db.openRecordset("DBPATHS");
            while (!rs.eof()) {
                // The stored name is trimmed so that padding cannot keep it from matching the
                // list.
                if (gone.contains(rs["PATHNAME"].value().toString().trimmed())) rs.remove();
                rs.moveNext();
            }
        });
    }
};

// Down twice and Page Down give top SITE08 and current SITE10 in row 2, which all the cases rely
// on. The asserts check this start before rows are removed, since the expected pages mean nothing
// from another one.
TEST_P(RemovedFromThePage, TheListReadsItsPageAgainFromTheNearestRowLeft)
{
    const RemovedRows& c = GetParam();
    sites(20);
    open();
    keys(vbKeyDown, 2);
    d.key(vbKeyPageDown);
    ASSERT_EQ(page(), names(8, 15));
    ASSERT_EQ(name(marked()), "SITE10");
    removeSites(c.from, c.to);

    // This Down is the first key to meet the removal.
    d.key(vbKeyDown);
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    EXPECT_EQ(page(), c.pageAfter);
    EXPECT_EQ(marked(), c.markedAfter);
    // Further keys show that the list is fully usable after the new read, not just displayed.
    d.key(vbKeyDown);
    d.key(vbKeyPageDown);
    d.key(vbKeyEnd);
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    EXPECT_EQ(page(), c.pageAtEnd);
    d.key(vbKeyHome);
    // value(0) gives an empty string on an empty page, so the check fails cleanly where an index
    // would be out of range.
    EXPECT_EQ(page().value(0), "SITE01");
}

// Without SITE08 to SITE10 the page starts at the next record left, SITE11, with the bar still in
// row 2 on SITE13. Without SITE06 to SITE17 it starts at SITE18. When nothing is left from SITE08
// on, the nearest record is the one before, SITE07, and the bar goes up to row 0. The lambda turns
// the name of a case into part of the test name, so it must hold letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    JobSites, RemovedFromThePage,
    ::testing::Values(
        RemovedRows{"RowsOfThePage", 8, 10, names(11, 18), 2, {"SITE20", "<end>"}},
        RemovedRows{"ThePageAndTheRowsAroundIt", 6, 17, {"SITE18", "SITE19", "SITE20", "<end>"}, 2, {"SITE20", "<end>"}},
        RemovedRows{"EveryRowFromTheTopOn", 8, 20, {"SITE07", "<end>"}, 0, {"SITE07", "<end>"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The typed name decides where the new record sorts, and with it the row and the page expected
// after Update.
struct AddCase {
    const char* name;
    const char* typed;
    int row;   // the screen row of the new record after Update
    QStringList pageAfter;
};
void PrintTo(const AddCase& c, std::ostream* os) { *os << c.name; }

class AddOnFullPage : public BrowseTest, public ::testing::WithParamInterface<AddCase> {};

// A full page has no free row for typing, so Add scrolls by one and types in row 7, where the end
// row then stands. After Update the new record stays in that row if seven records sort before it;
// with fewer it moves up to the row equal to their number.
TEST_P(AddOnFullPage, TypesInTheBottomRowAndKeepsThatRowAfterUpdate)
{
    const AddCase& c = GetParam();
    sites(10);
    open();
    d.key(vbKeyA);
    ASSERT_TRUE(editing());
    EXPECT_EQ(page(), QStringList(names(2, 8) << "<end>"));
    EXPECT_EQ(rt::ui::top(d.find("txtPATHNAME")), rowTop(7));
    // The Enter at the end of the name moves the focus to the folder box, so the next type() needs
    // no control name.
    d.type("txtPATHNAME", QString(c.typed) + "\r");
    d.type("c:\\sites\\new\\");
    EXPECT_EQ(d.focused(), "txtPATHTEXT");
    EXPECT_EQ(d.text("txtPATHNAME"), QString(c.typed).toUpper());
    d.type("\r");   // Enter moves from the folder box to Update
    EXPECT_EQ(d.focused(), "cmdUpdate");
    d.key(vbKeyReturn);
    EXPECT_FALSE(editing());
    EXPECT_EQ(marked(), c.row);
    EXPECT_EQ(name(c.row).trimmed(), QString(c.typed).toUpper());
    // The folder was typed in lower case with a backslash at its end; it is stored in capitals and
    // without the backslash.
    EXPECT_EQ(folder(c.row), "C:\\SITES\\NEW");
    EXPECT_EQ(page(), c.pageAfter);
    EXPECT_EQ(d.focused(), "hsbMAIN");
    const auto rows = rowsOf(db(), "DBPATHS", "DBPATHS");
    EXPECT_EQ(rows.size(), 11);
}

// ZZZ has ten records before it, so it stays in row 7 below SITE04 to SITE10. AAA has none and
// goes to row 0. SITE03X sorts after SITE01, SITE02 and SITE03, which puts it in row 3.
INSTANTIATE_TEST_SUITE_P(
    JobSites, AddOnFullPage,
    ::testing::Values(AddCase{"AfterEveryRecord", "zzz", 7, QStringList(names(4, 10) << "ZZZ")},
                      AddCase{"BeforeEveryRecord", "aaa", 0, QStringList(QStringList{"AAA"} << names(1, 7))},
                      AddCase{"InTheMiddle", "site03x", 3, QStringList(names(1, 3) << "SITE03X" << names(4, 7))}));

// Add had scrolled the page by one, and Cancel does not scroll it back. The bar keeps its row and
// not its record: it was on SITE02 in row 1 and is on SITE03 afterwards.
TEST_F(BrowseTest, CancelAfterAddOnAFullPageLeavesThePageScrolled)
{
    sites(10);
    open();
    d.key(vbKeyDown);
    d.click("cmdAdd");
    d.type("txtPATHNAME", "NEW");
    d.key(vbKeyEscape);
    EXPECT_FALSE(editing());
    EXPECT_EQ(page(), names(2, 9));
    EXPECT_EQ(marked(), 1);
    EXPECT_EQ(name(1), "SITE03");
    EXPECT_EQ(storedNames(), names(1, 10));
    EXPECT_EQ(d.focused(), "hsbMAIN");
    EXPECT_EQ(d.text("cmdExit"), "E&xit");
}

// An edit types over the marked row itself, so nothing scrolls. The tag has to survive the save,
// and saving an existing site sets bolSiteChanged, which the reminder on exit depends on.
TEST_F(BrowseTest, EditWritesTheRowInPlaceAndKeepsItsTag)
{
    sites(3);
    open();
    d.key(vbKeyDown);
    d.key(vbKeyE);
    ASSERT_TRUE(editing());
    EXPECT_EQ(win->editMode(), RecordMode::Edit);
    EXPECT_EQ(rt::ui::top(d.find("txtPATHNAME")), rowTop(1));
    EXPECT_EQ(d.text("txtPATHTEXT"), "C:\\SITES\\S02");
    d.type("txtPATHTEXT", "c:\\");
    d.focus("txtPATHNAME");   // leaving the folder box
    EXPECT_EQ(d.text("txtPATHTEXT"), "C:");
    d.click("cmdUpdate");
    EXPECT_EQ(folder(1), "C:");
    EXPECT_EQ(marked(), 1);
    const auto rows = rowsOf(db(), "DBPATHS", "DBPATHS");
    EXPECT_EQ(rows[1]["PathText"], Value("C:"));
    EXPECT_EQ(rows[1]["DBTAG"], Value::longValue(2));
    EXPECT_TRUE(frmDBPBrowse::bolSiteChanged);
}

// The new site gets the number in the counter, 7, and the counter moves on to 8 for the next one.
// An added site does not set bolSiteChanged; only the edit of an existing one does.
TEST_F(BrowseTest, ANewJobSiteTakesTheCountersTag)
{
    addRow(db(), "DBTAGS", {{"DBTAG", Value::longValue(7)}});
    open();
    d.key(vbKeyA);
    d.type("txtPATHNAME", "north");
    d.type("txtPATHTEXT", "c:\\sites\\north\\");
    d.click("cmdUpdate");
    auto rows = rowsOf(db(), "DBPATHS");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["PATHNAME"], Value("NORTH"));
    EXPECT_EQ(rows[0]["PathText"], Value("C:\\SITES\\NORTH"));
    EXPECT_EQ(rows[0]["DBTAG"], Value::longValue(7));
    EXPECT_EQ(rowsOf(db(), "DBTAGS")[0]["DBTAG"], Value::longValue(8));
    EXPECT_EQ(page(), QStringList({"NORTH", "<end>"}));
    EXPECT_FALSE(frmDBPBrowse::bolSiteChanged);
}

// The counter table exists but has no row. The first site then gets 1, and a row holding 2 is
// written for the next.
TEST_F(BrowseTest, AnEmptyCounterGivesTagOne)
{
    open();
    d.key(vbKeyA);
    d.type("txtPATHNAME", "A");
    d.type("txtPATHTEXT", "B");
    d.click("cmdUpdate");
    EXPECT_EQ(rowsOf(db(), "DBPATHS")[0]["DBTAG"], Value::longValue(1));
    EXPECT_EQ(rowsOf(db(), "DBTAGS")[0]["DBTAG"], Value::longValue(2));
}

TEST_F(BrowseTest, WithoutATagTheJobSiteIsNotAdded)
{
    {
        // The table is removed and the workspace closed before the window opens, so the list
        // itself loads normally and the failure comes at the save.
        auto ws = rt::db::Workspace::create("wksTEST");
        ws.openDatabase(db()).tableDefs().remove("DBTAGS");
        ws.close();
    }
    open();
    d.key(vbKeyA);
    d.type("txtPATHNAME", "NORTH");
    d.type("txtPATHTEXT", "C:\\N");
    // The expected box and its answer are set up before the click that raises it.
    d.answer(vbOK, "Error: qvGetNewTag");
    d.click("cmdUpdate");
    // The failed save leaves the typed record open and writes no row; the exit button, now Cancel,
    // is the way out.
    EXPECT_TRUE(editing());
    EXPECT_EQ(d.focused(), "txtPATHNAME");
    EXPECT_TRUE(rowsOf(db(), "DBPATHS").isEmpty());
    d.click("cmdExit");
    EXPECT_FALSE(editing());
    EXPECT_EQ(folder(0), "List is Empty");
}

// One input that Update must refuse, with the message it gives.
struct CheckCase {
    const char* name;
    const char* site;
    const char* folder;
    const char* message;
};
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class UpdateChecks : public BrowseTest, public ::testing::WithParamInterface<CheckCase> {};

// The answer to the box decides what follows: OK returns to typing with the focus in the name box,
// even when the folder is at fault, and Cancel drops the record.
TEST_P(UpdateChecks, RefuseWithTheFocusInTheNameBox)
{
    const CheckCase& c = GetParam();
    open();
    d.key(vbKeyA);
    d.type("txtPATHNAME", c.site);
    d.type("txtPATHTEXT", c.folder);
    d.answer(vbOK, "Cannot Update Record", c.message);
    d.click("cmdUpdate");
    EXPECT_EQ(d.lastBox().buttons(), vbOKCancel);
    EXPECT_EQ(d.lastBox().icon(), vbCritical);
    EXPECT_TRUE(editing());
    EXPECT_EQ(d.focused(), "txtPATHNAME");
    // Cancel in the same box ends the edit without writing.
    d.answer(vbCancel, "Cannot Update Record", c.message);
    d.click("cmdUpdate");
    EXPECT_FALSE(editing());
    EXPECT_TRUE(rowsOf(db(), "DBPATHS").isEmpty());
}

// In the first case both fields are blank, yet the message is about the name, so the name is
// checked before the folder.
INSTANTIATE_TEST_SUITE_P(JobSites, UpdateChecks,
                         ::testing::Values(CheckCase{"NameOfSpaces", "   ", "", "Database Name is Empty."},
                                           CheckCase{"FolderBlank", "NORTH", " ", "Path String is Empty."}));

// Cancelling the chooser does not keep the old folder. The box is left with a single blank, which
// Update then refuses as empty.
TEST_F(BrowseTest, TheFolderChooserCancelledLeavesABlankFolder)
{
    sites(1);
    open();
    d.key(vbKeyReturn);
    ASSERT_EQ(win->editMode(), RecordMode::Edit);
    // The handler has to be in place before the click, because the click does not return until the
    // modal dialog has closed.
    d.onModal([&](QWidget&) { d.click("cmdCancel"); }, "frmDBPSearch");
    d.click("cmdSelectPath");
    EXPECT_EQ(d.text("txtPATHTEXT"), " ");
    d.answer(vbOK, "Cannot Update Record", "Path String is Empty.");
    d.click("cmdUpdate");
}

// The stored name has blanks in front that the question must not show. Cancel keeps the record and
// gives the focus back to the list.
TEST_F(BrowseTest, DeleteAsksWithTheTrimmedName)
{
    addRow(db(), "DBPATHS", {{"PATHNAME", "  NORTH  "}, {"PathText", "C:\\N"}, {"DBTAG", Value::longValue(1)}});
    open();
    d.answer(vbCancel, "Confirm Delete", "OK to Delete Job Site: NORTH  ?");
    d.key(vbKeyD);
    EXPECT_EQ(d.lastBox().icon(), vbQuestion);
    EXPECT_EQ(d.lastBox().buttons(), vbOKCancel);
    EXPECT_EQ(storedNames().size(), 1);
    EXPECT_EQ(d.focused(), "hsbMAIN");
}

// No record follows the deleted SITE03, so the bar goes up to SITE02 instead of staying in row 2,
// which has become the end row.
TEST_F(BrowseTest, DeletingTheLastRecordMakesThePreviousCurrent)
{
    sites(3);
    open();
    keys(vbKeyDown, 2);
    d.answer(vbOK, "Confirm Delete");
    d.key(vbKeyDelete);
    EXPECT_EQ(page(), QStringList({"SITE01", "SITE02", "<end>"}));
    EXPECT_EQ(marked(), 1);
    EXPECT_EQ(storedNames(), names(1, 2));
    // Delete on the end row does nothing.
    d.key(vbKeyDown);
    d.key(vbKeyDelete);
    EXPECT_EQ(storedNames(), names(1, 2));
}

// With its last record gone the list returns to the marker row, and the bar stays on it.
TEST_F(BrowseTest, DeletingTheOnlyRecordShowsTheEmptyList)
{
    sites(1);
    open();
    d.answer(vbOK, "Confirm Delete");
    d.click("cmdDelete");
    EXPECT_EQ(folder(0), "List is Empty");
    EXPECT_EQ(marked(), 0);
    EXPECT_TRUE(storedNames().isEmpty());
}

TEST_F(BrowseTest, DeletingInTheMiddleKeepsTheRowWithTheNextRecord)
{
    sites(12);
    open();
    d.key(vbKeyPageDown);   // top SITE08, current SITE08 in row 0
    keys(vbKeyDown, 2);     // SITE10 in row 2
    d.answer(vbOK, "Confirm Delete");
    d.key(vbKeyD);
    // SITE11 moves up into the row of the deleted record and becomes current; the top, SITE08,
    // does not move.
    EXPECT_EQ(marked(), 2);
    EXPECT_EQ(name(2), "SITE11");
    EXPECT_EQ(page(), QStringList({"SITE08", "SITE09", "SITE11", "SITE12", "<end>"}));
}

// The first click on a row only marks it. A second click on the marked row opens it for editing,
// with the focus in the box of the clicked column.
TEST_F(BrowseTest, ClicksMarkThenEditInTheClickedColumn)
{
    sites(3);
    open();
    d.click("lblPATHTEXT", 2);
    EXPECT_EQ(marked(), 2);
    EXPECT_FALSE(editing());
    d.click("lblPATHTEXT", 2);
    ASSERT_TRUE(editing());
    EXPECT_EQ(d.focused(), "txtPATHTEXT");
    EXPECT_EQ(d.text("txtPATHNAME"), "SITE03");
    // While editing, clicks and the strip do nothing.
    d.click("lblPATHNAME", 0);
    d.click("cmdQVBHOME");
    EXPECT_TRUE(editing());
    d.click("cmdExit");
    EXPECT_EQ(marked(), 2);
    // The end row and blank rows take no clicks.
    d.click("lblPATHNAME", 3);
    d.click("lblPATHTEXT", 5);
    EXPECT_EQ(marked(), 2);
    EXPECT_FALSE(editing());
    // The action button edits a record (in the column clicked last) and adds on the end row.
    d.click("cmdQVBACTION");
    EXPECT_EQ(win->editMode(), RecordMode::Edit);
    EXPECT_EQ(d.focused(), "txtPATHTEXT");
    d.key(vbKeyEscape);
    // End puts SITE03 in row 0 and Down moves to the end row in row 1, which is where the name box
    // must then appear.
    d.key(vbKeyEnd);
    d.key(vbKeyDown);
    d.click("cmdQVBACTION");
    EXPECT_EQ(win->editMode(), RecordMode::Add);
    EXPECT_EQ(rt::ui::top(d.find("txtPATHNAME")), rowTop(1));
}

// Adding a site and deleting it again changes no existing site, so the window closes without a
// reminder. Renaming one does bring it up.
TEST_F(BrowseTest, ReminderOnExitOnlyOnceAnExistingSiteWasSaved)
{
    sites(2);
    open();
    d.key(vbKeyA);
    d.type("txtPATHNAME", "NEW");
    d.type("txtPATHTEXT", "C:\\NEW");
    d.click("cmdUpdate");
    d.answer(vbOK, "Confirm Delete");
    // The record just added is the current one, so the delete takes NEW and not one of the two
    // first sites.
    d.key(vbKeyD);
    d.key(vbKeyX);
    EXPECT_FALSE(win->isLoaded());
    // The one box is the delete question.
    EXPECT_TRUE(d.boxes().size() == 1);

    open();
    d.key(vbKeyE);
    d.type("txtPATHNAME", "RENAMED");
    d.click("cmdUpdate");
    d.answer(vbOK, "Reminder",
             lines({"Remember, if you changed the Location of Database Files",
                    "for an existing Job Site then you need to Reselect that Job Site",
                    "(Main Menu Option: File, 1 - Select Job Site)", "in order for the changes to take effect."}));
    d.click("cmdExit");
    EXPECT_EQ(d.lastBox().icon(), 0);
    EXPECT_EQ(d.lastBox().buttons(), vbOKOnly);

    // A later showing in the same run reminds again, without any change.
    open();
    // The static flag is still set from the rename, as closing the window does not clear it.
    d.answer(vbOK, "Reminder");
    d.key(vbKeyEscape);
    EXPECT_FALSE(win->isLoaded());
}

// The listing is not modal: the click returns with both windows open. The field names and the
// widths are parallel lists divided by bars, so PATHNAME gets 2000 and PATHTEXT 8000.
TEST_F(BrowseTest, PrintOpensTheListingBesideTheList)
{
    sites(2);
    open();
    d.click("cmdPrint");
    frmqvPrint* listing = d.shown<frmqvPrint>();
    ASSERT_NE(listing, nullptr);
    EXPECT_EQ(listing->windowTitle(), "Print the List of Job Sites");
    EXPECT_EQ(listing->strReportTitle, "List of Job Sites");
    EXPECT_EQ(listing->strModule, "Rigtally");
    EXPECT_EQ(listing->strColFName, "PATHNAME|PATHTEXT");
    EXPECT_EQ(listing->strColWidth, "2000|8000");
    EXPECT_TRUE(win->isLoaded());
}

// SetUp made the database, so it is deleted here before the window loads. The load reports the
// error and still shows the window, with its other controls hidden and Exit left to close it.
TEST_F(BrowseTest, AMissingListDatabaseLeavesOnlyExit)
{
    QFile::remove(db());
    d.answer(vbOK, "Error Displaying Form");
    open();
    EXPECT_TRUE(d.lastBox().text.startsWith("Error Loading Form: frmDBPBrowse"));
    EXPECT_TRUE(d.visible("cmdExit"));
    EXPECT_FALSE(d.visible("cmdAdd"));
    EXPECT_FALSE(d.visible("lblPATHNAME", 0));
    d.click("cmdExit");
    EXPECT_FALSE(win->isLoaded());
}

}   // namespace

namespace {

// A list that reads its table again whenever it is activated again.
class ReloadingList : public frmDBPBrowse {
public:
    // Set in the constructor, so it already holds when the window is first shown.
    ReloadingList() { setReloadOnActivate(true); }
};

// A row added by someone else stays out of sight until another window has been active and the list
// is activated again. The list is a local object that TearDown does not know, so the test unloads
// it itself.
TEST_F(BrowseTest, AListThatReloadsOnActivationShowsOthersChanges)
{
    sites(3);
    ReloadingList list;
    d.show(list);
    d.key(vbKeyDown);
    ASSERT_EQ(marked(), 1);
    addRow(db(), "DBPATHS", {{"PATHNAME", "AAA"}, {"PathText", "C:\\A"}, {"DBTAG", Value::longValue(9)}});
    EXPECT_EQ(name(0), "SITE01");

    frmDBPBrowse other;
    d.show(other);
    list.activate();
    // Cells are read from list directly, because d has shown another window since.
    auto cell = [&](int r) { return list.control<Label>("lblPATHNAME", r); };
    // The current record keeps its row; the new record lies above the page.
    EXPECT_EQ(cell(0)->caption(), "SITE01");
    EXPECT_EQ(cell(1)->caption(), "SITE02");
    EXPECT_EQ(rt::ui::backColor(cell(1)), kYellow);
    // AAA sorts before SITE01, so it appears only once the page goes back to the top.
    qobject_cast<QPushButton*>(list.control("cmdQVBHOME"))->click();
    EXPECT_EQ(cell(0)->caption(), "AAA");
    other.unload();
    list.unload();
}

}   // namespace

namespace {

// A list whose fields report their errors in a field-error list.
class CheckedList : public frmDBPBrowse {
public:
    CheckedList()
    {
        // The error box must exist before it is handed to setErrorBox(), which makes it the one
        // that Update looks at.
        errors = addErrorBox("bwErrorBox1", {240, 3000, 4000, 600});
        setErrorBox(errors, RGB(192, 255, 255));
    }
    rt::ui::bwErrorBox* errors;
};

// An entry in the error box is enough to refuse Update, even though the record itself is valid.
// The message repeats the listed errors, and the focus goes to the name box although it was in the
// folder box.
TEST_F(BrowseTest, FieldErrorsRefuseUpdateAndLeavingTheEditClearsThem)
{
    sites(1);
    CheckedList list;
    d.show(list);
    EXPECT_FALSE(d.visible("bwErrorBox1"));
    d.key(vbKeyE);
    d.focus("txtPATHTEXT");
    list.errors->AddError("Name Is Wrong", 1);
    list.errors->setVisible(true);
    d.answer(vbOK, "Cannot Update", "Errors Detected: \r\n\r\nName Is Wrong");
    d.click("cmdUpdate");
    EXPECT_EQ(list.editMode(), RecordMode::Edit);
    EXPECT_EQ(d.focused(), "txtPATHNAME");
    // Cancel has to empty and hide the error box as well, or the old error would refuse the next
    // edit too.
    d.click("cmdExit");
    EXPECT_FALSE(list.errors->HasErrors());
    EXPECT_FALSE(d.visible("bwErrorBox1"));
    EXPECT_EQ(list.editMode(), RecordMode::View);
    list.unload();
}

}   // namespace
