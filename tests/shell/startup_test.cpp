// The start-up of the main window on a demo program folder and on folders with problems: what
// it seeds, what it finds, the one box that names every problem, and the context it leaves.

#include "shell_fixture.h"

#include "shell/session.h"

#include "platform/db/error.h"
#include "platform/ui/pathtext.h"
#include "platform/ui/seams.h"
#include "support/waits.h"

#include <QStandardPaths>
#include <QProcess>
#include <QMdiArea>

using namespace shelltest;
using rt::db::Value;
using rt::ui::pathText;

namespace {

// Prefix of the title once the start-up has looked for the job site; the site's name, or
// "Undefined", is appended. A start that stops earlier leaves the bare "Corvelle - Rigtally", so
// the tests use the title to tell how far a load got.
const QString kCaption = QStringLiteral("Corvelle - Rigtally    Job Site: ");

// The baseline for the tests below: each of them changes the folder, the login or the environment
// and expects a difference from these values, or none.
TEST_F(ShellTest, DemoFolderStartsWithoutAProblem)
{
    startUp();

    // GoogleTest evaluates the streamed text only when the expectation fails, so lastBox() is
    // asked for only when at least one box was shown.
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    EXPECT_EQ(endings, 0);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->windowTitle(), kCaption + QStringLiteral("CVLDEMO"));
    // The data path keeps the relative text of the path row, not the absolute folder in the
    // fixture's "site". The comparison with the job-site list and the file names in the error
    // boxes build on this text.
    EXPECT_EQ(main->strDATAPATH, siteText);
    EXPECT_EQ(main->strSITENAME, QStringLiteral("CVLDEMO"));
    EXPECT_EQ(main->lngDBTAG, 1);
    EXPECT_EQ(main->strUSERNAME, QStringLiteral("tester"));
    EXPECT_EQ(main->lngUSERTAG, 1);
    // The number is user * 1000000 + hour * 1000 + minute, so 1 * 1000000 + 10 * 1000 + 0 =
    // 1010000.
    EXPECT_EQ(main->lngSESSION, 1010000);   // user 1 at 10:00
    EXPECT_EQ(main->strUSERPATH, QStringLiteral("CVLUSER"));
    EXPECT_EQ(main->strMODULEID, QStringLiteral("E"));
    EXPECT_EQ(main->strVERSION, QStringLiteral("Version 3.6.3"));
    EXPECT_FALSE(main->bolDIDEVOXREF);
    // From now on the watchdog tests every 30 seconds.
    EXPECT_EQ(main->timer1()->interval(), 1000);
    // The limit counts timer ticks, so the pace is the product of the two values: 30 ticks of 1000
    // ms. Changing one without the other changes the watchdog's period.
    EXPECT_EQ(main->intTICKLIMIT, 30);
}

// A second user of the demo folder, started as scripts/run --user starts it: the login (the
// driver's "tester") is user 1, and the program runs as the demo user the environment names, with
// that user's number and folder, as a second login would. A name the demo maker did not list in
// this folder is not taken: the login's own number and folder.
TEST_F(ShellTest, ASecondDemoUserStartsWithItsOwnNumberAndFolder)
{
#ifndef RIGTALLY_DEMO_USERS
    GTEST_SKIP() << "built without RIGTALLY_DEMO_USERS: the program runs as the login";
#endif
    // Adds "anne" to the folder's list of demo users before any window starts. "bob" is left out
    // on purpose of the second case, which must fall back to the login.
    rt::shell::addDemoUser(program, QStringLiteral("anne"));
    struct Case {
        const char* named;
        const char* user;
        int number;
        const char* folder;
    } const cases[] = {{"anne", "anne", 2, "CVLUSER2"}, {"bob", "tester", 1, "CVLUSER"}};
    for (const Case& c : cases) {
        qputenv("RIGTALLY_DEMO_USER", c.named);
        // Replaces the window that SetUp made, after the environment variable is set, so the whole
        // life of the new window sees the name under test.
        main = std::make_unique<frmRGTMAIN>();
        // expectSplash() scripts the splash once and then returns early. Without this reset the
        // second pass would open a splash that no handler closes.
        splashScripted_ = false;
        startUp();
        EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
        EXPECT_EQ(main->strUSERNAME, QLatin1String(c.user));
        EXPECT_EQ(main->lngUSERTAG, c.number) << c.named;
        EXPECT_EQ(main->strUSERPATH, QLatin1String(c.folder)) << c.named;
        main.reset();
    }
    // The variable belongs to the process, not to the fixture, so a value left behind would carry
    // over to later tests run in the same process.
    qunsetenv("RIGTALLY_DEMO_USER");
    // A list that another user could write names no one.
    QFile list(QDir(program).filePath(rt::ui::demoUsersFile()));
    // The list still names "anne", as the first case proved; only the write permission for others
    // changes. The fallback to "tester" below therefore comes from the permission and not from a
    // missing name.
    ASSERT_TRUE(list.setPermissions(list.permissions() | QFileDevice::WriteOther));
    qputenv("RIGTALLY_DEMO_USER", "anne");
    EXPECT_EQ(rt::ui::userName(), QStringLiteral("tester"));
    qunsetenv("RIGTALLY_DEMO_USER");
    main = std::make_unique<frmRGTMAIN>();
}

