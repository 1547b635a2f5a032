// The definition update window driven as a user would: tagging, a run over a site built from the
// definitions and over an empty one, developer mode, the access-item copy, the log print and the
// refresh tool's round trip.

#include "admin/frmDBUDDU.h"
#include "admin/frmDBUPrint.h"
#include "admin/frmDBURefresh.h"

#include "support/driver.h"
#include "support/programfolder.h"

#include "platform/db/engine.h"
#include "platform/report/reportcontrol.h"
#include "platform/schema/builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>

#include <memory>

using rt::db::Value;
using rt::test::addRow;
using rt::test::RowMap;
using rt::test::rowsOf;

namespace {

// Back colour of a tagged row without the highlight. The highlight alone is kYellow, a tagged row
// under the highlight is kBlue, and a row with neither is white, 0xFFFFFF.
constexpr int kGreen = 0x00F000;   // RGB(0, 240, 0)
using rt::test::kYellow;
// Red sits in the lowest byte and blue in the highest: 240 is F0, 100 is 64 and 0 is 00, so the
// value reads 0xF06400, not the 0x0064F0 of web colours.
constexpr int kBlue = 0xF06400;   // RGB(0, 100, 240)

// Holds a whole installation in scratch folders: program, user and net, plus the job sites a test
// adds. The order of the members matters: user and net are made from pf, and win, declared last,
// is destroyed first, while the driver and the folders still stand.
class DbuWindow : public ::testing::Test {
protected:
    rt::test::Driver d;
    rt::test::ProgramFolder pf;
    QString user = pf.folder("user");
    QString net = pf.folder("net");
    std::unique_ptr<frmDBUDDU> win;

