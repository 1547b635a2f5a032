// The job-number refresh of the settings window: every JOBNO of the site's databases rewritten to
// the new width and type, the databases visited, cancelling, and the refusals that change nothing.

#include "jobsite_fixture.h"

#include "jobsite/frmCVLSYS.h"
#include "platform/ui/filelists.h"
#include "support/lockinjector.h"
#include "support/otheruser.h"
#include "support/othertool.h"

#include <memory>

using namespace jstest;
using namespace rt::ui;
using rt::db::FieldType;

namespace {

// Runs the settings window against small databases on disk and reads the files back to see what a
// refresh left there. A test stores the old settings, builds its databases, opens the window,
// queues the answers to the message boxes in the order they will appear, and then presses Refresh.
// The expected results describe a run in stages: confirmations, a check of the databases for
// unreadable or merging numbers, one transaction for each database rewritten, the settings saved
// after the first of them, and a second look at databases already done. Hooks on DoEvents and on
// the start of a transaction let a test act in the middle of a run, as the user at the window,
// another user or another tool.
struct JobRow {
    int cono;
    QString jobno;
};
// Trailing members may be left out of the braces and then take their defaults, so {"JOBS", rows}
// is a table with a JOBNO field of Text 8, and {"EMPTY", {}} is one without rows.
struct JobTable {
    QString name;
    QList<JobRow> rows;
    QString field = QStringLiteral("JOBNO");
    // The size of the Text field itself, separate from the JOBNOSIZE setting. At 8 it can hold the
    // widest job number the tests ask for; a smaller size makes a write fail.
    int size = 8;
};

class RefreshTest : public JobSiteTest {
protected:
    // Stays null until open() is called, which is why TearDown tests it first.
    std::unique_ptr<frmCVLSYS> win;