// Making the demo folder over an existing one must add nothing and replace nothing. The added
// NORTH row makes a rebuilt table visible: it would hold 1 row instead of 2. The different user
// name does the same for the user list, which must still hold "tester" alone.
TEST_F(ShellTest, DemoFolderMadeAgainKeepsItsRows)
{
    addRow(inProgram(QStringLiteral("DBPATHS.mdb")), QStringLiteral("DBPATHS"),
           {{QStringLiteral("PATHNAME"), QStringLiteral("NORTH")}, {QStringLiteral("PathText"), QStringLiteral("NORTH")}});
    rt::shell::makeDemoFolder(program, QStringLiteral("someone"), rt::shell::DemoData::Empty);
    EXPECT_EQ(rowsOf(inProgram(QStringLiteral("DBPATHS.mdb")), QStringLiteral("DBPATHS")).size(), 2);
    EXPECT_EQ(rowsOf(inProgram(QStringLiteral("RGTPATH.mdb")), QStringLiteral("RGTPATH")).size(), 1);
    const auto users = rowsOf(QDir(net).filePath(QStringLiteral("CVLNET.mdb")), QStringLiteral("USERLIST"));
    ASSERT_EQ(users.size(), 1);
    EXPECT_EQ(users[0][QStringLiteral("UserName")].toString(), QStringLiteral("tester"));
}

TEST_F(ShellTest, ShutdownMarkerInProgramFolderRefusesTheStart)
{
    // An empty path table is what a normal start seeds, so emptying it first gives the last check
    // its meaning: had the load gone past the marker, the table would hold a row.
    emptyTable(inProgram(QStringLiteral("RGTPATH.mdb")), QStringLiteral("RGTPATH"));
    touch(inProgram(QStringLiteral("SHUTDOWNRGT.txt")));
    QString module;
    // The handler must be registered before load(), because the notice is modal and is dealt with
    // while load() is still running. The module name is copied out here since the dialog is gone
    // when load() returns.
    d.onModal(
        [&](QWidget& w) {
            module = d.text(QStringLiteral("lblModuleName"));
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Application Shutdown Notice"));
            EXPECT_EQ(d.text(QStringLiteral("lblShutdownMessage")),
                      QStringLiteral("Is Temporarily Shutdown for Database Maintenance"));
            d.click(QStringLiteral("cmdOK"));
        },
        QStringLiteral("frmCVLShutdown"));
    // Calls load() directly instead of startUp(), which would script a splash that must not appear
    // here.
    main->load();

    EXPECT_EQ(module, QStringLiteral("Rigtally"));
    EXPECT_EQ(endings, 1);
    EXPECT_FALSE(main->isVisible());
    // Nothing was read or seeded: no splash, and the empty path table stays empty.
    EXPECT_TRUE(rowsOf(inProgram(QStringLiteral("RGTPATH.mdb")), QStringLiteral("RGTPATH")).isEmpty());
}

TEST_F(ShellTest, ShutdownNoticeClosesItselfAndTheProgramEnds)
{
    touch(inProgram(QStringLiteral("SHUTDOWNRGT.txt")));
    d.onModal(
        [&](QWidget& w) {
            // Brackets the notice's own time limit: still open after 10000 ms, closed by 10500 ms.
            // Nothing is clicked, so load() can return only because the notice closed itself.
            d.advance(10000);
            EXPECT_TRUE(w.isVisible());
            d.advance(500);
        },
        QStringLiteral("frmCVLShutdown"));
    main->load();
    EXPECT_EQ(endings, 1);
}

