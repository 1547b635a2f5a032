// The demo-folder tool as a user runs it: its usage text, refused options, and a demo folder on
// which the DidEvo project chooser and its search work.

#include "support/driver.h"
#include "support/programfolder.h"
#include "toolrun.h"

#include "jobsite/frmZYPSelectProject.h"
#include "platform/ui/keys.h"
#include "shell/frmRGTMAIN.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rt::ui;

namespace {

using rt::test::Outcome;

// The folder is the one the tool is started in, so a relative argument such as "demo" ends up
// below it.
Outcome run(const QString& program, const QStringList& args, const QString& folder)
{
    return rt::test::runTool(program, args, folder);
}

// The built program and the script in the source tree must answer help and bad arguments alike, so
// those tests loop over both. The tests that make a demo folder use the built program.
QStringList tools()
{
    return {QStringLiteral(RIGTALLY_MAKE_DEMO), QStringLiteral(RIGTALLY_SOURCE_DIR "/scripts/make-demo")};
}

QStringList projectCodes(const QString& file)
{
    QStringList codes;
    for (const rt::test::RowMap& row : rt::test::rowsOf(file, QStringLiteral("PROJECTS")))
        codes << row[QStringLiteral("PROJCODE")].toString();
    return codes;
}

}   // namespace

// Each run gets a fresh temporary folder, so anything found in it afterwards was made by that run.
TEST(MakeDemo, HelpShowsTheUsageAndMakesNothing)
{
    for (const QString& tool : tools()) {
        for (const char* option : {"--help", "-h"}) {
            QTemporaryDir dir;
            const Outcome r = run(tool, {QString::fromLatin1(option)}, dir.path());
            EXPECT_EQ(r.exitCode, 0) << tool.toStdString() << option;
            EXPECT_TRUE(r.out.startsWith(QStringLiteral("Usage: "))) << r.out.toStdString();
            EXPECT_TRUE(r.out.contains(QStringLiteral("FOLDER"))) << r.out.toStdString();
            EXPECT_TRUE(r.out.contains(QStringLiteral("--empty"))) << r.out.toStdString();
            EXPECT_EQ(r.err, QString());
            EXPECT_TRUE(QDir(dir.path()).isEmpty()) << tool.toStdString() << option;
        }
    }
}

TEST(MakeDemo, UnknownOptionsAndMissingFoldersAreRefused)
{
    struct Case {
        QStringList args;
        const char* says;
    };
    // Options are recognised after the folder too, as "demo --force" shows. No folder and two
    // folders both bring up the usage text, and --user as the last argument has no value to take.
    const Case cases[] = {
        {{QStringLiteral("--folder=demo")}, "unknown option --folder=demo"},
        {{QStringLiteral("-x"), QStringLiteral("demo")}, "unknown option -x"},
        {{QStringLiteral("demo"), QStringLiteral("--force")}, "unknown option --force"},
        {{}, "Usage: "},
        {{QStringLiteral("demo"), QStringLiteral("other")}, "Usage: "},
        {{QStringLiteral("demo"), QStringLiteral("--user")}, "option --user needs a value"},
    };
    for (const QString& tool : tools()) {
        for (const Case& c : cases) {
            QTemporaryDir dir;
            const Outcome r = run(tool, c.args, dir.path());
            // Any code but zero will do here; the message is what tells the cases apart.
            EXPECT_NE(r.exitCode, 0) << tool.toStdString() << c.args.join(u' ').toStdString();
            EXPECT_TRUE(r.err.contains(QString::fromLatin1(c.says))) << r.err.toStdString();
            EXPECT_EQ(r.out, QString());
            // Several cases name a usable folder, "demo", beside the bad argument. It must not
            // appear, so the arguments have to be checked before anything is made.
            EXPECT_TRUE(QDir(dir.path()).isEmpty()) << tool.toStdString() << c.args.join(u' ').toStdString();
        }
    }
}