    // The base goes first because it checks the temporary folder and sets the current folder.
    // CVLSYS.mdb is built here since settings() needs its SYSSETTINGS table; the databases with
    // job numbers are left to the tests.
    void SetUp() override
    {
        JobSiteTest::SetUp();
        f.makeSiteDb("CVLSYS");
    }
    // Unloads a window still open while the driver and the folders, which belong to the base
    // class, still exist.
    void TearDown() override
    {
        if (win && win->isLoaded()) win->unload();
    }
    // Adds a row rather than changing one, and stored() reads the first row, so a test calls this
    // once, before open().
    void settings(const QString& type, int size)
    {
        addRow(f.inSite("CVLSYS.mdb"), "SYSSETTINGS", {{"JOBNOTYPE", type}, {"JOBNOSIZE", Value::integer(size)}});
    }
    // A database of the site holding the given tables (CONO Integer, then the job-number field).
    void database(const QString& file, const QList<JobTable>& tables)
    {
        auto ws = rt::db::Workspace::create("wksTEST");
        auto db = ws.createDatabase(f.inSite(file));
        for (const JobTable& t : tables) {
            // The definition gets its fields before it is appended, and the append is what creates
            // the table; a recordset can be opened on it only after that.
            auto def = db.createTableDef(t.name);
            def.fields().append(def.createField("CONO", FieldType::Integer));
            def.fields().append(def.createField(t.field, FieldType::Text, t.size));
            db.tableDefs().append(def);
            auto rs = db.openRecordset(t.name);
            for (const JobRow& r : t.rows) {
                rs.addNew();
                rs["CONO"].setValue(Value::integer(r.cono));
                rs[t.field].setValue(r.jobno);
                rs.update();
            }
        }
        // Closes the file before the window or another user opens it.
        ws.close();
    }
    // Gives the values in the order the rows are read, with blanks kept, so an expected list
    // checks alignment and row order as well as the characters.
    QStringList jobs(const QString& file, const QString& table, const QString& field = "JOBNO") const
    {
        QStringList l;
        for (const RowMap& r : rowsOf(f.inSite(file), table)) l << r[field].toString();
        return l;
    }
    void open()
    {
        // The data path is set before the window is shown, so that it already points at the test's
        // own site folder when the window loads.
        win = std::make_unique<frmCVLSYS>();
        win->strDATAPATH = f.site;
        d.show(*win);
    }
    // Types the new settings and presses Refresh; the boxes are scripted by the caller.
    void refresh(const QString& type, const QString& size)
    {
        // The typed values stay in the boxes after a run, so a test can repeat the same refresh by
        // clicking cmdJNRefresh alone. The answers must be queued before this call, as the boxes
        // come up during the click.
        d.type("txtJOBNOTYPE", type);
        d.type("txtJOBNOSIZE", size);
        d.click("cmdJNRefresh");
    }
    // Reads the file again at each call, so it shows what is stored at that moment, even from
    // inside a running refresh.
    RowMap stored() const { return rowsOf(f.inSite("CVLSYS.mdb"), "SYSSETTINGS").first(); }
    // The window after a run, whether finished, stopped or cancelled: during one, cmdUpdate reads
    // "&Cancel", CmdExit is hidden and lblNP0 is shown.
    void expectIdle() const
    {
        EXPECT_EQ(d.text("cmdUpdate"), "&Update");
        EXPECT_TRUE(d.visible("CmdExit"));
        EXPECT_FALSE(d.visible("lblNP0"));
    }
};

// A number is trimmed, put in upper case, cut to the width from the left and then padded on the
// left. At width 5, " 1234567" loses its blank first and gives "12345", not " 1234", while "
// ab12" becomes "AB12" and gets one blank back.
TEST_F(RefreshTest, ANarrowerWidthRewritesTheJobList)
{
    settings("C", 8);
    rt::schema::createDatabase(f.inSite("MAIN.mdb"), "MAIN");
    for (const JobRow& r : QList<JobRow>{{1, " 1234567"}, {2, "ABCDEFGH"}, {3, "    ab12"}})
        addRow(f.inSite("MAIN.mdb"), "JOBLIST", {{"CONO", Value::integer(r.cono)}, {"JOBNO", r.jobno}});
    open();
    // Asked here because 8 to 5 may cut characters off. A wider size with the same type goes
    // straight to the "Ready to Refresh" box.
    d.answer(vbYes, "DATA MAY BE LOST");
    d.answer(vbYes, "Ready to Refresh",
             lines({"All Job Numbers will be reformatted for all ", "databases located in: " + f.site + ".",
                    "This process must not be interrupted. If the ", "process is interrupted for some reason you ",
                    "will have to run the Job Number Refresh process ", "again to insure database integrity. ", "",
                    "OK to Proceed?"}));
    d.answer(vbOK, "Process Finished.",
             lines({"Job Numbers have been Refreshed.", "Job Number Settings Have Been Saved."}));
    refresh("C", "5");
    EXPECT_EQ(jobs("MAIN.mdb", "JOBLIST"), QStringList({"12345", "ABCDE", " AB12"}));
    EXPECT_EQ(stored()["JOBNOSIZE"], Value::integer(5));
    expectIdle();
    EXPECT_TRUE(win->isLoaded());
}

// Type N keeps the leading number and right-aligns it: " 100A" gives 100, "00042" gives 42, and
// "A-100", which starts with a letter, gives eight blanks. The data-loss question comes although
// the width grows, since the change of type can drop characters too.
TEST_F(RefreshTest, AWiderWidthAndTheChangeToNumbers)
{
    settings("C", 5);
    database("MAIN.mdb", {{"JOBS", {{1, "  123"}, {1, "A-100"}, {2, " 100A"}, {3, "00042"}}}});
    open();
    d.answer(vbYes, "DATA MAY BE LOST").answer(vbYes, "Ready to Refresh").answer(vbOK, "Process Finished.");
    refresh("N", "8");
    EXPECT_EQ(jobs("MAIN.mdb", "JOBS"), QStringList({"     123", "        ", "     100", "      42"}));
    EXPECT_EQ(stored()["JOBNOTYPE"], Value("N"));
}

// "99999999" has eight digits and would fit the width, so it is the value that is too large for a
// number, not the text that is too long. The question marks have no leading number, so the next
// run turns them into blanks.
TEST_F(RefreshTest, TooLargeANumberBecomesQuestionMarksThenBlanks)
{
    settings("C", 8);
    database("MAIN.mdb", {{"JOBS", {{1, "99999999"}}}});
    open();
    d.answer(vbYes, "DATA MAY BE LOST").answer(vbYes, "Ready to Refresh").answer(vbOK, "Process Finished.");
    refresh("N", "8");
    EXPECT_EQ(jobs("MAIN.mdb", "JOBS"), QStringList({"????????"}));
    // No data-loss question this time: the first run saved type N and size 8, so nothing differs
    // from the stored settings.
    d.answer(vbYes, "Ready to Refresh").answer(vbOK, "Process Finished.");
    d.click("cmdJNRefresh");
    EXPECT_EQ(jobs("MAIN.mdb", "JOBS"), QStringList({"        "}));
}

TEST_F(RefreshTest, UnchangedSettingsStillRewriteEveryDatabaseVisited)
{
    settings("C", 8);
    database("MAIN.mdb", {{"JOBS", {{1, "abc"}}}});
    database("CVLRGT.mdb", {{"USAGE", {{1, "  x1  "}}}});
    open();
    d.answer(vbYes, "Ready to Refresh").answer(vbOK, "Process Finished.");
    refresh("C", "8");
    // Two boxes, the confirmation and the end, show that equal settings skip the data-loss
    // question but not the rewrite.
    EXPECT_EQ(d.boxes().size(), 2);
    EXPECT_EQ(jobs("MAIN.mdb", "JOBS"), QStringList({"     ABC"}));
    EXPECT_EQ(jobs("CVLRGT.mdb", "USAGE"), QStringList({"      X1"}));
    // A database the site lacks is passed over, and looking for it must not create an empty file.
    EXPECT_FALSE(QFile::exists(f.inSite("CVLBNW.mdb")));
}

// The field name is matched by its exact case, so "jobno" stays as it is, and so does the MSysJobs
// table. ITEMS comes last, so its new value also shows that the table without rows did not end the
// run.
TEST_F(RefreshTest, OnlyFieldsNamedJOBNOOfTheSitesOwnTablesChange)
{
    settings("C", 8);
    database("CVLBNW.mdb",
             {{"MSysJobs", {{1, "a"}}}, {"LOWER", {{1, "b"}}, "jobno"}, {"EMPTY", {}}, {"ITEMS", {{1, "c"}}}});
    open();
    d.answer(vbYes, "Ready to Refresh").answer(vbOK, "Process Finished.");
    refresh("C", "8");
    EXPECT_EQ(jobs("CVLBNW.mdb", "MSysJobs"), QStringList({"a"}));
    EXPECT_EQ(jobs("CVLBNW.mdb", "LOWER", "jobno"), QStringList({"b"}));
    EXPECT_EQ(jobs("CVLBNW.mdb", "ITEMS"), QStringList({"       C"}));
}

// Numbers are compared within one company. ABCDEFGH occurs in companies 1 and 2 and in both
// databases without being a clash; only ABCDEXYZ beside it in company 1 is, as both become ABCDE.
TEST_F(RefreshTest, JobNumbersThatWouldMergeAreNamedAndNothingChanges)
{
    settings("C", 8);
    database("MAIN.mdb", {{"JOBS", {{1, "ABCDEFGH"}, {1, "ABCDEXYZ"}, {2, "ABCDEFGH"}, {2, "ZZZ"}}}});
    database("CVLRGT.mdb", {{"USAGE", {{1, "ABCDEFGH"}, {3, "A-1"}, {3, "B-2"}}}});
    open();
    d.answer(vbYes, "DATA MAY BE LOST").answer(vbYes, "Ready to Refresh").answer(vbOK, "Cannot Refresh Job Numbers");
    refresh("C", "5");
    const QString text = d.lastBox().text;
    EXPECT_TRUE(text.contains("Company 1: ABCDEFGH, ABCDEXYZ -> ABCDE")) << text.toStdString();
    EXPECT_FALSE(text.contains("Company 2")) << text.toStdString();
    EXPECT_EQ(d.lastBox().icon(), vbCritical);
    EXPECT_EQ(stored()["JOBNOSIZE"], Value::integer(8));
    EXPECT_EQ(jobs("MAIN.mdb", "JOBS"), QStringList({"ABCDEFGH", "ABCDEXYZ", "ABCDEFGH", "ZZZ"}));
    expectIdle();

    // Numbers: two job numbers without a leading number would both become blank.
    d.answer(vbYes, "DATA MAY BE LOST").answer(vbYes, "Ready to Refresh").answer(vbOK, "Cannot Refresh Job Numbers");
    refresh("N", "8");
    // A blank result is shown as (blank), since eight spaces could not be seen in the box. The
    // test looks for this one line because other companies clash under type N as well.
    EXPECT_TRUE(d.lastBox().text.contains("Company 3: A-1, B-2 -> (blank)"));
    EXPECT_EQ(jobs("CVLRGT.mdb", "USAGE"), QStringList({"ABCDEFGH", "A-1", "B-2"}));
}

// The cancel comes after T1 has been rewritten in full and T2 in part. T1 must read as before too,
// which shows that the unit undone is the database and not the table.
TEST_F(RefreshTest, CancelLeavesTheDatabaseInHandAsItWasAndASecondRunCompletes)
{
    settings("C", 8);
    database("MAIN.mdb", {{"T1", {{1, "a1"}, {1, "a2"}, {1, "a3"}}}, {"T2", {{1, "b1"}, {1, "b2"}, {1, "b3"}}}});
    database("CVLRGT.mdb", {{"USAGE", {{1, "c1"}}}});
    open();
    bool sawBusy = false;
    d.onDoEvents([&](int count) {
        // DoEvents runs once for each row rewritten, so the fifth call is past the three rows of
        // T1 and on row 2 of 3 in T2, as the progress labels must say.
        if (count != 5) return;
        // Read before the click, while the progress is still shown. It is kept in a flag so that a
        // run which never reaches the fifth call fails the test as well.
        sawBusy = d.text("cmdUpdate") == "&Cancel" && !d.visible("CmdExit") && d.visible("lblNP0") &&
                  d.text("lblNP2") == "MAIN.mdb" && d.text("lblNP4") == "T2" && d.text("lblNP6") == "2" &&
                  d.text("lblNP8") == "3";
        d.click("cmdUpdate");
    });
    d.answer(vbYes, "Ready to Refresh")
        .answer(vbOK, "Process CANCELLED",
                lines({"Job Number Refresh is INCOMPLETE.", "You MUST COMPLETE this process to ",
                       "insure proper database operation."}));
    refresh("C", "8");
    EXPECT_TRUE(sawBusy);
    EXPECT_EQ(jobs("MAIN.mdb", "T1"), QStringList({"a1", "a2", "a3"}));
    EXPECT_EQ(jobs("MAIN.mdb", "T2"), QStringList({"b1", "b2", "b3"}));
    EXPECT_EQ(jobs("CVLRGT.mdb", "USAGE"), QStringList({"c1"}));
    expectIdle();

    // The hook is taken away so that the second run is not cancelled in its turn.
    d.onDoEvents({});
    d.answer(vbYes, "Ready to Refresh").answer(vbOK, "Process Finished.");
    d.click("cmdJNRefresh");
    EXPECT_EQ(jobs("MAIN.mdb", "T2"), QStringList({"      B1", "      B2", "      B3"}));
    EXPECT_EQ(jobs("CVLRGT.mdb", "USAGE"), QStringList({"      C1"}));
}

TEST_F(RefreshTest, ADatabaseThatCannotBeOpenedStopsTheRunBeforeAnyChange)
{
    settings("C", 8);
    database("MAIN.mdb", {{"JOBS", {{1, "m"}}}});
    // A file with no bytes in it: it exists, so it is not passed over as missing, but it holds no
    // database.
    QFile yosk(f.inSite("YOSK.mdb"));
    ASSERT_TRUE(yosk.open(QIODevice::WriteOnly));
    yosk.close();
    open();
    d.answer(vbYes, "Ready to Refresh").answer(vbOK, "Process STOPPED");
    refresh("C", "8");
    EXPECT_TRUE(d.lastBox().text.startsWith("Job Numbers of CVLBQY.mdb could not be read:"));
    EXPECT_TRUE(d.lastBox().text.endsWith("Nothing has been changed."));
    // MAIN.mdb could be read and still keeps "m", so reading for the check is finished before the
    // first write.
    EXPECT_EQ(jobs("MAIN.mdb", "JOBS"), QStringList({"m"}));
    expectIdle();
}

// At width 8 "abc" becomes "     ABC", which does not fit the Text 3 field of NARROW, so the write
// fails there. FIRST was in the same transaction and goes back to "r", while MAIN.mdb, committed
// earlier, keeps its new form.
TEST_F(RefreshTest, AFailedWriteLeavesItsDatabaseWholeAndStops)
{
    settings("C", 3);
    database("MAIN.mdb", {{"JOBS", {{1, "m"}}}});
    database("CVLRGT.mdb", {{"FIRST", {{1, "r"}}}, {"NARROW", {{1, "abc"}}, "JOBNO", 3}});
    open();
    d.answer(vbYes, "Ready to Refresh").answer(vbOK, "Process STOPPED");
    refresh("C", "8");
    EXPECT_TRUE(d.lastBox().text.startsWith("Job Numbers of CVLRGT.mdb could not be refreshed (table NARROW):"));
    EXPECT_TRUE(d.lastBox().text.contains("Nothing in CVLRGT.mdb was changed."));
    EXPECT_EQ(jobs("MAIN.mdb", "JOBS"), QStringList({"       M"}));
    EXPECT_EQ(jobs("CVLRGT.mdb", "FIRST"), QStringList({"r"}));
    EXPECT_EQ(jobs("CVLRGT.mdb", "NARROW"), QStringList({"abc"}));
    EXPECT_EQ(stored()["JOBNOSIZE"], Value::integer(8));   // the settings follow the first database rewritten
    expectIdle();
}

TEST_F(RefreshTest, WhileItWritesOnlyTheProgressAndCancelRespondAndTheSettingsFollowTheFirstDatabase)
{
    settings("C", 6);
    database("MAIN.mdb", {{"JOBS", {{1, "m1"}}}});
    database("CVLRGT.mdb", {{"USAGE", {{1, "r1"}, {1, "r2"}}}});
    // A timer of another window, as the main window's maintenance watchdog is.
    QWidget other;
    // Owned by the widget and not by the settings window, so it shows that a run holds back timers
    // elsewhere in the program too.
    auto* watchdog = new Timer(&other);
    watchdog->setInterval(1000);
    int ticks = 0;
    QObject::connect(watchdog, &Timer::timer, [&] { ++ticks; });
    open();
    int calls = 0;
    d.onDoEvents([&](int) {
        ++calls;
        for (const char* c : {"cmdJNRefresh", "txtJOBNOTYPE", "txtJOBNOSIZE", "cboSelectErrorSound", "cmdPlaySound",
                              "ckbDIDEVOXREF", "ckbUSERTF", "cboL1CCGCWL"})
            EXPECT_FALSE(d.enabled(c)) << c;
        EXPECT_TRUE(d.enabled("cmdUpdate"));
        EXPECT_FALSE(d.get<TabbedDialog>("SSTab1")->tabBar()->isEnabled());
        // A click on a disabled box must have no effect; bolDIDEVOXREF is checked for that after
        // the run.
        d.click("ckbDIDEVOXREF");
        // A full minute at each call would be 60 ticks of the watchdog, yet none may arrive while
        // the run writes.
        d.advance(60000);
        // The first call falls inside the rewrite of MAIN.mdb, when the old size 6 is still
        // stored. The later two belong to CVLRGT.mdb, and by then MAIN.mdb is committed and 8 is
        // saved.
        EXPECT_EQ(stored()["JOBNOSIZE"], Value::integer(calls == 1 ? 6 : 8));
    });
    d.answer(vbYes, "Ready to Refresh").answer(vbOK, "Process Finished.");
    refresh("C", "8");
    // One row in MAIN.mdb and two in CVLRGT.mdb.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(win->bolDIDEVOXREF);
    EXPECT_EQ(stored()["JOBNOSIZE"], Value::integer(8));
    EXPECT_EQ(jobs("CVLRGT.mdb", "USAGE"), QStringList({"      R1", "      R2"}));
    for (const char* c : {"cmdJNRefresh", "txtJOBNOTYPE", "cboSelectErrorSound", "ckbDIDEVOXREF"})
        EXPECT_TRUE(d.enabled(c)) << c;
    // The checks in the hook hold only during a run, so it is removed before time moves again.
    d.onDoEvents({});
    d.advance(1000);
    // One second gives one tick: the timer works again, and the ticks held back during the run are
    // not delivered late.
    EXPECT_EQ(ticks, 1);
}

// Three ways to stop before anything is written: a size of 9 is refused and the focus goes to its
// box, then No is answered to each of the two questions in turn.
TEST_F(RefreshTest, AnInvalidWidthStartsNothing)
{
    settings("C", 8);
    database("MAIN.mdb", {{"JOBS", {{1, "m"}}}});
    open();
    d.answer(vbOK, "Invalid Job Number Size");
    refresh("C", "9");
    EXPECT_EQ(d.focused(), "txtJOBNOSIZE");
    d.answer(vbNo, "DATA MAY BE LOST");
    refresh("C", "4");
    d.answer(vbNo, "Ready to Refresh");
    // The small "c" is turned into "C" and so counts as the stored type, which is why no data-loss
    // question comes first.
    refresh("c", "8");
    EXPECT_EQ(d.text("txtJOBNOTYPE"), "C");
    EXPECT_EQ(jobs("MAIN.mdb", "JOBS"), QStringList({"m"}));
}

// Another user stores a job number the new width makes equal to another, just before a database's
// rewrite begins: the check, judged again inside that rewrite, refuses it in its own words, and
// nothing of that database is written (of the first, nothing at all; of a later one, the refresh
// is left incomplete, as the box says); the settings follow the first database rewritten.
struct ClashCase {
    const char* name;
    // Counted over the whole run and not for each file: 1 is the rewrite of MAIN.mdb, 2 that of
    // CVLRGT.mdb.
    int transaction;   // the program's transaction before which they store it
    const char* file;
    const char* table;
    // The rows of JOBS in MAIN.mdb after the run, whichever database was refused.
    QStringList mainAfter;
    const char* closing;
};
// GoogleTest finds this by argument-dependent lookup and prints the case by its name in place of
// the raw bytes of the struct.
void PrintTo(const ClashCase& c, std::ostream* os) { *os << c.name; }

// The parameter comes through WithParamInterface because RefreshTest already derives from
// ::testing::Test; TestWithParam would bring in a second copy of that base.
class ClashMeanwhile : public RefreshTest, public ::testing::WithParamInterface<ClashCase> {};

TEST_P(ClashMeanwhile, AJobNumberStoredJustBeforeADatabasesRewriteIsRefusedInTheChecksWords)
{
    const ClashCase& c = GetParam();
    settings("C", 8);
    database("MAIN.mdb", {{"JOBS", {{1, "ABCDEFGH"}}}});
    database("CVLRGT.mdb", {{"USAGE", {{1, "r1"}}}});
    open();
    rt::test::LockInjector injector;
    const rt::test::OtherUser other(f.inSite(c.file));
    // The number is stored after the first check has passed, so only a check made inside the
    // transaction can find it.
    other.beforeTransaction(injector, c.transaction, [&] {
        other.add(c.table, {{"CONO", Value::integer(1)}, {"JOBNO", "ABCDEXYZ"}});
    });
    // In the later case the two numbers lie in different databases, and MAIN.mdb already holds
    // ABCDE. The box still names ABCDEFGH, so the run compares with the old form it read there.
    QStringList expected{"These Job Numbers would become equal with the new settings:",
                         "Company 1: ABCDEFGH, ABCDEXYZ -> ABCDE", "",
                         QString::fromLatin1(c.closing) + " Change these Job Numbers first,",
                         "or choose settings that keep them apart."};
    if (c.transaction > 1)
        expected << ""
                 << "Job Number Refresh is INCOMPLETE."
                 << "You MUST COMPLETE this process to "
                 << "insure proper database operation.";
    d.answer(vbYes, "DATA MAY BE LOST").answer(vbYes, "Ready to Refresh");
    d.answer(vbOK, "Cannot Refresh Job Numbers", lines(expected));
    refresh("C", "5");
    // Nothing pending means that each scripted box came up. The title and text of the last box are
    // printed because an unexpected one is the usual sign of where the run went wrong.
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_EQ(d.lastBox().icon(), vbCritical);
    EXPECT_EQ(jobs("MAIN.mdb", "JOBS"), c.mainAfter);
    // "r1" stays in lower case in both cases, as CVLRGT.mdb is either never reached or refused as
    // a whole.
    EXPECT_EQ(jobs("CVLRGT.mdb", "USAGE"), (c.transaction > 1 ? QStringList{"r1", "ABCDEXYZ"} : QStringList{"r1"}));
    EXPECT_EQ(stored()["JOBNOSIZE"], Value::integer(c.transaction > 1 ? 5 : 8));
    expectIdle();
}

// Another user stores a job number in the old form into a database already rewritten while a
// later one is (from a window opened before the refresh): when the refresh ends, it holds the new
// form too.
TEST_F(RefreshTest, AJobNumberStoredInTheOldFormIntoADatabaseAlreadyRewrittenEndsInTheNewForm)
{
    settings("C", 8);
    database("MAIN.mdb", {{"JOBS", {{1, "      M1"}}}});
    database("CVLRGT.mdb", {{"USAGE", {{1, "      R1"}}}});
    open();
    rt::test::LockInjector injector;
    const rt::test::OtherUser other(f.inSite("MAIN.mdb"));
    other.beforeTransaction(injector, 2, [&] {
        // Checked from inside the hook: MAIN.mdb is already committed in the new form when the
        // transaction of CVLRGT.mdb begins, so the row added next is one the first round cannot
        // have seen.
        EXPECT_EQ(jobs("MAIN.mdb", "JOBS"), QStringList({"   M1"}));
        other.add("JOBS", {{"CONO", Value::integer(1)}, {"JOBNO", "     XYZ"}});
    });
    d.answer(vbYes, "DATA MAY BE LOST").answer(vbYes, "Ready to Refresh").answer(vbOK, "Process Finished.");
    refresh("C", "5");
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    // "     XYZ" is cut down to "  XYZ" by a second pass over MAIN.mdb, while "   M1", already in
    // the new form, comes out of it unchanged.
    EXPECT_EQ(jobs("MAIN.mdb", "JOBS"), QStringList({"   M1", "  XYZ"}));
    EXPECT_EQ(jobs("CVLRGT.mdb", "USAGE"), QStringList({"   R1"}));
    EXPECT_EQ(stored()["JOBNOSIZE"], Value::integer(5));
    expectIdle();
}

// The first case leaves MAIN.mdb with both numbers as stored; the second leaves it rewritten to
// ABCDE, with the refusal touching CVLRGT.mdb alone.
INSTANTIATE_TEST_SUITE_P(
    Databases, ClashMeanwhile,
    ::testing::Values(ClashCase{"First", 1, "MAIN.mdb", "JOBS", {"ABCDEFGH", "ABCDEXYZ"}, "Nothing has been changed."},
                      ClashCase{"Later", 2, "CVLRGT.mdb", "USAGE", {"ABCDE"}, "Nothing in CVLRGT.mdb was changed."}));

// Every site's MAIN.mdb and CVLRGT.mdb share their job numbers; the second round reads MAIN.mdb
// again in the new form beside CVLRGT.mdb as the first round read it, in the old: a number the
// run rewrote itself is the same job, and the run finishes.
struct SecondRoundCase {
    const char* name;
    const char* type;
    int size;
    // Put into both databases, so that they share one job of company 1.
    const char* stored;
    const char* newType;
    const char* newSize;
    const char* now;
};
void PrintTo(const SecondRoundCase& c, std::ostream* os) { *os << c.name; }

class SecondRound : public RefreshTest, public ::testing::WithParamInterface<SecondRoundCase> {};

// With "ABCDEFGH" at width 5, the second round meets ABCDE in MAIN.mdb and the remembered ABCDEFGH
// of CVLRGT.mdb, and both give ABCDE. Compared as plain text they would look like two jobs that
// merge.
TEST_P(SecondRound, ANumberTheRunRewroteIsTheSameJobAsItsOldForm)
{
    const SecondRoundCase& c = GetParam();
    settings(c.type, c.size);
    database("MAIN.mdb", {{"JOBS", {{1, c.stored}}}});
    database("CVLRGT.mdb", {{"USAGE", {{1, c.stored}}}});
    open();
    d.answer(vbYes, "DATA MAY BE LOST").answer(vbYes, "Ready to Refresh");
    d.answer(vbOK, "Process Finished.",
             lines({"Job Numbers have been Refreshed.", "Job Number Settings Have Been Saved."}));
    refresh(c.newType, c.newSize);
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_EQ(jobs("MAIN.mdb", "JOBS"), QStringList({c.now}));
    EXPECT_EQ(jobs("CVLRGT.mdb", "USAGE"), QStringList({c.now}));
    expectIdle();
}

// The old and new forms differ by letter case, by cut characters or by dropped zeros, three ways
// in which a simple comparison of the texts would fail.
INSTANTIATE_TEST_SUITE_P(Forms, SecondRound,
                         ::testing::Values(SecondRoundCase{"LetterCase", "C", 8, "    ab12", "C", "5", " AB12"},
                                           SecondRoundCase{"NarrowerWidth", "C", 8, "ABCDEFGH", "C", "5", "ABCDE"},
                                           SecondRoundCase{"LeadingZeros", "C", 5, "00042", "N", "5", "   42"}));

// Another user stores in the old form, into MAIN.mdb already rewritten, a job number that becomes
// the one the run wrote there: two jobs, refused by the second round with nothing of MAIN.mdb
// changed again.
TEST_F(RefreshTest, TwoJobsTheSecondRoundWouldMergeAreStillRefused)
{
    settings("C", 8);
    database("MAIN.mdb", {{"JOBS", {{1, "ABCDEFGH"}}}});
    database("CVLRGT.mdb", {{"USAGE", {{1, "r1"}}}});
    open();
    rt::test::LockInjector injector;
    const rt::test::OtherUser other(f.inSite("MAIN.mdb"));
    other.beforeTransaction(injector, 2, [&] {
        other.add("JOBS", {{"CONO", Value::integer(1)}, {"JOBNO", "ABCDEXYZ"}});
    });
    d.answer(vbYes, "DATA MAY BE LOST").answer(vbYes, "Ready to Refresh");
    d.answer(vbOK, "Cannot Refresh Job Numbers",
             lines({"These Job Numbers would become equal with the new settings:",
                    "Company 1: ABCDEFGH, ABCDEXYZ -> ABCDE", "",
                    "Nothing in MAIN.mdb was changed. Change these Job Numbers first,",
                    "or choose settings that keep them apart.", "", "Job Number Refresh is INCOMPLETE.",
                    "You MUST COMPLETE this process to ", "insure proper database operation."}));
    refresh("C", "5");
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_EQ(jobs("MAIN.mdb", "JOBS"), QStringList({"ABCDE", "ABCDEXYZ"}));
    // CVLRGT.mdb was finished before the second round began and stays in the new form, which is
    // why the box calls the refresh incomplete.
    EXPECT_EQ(jobs("CVLRGT.mdb", "USAGE"), QStringList({"   R1"}));
    expectIdle();
}

// A job number another tool stored past its size ('200-TOO-LONG' in a Text 8) does not read: the
// run stops, before any change when its check meets it, else with nothing of its database changed
// (one rewritten before stays so, and the box says the refresh is incomplete); the box names the
// table, the row and the field, and the stored value stays.
struct UnreadableCase {
    const char* name;
    int transaction;   // the program's transaction before which the tool writes it; 0: before the run
    const char* opening;
    const char* closing;
    const char* mainAfter;
};
void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class UnreadableJobNumber : public RefreshTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableJobNumber, StopsTheRunNamingItAndIsLeftAsStored)
{
    const UnreadableCase& c = GetParam();
    settings("C", 8);
    database("MAIN.mdb", {{"JOBS", {{1, "m"}}}});
    database("CVLRGT.mdb", {{"USAGE", {{1, "r1"}}}});
    // The statement has no WHERE, so it changes the single row of USAGE. An empty result means the
    // write succeeded; a failed ASSERT_EQ leaves this lambda but not the test around it.
    const auto tooLong = [&] {
        ASSERT_EQ(rt::test::writeAsOtherTool(f.inSite("CVLRGT.mdb"), "UPDATE \"USAGE\" SET \"JOBNO\"='200-TOO-LONG'"),
                  QString());
    };
    if (c.transaction == 0) tooLong();
    open();
    rt::test::LockInjector injector;
    const rt::test::OtherUser other(f.inSite("CVLRGT.mdb"));
    // The tool writes after the check has read "r1", so the unreadable value is first met in the
    // rewrite of CVLRGT.mdb, with MAIN.mdb already committed.
    if (c.transaction > 0) other.beforeTransaction(injector, c.transaction, tooLong);
    d.answer(vbYes, "Ready to Refresh").answer(vbOK, "Process STOPPED");
    refresh("C", "8");
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    const QString text = d.lastBox().text;
    EXPECT_TRUE(text.startsWith(QString::fromLatin1(c.opening))) << text.toStdString();
    EXPECT_TRUE(text.contains("field 'JOBNO' of table 'USAGE'")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromLatin1(c.closing))) << text.toStdString();
    EXPECT_EQ(jobs("MAIN.mdb", "JOBS"), QStringList({c.mainAfter}));
    // The value cannot be read back through jobs(), so the error it gives is the proof that the
    // twelve characters are still in the Text 8 field, neither cut nor blanked.
    EXPECT_EQ(rt::test::readFailure(f.inSite("CVLRGT.mdb"), "USAGE", "JOBNO"), rt::db::errc::FieldTooSmall);
    expectIdle();
}

// The first case is caught by the check, so MAIN.mdb keeps "m"; the second is caught in
// transaction 2, when MAIN.mdb already holds "       M".
INSTANTIATE_TEST_SUITE_P(
    Databases, UnreadableJobNumber,
    ::testing::Values(UnreadableCase{"BeforeTheRun", 0, "Job Numbers of CVLRGT.mdb could not be read:",
                                     "Nothing has been changed.", "m"},
                      UnreadableCase{"JustBeforeItsRewrite", 2,
                                     "Job Numbers of CVLRGT.mdb could not be refreshed (table USAGE):",
                                     "Nothing in CVLRGT.mdb was changed.\r\n\r\nJob Number Refresh is INCOMPLETE.",
                                     "       M"}));

}   // namespace