TEST_F(ShellTest, BothPathDatabasesMissingStopTheStartInOneBox)
{
    QFile::remove(inProgram(QStringLiteral("RGTPATH.mdb")));
    QFile::remove(inProgram(QStringLiteral("DBPATHS.mdb")));
    // Scripts the splash and then the box, in the order they appear. The expectSplash() inside
    // startUp() then does nothing, because the splash is already scripted.
    expectStartupErrors();
    startUp();

    ASSERT_EQ(d.boxes().size(), 1);
    // The two path databases are looked for in the current folder and named with its full path,
    // unlike the job site's databases, which are named with the relative text of the path row.
    const QString folder = QDir::currentPath();
    EXPECT_EQ(d.lastBox().text,
              QStringLiteral("Critical Errors Encountered. Cannot Continue. ") + kCrLf + kCrLf +
                  QStringLiteral("The database file ") + pathText(folder + QStringLiteral("\\RGTPATH.mdb")) +
                  QStringLiteral(" is missing.") + kCrLf + QStringLiteral("The database file ") +
                  pathText(folder + QStringLiteral("\\DBPATHS.mdb")) + QStringLiteral(" is missing.") + kCrLf);
    EXPECT_EQ(d.lastBox().icon(), rt::ui::vbCritical);
    EXPECT_EQ(d.lastBox().buttons(), rt::ui::vbOKOnly);
    // Without the path databases the program ends. Problems found later in the start-up are only
    // reported, and the tests for them expect no ending.
    EXPECT_EQ(endings, 1);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Corvelle - Rigtally"));
}

TEST_F(ShellTest, EmptyPathTablesAreSeededWithTheDemoSite)
{
    emptyTable(inProgram(QStringLiteral("RGTPATH.mdb")), QStringLiteral("RGTPATH"));
    emptyTable(inProgram(QStringLiteral("DBPATHS.mdb")), QStringLiteral("DBPATHS"));
    // Starts the tag counter at 7 to show that seeding writes it outright: the new site takes tag
    // 1 and the counter becomes 2, whatever it held.
    setField(inProgram(QStringLiteral("DBPATHS.mdb")), QStringLiteral("DBTAGS"), QStringLiteral("DBTAG"),
             Value::longValue(7));
    // "C:\CVLDATA\CVLDEMO" is a folder under the home folder; make it a whole job site.
    const QString demo = QDir(home).filePath(QStringLiteral("CVLDATA/CVLDEMO"));
    // The seeded site has to exist with its databases, or the start-up would list them as missing
    // and the check for no boxes would fail. The settings row switches the DidEvo cross-reference
    // off.
    QDir().mkpath(demo);
    rt::schema::createJobSite(demo);
    addRow(QDir(demo).filePath(QStringLiteral("CVLSYS.mdb")), QStringLiteral("SYSSETTINGS"),
           {{QStringLiteral("DIDEVOXREF"), Value(false)}});
    startUp();

    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    const auto path = rowsOf(inProgram(QStringLiteral("RGTPATH.mdb")), QStringLiteral("RGTPATH"));
    ASSERT_EQ(path.size(), 1);
    // The row stores the path with its drive prefix, as text. Only file access maps it to the
    // folder under the home folder, so the comparisons here use "C:\..." and not the real
    // location.
    EXPECT_EQ(path[0][QStringLiteral("Path")].toString(), QStringLiteral("C:\\CVLDATA\\CVLDEMO"));
    const auto list = rowsOf(inProgram(QStringLiteral("DBPATHS.mdb")), QStringLiteral("DBPATHS"));
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0][QStringLiteral("PATHNAME")].toString(), QStringLiteral("CVLDEMO"));
    EXPECT_EQ(list[0][QStringLiteral("PathText")].toString(), QStringLiteral("C:\\CVLDATA\\CVLDEMO"));
    EXPECT_EQ(list[0][QStringLiteral("DBTAG")].toLong(), 1);
    const auto tags = rowsOf(inProgram(QStringLiteral("DBPATHS.mdb")), QStringLiteral("DBTAGS"));
    ASSERT_EQ(tags.size(), 1);
    EXPECT_EQ(tags[0][QStringLiteral("DBTAG")].toLong(), 2);   // also when it held more
    EXPECT_EQ(main->strDATAPATH, QStringLiteral("C:\\CVLDATA\\CVLDEMO"));
    EXPECT_EQ(main->windowTitle(), kCaption + QStringLiteral("CVLDEMO"));
    EXPECT_EQ(main->lngDBTAG, 1);
}