TEST(MakeDemo, TheJobSiteGetsTheDemoDataUnlessEmptyIsAsked)
{
    // Both variants must give a complete set of databases; what differs is the rows in them.
    for (const bool empty : {false, true}) {
        QTemporaryDir dir;
        const QStringList args = empty ? QStringList{QStringLiteral("--empty"), QStringLiteral("demo")}
                                       : QStringList{QStringLiteral("demo")};
        const Outcome r = run(QStringLiteral(RIGTALLY_MAKE_DEMO), args, dir.path());
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.err, QString());
        // The job site is a folder of its own inside the demo folder, here demo/CVLDEMO.
        const QString site = QDir(dir.path()).filePath(QStringLiteral("demo/CVLDEMO"));
        const auto equipment = rt::test::rowsOf(QDir(site).filePath(QStringLiteral("CVLRGT.mdb")),
                                                QStringLiteral("EQUIPMENT"));
        const auto orders = rt::test::rowsOf(QDir(site).filePath(QStringLiteral("CVLRGT.mdb")),
                                             QStringLiteral("RGTROLIST"));
        const auto companies = rt::test::rowsOf(QDir(site).filePath(QStringLiteral("MAIN.mdb")),
                                                QStringLiteral("COLIST"));
        // Comparing with the flag tests both directions at once: rows must be present without
        // --empty and absent with it.
        EXPECT_EQ(equipment.isEmpty(), empty);
        EXPECT_EQ(orders.isEmpty(), empty);
        EXPECT_EQ(companies.size(), empty ? 0 : 2);
        // The settings row is there in both variants, so --empty leaves out the demo data but not
        // this.
        EXPECT_EQ(
            rt::test::rowsOf(QDir(site).filePath(QStringLiteral("CVLSYS.mdb")), QStringLiteral("SYSSETTINGS")).size(), 1);
    }
}