    void SetUp() override
    {
        d.setCurrentFolder(pf.program);
        // The clock is fixed because the log's date, 12/17/2026, and the printed time, 2:05:09 PM,
        // are compared as text.
        d.setNow(QDateTime(QDate(2026, 12, 17), QTime(14, 5, 9)));
        rt::schema::createProgramFolder(pf.program);
        rt::schema::createUserFolder(user);
        rt::schema::createNetFolder(net);
        pf.makePathDb("NETPATH", net);
    }
    void TearDown() override
    {
        // A window is still loaded here when a test ends with it open or an ASSERT left the test
        // early; a run that closed its own window leaves nothing to unload.
        if (win && win->isLoaded()) win->unload();
    }
    // Registers a job site in DBPATHS and returns its folder, named in lower case ("ALPHA" lies in
    // "alpha"). With built false the folder is left without databases, as a run over a new site
    // would find it. Each test calls this before open().
    QString addSite(const QString& name, int tag, bool built)
    {
        const QString folder = pf.folder(name.toLower());
        if (built) rt::schema::createJobSite(folder);
        addRow(pf.inProgram("DBPATHS.mdb"), "DBPATHS",
               {{"PATHNAME", name}, {"PathText", folder}, {"DBTAG", Value::longValue(tag)}});
        return folder;
    }
    // Makes a new window each time, so a second call in a test starts without the tags and check
    // boxes of the first. The user path is set before the window is shown.
    void open()
    {
        win = std::make_unique<frmDBUDDU>();
        win->strUSERPATH = user;
        d.show(*win);
    }
    // Reads the log from the database file at each call, so it can also be used from inside a run
    // to see how far it has come.
    QList<RowMap> activity() const { return rowsOf(pf.inProgram("CVLDEF.mdb"), "ACTIVITYLOG"); }
    // "DBNAME: Action" of every log line.
    QStringList actions() const
    {
        QStringList out;
        for (const RowMap& r : activity()) out << r["DBNAME"].toString() + ": " + r["Action"].toString();
        return out;
    }
};

TEST_F(DbuWindow, TagsFollowTheHighlightAndTheirColours)
{
    addSite("ALPHA", 1, false);
    addSite("BETA", 2, false);
    addSite("GAMMA", 3, false);
    open();
    EXPECT_EQ(d.text("lblPATHNAME", 0), " ALPHA");
    EXPECT_EQ(d.backColor("lblPATHNAME", 0), kYellow);
    EXPECT_FALSE(d.visible("fraNOWPROCESSING"));

    d.key('T');   // tags ALPHA and moves down
    EXPECT_EQ(d.backColor("lblPATHNAME", 0), kGreen);
    EXPECT_EQ(d.backColor("lblPATHNAME", 1), kYellow);
    d.key(rt::ui::vbKeyUp);
    EXPECT_EQ(d.backColor("lblPATHNAME", 0), kBlue);
    d.click("cmdTAGEM");   // untags it
    // White and not yellow: the highlight is no longer on this row, so untagging moves it down
    // just as tagging does.
    EXPECT_EQ(d.backColor("lblPATHNAME", 0), 0xFFFFFF);

    d.click("cmdTAGALL");
    // One of the rows may be under the highlight and so blue instead of green; the check asks only
    // that none is left white.
    for (int r = 0; r < 3; ++r) EXPECT_NE(d.backColor("lblPATHNAME", r), 0xFFFFFF) << r;
    EXPECT_EQ(d.text("lblPATHTEXT", 3), "End of List");
    d.click("cmdClearTags");
    EXPECT_EQ(d.backColor("lblPATHNAME", 2), 0xFFFFFF);
}

TEST_F(DbuWindow, ASiteBuiltFromTheDefinitionsNeedsNoChange)
{
    addSite("ALPHA", 1, true);
    open();
    // The button that stops a run also starts one when none is going. The click returns when the
    // run is over, so the log can be read straight after it.
    d.click("cmdCancel");   // nothing tagged: the current site alone
    const QList<RowMap> lines = activity();
    // Without this an empty log would pass the loop below, which would then have nothing to check.
    ASSERT_FALSE(lines.isEmpty());
    QStringList dbs;
    for (const RowMap& r : lines) {
        EXPECT_EQ(r["PATHNAME"].toString(), "ALPHA");
        EXPECT_EQ(r["Action"].toString(), "Database Ok. No Changes Made.") << r["DBNAME"].toString().toStdString();
        EXPECT_EQ(r["FDATE"].toString(), "12/17/2026");
        dbs << r["DBNAME"].toString();
    }
    // One line for each database, in the order the run takes them. The comparison covers the order
    // as well as the names, so a database added to the run or moved within it changes this list.
    EXPECT_EQ(dbs, QStringList({"MAIN", "CVLRGT", "CVLSYS", "CVLBNW", "DOWNLOAD", "CVLDLU", "RGTDL", "CVLUSER",
                                "EUTOTALS", "CVLEUH", "CVLNET", "RGTPATH", "DBPATHS", "USERPATH", "NETPATH", "CVLDEF"}));
    EXPECT_EQ(d.text("lblNPPATHNAME"), "Finished");
    EXPECT_EQ(d.text("lblNPPATHTEXT"), "Database Definitions Have Been Updated.");
    EXPECT_FALSE(d.visible("cmdCancel"));
    EXPECT_TRUE(d.visible("cmdExit"));
    EXPECT_TRUE(d.visible("cmdPrint"));
    // The log grid from its first line, row 0 current.
    EXPECT_EQ(d.text("lblDBNAME", 0), " MAIN");
    EXPECT_EQ(d.backColor("lblACTION", 0), kYellow);
    // End scrolls the last log line to the top of the grid, so grid row 0 now shows CVLDEF, the
    // last of the sixteen, and the row under it the end marker.
    d.key(rt::ui::vbKeyEnd);
    EXPECT_EQ(d.text("lblDBNAME", 0), " CVLDEF");
    EXPECT_EQ(d.text("lblDBNAME", 1), "End of List");
}

TEST_F(DbuWindow, CancelStopsTheRunAfterTheDatabaseInHand)
{
    addSite("ALPHA", 1, true);
    addSite("BETA", 2, true);
    open();
    d.click("cmdTAGALL");
    bool clicked = false;
    // The hook runs while the run lets events through, which is the only time a user's click could
    // reach it. It waits for the first log line, so the stop falls in the middle of a run, and
    // clicks once only.
    d.onDoEvents([&](int) {
        if (!clicked && !activity().isEmpty()) {
            clicked = true;
            d.click("cmdCancel");
        }
    });
    // This click starts the run; the one in the hook above, made before this call returns, stops
    // it.
    d.click("cmdCancel");
    const QList<RowMap> lines = activity();
    ASSERT_FALSE(lines.isEmpty());
    // Two lines are allowed because the database in hand is finished first: with MAIN logged when
    // the click comes, the next one may still add its own line. BETA, though tagged, is never
    // reached.
    EXPECT_LE(lines.size(), 2);
    for (const RowMap& r : lines) EXPECT_EQ(r["PATHNAME"].toString(), "ALPHA");
    EXPECT_EQ(d.text("lblNPPATHNAME"), "STOPPED");
    EXPECT_EQ(d.text("lblNPPATHTEXT"), "WARNING: DATABASE DEFINITION UPDATE INCOMPLETE.");
    EXPECT_FALSE(d.visible("cmdCancel"));
    EXPECT_TRUE(d.visible("cmdExit"));
    // The job-site grid no longer answers clicks.
    const int before[2] = {d.backColor("lblPATHNAME", 0), d.backColor("lblPATHNAME", 1)};
    // Picks the row that is not under the highlight, since a click on the highlighted row might
    // change no colour even in a grid that still answers.
    d.click("lblPATHNAME", before[0] == kBlue ? 1 : 0);
    EXPECT_EQ(d.backColor("lblPATHNAME", 0), before[0]);
    EXPECT_EQ(d.backColor("lblPATHNAME", 1), before[1]);
}

TEST_F(DbuWindow, NoToAnErrorQuestionStopsTheRunAndClosesTheWindow)
{
    const QString folder = addSite("ALPHA", 1, true);
    // MAIN is the first database of a site, so the error comes before any other line is logged and
    // the log below holds that one line alone.
    ASSERT_TRUE(rt::test::damage(QDir(folder).filePath("MAIN.mdb")));
    open();
    // The answer is queued before the click because the box opens while the click is still
    // running; pending() at 0 then shows that the box did appear.
    d.answer(rt::ui::vbNo, "Error During Processing");
    d.click("cmdCancel");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(actions(), QStringList({"MAIN: DATABASE DEFINITION UPDATE INCOMPLETE."}));
    EXPECT_FALSE(win->isLoaded());
}

// The first run has to create the databases and their tables; the second proves the result
// complete, since anything the first left out or made differently would be logged as a change.
TEST_F(DbuWindow, AnEmptySiteGetsEveryRequiredDatabaseAndASecondRunChangesNothing)
{
    const QString folder = addSite("EMPTY", 1, false);
    open();
    d.click("cmdCancel");
    const QStringList first = actions();
    EXPECT_TRUE(first.contains("MAIN: Cannot Find Database."));
    EXPECT_TRUE(first.contains("MAIN: Added New Table."));
    EXPECT_FALSE(first.contains("CVLBQY: Cannot Find Database."));   // optional: left alone
    EXPECT_FALSE(first.contains("MAIN: DATABASE DEFINITION UPDATE INCOMPLETE."));
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath("MAIN.mdb")));
    win->unload();

    open();
    d.click("cmdCancel");
    // Every line is checked, which holds only because a run starts the log afresh: the "Added New
    // Table." lines of the first run are gone.
    for (const QString& line : actions())
        EXPECT_TRUE(line.endsWith(": Database Ok. No Changes Made.")) << line.toStdString();
    auto ws = rt::db::Workspace::create("wksLOOK");
    auto pelist = ws.openDatabase(QDir(folder).filePath("MAIN.mdb")).tableDefs().item("PELIST");
    // The indexes are looked up in the file itself, so their uniqueness does not rest on the log's
    // word alone.
    EXPECT_TRUE(pelist.indexes().item("PELIST").unique());
    EXPECT_TRUE(pelist.indexes().item("PETAG").unique());
    ws.close();
}