// Job-site lists whose rows do not name the current folder exactly.
struct UnlistedCase {
    const char* name;
    bool otherCase;   // listed, but in other letter case
};
// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of the
// type it prints. It shows the case's name in reports in place of the raw bytes of the struct.
void PrintTo(const UnlistedCase& c, std::ostream* os) { *os << c.name; }

// Uses WithParamInterface because ShellTest already derives from testing::Test; TestWithParam
// would bring in that base a second time.
class UnlistedSite : public ShellTest, public ::testing::WithParamInterface<UnlistedCase> {};

TEST_P(UnlistedSite, IsUndefinedAndItsDatabasesAreNotTested)
{
    // The path row still says "CVLDEMO". A list row with "cvldemo" does not match it any more than
    // "ELSEWHERE" does, so the lookup is case-sensitive.
    const QString other = GetParam().otherCase ? siteText.toLower() : QStringLiteral("ELSEWHERE");
    setField(inProgram(QStringLiteral("DBPATHS.mdb")), QStringLiteral("DBPATHS"), QStringLiteral("PathText"), other);
    // Both files are removed, but the box below names only CVLSYS.mdb. The check of the site's
    // databases is left out for an undefined site, while the system settings are still looked for,
    // which gives the one line.
    QFile::remove(inSite(QStringLiteral("MAIN.mdb")));
    QFile::remove(inSite(QStringLiteral("CVLSYS.mdb")));
    expectStartupErrors();
    startUp();

    ASSERT_EQ(d.boxes().size(), 1);
    EXPECT_EQ(d.lastBox().text, startupText(QStringLiteral("Job Site is Currently Undefined.") + kCrLf + kCrLf +
                                            QStringLiteral("Cannot find the database file: ") +
                                            pathText(siteText + QStringLiteral("\\CVLSYS.mdb")) + kCrLf));
    EXPECT_EQ(d.lastBox().icon(), rt::ui::vbCritical);
    EXPECT_EQ(main->windowTitle(), kCaption + QStringLiteral("Undefined"));
    EXPECT_EQ(main->lngDBTAG, 0);
    EXPECT_EQ(endings, 0);
}

INSTANTIATE_TEST_SUITE_P(Lists, UnlistedSite,
                         ::testing::Values(UnlistedCase{"other_folder", false}, UnlistedCase{"other_case", true}));

TEST_F(ShellTest, FirstOfTwoRowsWithTheFolderNamesTheSite)
{
    // The added row holds the same folder under a name that sorts before "CVLDEMO" and with tag 5.
    // A lookup ordered by name, or one that takes the last match, would give "AAA" and 5 instead
    // of the first row's values.
    addRow(inProgram(QStringLiteral("DBPATHS.mdb")), QStringLiteral("DBPATHS"),
           {{QStringLiteral("PATHNAME"), QStringLiteral("AAA")},
            {QStringLiteral("PathText"), siteText},
            {QStringLiteral("DBTAG"), Value::longValue(5)}});
    startUp();
    EXPECT_EQ(main->strSITENAME, QStringLiteral("CVLDEMO"));
    EXPECT_EQ(main->lngDBTAG, 1);
}

// Both tables hold "CVLDEMO\", which match as they stand. If the separator were dropped before the
// comparison, "CVLDEMO" would not equal the stored "CVLDEMO\" and the site would be undefined.
// Only the resulting data path loses it.
TEST_F(ShellTest, TrailingSeparatorIsComparedAsStoredThenDropped)
{
    setField(inProgram(QStringLiteral("RGTPATH.mdb")), QStringLiteral("RGTPATH"), QStringLiteral("Path"),
             siteText + QStringLiteral("\\"));
    setField(inProgram(QStringLiteral("DBPATHS.mdb")), QStringLiteral("DBPATHS"), QStringLiteral("PathText"),
             siteText + QStringLiteral("\\"));
    startUp();
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    EXPECT_EQ(main->strSITENAME, QStringLiteral("CVLDEMO"));
    EXPECT_EQ(main->strDATAPATH, siteText);
}

