// The demo-folder tool as a user runs it: its usage text, refused options, and a demo folder on
// which the DidEvo project chooser and its search work.

#include "support/driver.h"
#include "support/programfolder.h"
#include "toolrun.h"

#include "jobsite/frmZYPSelectProject.h"
#include "platform/ui/keys.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rt::ui;

namespace {

using rt::test::Outcome;

Outcome run(const QString& program, const QStringList& args, const QString& folder)
{
    return rt::test::runTool(program, args, folder);
}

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

}  // namespace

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
    const Case cases[] = {
        {{QStringLiteral("--folder=demo")}, "unknown option --folder=demo"},
        {{QStringLiteral("-x"), QStringLiteral("demo")}, "unknown option -x"},
        {{QStringLiteral("demo"), QStringLiteral("--force")}, "unknown option --force"},
        {{}, "Usage: "},
        {{QStringLiteral("demo"), QStringLiteral("other")}, "Usage: "},
    };
    for (const QString& tool : tools()) {
        for (const Case& c : cases) {
            QTemporaryDir dir;
            const Outcome r = run(tool, c.args, dir.path());
            EXPECT_NE(r.exitCode, 0) << tool.toStdString() << c.args.join(u' ').toStdString();
            EXPECT_TRUE(r.err.contains(QString::fromLatin1(c.says))) << r.err.toStdString();
            EXPECT_EQ(r.out, QString());
            EXPECT_TRUE(QDir(dir.path()).isEmpty()) << tool.toStdString() << c.args.join(u' ').toStdString();
        }
    }
}

TEST(MakeDemo, TheJobSiteGetsTheDemoDataUnlessEmptyIsAsked)
{
    for (const bool empty : {false, true}) {
        QTemporaryDir dir;
        const QStringList args = empty ? QStringList{QStringLiteral("--empty"), QStringLiteral("demo")}
                                       : QStringList{QStringLiteral("demo")};
        const Outcome r = run(QStringLiteral(RIGTALLY_MAKE_DEMO), args, dir.path());
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.err, QString());
        const QString site = QDir(dir.path()).filePath(QStringLiteral("demo/CVLDEMO"));
        const auto equipment = rt::test::rowsOf(QDir(site).filePath(QStringLiteral("CVLRGT.mdb")), QStringLiteral("EQUIPMENT"));
        const auto orders = rt::test::rowsOf(QDir(site).filePath(QStringLiteral("CVLRGT.mdb")), QStringLiteral("RGTROLIST"));
        const auto companies = rt::test::rowsOf(QDir(site).filePath(QStringLiteral("MAIN.mdb")), QStringLiteral("COLIST"));
        EXPECT_EQ(equipment.isEmpty(), empty);
        EXPECT_EQ(orders.isEmpty(), empty);
        EXPECT_EQ(companies.size(), empty ? 0 : 2);
        EXPECT_EQ(rt::test::rowsOf(QDir(site).filePath(QStringLiteral("CVLSYS.mdb")), QStringLiteral("SYSSETTINGS")).size(), 1);
    }
}

TEST(MakeDemo, TheDemoFolderLetsTheDidEvoProjectBeChosen)
{
    QTemporaryDir dir;
    // A folder that begins with "-" is taken after "--".
    const Outcome r = run(QStringLiteral(RIGTALLY_MAKE_DEMO), {QStringLiteral("--"), QStringLiteral("-demo")}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString demo = QDir(dir.path()).filePath(QStringLiteral("-demo"));
    EXPECT_TRUE(QFileInfo::exists(QDir(demo).filePath(QStringLiteral("ZYPPATH.mdb"))));
    EXPECT_GE(projectCodes(QDir(demo).filePath(QStringLiteral("ZYP/ZYPMAIN.mdb"))).size(), 3);

    rt::test::Driver d;
    d.setCurrentFolder(demo);
    frmZYPSelectProject chooser;
    chooser.lngPROJTAG = 0;
    chooser.intSITETYPE = 0;
    d.show(chooser);
    EXPECT_EQ(d.text(QStringLiteral("lblPROJNAME")), QStringLiteral("No Selection Made"));
    QStringList listed;
    d.onModal(
        [&](QWidget& w) {
            listed << w.windowTitle();
            d.key(vbKeyEnd);
            d.click(QStringLiteral("CmdSelect"));
        },
        QStringLiteral("frmqvSearch"));
    d.click(QStringLiteral("cmdProjectSearch"));
    EXPECT_EQ(listed, QStringList{QStringLiteral("Search DidEvo Projects List")});
    EXPECT_FALSE(d.text(QStringLiteral("txtPROJCODE")).isEmpty());
    EXPECT_NE(d.text(QStringLiteral("lblPROJNAME")), QStringLiteral("No Selection Made"));
    d.click(QStringLiteral("optSITETYPE"), 3);
    d.click(QStringLiteral("cmdUpdate"));
    EXPECT_TRUE(chooser.bolGoForIt);
    EXPECT_EQ(chooser.intSITETYPE, 4);
    EXPECT_TRUE(projectCodes(QDir(demo).filePath(QStringLiteral("ZYP/ZYPMAIN.mdb"))).contains(chooser.strPROJCODE));
}