TEST_F(DbuWindow, DeveloperModeUpdatesOnlyJobSiteDatabases)
{
    addSite("ALPHA", 1, true);
    QDir().mkpath(QDir(pf.home).filePath("CVLDEV"));
    // The file is left empty: its being there is what turns developer mode on. It is made before
    // open(), as the window shows cmdRefresh from the start.
    QFile dev(QDir(pf.home).filePath("CVLDEV/RIGTALLY.DEV"));
    ASSERT_TRUE(dev.open(QIODevice::WriteOnly));
    dev.close();
    open();
    EXPECT_TRUE(d.visible("cmdRefresh"));
    d.get<QCheckBox>("ckbUpdateUAI")->setChecked(true);
    d.click("cmdCancel");
    const QStringList lines = actions();
    EXPECT_TRUE(lines.contains("CVLUSER: Cannot Process. Development Databases."));
    EXPECT_TRUE(lines.contains("CVLNET: Cannot Process. Development Databases."));
    EXPECT_TRUE(lines.contains("CVLDEF: Cannot Process. Development Databases."));
    EXPECT_TRUE(lines.contains("MAIN: Database Ok. No Changes Made."));
    // The refused copy of the access items is logged after all the databases, under the path name
    // ALL because it belongs to no single site.
    const RowMap last = activity().last();
    EXPECT_EQ(last["PATHNAME"].toString(), "ALL");
    EXPECT_EQ(last["DBNAME"].toString(), "CVLNET");
    EXPECT_EQ(last["Action"].toString(), "Cannot Update UAI. Development Databases.");
}