TEST_F(ShellTest, MissingSiteDatabasesAreListedInOrderInOneBox)
{
    // Removed in the opposite order to the one expected in the box, where MAIN.mdb comes first:
    // the order is that of the program's own checks.
    QFile::remove(inSite(QStringLiteral("CVLDLU.mdb")));
    QFile::remove(inSite(QStringLiteral("MAIN.mdb")));
    expectStartupErrors();
    startUp();

    ASSERT_EQ(d.boxes().size(), 1);
    EXPECT_EQ(d.lastBox().text, startupText(QStringLiteral("Cannot find the database file: ") +
                                            pathText(siteText + QStringLiteral("\\MAIN.mdb")) + kCrLf +
                                            QStringLiteral("Cannot find the database file: ") +
                                            pathText(siteText + QStringLiteral("\\CVLDLU.mdb")) + kCrLf));
    // Missing databases do not make the site undefined; its name comes from the list row alone.
    EXPECT_EQ(main->windowTitle(), kCaption + QStringLiteral("CVLDEMO"));
}

// A missing NETPATH.mdb is not reported as a problem. The user number stays 0, so the session
// number is only the time part: 0 * 1000000 + 10 * 1000 + 0 = 10000.
TEST_F(ShellTest, WithoutNetworkDatabaseTheUserIsNumberZero)
{
    QFile::remove(inProgram(QStringLiteral("NETPATH.mdb")));
    startUp();
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    EXPECT_EQ(main->lngUSERTAG, 0);
    EXPECT_EQ(main->lngSESSION, 10000);
    EXPECT_EQ(main->strUSERPATH, QStringLiteral("CVLUSER"));   // the row of user 0
}

TEST_F(ShellTest, NewUserIsListedWithTheNextNumber)
{
    d.setUserName(QStringLiteral("newcomer"));
    expectStartupErrors();   // user 2 has no user folder yet
    startUp();
    // "tester" holds number 1, so the unknown login gets 2 and a row of its own in the shared user
    // list. That row is written even though the same start goes on to report a missing user
    // folder.
    EXPECT_EQ(main->lngUSERTAG, 2);
    EXPECT_EQ(main->strUSERNAME, QStringLiteral("newcomer"));
    const auto users = rowsOf(QDir(net).filePath(QStringLiteral("CVLNET.mdb")), QStringLiteral("USERLIST"));
    ASSERT_EQ(users.size(), 2);
    EXPECT_EQ(users[1][QStringLiteral("UserName")].toString(), QStringLiteral("newcomer"));
}

// A second user of the demo, set up as the README says: a copy of the user folder, named for the
// user's number in USERPATH with the stock sqlite3 tool, and another login name.
TEST_F(ShellTest, ASecondUserWithAFolderOfTheirOwnStartsWithoutAProblem)
{
    // The tool is a separate program that may not be installed, in which case the test is skipped,
    // not failed.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (tool.isEmpty()) GTEST_SKIP() << "the sqlite3 tool is not installed";
    copyTree(user, QDir(program).filePath(QStringLiteral("CVLUSER2")));
    QProcess insert;
    // The row uses number 2 before "anne" is known: the start-up gives her that number as the next
    // after "tester". Without the row the start would report an undefined user folder, as for the
    // newcomer above.
    insert.start(tool, {QDir(program).filePath(QStringLiteral("USERPATH.mdb")),
                        QStringLiteral("INSERT INTO USERPATH (USERTAG, Path) VALUES (2, 'CVLUSER2')")});
    // The insert runs in another process, so the start-up may not begin until it has finished; the
    // exit code has a meaning only after that too.
    ASSERT_TRUE(insert.waitForFinished(rt::test::kHelperWaitMs));
    ASSERT_EQ(insert.exitCode(), 0) << insert.readAllStandardError().toStdString();
    d.setUserName(QStringLiteral("anne"));
    startUp();
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    EXPECT_EQ(main->lngUSERTAG, 2);
    EXPECT_EQ(main->strUSERPATH, QStringLiteral("CVLUSER2"));
}

// The user-folder problems and what they leave.
struct UserFolderCase {
    const char* name;
    // Unlisted leaves the database alone and changes the login, EmptyTable deletes the rows, and
    // NoDatabase deletes the file.
    enum { Unlisted,
           EmptyTable,
           NoDatabase } kind;
    int rowsAfter;   // USERPATH rows afterwards (-1: no database)
};
void PrintTo(const UserFolderCase& c, std::ostream* os) { *os << c.name; }

class UserFolder : public ShellTest, public ::testing::WithParamInterface<UserFolderCase> {};

