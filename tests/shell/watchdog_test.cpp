// The main window's timer: the end of the splash, the maintenance marker files of the job site,
// the shutdown warning that closes itself, and the end of the program with its windows unloaded.

#include "shell_fixture.h"

#include "platform/ui/keys.h"
#include "platform/ui/seams.h"

#include <QMdiArea>

using namespace shelltest;

namespace {

// A child window that records its unload and may refuse it.
class ProbeWindow : public rt::ui::Form {
public:
    explicit ProbeWindow(int* unloads, bool refuse = false)
        : Form(QStringLiteral("frmProbe")), unloads_(unloads), refuse_(refuse)
    {
        setCaption(QStringLiteral("Probe"));
        setClientSize(3000, 2000);
    }

protected:
    void Form_Unload(int& cancel) override
    {
        if (refuse_) {
            cancel = 1;
            return;
        }
        ++*unloads_;
    }

private:
    int* unloads_;
    bool refuse_;
};

TEST_F(ShellTest, SplashIsClosedByTheWatchdogAfterTwoSeconds)
{
    bool shownDuringSplash = true;
    d.onModal(
        [&](QWidget& splash) {
            EXPECT_EQ(d.text(QStringLiteral("lblVersion")), QStringLiteral("Version 3.6.3"));
            d.advance(1500);
            EXPECT_TRUE(splash.isVisible());
            shownDuringSplash = main->isVisible();
            d.advance(500);
        },
        QStringLiteral("frmRGTSplash"));
    main->load();
    EXPECT_FALSE(shownDuringSplash);
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(main->bolSPLASHPHASE);
}

// The user closes the splash at once: the main window shows on the second tick after the load.
struct SplashCloseCase {
    const char* name;
    bool byKey;
};
void PrintTo(const SplashCloseCase& c, std::ostream* os) { *os << c.name; }

class SplashClosedByUser : public ShellTest, public ::testing::WithParamInterface<SplashCloseCase> {};

TEST_P(SplashClosedByUser, MainWindowFollowsOnALaterTick)
{
    d.onModal(
        [&](QWidget&) {
            if (GetParam().byKey) d.type(QStringLiteral("x"));
            else d.click(QStringLiteral("lblVersion"));
        },
        QStringLiteral("frmRGTSplash"));
    main->load();
    EXPECT_TRUE(d.boxes().isEmpty());
    EXPECT_FALSE(main->isVisible());
    d.advance(1000);
    EXPECT_FALSE(main->isVisible());
    d.advance(1000);
    EXPECT_TRUE(main->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Ways, SplashClosedByUser,
                         ::testing::Values(SplashCloseCase{"click_on_version", false},
                                           SplashCloseCase{"typed_key", true}));

TEST_F(ShellTest, WarningEveryThirtySecondsWhileTheFileIsThere)
{
    startUp();
    touch(inSite(QStringLiteral("WARNINGRGT.txt")));
    touch(inSite(QStringLiteral("SHUTDOWNRGT.txt")));   // not looked at while the warning file is there
    d.advance(29000);                                   // counts 1 to 30: no test yet

    int warnings = 0;
    auto warning = [&](QWidget& w) {
        ++warnings;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Application Shutdown Warning"));
        EXPECT_EQ(d.text(QStringLiteral("lblModuleName")), QStringLiteral("Rigtally"));
        EXPECT_EQ(d.text(QStringLiteral("lblWarningText")), QStringLiteral("Warning!"));
        EXPECT_EQ(d.text(QStringLiteral("lblWarningMessage")),
                  QStringLiteral("Is About to be Shutdown for Database Maintenance"));
        // It closes itself on the 21st half-second tick.
        d.advance(10000);
        EXPECT_TRUE(w.isVisible());
        d.advance(500);
    };
    d.onModal(warning, QStringLiteral("frmCVLWarning"));
    d.advance(1000);
    EXPECT_EQ(warnings, 1);

    // The cycle starts again once the warning has closed; its ticks were not counted.
    d.advance(29000);
    EXPECT_EQ(warnings, 1);
    d.onModal(warning, QStringLiteral("frmCVLWarning"));
    d.advance(1000);
    EXPECT_EQ(warnings, 2);
    EXPECT_EQ(endings, 0);
}

TEST_F(ShellTest, WarningClosedWithOk)
{
    startUp();
    touch(inSite(QStringLiteral("WARNINGRGT.txt")));
    d.advance(29000);
    d.onModal([&](QWidget&) { d.click(QStringLiteral("cmdOK")); }, QStringLiteral("frmCVLWarning"));
    d.advance(1000);
    EXPECT_EQ(d.pending(), 0);
}

TEST_F(ShellTest, ShutdownMarkerOfTheSiteEndsTheProgramAfterUnloadingItsWindows)
{
    startUp();
    int unloads = 0;
    auto* probe = new ProbeWindow(&unloads);
    probe->showChild();
    touch(inSite(QStringLiteral("SHUTDOWNRGT.txt")));
    d.advance(29000);
    EXPECT_EQ(endings, 0);
    d.advance(1000);
    EXPECT_EQ(endings, 1);
    EXPECT_EQ(unloads, 1);
    EXPECT_TRUE(d.boxes().isEmpty());
}

TEST_F(ShellTest, MarkerFilesOutsideTheCurrentSiteAreIgnored)
{
    startUp();
    touch(inProgram(QStringLiteral("SHUTDOWNRGT.txt")));
    touch(QDir(program).filePath(QStringLiteral("CVLUSER/WARNINGRGT.txt")));
    d.advance(61000);
    EXPECT_EQ(endings, 0);
}

TEST_F(ShellTest, ExitUnloadsTheOpenWindowsAndEndsWithoutSavingTheFlag)
{
    startUp();
    int unloads = 0;
    (new ProbeWindow(&unloads))->showChild();
    (new ProbeWindow(&unloads))->showChild();
    main->menuItem(QStringLiteral("miExit"))->trigger();
    d.settle();
    EXPECT_EQ(unloads, 2);
    EXPECT_EQ(endings, 1);
    EXPECT_TRUE(rowsOf(QDir(user).filePath(QStringLiteral("CVLUSER.mdb")), QStringLiteral("RGTSETTINGS")).isEmpty());
}

TEST_F(ShellTest, ExitStopsWhenAWindowRefusesToClose)
{
    startUp();
    int unloads = 0;
    auto* probe = new ProbeWindow(&unloads, true);
    probe->showChild();
    main->menuItem(QStringLiteral("miExit"))->trigger();
    EXPECT_EQ(endings, 0);
    EXPECT_TRUE(probe->isLoaded());
    probe->deleteLater();
}

}   // namespace