TEST_F(DbuWindow, AccessItemsAreCopiedOnlyFromANonEmptyList)
{
    addSite("ALPHA", 1, true);
    const QString netDb = QDir(net).filePath("CVLNET.mdb");
    // A row already in the net list shows both outcomes: it must survive the first run, whose
    // source list is empty, and be gone after the second.
    addRow(netDb, "USERACCESSITEMS", {{"UAITAG", Value::longValue(9)}, {"MODULEID", "E"}, {"UAICODE", "OLD"}});
    open();
    d.get<QCheckBox>("ckbUpdateUAI")->setChecked(true);
    d.get<QCheckBox>("ckbCVLUSERONLY")->setChecked(true);
    d.click("cmdCancel");
    EXPECT_EQ(actions().last(), "CVLNET: Cannot Update UAI. No User Access Items.");
    EXPECT_EQ(rowsOf(netDb, "USERACCESSITEMS").size(), 1);   // left as it was
    win->unload();

    // The rows go in with tag 2 before tag 1, so finding "A" first below shows the index order and
    // not the order of entry.
    addRow(
        pf.inProgram("CVLDEF.mdb"), "USERACCESSITEMS",
        {{"UAITAG", Value::longValue(2)}, {"MODULEID", "E"}, {"UAICODE", "B"}, {"Desc", "Second"}, {"FORMNAME", "frmB"}});
    addRow(
        pf.inProgram("CVLDEF.mdb"), "USERACCESSITEMS",
        {{"UAITAG", Value::longValue(1)}, {"MODULEID", "E"}, {"UAICODE", "A"}, {"Desc", "First"}, {"FORMNAME", "frmA"}});
    open();
    d.get<QCheckBox>("ckbUpdateUAI")->setChecked(true);
    d.get<QCheckBox>("ckbCVLUSERONLY")->setChecked(true);
    d.click("cmdCancel");
    EXPECT_EQ(actions().last(), "CVLNET: User Access Items Updated.");
    const auto items = rowsOf(netDb, "USERACCESSITEMS");
    // The copy replaces the list and does not add to it: the old row kept beside the two new ones
    // would make three.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]["UAICODE"].toString(), "A");   // in the order of the index
    EXPECT_EQ(items[1]["FORMNAME"].toString(), "frmB");
}