TEST_P(UserFolder, FallsBackToTheDefaultFolder)
{
    const UserFolderCase c = GetParam();
    const QString db = inProgram(QStringLiteral("USERPATH.mdb"));
    // The new login becomes user 2, and USERPATH has no row for that number.
    if (c.kind == UserFolderCase::Unlisted) d.setUserName(QStringLiteral("newcomer"));
    if (c.kind == UserFolderCase::EmptyTable) emptyTable(db, QStringLiteral("USERPATH"));
    if (c.kind == UserFolderCase::NoDatabase) QFile::remove(db);
    expectStartupErrors();
    startUp();

    const QString lines = QStringLiteral("User Settings Default Database:") + kCrLf +
                          pathText(QStringLiteral("C:\\Corvelle\\CVLUSER\\CVLUSER.mdb")) + kCrLf +
                          QStringLiteral("will be used.") + kCrLf;
    // Only the first part of the message depends on the case: a missing file is named with its
    // full path, while a missing row and an empty table share one text. The default folder does
    // not exist in the temporary home, so the critical part follows in all three cases.
    const QString reason = c.kind == UserFolderCase::NoDatabase
                               ? QStringLiteral("Cannot Find the Database File: ") + kCrLf +
                                     pathText(QDir::currentPath() + QStringLiteral("\\USERPATH.mdb")) + kCrLf
                               : QStringLiteral("Location for User Settings Database is Undefined.") + kCrLf;
    const QString critical = QStringLiteral("Cannot find the database file: ") + kCrLf +
                             pathText(QStringLiteral("C:\\Corvelle\\CVLUSER\\CVLUSER.mdb")) + kCrLf +
                             QStringLiteral("This is a CRITICAL database and must be present") + kCrLf +
                             QStringLiteral("for this application to run properly.");
    ASSERT_EQ(d.boxes().size(), 1);
    EXPECT_EQ(d.lastBox().text, startupText(reason + lines + critical));
    EXPECT_EQ(main->strUSERPATH, QStringLiteral("C:\\Corvelle\\CVLUSER"));
    // With -1 there is no file left to read. An unlisted user leaves the 2 existing rows as they
    // are; only an empty table is seeded, with one row that gives the current user the default
    // folder.
    if (c.rowsAfter >= 0) EXPECT_EQ(rowsOf(db, QStringLiteral("USERPATH")).size(), c.rowsAfter);
    if (c.kind == UserFolderCase::EmptyTable) {
        const auto rows = rowsOf(db, QStringLiteral("USERPATH"));
        EXPECT_EQ(rows[0][QStringLiteral("USERTAG")].toLong(), 1);
        EXPECT_EQ(rows[0][QStringLiteral("Path")].toString(), QStringLiteral("C:\\Corvelle\\CVLUSER"));
    }
}

INSTANTIATE_TEST_SUITE_P(Problems, UserFolder,
                         ::testing::Values(UserFolderCase{"user_not_listed", UserFolderCase::Unlisted, 2},
                                           UserFolderCase{"empty_table", UserFolderCase::EmptyTable, 1},
                                           UserFolderCase{"no_database", UserFolderCase::NoDatabase, -1}));

// The session number from the clock's text.
struct SessionCase {
    const char* name;
    std::int32_t user;
    const char* time;
    std::int32_t session;
};
void PrintTo(const SessionCase& c, std::ostream* os) { *os << c.name; }

// Needs no program folder or window, since sessionNumber() takes the user and the clock text as
// arguments. Hence the plain TestWithParam base.
class SessionNumber : public ::testing::TestWithParam<SessionCase> {};

TEST_P(SessionNumber, IsUserHourAndMinute)
{
    const SessionCase c = GetParam();
    EXPECT_EQ(rt::shell::sessionNumber(c.user, QString::fromLatin1(c.time)), c.session);
}

// For "clock24", 3 * 1000000 + 14 * 1000 + 5 = 3014005; the seconds are not used. The 12-hour text
// instead yields 5 and 9, the minute and second of "2:05:09 PM", so the result depends on the
// clock's format. The largest user gives 2147023059, which still fits below the 32-bit limit of
// 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Clocks, SessionNumber,
    ::testing::Values(SessionCase{"clock24", 3, "03/15/2021 14:05:09", 3014005},
                      SessionCase{"clock12", 3, "3/15/2021 2:05:09 PM", 3005009},
                      SessionCase{"user0", 0, "03/15/2021 00:59:00", 59},
                      SessionCase{"largest_user", 2147, "03/15/2021 23:59:00", 2147023059}));