TEST(MakeDemo, TheDemoFolderLetsTheDidEvoProjectBeChosen)
{
    QTemporaryDir dir;
    // A folder that begins with "-" is taken after "--".
    const Outcome r = run(QStringLiteral(RIGTALLY_MAKE_DEMO), {QStringLiteral("--"), QStringLiteral("-demo")},
                          dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString demo = QDir(dir.path()).filePath(QStringLiteral("-demo"));
    EXPECT_TRUE(QFileInfo::exists(QDir(demo).filePath(QStringLiteral("ZYPPATH.mdb"))));
    EXPECT_GE(projectCodes(QDir(demo).filePath(QStringLiteral("ZYP/ZYPMAIN.mdb"))).size(), 3);

    rt::test::Driver d;
    // The chooser is given no path in this test, so the demo folder has to be the current one
    // before the form is shown.
    d.setCurrentFolder(demo);
    frmZYPSelectProject chooser;
    // Zero for project and site type means nothing is chosen yet, hence the "No Selection Made"
    // caption below.
    chooser.lngPROJTAG = 0;
    chooser.intSITETYPE = 0;
    d.show(chooser);
    EXPECT_EQ(d.text(QStringLiteral("lblPROJNAME")), QStringLiteral("No Selection Made"));
    QStringList listed;
    // The search window is modal, so the click on cmdProjectSearch does not return until it
    // closes. Its handler must therefore be registered first, and it picks the last project in the
    // list.
    d.onModal(
        [&](QWidget& w) {
            listed << w.windowTitle();
            d.key(vbKeyEnd);
            d.click(QStringLiteral("CmdSelect"));
        },
        QStringLiteral("frmqvSearch"));
    d.click(QStringLiteral("cmdProjectSearch"));
    // A single title shows that the search opened exactly once and that the handler really ran.
    EXPECT_EQ(listed, QStringList{QStringLiteral("Search DidEvo Projects List")});
    EXPECT_FALSE(d.text(QStringLiteral("txtPROJCODE")).isEmpty());
    EXPECT_NE(d.text(QStringLiteral("lblPROJNAME")), QStringLiteral("No Selection Made"));
    // The option buttons count from 0 and the site type from 1, so button 3 gives site type 4.
    d.click(QStringLiteral("optSITETYPE"), 3);
    d.click(QStringLiteral("cmdUpdate"));
    EXPECT_TRUE(chooser.bolGoForIt);
    EXPECT_EQ(chooser.intSITETYPE, 4);
    // The code handed back must be one of the stored projects, whichever row the End key landed
    // on.
    EXPECT_TRUE(projectCodes(QDir(demo).filePath(QStringLiteral("ZYP/ZYPMAIN.mdb"))).contains(chooser.strPROJCODE));
}

// A second user of a demo folder, whatever its name: the tool lists the login name under the next
// number, gives it a user folder of its own made from the definitions (nothing of user 1's folder
// is copied, so no session or in-use file of a running program comes along), and the USERPATH row
// that names it; the program started under that name finds the folder without a start-up error.
TEST(MakeDemo, AUserAddedToADemoFolderHasAUserFolderOfItsOwn)
{
    QTemporaryDir dir;
    const QString demo = QDir(dir.path()).filePath(QStringLiteral("site-copy"));
    ASSERT_EQ(run(QStringLiteral(RIGTALLY_MAKE_DEMO), {demo}, dir.path()).exitCode, 0);
    // User 1's program leaves its session file in the user folder.
    QFile session(QDir(demo).filePath(QStringLiteral("CVLUSER/.rigtally-session-host-CVLUSER-1")));
    // An empty file is enough, since its name is what the check on CVLUSER2 looks for. The leading
    // dot makes it a hidden file.
    ASSERT_TRUE(session.open(QIODevice::WriteOnly));
    session.close();
    for (int twice = 0; twice < 2; ++twice) {   // a user added again keeps its number and folder
        const Outcome r = run(QStringLiteral(RIGTALLY_MAKE_DEMO),
                              {QStringLiteral("--user"), QStringLiteral("anne"), demo}, dir.path());
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("anne is user 2, with the user folder ") +
                                   QDir(demo).filePath(QStringLiteral("CVLUSER2"))))
            << r.out.toStdString();
    }
    // Bob gets 3 and not 4, which shows that adding anne a second time used up no number.
    const Outcome third = run(QStringLiteral(RIGTALLY_MAKE_DEMO),
                              {QStringLiteral("--user"), QStringLiteral("bob"), demo}, dir.path());
    EXPECT_TRUE(third.out.contains(QStringLiteral("bob is user 3"))) << third.out.toStdString();

    QStringList users;
    for (const rt::test::RowMap& row :
         rt::test::rowsOf(QDir(demo).filePath(QStringLiteral("CVLNET/CVLNET.mdb")), QStringLiteral("USERLIST")))
        users << QString::number(row[QStringLiteral("USERTAG")].toLong()) + QLatin1Char(' ') +
                     row[QStringLiteral("UserName")].toString().trimmed();
    // Sorting makes the result independent of the row order; as text this works while the numbers
    // have one digit. The first entry is left out of the comparison, as its name is not part of
    // this test.
    users.sort();
    EXPECT_EQ(users.mid(1), QStringList({QStringLiteral("2 anne"), QStringLiteral("3 bob")}));
    QStringList paths;
    for (const rt::test::RowMap& row : rt::test::rowsOf(QDir(demo).filePath(QStringLiteral("USERPATH.mdb")),
                                                        QStringLiteral("USERPATH"), QStringLiteral("USERTAG")))
        paths << QString::number(row[QStringLiteral("USERTAG")].toLong()) + QLatin1Char(' ') +
                     row[QStringLiteral("Path")].toString().trimmed();
    // The paths are stored relative to the demo folder. Tags 0 and 1 share CVLUSER, and the
    // repeated run for anne has added no second row for tag 2.
    EXPECT_EQ(paths,
              QStringList({QStringLiteral("0 CVLUSER"), QStringLiteral("1 CVLUSER"), QStringLiteral("2 CVLUSER2"),
                           QStringLiteral("3 CVLUSER3")}));
    const QDir own(QDir(demo).filePath(QStringLiteral("CVLUSER2")));
    const QDir first(QDir(demo).filePath(QStringLiteral("CVLUSER")));
    // This compares file names: the new folder must have the same databases as user 1's, no more
    // and no fewer.
    EXPECT_EQ(own.entryList({QStringLiteral("*.mdb")}, QDir::Files),
              first.entryList({QStringLiteral("*.mdb")}, QDir::Files));
    // QDir leaves out dot files unless Hidden is asked for, so without that flag this check would
    // pass even if the session file had been copied.
    EXPECT_EQ(own.entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden), QStringList());
    // The demo's remembered choices: reports open on the first job.
    const auto settings = rt::test::rowsOf(own.filePath(QStringLiteral("CVLUSER.mdb")), QStringLiteral("RGTSETTINGS"));
    ASSERT_EQ(settings.size(), 1);
    EXPECT_EQ(settings[0][QStringLiteral("JOBNOPAIR")].toString().trimmed(), QStringLiteral("2401"));

    rt::test::Driver d;
    // Folder and login name must be set before the main form loads, since load() works out the
    // user from them.
    d.setCurrentFolder(demo);
    d.setUserName(QStringLiteral("anne"));
    frmRGTMAIN::setEndHandler([] {});
    {
        // The inner block destroys the form before the end handler is reset below it.
        frmRGTMAIN main;
        // The splash window is modal and opens during load(), so its handler has to be in place
        // beforehand; advancing the time lets it close and load() go on.
        d.onModal([&d](QWidget&) { d.advance(2000); }, QStringLiteral("frmRGTSplash"));
        main.load();
        // A start-up problem would show as a message box, so none may have appeared; the text of
        // the last one is printed if the check fails.
        EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
        // Tag and folder are those the tool reported for anne, now found by the program from her
        // login name alone.
        EXPECT_EQ(main.lngUSERTAG, 2);
        EXPECT_EQ(main.strUSERPATH, QStringLiteral("CVLUSER2"));
    }
    frmRGTMAIN::setEndHandler({});
}