TEST_F(DbuWindow, ThePrintShowsSixColumnsWithTheRunsDateAndTime)
{
    addSite("ALPHA", 1, true);
    open();
    d.get<QCheckBox>("ckbCVLUSERONLY")->setChecked(true);
    d.click("cmdCancel");
    // The print is a window of its own that takes its lines from the stored log, so the update
    // window can be closed before it is shown.
    win->unload();
    frmDBUPrint print;
    d.show(print);
    d.click("cmdBegin");
    ASSERT_TRUE(print.finished());
    QStringList texts;
    const auto& doc = print.reportControl()->document();
    // Gathers the text drawn on the first page, trimmed, so the checks below do not depend on
    // position or padding.
    for (const auto& op : doc.page(0).ops)
        if (op.kind == rt::report::OpKind::Text) texts << doc.text(op).toString().trimmed();
    for (const char* s : {"Database Definition Update Utility - Activity Log", "Date: 12/17/2026", "Time: 2:05:09 PM",
                          "Job Site", "Database", "Table", "Index", "Field", "Action", "ALPHA", "CVLUSER",
                          "Database Ok. No Changes Made."})
        EXPECT_TRUE(texts.contains(s)) << s;
    print.unload();
}

TEST_F(DbuWindow, ARefreshGivesBackTheDefinitionsAndAMissingCopyChangesNothing)
{
    // The reference copies, built from the definitions where DATABASES says they lie.
    rt::schema::createReferenceCopies();
    // This row exists in the net database only, so finding one row in the MODULES of CVLDEF later
    // shows that the refresh brought it over.
    addRow(QDir(net).filePath("CVLNET.mdb"), "MODULES", {{"MODULEID", "E"}, {"MODULENAME", "Equipment"}});
    // Turns a row into one text of trimmed, upper-case values, so " Main " and "MAIN" compare
    // equal and padding or case does not count as a change.
    const auto key = [](const RowMap& r) {
        QStringList k;
        for (auto it = r.begin(); it != r.end(); ++it) k << it.value().toString().trimmed().toUpper();
        return k.join("|");
    };
    // Sorted, because a refresh may write the same rows back in another order.
    const auto rowsAsText = [&](const QString& table) {
        QStringList out;
        for (const RowMap& r : rowsOf(pf.inProgram("CVLDEF.mdb"), table)) out << key(r);
        out.sort();
        return out;
    };
    const QStringList fields = rowsAsText("NEWDEF");
    const QStringList indexes = rowsAsText("NEWINDEXES");

    frmDBURefresh refresh;
    d.show(refresh);
    d.click("cmdCancel");
    EXPECT_EQ(d.text("lblDBNAME"), "Finished");
    EXPECT_EQ(d.text("lblDBDESC"), "Database Definitions Have Been Refreshed.");
    EXPECT_EQ(rowsAsText("NEWDEF"), fields);
    EXPECT_EQ(rowsAsText("NEWINDEXES"), indexes);
    EXPECT_EQ(rowsOf(pf.inProgram("CVLDEF.mdb"), "MODULES").size(), 1);
    refresh.unload();

    // A reference copy gone: the box, and the definitions stay whole.
    QFile::remove(rt::db::databasePath("C:\\CVLREF\\DATA\\CVLRGT.mdb"));
    frmDBURefresh again;
    d.show(again);
    d.answer(rt::ui::vbOK, "Cannot Locate Target");
    d.click("cmdCancel");
    EXPECT_EQ(d.text("lblDBDESC"), "Database Definitions Have Not Been Changed.");
    EXPECT_EQ(rowsAsText("NEWDEF"), fields);
    again.unload();

    // A refresh from a changed reference copy changes the definitions; building the definitions
    // database from the table definitions again undoes it.
    rt::schema::createDatabase(rt::db::databasePath("C:\\CVLREF\\DATA\\CVLRGT.mdb"), "CVLRGT");
    {
        auto ws = rt::db::Workspace::create("wksREF");
        // Takes one table out of the rebuilt copy, so this refresh differs from the definitions by
        // RGTTAGS alone, the name the question must give.
        ws.openDatabase(rt::db::databasePath("C:\\CVLREF\\DATA\\CVLRGT.mdb")).tableDefs().remove("RGTTAGS");
        ws.close();
    }
    frmDBURefresh third;
    d.show(third);
    d.answer(rt::ui::vbYes, "Tables Will Be Removed",
             "Reference Database: C:\\CVLREF\\DATA\\CVLRGT.mdb\r\nLacks Tables of the Current Definitions: RGTTAGS\r\n"
             "The Next Definition Update Will Remove Them From Every Job Site.\r\n\r\nRefresh Definitions Anyway?");
    d.click("cmdCancel");
    EXPECT_EQ(d.text("lblDBDESC"), "Database Definitions Have Been Refreshed.");
    // Makes sure the refresh really changed the definitions; otherwise the restoring checked below
    // would pass without having restored anything.
    EXPECT_NE(rowsAsText("NEWDEF"), fields);
    third.unload();
    rt::schema::createProgramFolder(pf.program);
    EXPECT_EQ(rowsAsText("NEWDEF"), fields);
    EXPECT_EQ(rowsAsText("NEWINDEXES"), indexes);
}