// 2148 * 1000000 is already above 2147483647, so the time of day makes no difference. The function
// must throw error 6 and not wrap round to a negative session number.
TEST(SessionNumberLimit, UserAbove2147Overflows)
{
    try {
        rt::shell::sessionNumber(2148, QStringLiteral("03/15/2021 14:05:09"));
        FAIL() << "no overflow";
    } catch (const rt::db::Error& e) {
        EXPECT_EQ(e.number, 6);
    }
}

TEST_F(ShellTest, OverflowingSessionEndsTheLoadInItsErrorBox)
{
    d.setUserName(QStringLiteral("user2148"));
    // Listing the login beforehand fixes its number at 2148; an unlisted one would simply get the
    // next free number and no overflow.
    addRow(QDir(net).filePath(QStringLiteral("CVLNET.mdb")), QStringLiteral("USERLIST"),
           {{QStringLiteral("USERTAG"), Value::longValue(2148)},
            {QStringLiteral("UserName"), QStringLiteral("user2148")}});
    expectBox(QStringLiteral("Error Loading RGT"));
    startUp();

    ASSERT_EQ(d.boxes().size(), 1);
    EXPECT_EQ(d.lastBox().text, QStringLiteral("Error Loading RGT.") + kCrLf + kCrLf + QStringLiteral("Error Number: 6") +
                                    kCrLf + kCrLf + QStringLiteral("Error Description: Overflow"));
    EXPECT_EQ(d.lastBox().icon(), rt::ui::vbCritical);
    // The error ends the load before the title gets its job-site part, even though this folder has
    // a valid site.
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Corvelle - Rigtally"));
    // The watchdog keeps its start-up pace; the program runs on.
    EXPECT_EQ(main->timer1()->interval(), 500);
    EXPECT_EQ(main->intTICKLIMIT, 3);
    EXPECT_EQ(endings, 0);
}

// The DidEvo cross-reference settings and the download utility's folder.
struct DidEvoCase {
    const char* name;
    bool on;
    // Each state gets one step further than the one before: no ZYPPATH.mdb, no row in it, a row
    // with only spaces, a path to a folder without ZYPMAIN.mdb, and finally everything in place.
    enum { NoPathDb,
           EmptyTable,
           BlankPath,
           NoMainDb,
           Fine } state;
    const char* problem;   // the line the start-up adds; %P the program folder, %Z the utility's folder
};
void PrintTo(const DidEvoCase& c, std::ostream* os) { *os << c.name; }

class DidEvo : public ShellTest, public ::testing::WithParamInterface<DidEvoCase> {};

TEST_P(DidEvo, SettingsAndUtilityFolder)
{
    const DidEvoCase c = GetParam();
    const QString sys = inSite(QStringLiteral("CVLSYS.mdb"));
    // The settings get values other than zero so that the checks below can tell a value that was
    // read from the 0 that stays when the cross-reference is off.
    setField(sys, QStringLiteral("SYSSETTINGS"), QStringLiteral("DIDEVOXREF"), Value(c.on));
    setField(sys, QStringLiteral("SYSSETTINGS"), QStringLiteral("SITETYPE"), Value::integer(4));
    setField(sys, QStringLiteral("SYSSETTINGS"), QStringLiteral("PROJTAG"), Value::longValue(77));
    const QString zyp = QDir(program).filePath(QStringLiteral("ZYP"));
    const QString pathDb = inProgram(QStringLiteral("ZYPPATH.mdb"));
    // The demo's own DidEvo databases give way to the case's.
    QDir(zyp).removeRecursively();
    QFile::remove(pathDb);
    QDir().mkpath(zyp);
    // Creates the database with an empty table, which is already the EmptyTable state. The
    // conditions below then remove the file or add to it for the other states.
    rt::schema::createDatabase(pathDb, QStringLiteral("ZYPPATH"));
    if (c.state == DidEvoCase::NoPathDb) QFile::remove(pathDb);
    if (c.state == DidEvoCase::BlankPath)
        addRow(pathDb, QStringLiteral("ZYPPATH"), {{QStringLiteral("Path"), QStringLiteral("  ")}});
    if (c.state == DidEvoCase::NoMainDb || c.state == DidEvoCase::Fine)
        addRow(pathDb, QStringLiteral("ZYPPATH"), {{QStringLiteral("Path"), zyp}});
    if (c.state == DidEvoCase::Fine)
        rt::schema::createDatabase(QDir(zyp).filePath(QStringLiteral("ZYPMAIN.mdb")), QStringLiteral("ZYPMAIN"));
    // The folders are temporary and known only at run time, so the case table holds placeholders:
    // "%Z\ZYPMAIN.mdb" becomes the utility folder's path followed by "\ZYPMAIN.mdb". An empty
    // problem stays empty and means that no box is expected.
    const QString problem = pathText(
        QString::fromLatin1(c.problem).replace(QStringLiteral("%P"), QDir::currentPath()).replace(QStringLiteral("%Z"), zyp));
    if (!problem.isEmpty()) expectStartupErrors();
    startUp();

    if (problem.isEmpty()) {
        EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    } else {
        ASSERT_EQ(d.boxes().size(), 1);
        EXPECT_EQ(d.lastBox().text, startupText(problem + kCrLf));
    }
    EXPECT_EQ(main->bolDIDEVOXREF, c.on);
    // With the cross-reference off, the stored 4 and 77 are not taken over; both fields stay 0.
    EXPECT_EQ(main->intSITETYPE, c.on ? 4 : 0);
    EXPECT_EQ(main->lngPROJTAG, c.on ? 77 : 0);
    // The path is kept once a usable row was read, even when ZYPMAIN.mdb is then found missing. A
    // blank row counts as no path.
    EXPECT_EQ(main->strZYPPATH,
              c.on && (c.state == DidEvoCase::NoMainDb || c.state == DidEvoCase::Fine) ? zyp : QString());
}

// The first case has no path database at all and still starts without a box, which shows that the
// switch is tested before any of the utility's files.
INSTANTIATE_TEST_SUITE_P(
    Settings, DidEvo,
    ::testing::Values(DidEvoCase{"off_ignores_everything", false, DidEvoCase::NoPathDb, ""},
                      DidEvoCase{"path_database_missing", true, DidEvoCase::NoPathDb,
                                 "Cannot find the database file: %P\\ZYPPATH.mdb"},
                      DidEvoCase{"path_undefined", true, DidEvoCase::EmptyTable, "DidEvo Database Path is Undefined."},
                      DidEvoCase{"path_empty", true, DidEvoCase::BlankPath, "DidEvo Database Path is Empty."},
                      DidEvoCase{"utility_database_missing", true, DidEvoCase::NoMainDb,
                                 "Cannot find the database file: %Z\\ZYPMAIN.mdb"},
                      DidEvoCase{"all_present", true, DidEvoCase::Fine, ""}));

// ---- the end of the program --------------------------------------------------------------------

TEST_F(ShellTest, ClosingTheMaximisedWindowSavesTheFlag)
{
    startUp();
    main->showMaximized();
    d.settle();
    // Closing the window both saves the settings in the user folder's database and ends the
    // program. The saved row holds the job site's tag along with the window state.
    main->close();
    EXPECT_EQ(endings, 1);
    const auto rows = rowsOf(QDir(user).filePath(QStringLiteral("CVLUSER.mdb")), QStringLiteral("RGTSETTINGS"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][QStringLiteral("DBTAG")].toLong(), 1);
    EXPECT_TRUE(rows[0][QStringLiteral("RGTMAXIMIZED")].toBool());
}

TEST_F(ShellTest, ClosingWithAnUndefinedSiteWarnsOfTheZeroTag)
{
    setField(inProgram(QStringLiteral("DBPATHS.mdb")), QStringLiteral("DBPATHS"), QStringLiteral("PathText"),
             QStringLiteral("C:\\ELSEWHERE"));
    expectStartupErrors();
    startUp();
    // Scripted after startUp() because this box belongs to the closing, not to the start. It only
    // warns: the settings row is still written, with tag 0, and the program still ends.
    d.answer(rt::ui::vbOK, QStringLiteral("Warning"), QStringLiteral("Warning: Job Site Tag is Zero."));
    main->close();
    EXPECT_EQ(endings, 1);
    const auto rows = rowsOf(QDir(user).filePath(QStringLiteral("CVLUSER.mdb")), QStringLiteral("RGTSETTINGS"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][QStringLiteral("DBTAG")].toLong(), 0);
    EXPECT_FALSE(rows[0][QStringLiteral("RGTMAXIMIZED")].toBool());
}

}   // namespace