// A reference copy emptied of its tables is refused, and definitions that name no table of a
// database (as such a refresh would have left them) remove nothing from it.
TEST_F(DbuWindow, AnEmptyReferenceCopyIsRefusedAndTheUpdateKeepsEveryTable)
{
    rt::schema::createReferenceCopies();
    const QString copy = rt::db::databasePath("C:\\CVLREF\\DATA\\CVLRGT.mdb");
    // Replaced by a database that opens normally but has no tables, a different case from the
    // missing copy, which gets its own box.
    QFile::remove(copy);
    {
        auto ws = rt::db::Workspace::create("wksREF");
        ws.createDatabase(copy);
        ws.close();
    }
    const auto count = [&](const QString& table) { return rowsOf(pf.inProgram("CVLDEF.mdb"), table).size(); };
    const qsizetype fields = count("NEWDEF");
    frmDBURefresh refresh;
    d.show(refresh);
    d.answer(rt::ui::vbOK, "Cannot Refresh", "Reference Database Holds No Tables: C:\\CVLREF\\DATA\\CVLRGT.mdb");
    d.click("cmdCancel");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.text("lblDBDESC"), "Database Definitions Have Not Been Changed.");
    EXPECT_EQ(count("NEWDEF"), fields);
    refresh.unload();

    // Definitions left without the tables of CVLRGT.
    {
        auto ws = rt::db::Workspace::create("wksDEFS");
        auto def = ws.openDatabase(pf.inProgram("CVLDEF.mdb"));
        // Both tables must lose their CVLRGT rows, or the update would still find indexes defined
        // for the database.
        for (const char* table : {"NEWDEF", "NEWINDEXES"}) {
            auto rs = def.openRecordset(table);
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                if (rs["DBNAME"].value().toString().trimmed() == "CVLRGT") rs.remove();
        }
        ws.close();
    }
    const QString site = addSite("ALPHA", 1, true);
    const QString rgt = QDir(site).filePath("CVLRGT.mdb");
    // The row guards against a table dropped and made again: the count of tables would be the
    // same, but the row would be lost.
    addRow(rgt, "CATCODES", {{"CATTAG", Value::longValue(1)}});
    // Opens and closes its own workspace at each call, so the test does not hold the database open
    // while the update works on it.
    const auto tables = [&] {
        auto ws = rt::db::Workspace::create("wksLOOK");
        const int n = ws.openDatabase(rgt).tableDefs().count();
        ws.close();
        return n;
    };
    const int before = tables();
    open();
    d.click("cmdCancel");
    EXPECT_EQ(tables(), before);
    EXPECT_EQ(rowsOf(rgt, "CATCODES").size(), 1);
    const QStringList log = actions();
    EXPECT_TRUE(log.contains("CVLRGT: No Table Definitions Found. Database Not Changed."))
        << log.join("\n").toStdString();
    for (const QString& line : log) EXPECT_FALSE(line.contains("Removed")) << line.toStdString();
    // Only the nine characters of "WARNING: " are compared: a database passed over for want of
    // definitions keeps the run from ending as a plain success.
    EXPECT_EQ(d.text("lblNPPATHTEXT").left(9), "WARNING: ");
}

}   // namespace
