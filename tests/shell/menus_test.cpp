// The menu bar and the commands of the main window: the menus in order, the commands whose
// windows exist and what they hand over, the Window menu and the about box.

#include "shell_fixture.h"

#include "jobsite/frmDBPBrowse.h"
#include "reports/rentalagreements/frmRGTRAUNINV.h"
#include "reports/repairorders/frmRGTROUNINV.h"
#include "platform/ui/geometry.h"
#include "platform/ui/seams.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QWindow>

using namespace shelltest;

namespace {

// An empty form for the tests that place and arrange windows. The size given is the client area in
// twips; the border and title come on top, so the tests measure the shown window instead of
// reusing these numbers.
class SizedWindow : public rt::ui::Form {
public:
    SizedWindow(int widthTwips, int heightTwips) : Form(QStringLiteral("frmSized"))
    {
        setCaption(QStringLiteral("Sized"));
        setClientSize(widthTwips, heightTwips);
    }
};

// The ampersands stay in the texts, so a comparison also notices an access key that moved to
// another letter.
QStringList captions(const QList<QAction*>& actions)
{
    QStringList out;
    for (QAction* a : actions)
        if (!a->isSeparator()) out << a->text();
    return out;
}

// Commands (leaf entries) and submenus below a menu, counted through every level.
void count(QMenu* m, int& commands, int& submenus)
{
    // Adds to the counters without clearing them, so one pair can run over several menus and the
    // caller sets it to 0 first. An entry that opens a submenu counts only as a submenu. A
    // separator would count as a command, which is why the test below makes sure there are none.
    for (QAction* a : m->actions()) {
        if (QMenu* sub = a->menu()) {
            ++submenus;
            count(sub, commands, submenus);
        } else {
            ++commands;
        }
    }
}

// startUp() is not called: the menus exist as soon as the main window does.
TEST_F(ShellTest, ThirteenMenusInOrderWith121CommandsAnd14Submenus)
{
    const QStringList expected{"&File", "Usage (&Time)", "&Maintenance", "Repair &Orders", "Rental &Agreements",
                               "&Equipment Tables", "&Cost Structure", "&Support Tables", "&Reports", "&Utilities",
                               "Settin&gs", "&Window", "About"};
    EXPECT_EQ(captions(main->menuBar()->actions()), expected);
    int commands = 0;
    int submenus = 0;
    // The thirteen menus of the bar are not part of either number; only what lies below them is
    // counted.
    for (QAction* a : main->menuBar()->actions()) count(a->menu(), commands, submenus);
    EXPECT_EQ(commands, 121);
    EXPECT_EQ(submenus, 14);
    // The search goes through the children at every level, so entries of submenus are checked too.
    // Access keys live in the captions as ampersands; a shortcut would be a second, separate key
    // for the command.
    for (QAction* a : main->menuBar()->findChildren<QAction*>()) {
        EXPECT_FALSE(a->isSeparator());
        EXPECT_TRUE(a->shortcut().isEmpty()) << a->objectName().toStdString();
    }
}

// A few entries whose captions carry doubled or trailing blanks, and their places.
struct EntryCase {
    const char* menu;
    int place;   // from 0
    // The object name of the entry, which also labels the case when it fails.
    const char* control;
    const char* caption;
};
// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// the struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.control; }

// ShellTest already brings the GoogleTest base class, so only the parameter interface is added;
// TestWithParam would bring that base a second time.
class MenuEntry : public ShellTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(MenuEntry, HasItsCaptionAtItsPlace)
{
    const EntryCase c = GetParam();
    QMenu* m = main->menu(QString::fromLatin1(c.menu));
    ASSERT_NE(m, nullptr);
    // Fatal, because at() with an index past the end would bring down the whole test program and
    // not just this case.
    ASSERT_LT(c.place, m->actions().size());
    QAction* a = m->actions().at(c.place);
    EXPECT_EQ(a->objectName(), QString::fromLatin1(c.control));
    EXPECT_EQ(a->text(), QString::fromLatin1(c.caption));
}

// Captions are compared character by character, so tidying a blank in one makes its case fail.
// Places count from 0 and go with the access keys 1 to 9, then A onwards: place 14 is the
// fifteenth entry, and nine digits and six letters lead to F.
INSTANTIATE_TEST_SUITE_P(
    Entries, MenuEntry,
    ::testing::Values(EntryCase{"miFile", 3, "miExit", "E&xit"},
                      EntryCase{"miIER", 1, "miRGTIER2", "&2 - By Equipment Number."},
                      EntryCase{"miRA", 1, "miRGTRAI01", "&2 - Rental  Agreement Invoices"},
                      EntryCase{"miRO", 7, "miRGTROEARNINGSB", "&8 - Repair Order Earnings Report "},
                      EntryCase{"miRGTROCUSCOST", 0, "miRGTROCUSCOST1", "&1 -  Detailed"},
                      EntryCase{"miRO", 12, "miRGTREMTEXT", "&D - Repair Order Invoice Remittance Text"},
                      EntryCase{"miRGTEBS01B", 1, "miRGTEBS01BR", "Raw Data Dump"},
                      EntryCase{"miIJC", 2, "miRGTIJC4", "&4 - by Equipment Numberand Target List of Cost Codes"},
                      EntryCase{"miUtilities", 14, "miUtilRCDCVLRGT", "&F - Repair and Compact RGT Database"},
                      EntryCase{"miUtilities", 2, "miRGTUTILETREF", "&3 - Refresh Equipment Usage Table "},
                      EntryCase{"miSettings", 1, "miNETSET", "&2 - Network Settings"},
                      EntryCase{"miWindow", 2, "miCascade", "&Cascade"},
                      EntryCase{"miAbout", 0, "miHelpAbout", "&About Rigtally"}));

TEST_F(ShellTest, CommandsOfWindowsNotBuiltYetAreDisabled)
{
    // A command that gets its window moves from this list to the one below.
    for (const char* name : {"miRGTEBS03B", "miRGTEBS03U"})
        EXPECT_FALSE(main->menuItem(QString::fromLatin1(name))->isEnabled()) << name;
    // Not the full set of commands: miDBPBrowse, for one, is checked in the test of its own
    // window.
    for (const char* name : {"miExit",
                             "miRGTCUS1",
                             "miRGTSE01",
                             "miHorizontally",
                             "miVertical",
                             "miCascade",
                             "miHelpAbout",
                             "miCVLLOC01",
                             "miCVLCRW01A",
                             "miCVLCRW01B",
                             "miCWLCCG01A",
                             "miCWLCCG01B",
                             "miCWLCCG01C",
                             "miBQYXREF01",
                             "miCVLUDS01",
                             "miRGTCATB",
                             "miRGTFT01",
                             "miRGTRC01",
                             "miPE",
                             "miRGTUTILETREF",
                             "miUTILRPE",
                             "miUtilCCR",
                             "miRGTUTILCKET",
                             "miRGTUTILCSREFORMAT",
                             "miRGTUtilCntrReset",
                             "miRGTUTILROREF",
                             "miRGTUTILCKTAGS",
                             "miDBUDDU",
                             "miRGTUTILMARKUP",
                             "miCVLDELJOBNO",
                             "miRGTUTILLOCKROL",
                             "miRGTUTILFILLEQ",
                             "miRGTEQU01",
                             "miRGTET01",
                             "miRGTRR01",
                             "miRGTCUSRR01",
                             "miRGTROT01",
                             "miRGTTC01",
                             "miRGTROLBR01",
                             "miRGTEBS01BS",
                             "miRGTEBS01BR",
                             "miRGTEBS02B",
                             "miRGTEBS01U",
                             "miRGTEBS02U",
                             "miRGTEBS04B",
                             "miRGTEBS04U",
                             "miRGTEBS05B",
                             "miRGTEBS05U",
                             "miRGTEBS06B",
                             "miRGTEBS09",
                             "miRGTIJC1",
                             "miRGTIJC2",
                             "miRGTIJC4",
                             "miPrintEU01",
                             "miRGTRPTEUINT",
                             "miRGTRPTEUNET",
                             "miRGTEAR1",
                             "miRGTEUH01",
                             "miRGTDEU",
                             "miRGTEUSS",
                             "miRGTCS01",
                             "miRGTIER1",
                             "miRGTIER2",
                             "miRGTDDR",
                             "miRGTETR",
                             "miRGTEBS07B",
                             "miRGTEBS08",
                             "miRGTEBS10",
                             "miRGTRGT01",
                             "miRGTRGT02",
                             "miRGTRGT03",
                             "miRGTRGT04",
                             "miRGTWSS01A",
                             "miRGTWSS01B",
                             "miRGTWSS02A",
                             "miRGTWSS02B",
                             "miRGTCUSV01",
                             "miRGTRAI01",
                             "miRGTRA01",
                             "miRGTRO01",
                             "miRGTROI01",
                             "miRGTRATEXT",
                             "miRGTROITEXT",
                             "miRGTREMTEXT",
                             "miRGTWO01",
                             "miRGTDLU",
                             "miRGTROALR",
                             "miRGTROALRD",
                             "miRGTROEARNINGSA1",
                             "miRGTROEARNINGSA2",
                             "miRGTROEARNINGSB1",
                             "miRGTROEARNINGSB2",
                             "miRGTRAEARNINGSA",
                             "miRGTRAEARNINGSB",
                             "miRGTRAUNINV",
                             "miRGTWOR1",
                             "miRGTWOR2A",
                             "miRGTWOR2B",
                             "miRGTWOR2C",
                             "miRGTWOR3",
                             "miRGTWOR4",
                             "miRGTWOR5",
                             "miRGTEQMH1",
                             "miRGTPOLOG1",
                             "miRGTROUNINV",
                             "miRGTROREV01",
                             "miRGTROREV02",
                             "miRGTROCUSCOST1",
                             "miRGTROCUSCOST2"})
        EXPECT_TRUE(main->menuItem(QString::fromLatin1(name))->isEnabled()) << name;
}

// Every command opens from its access keys: Alt with the key of its menu on the bar, then the key
// of each submenu and its own. The keys of one menu differ from each other. Only the entries the
// system captions without a key ("About" on the bar, "Standard" and "Raw Data Dump") have none; a
// disabled command (the client-code summaries, which do nothing) is reached and opens nothing.
TEST_F(ShellTest, EveryMenuCommandOpensFromItsAccessKeys)
{
    startUp();
    // Qt matches Alt with a letter against the menu bar only while the window is active, so the
    // first key of each path would otherwise open nothing.
    main->activateWindow();
    d.settle();
    // A command and the keys that lead to it from the bar. For "E&xit" under "&File" the keys are
    // F and X, the first pressed with Alt.
    struct Path {
        QAction* command;
        QList<Qt::Key> keys;
    };
    QList<Path> paths;
    QStringList keyless;
    const auto keyOf = [](const QAction* a) {
        // For "&File" the mnemonic is Alt+F. Taking key() drops the Alt and leaves F, which is
        // what a key press inside an open menu needs. Key 0 stands for a caption without an access
        // key.
        const QKeySequence mnemonic = QKeySequence::mnemonic(a->text());
        return mnemonic.isEmpty() ? Qt::Key(0) : Qt::Key(mnemonic[0].key() & 0xffff);
    };
    // A std::function, because the lambda calls itself and an auto variable cannot be used in its
    // own initializer. Each call gets the keys pressed so far and passes on a longer copy, so
    // neighbouring entries do not disturb each other's path.
    std::function<void(const QList<QAction*>&, const QList<Qt::Key>&, const QString&)> walk =
        [&](const QList<QAction*>& actions, const QList<Qt::Key>& keys, const QString& menuName) {
            // New for each menu: two menus may use the same letter, two entries of one menu may
            // not.
            QList<Qt::Key> seen;
            for (QAction* a : actions) {
                const Qt::Key k = keyOf(a);
                // An entry without a key is noted and not entered, so whatever lies below it
                // appears neither in the paths nor in the keyless list.
                if (!k) {
                    keyless << a->objectName();
                    continue;
                }
                EXPECT_FALSE(seen.contains(k)) << menuName.toStdString() << ": " << a->text().toStdString();
                seen << k;
                if (a->menu()) walk(a->menu()->actions(), keys + QList<Qt::Key>{k}, a->objectName());
                else paths.append({a, keys + QList<Qt::Key>{k}});
            }
        };
    walk(main->menuBar()->actions(), {}, QStringLiteral("the menu bar"));
    // The order is that of the walk, from the first menu of the bar to the last.
    EXPECT_EQ(keyless, QStringList({QStringLiteral("miRGTEBS01BS"), QStringLiteral("miRGTEBS01BR"),
                                    QStringLiteral("miAbout")}));
    // Of the 121 commands, the two keyless ones have no path, and neither has the one below
    // "About", because that menu itself has no key. That leaves 118.
    EXPECT_EQ(paths.size(), 121 - 3);

    // The commands are heard here, not carried out.
    QAction* opened = nullptr;
    int openings = 0;
    for (const Path& p : paths) {
        // Removes the real handlers, so that pressing the keys opens no windows or dialogs, some
        // of which would wait for an answer. The command is captured by value because p is only a
        // reference of the loop; the two results are shared by all the handlers.
        QObject::disconnect(p.command, &QAction::triggered, nullptr, nullptr);
        QObject::connect(p.command, &QAction::triggered, main.get(), [&opened, &openings, a = p.command] {
            opened = a;
            ++openings;
        });
    }
    for (const Path& p : paths) {
        opened = nullptr;
        openings = 0;
        QMenu* last = nullptr;   // the menu open when the command's own key is pressed
        for (int i = 0; i < p.keys.size(); ++i) {
            // Taken before each key is sent. For a path of two keys nothing is open at first and
            // Alt with the first key goes to the main window; then the opened menu is found and
            // gets the second key. After the loop, last is the menu that received the final key.
            last = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (i == 0) QTest::keyClick(main.get(), p.keys[i], Qt::AltModifier);
            else if (last) QTest::keyClick(last, p.keys[i]);
            d.settle();
        }
        const std::string name = p.command->objectName().toStdString();
        // Stays null when the first key opened no menu, so the line below must not be reached
        // then.
        ASSERT_NE(last, nullptr) << name;
        EXPECT_TRUE(last->actions().contains(p.command)) << name;
        // Counting, and not just noting the command, also catches a key that fires it twice. A
        // disabled command must not fire at all.
        EXPECT_EQ(openings, p.command->isEnabled() ? 1 : 0) << name;
        if (p.command->isEnabled()) EXPECT_EQ(opened, p.command) << name;
        // A disabled command can leave its menus open. Escape closes them one level at a time; the
        // limit keeps a popup that ignores the key from holding the loop forever, and what is
        // still open after that is closed directly.
        for (int guard = 0; QApplication::activePopupWidget() && guard < 5; ++guard) {
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            d.settle();
        }
        if (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
        // The bar can keep an entry active after its menu has gone. Clearing it gives every path
        // the same start.
        main->menuBar()->setActiveAction(nullptr);
        d.settle();
    }
}

// ---- the about box -----------------------------------------------------------------------------

TEST_F(ShellTest, AboutBoxShowsTheModuleAndSaysSystemInformationIsUnavailable)
{
    startUp();
    // The handler and the answer to the message box are both queued before the trigger below,
    // because everything they react to happens while that call runs.
    d.onModal(
        [&](QWidget& w) {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("About Rigtally"));
            EXPECT_EQ(d.text(QStringLiteral("lblModuleName")), QStringLiteral("Rigtally"));
            EXPECT_EQ(d.text(QStringLiteral("lblVersionNumber")), QStringLiteral("Version 3.6.3"));
            EXPECT_FALSE(d.text(QStringLiteral("lblCRNotice")).trimmed().isEmpty());
            d.click(QStringLiteral("cmdSysInfo"));
            // The message about system information has been answered by now, and it must not have
            // taken the about box with it.
            EXPECT_TRUE(w.isVisible());
            d.click(QStringLiteral("lblHyperLink"));
            d.click(QStringLiteral("cmdOK"));
        },
        QStringLiteral("frmAboutView"));
    d.answer(rt::ui::vbOK, QStringLiteral("Rigtally"), QStringLiteral("System Information Is Unavailable At This Time"));
    main->menuItem(QStringLiteral("miHelpAbout"))->trigger();
    ASSERT_EQ(d.boxes().size(), 1);
    EXPECT_EQ(d.lastBox().buttons(), rt::ui::vbOKOnly);
    // The driver records the address the link would open, so a click on the label can be checked
    // here.
    ASSERT_EQ(d.urls().size(), 1);
    EXPECT_EQ(d.urls().at(0), QStringLiteral("http://www.corvelle.com"));
}

TEST_F(ShellTest, AboutBoxWithBlankCopyrightShowsTheDefaultLine)
{
    frmAboutView about;
    about.strCopyRight = QStringLiteral("   ");
    d.show(about);
    EXPECT_EQ(d.text(QStringLiteral("lblCRNotice")),
              QStringLiteral("Copyright \u00a9 Corvelle Software Group. All rights reserved."));
    about.unload();
}

TEST_F(ShellTest, AboutBoxIsOneInstanceLoadedAgainAtEachChoice)
{
    startUp();
    QWidget* first = nullptr;
    QWidget* second = nullptr;
    // The handler only notes which window was shown and closes it, so that the two choices can be
    // compared by address.
    d.onModal([&](QWidget& w) { first = &w; d.click(QStringLiteral("cmdOK")); }, QStringLiteral("frmAboutView"));
    main->menuItem(QStringLiteral("miHelpAbout"))->trigger();
    d.onModal([&](QWidget& w) { second = &w; d.click(QStringLiteral("cmdOK")); }, QStringLiteral("frmAboutView"));
    main->menuItem(QStringLiteral("miHelpAbout"))->trigger();
    // Needed beside the comparison below, which two null pointers would also pass if the box never
    // opened.
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(first, second);
}

TEST_F(ShellTest, TheProgramShowsItsOwnIconAndTheMenuBarTheDropDownsFont)
{
    startUp();
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    // Equal cache keys mean that both icons share the same data, not merely that they look alike.
    EXPECT_EQ(main->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    EXPECT_EQ(main->menuBar()->font(), main->menu(QStringLiteral("miFile"))->font());
}

TEST_F(ShellTest, TheWindowOpensWideEnoughForEveryMenuOfTheBar)
{
    startUp();
    main->show();
    d.settle();
    QMenuBar* bar = main->menuBar();
    const QList<QAction*> menus = bar->actions();
    ASSERT_EQ(menus.size(), 13);
    const QRect last = bar->actionGeometry(menus.last());   // "About", the last of the bar
    // The screen of the machine that runs the test decides which branch applies. If the last menu
    // ends at 1100 and the screen is 1920 wide, the bar must reach at least 1100; on a screen 1000
    // wide the window must be 1024.
    const int screen = QGuiApplication::primaryScreen()->availableGeometry().width();
    if (screen > last.right()) {
        EXPECT_LE(last.right(), bar->width());   // every menu on the bar, none behind its extension
    } else {
        EXPECT_EQ(main->width(), std::max(1024, screen));   // as wide as the screen allows
    }
    EXPECT_GE(main->width(), 1024);
}

// ---- placing and arranging windows -------------------------------------------------------------

// Centred on the client size; a window taller than the client area opens at its top.
TEST_F(ShellTest, CentringUsesTheClientSizeAndKeepsTheWindowInTheFrame)
{
    startUp();
    main->resize(900, 700);
    d.settle();
    // At 15 twips to the pixel these are 200 and 2000 pixels, so the second window is far taller
    // than the frame of 700.
    for (int heightTwips : {3000, 30000}) {
        auto* w = new SizedWindow(4000, heightTwips);
        w->showChild(false);
        main->centreWindow(w);
        // For the tall window the difference is negative and the limit makes it 0; without it the
        // title bar would lie above the visible area. The left side needs no limit because 4000
        // twips fit the width.
        const int expectedTop = std::max(0, (main->lngMAINHeight() - rt::ui::height(w)) / 2);
        const int expectedLeft = (main->lngMAINWidth() - rt::ui::width(w)) / 2;
        // The tolerance of 15 twips is one pixel at 96 dots per inch, enough for rounding between
        // the two units.
        EXPECT_NEAR(rt::ui::top(w), expectedTop, 15);
        EXPECT_NEAR(rt::ui::left(w), expectedLeft, 15);
        if (heightTwips == 30000) EXPECT_EQ(rt::ui::top(w), 0);
        w->unload();
    }
}

// After the frame is made smaller: a window the menu opens, wider than the client area, and a
// window a list places on the client size it was given before, open within the frame.
TEST_F(ShellTest, AChildWindowOpensWithinTheFrameAfterTheFrameIsMadeSmaller)
{
    startUp();
    main->resize(1200, 860);
    d.settle();
    // Measured while the frame is large and used after it has shrunk, as a list does that was
    // handed the client size when it opened.
    const int givenWidth = main->lngMAINWidth(), givenHeight = main->lngMAINHeight();
    main->resize(560, 420);
    d.settle();
    const QRect area = main->findChild<QMdiArea*>()->viewport()->rect();
    main->menuItem(QStringLiteral("miRGTRA01"))->trigger();
    d.settle();
    QMdiSubWindow* agreements = main->findChild<QMdiArea*>()->activeSubWindow();
    ASSERT_NE(agreements, nullptr);
    // Confirms the premise: centring a window wider than the area would give a negative left, so
    // an x of 0 below shows that it was brought back.
    EXPECT_GT(agreements->width(), area.width());
    EXPECT_EQ(agreements->x(), 0);
    EXPECT_GE(agreements->y(), 0);
    auto* detail = new SizedWindow(6000, 3000);
    detail->showChild(false);
    // The old width is about 18000 twips, so a window of about 6000 is asked to start near 6000
    // and end near 12000. The frame is now 560 pixels, or 8400 twips, wide, so that position lies
    // partly outside.
    rt::ui::move(detail, (givenWidth - rt::ui::width(detail)) / 2, (givenHeight - rt::ui::height(detail)) / 2);
    // The geometry of the subwindow is relative to the viewport of the MDI area, so it can be
    // compared with area directly, both in pixels.
    const QRect placed = qobject_cast<QMdiSubWindow*>(detail->parentWidget())->geometry();
    EXPECT_TRUE(area.contains(placed)) << placed.x() << "," << placed.y() << " " << placed.width() << "x"
                                       << placed.height();
    detail->unload();
    d.closeWindows();
}

TEST_F(ShellTest, MaximisedMainWindowMovesNoWindow)
{
    startUp();
    main->showMaximized();
    d.settle();
    auto* w = new SizedWindow(4000, 3000);
    w->showChild(false);
    // Both values are multiples of 15 and so whole pixels, 10 and 20, which lets the checks below
    // ask for exact equality.
    rt::ui::move(w, 150, 300);
    main->centreWindow(w);
    EXPECT_EQ(rt::ui::left(w), 150);
    EXPECT_EQ(rt::ui::top(w), 300);
    w->unload();
}

TEST_F(ShellTest, DialogsNotPlacedByTheirCommandOpenOverTheMainWindowAndOnTheScreen)
{
    startUp();
    // Small and near the corner, so that a dialog centred on the screen instead of on this window
    // would usually be noticed.
    main->setGeometry(60, 50, 640, 480);
    d.settle();
    QRect shown;
    d.onModal(
        [&](QWidget& w) {
            // Taken while the dialog is open, at the position the user would see.
            shown = w.frameGeometry();
            d.click(QStringLiteral("cmdExit"));
        },
        QStringLiteral("frmNETSET"));
    main->menuItem(QStringLiteral("miNETSET"))->trigger();
    // These are pixels, not twips, so the tolerance is wider here than in the tests that use
    // rt::ui::left() and top().
    EXPECT_NEAR(shown.center().x(), main->frameGeometry().center().x(), 15);
    EXPECT_NEAR(shown.center().y(), main->frameGeometry().center().y(), 15);

    // A window that its code placed beyond the screen is brought back onto it.
    SizedWindow far(4000, 3000);
    // About 13333 pixels in each direction at 15 twips to the pixel.
    rt::ui::move(&far, 200000, 200000);
    // Hiding the window is what ends showModal(); no button is there to close it.
    d.onModal([&](QWidget& w) {
        shown = w.frameGeometry();
        w.hide();
    });
    far.showModal();
    EXPECT_TRUE(far.screen()->availableGeometry().contains(shown)) << shown.x() << "," << shown.y();
}

TEST_F(ShellTest, WindowMenuArrangesAndListsTheChildWindows)
{
    startUp();
    main->resize(900, 700);
    d.settle();
    auto* a = new SizedWindow(3000, 2000);
    a->setCaption(QStringLiteral("First"));
    a->showChild(false);
    auto* b = new SizedWindow(3000, 2000);
    b->setCaption(QStringLiteral("Second"));
    b->showChild(false);
    rt::ui::setSizable(a, true);   // the second keeps its design size
    QMdiSubWindow* sa = qobject_cast<QMdiSubWindow*>(a->parentWidget());
    QMdiSubWindow* sb = qobject_cast<QMdiSubWindow*>(b->parentWidget());
    const QSize area = main->mdiArea()->viewport()->size();
    // Noted before the first arrangement, because the second window has to keep this size through
    // all three commands.
    const QSize fixedSize = sb->size();

    main->menuItem(QStringLiteral("miHorizontally"))->trigger();
    // Arranged horizontally, the windows lie one above the other: the sizable one takes the full
    // width, and the two differ in y. Vertically it is the full height, and they differ in x.
    EXPECT_EQ(sa->width(), area.width());
    EXPECT_EQ(sb->size(), fixedSize);
    EXPECT_NE(sa->y(), sb->y());

    main->menuItem(QStringLiteral("miVertical"))->trigger();
    EXPECT_EQ(sa->height(), area.height());
    EXPECT_EQ(sb->size(), fixedSize);
    EXPECT_NE(sa->x(), sb->x());

    main->menuItem(QStringLiteral("miCascade"))->trigger();
    EXPECT_EQ(sb->size(), fixedSize);
    EXPECT_NE(sa->pos(), sb->pos());

    // The window list below the three commands, the active window marked.
    QMenu* m = main->menu(QStringLiteral("miWindow"));
    // The window entries are filled in when the menu is about to show. The menu is not opened
    // here, so the signal is sent by hand; the entries are read only after that.
    emit m->aboutToShow();
    const QList<QAction*> items = m->actions();
    // The three arranging commands and one entry for each of the two windows.
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[3]->text(), QStringLiteral("&1 First"));
    EXPECT_EQ(items[4]->text(), QStringLiteral("&2 Second"));
    // The second window was shown last, and arranging the windows does not change which one is
    // active.
    EXPECT_TRUE(items[4]->isChecked());
    items[3]->trigger();
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), sa);
    a->unload();
    b->unload();
}

TEST_F(ShellTest, ClickOnTheEmptyBackgroundCascades)
{
    startUp();
    main->resize(900, 700);
    d.settle();
    auto* a = new SizedWindow(3000, 2000);
    a->showChild(false);
    auto* b = new SizedWindow(3000, 2000);
    b->showChild(false);
    QMdiSubWindow* sa = qobject_cast<QMdiSubWindow*>(a->parentWidget());
    QMdiSubWindow* sb = qobject_cast<QMdiSubWindow*>(b->parentWidget());
    // Both windows on the same spot, so that any arrangement has to move at least one of them.
    sa->move(300, 300);
    sb->move(300, 300);
    QWidget* viewport = main->mdiArea()->viewport();
    const QSize fixedSize = sa->size();
    // Five pixels inside the lower right corner. The windows are about 200 pixels wide and start
    // at 300 in a frame of 900, so they do not reach this point and the click lands on the
    // background itself.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(viewport->width() - 5, viewport->height() - 5));
    d.settle();
    EXPECT_NE(sa->pos(), sb->pos());
    // A cascade starts again from the upper left; shifting the windows onwards from where they
    // stood would not pass.
    EXPECT_LT(std::min(sa->x(), sb->x()), 300);
    EXPECT_EQ(sa->size(), fixedSize);
    EXPECT_EQ(sb->size(), fixedSize);
    a->unload();
    b->unload();
}

// A window whose activation yields (as a list re-read does) and counts the clicks of its button.
class YieldingWindow : public rt::ui::Form {
public:
    YieldingWindow() : Form(QStringLiteral("frmYielding"))
    {
        setClientSize(3000, 2000);
        // The numbers are left, top, width and height, in twips like the client size.
        button = add<rt::ui::CommandButton>(QStringLiteral("cmdCount"), {300, 300, 1200, 400});
        button->setCaption(QStringLiteral("&Count"));
        connect(button, &QPushButton::clicked, this, [this] { ++clicks; });
    }
    rt::ui::CommandButton* button = nullptr;
    int clicks = 0;

protected:
    // Lets waiting input be handled in the middle of the activation, so a mouse release can arrive
    // before the press has been dealt with completely.
    void Form_Activate() override { rt::ui::doEvents(); }
};

TEST_F(ShellTest, TheFirstClickOnAWindowBehindReachesTheButtonClicked)
{
    startUp();
    main->resize(900, 700);
    d.settle();
    auto* a = new YieldingWindow;
    a->showChild(false);
    auto* b = new YieldingWindow;
    b->showChild(false);
    d.settle();
    QMdiSubWindow* sa = qobject_cast<QMdiSubWindow*>(a->parentWidget());
    QMdiSubWindow* sb = qobject_cast<QMdiSubWindow*>(b->parentWidget());
    sa->move(0, 0);
    // Well clear of the first window, which is only about 200 pixels wide, so the button can be
    // clicked although its window is not the active one.
    sb->move(400, 300);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    main->mdiArea()->setActiveSubWindow(sa);
    d.settle();
    // The premise of the test: if the second window were already active, the click would cause no
    // activation and nothing would yield.
    ASSERT_EQ(rt::ui::Form::activeForm(), a);

    // A quick click: the release comes in while the window behind yields in its activation.
    QWindow* frame = main->windowHandle();
    ASSERT_TRUE(frame);
    // The mouse events go to the native window and not to the button, so Qt itself has to find the
    // widget below the point and activate its subwindow on the way, as with a real mouse. The
    // point is therefore given in the coordinates of the frame.
    const QPoint at = frame->mapFromGlobal(b->button->mapToGlobal(b->button->rect().center()));
    bool released = false;
    d.onDoEvents([&](int) {
        if (released) return;
        // Set before the release is sent, because handling the release may yield again and come
        // back into this hook.
        released = true;
        QTest::mouseRelease(frame, Qt::LeftButton, Qt::NoModifier, at);
    });
    // The press activates the second window, its Form_Activate() yields, and the hook sends the
    // release, all before this call returns. The check below confirms that it went that way.
    QTest::mousePress(frame, Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_TRUE(released);
    // The hook refers to local variables of this test, so it is taken away as soon as it has done
    // its work.
    d.onDoEvents(nullptr);
    d.settle();
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), sb);
    // Exactly one: the click is neither lost in the activation nor delivered twice.
    EXPECT_EQ(b->clicks, 1);
    a->unload();
    b->unload();
}

// ---- settings ----------------------------------------------------------------------------------

TEST_F(ShellTest, UserSettingsHandTheNewUserFolderToLaterWindows)
{
    startUp();
    const QString other = QDir(program).filePath(QStringLiteral("OTHERUSER"));
    QDir().mkpath(other);
    // The folder needs its databases before the settings window is pointed to it, not just a
    // directory of that name.
    rt::schema::createUserFolder(other);
    d.onModal(
        [&](QWidget&) {
            d.click(QStringLiteral("cmdUSERPATH"));
            d.find(QStringLiteral("txtUSERPATH"));
            // Cleared first, so that the field holds the typed folder alone and not a mixture with
            // the old one.
            d.get<QLineEdit>(QStringLiteral("txtUSERPATH"))->clear();
            d.type(QStringLiteral("txtUSERPATH"), other);
            d.click(QStringLiteral("cmdUSERPATH"));
            d.click(QStringLiteral("cmdExit"));
        },
        QStringLiteral("frmUSERSET"));
    main->menuItem(QStringLiteral("miUSERSET"))->trigger();
    EXPECT_EQ(main->strUSERPATH, other);
}

TEST_F(ShellTest, UserSettingsWithoutAUserNumberKeepTheFolder)
{
    // Removed before startUp(), so that the session begins without a user number. The settings
    // window must then not replace the folder, not even with an empty one.
    QFile::remove(inProgram(QStringLiteral("NETPATH.mdb")));
    startUp();
    d.onModal([&](QWidget&) { d.click(QStringLiteral("cmdExit")); }, QStringLiteral("frmUSERSET"));
    main->menuItem(QStringLiteral("miUSERSET"))->trigger();
    EXPECT_EQ(main->strUSERPATH, QStringLiteral("CVLUSER"));
}

TEST_F(ShellTest, NetworkSettingsAreOpenedForTheModuleCode)
{
    startUp();
    d.onModal(
        [&](QWidget& w) {
            EXPECT_EQ(w.windowTitle(),
                      QStringLiteral("Network Settings Location - Rigtally"));   // the module code chose the title
            d.click(QStringLiteral("cmdExit"));
        },
        QStringLiteral("frmNETSET"));
    main->menuItem(QStringLiteral("miNETSET"))->trigger();
    // Shows that the queued handler was used. Without this the test would pass if the window never
    // opened, since the title is checked only inside the handler.
    EXPECT_EQ(d.pending(), 0);
}

QList<frmDBPBrowse*> openLists(QMdiArea* mdi)
{
    QList<frmDBPBrowse*> out;
    for (QMdiSubWindow* s : mdi->subWindowList())
        if (auto* w = qobject_cast<frmDBPBrowse*>(s->widget())) out << w;
    return out;
}

TEST_F(ShellTest, BrowseJobSitesIsOneListBroughtBackAndCentredAgain)
{
    startUp();
    main->resize(1000, 760);
    d.settle();
    QAction* browse = main->menuItem(QStringLiteral("miDBPBrowse"));
    ASSERT_TRUE(browse->isEnabled());
    browse->trigger();
    d.settle();
    ASSERT_EQ(openLists(main->mdiArea()).size(), 1);
    frmDBPBrowse* list = openLists(main->mdiArea()).first();
    // The main window hands these members to the list: the module letter and the client size on
    // which windows are placed.
    EXPECT_EQ(list->strMODULEID, QStringLiteral("E"));
    EXPECT_EQ(list->lngMAINHeight, main->lngMAINHeight());
    EXPECT_EQ(list->lngMAINWidth, main->lngMAINWidth());
    const int top = rt::ui::top(list);
    const int left = rt::ui::left(list);
    EXPECT_NEAR(top, (main->lngMAINHeight() - rt::ui::height(list)) / 2, 15);

    // The list is moved to the corner and another window put in front, so the second choice has
    // two things to do: activate the list and centre it again.
    rt::ui::move(list, 0, 0);
    auto* other = new SizedWindow(3000, 2000);
    other->showChild(false);
    browse->trigger();
    d.settle();
    ASSERT_EQ(openLists(main->mdiArea()).size(), 1);
    EXPECT_EQ(main->mdiArea()->activeSubWindow()->widget(), list);
    // Exact this time: frame and list have not changed size, so the same calculation must give the
    // same place.
    EXPECT_EQ(rt::ui::top(list), top);
    EXPECT_EQ(rt::ui::left(list), left);
    other->unload();
}

struct CompactCase {
    // The menu entry, the database it works on, and the name under which the notice says the file
    // is kept as a precaution.
    const char* control;
    const char* database;
    const char* backup;
};
void PrintTo(const CompactCase& c, std::ostream* os) { *os << c.control; }

class RepairAndCompact : public ShellTest, public ::testing::WithParamInterface<CompactCase> {};

TEST_P(RepairAndCompact, OpensForTheDatabaseOfTheCurrentSite)
{
    const CompactCase c = GetParam();
    startUp();
    QString notice;
    QString database;
    d.onModal(
        [&](QWidget&) {
            // The texts are copied out while the window is open; the checks run after it has
            // closed.
            notice = d.text(QStringLiteral("lblNotice"));
            database = d.text(QStringLiteral("lblDBNAME"));
            d.click(QStringLiteral("cmdExit"));
        },
        QStringLiteral("frmUtilRCD"));
    main->menuItem(QString::fromLatin1(c.control))->trigger();
    EXPECT_TRUE(notice.contains(QStringLiteral("the file %1 called %2 as a precaution")
                                    .arg(QString::fromLatin1(c.database), QString::fromLatin1(c.backup))))
        << notice.toStdString();
    // The start proves the folder of the current site and the end the file; the separator between
    // them is left open.
    EXPECT_TRUE(database.startsWith(siteText)) << database.toStdString();
    EXPECT_TRUE(database.endsWith(QString::fromLatin1(c.database))) << database.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Databases, RepairAndCompact,
                         ::testing::Values(CompactCase{"miUtilRCDMAIN", "MAIN.mdb", "MAINBKUP.mdb"},
                                           CompactCase{"miUtilRCDCVLRGT", "CVLRGT.mdb", "CVLRGTBKUP.mdb"}));

TEST_F(ShellTest, JobSiteSettingsNameTheSiteAndAreReadAgainAfterwards)
{
    startUp();
    QFile::remove(inProgram(QStringLiteral("ZYPPATH.mdb")));   // the demo's DidEvo folder is not set up here
    // Changed behind the main window's back: the reading after the window closes finds it.
    setField(inSite(QStringLiteral("CVLSYS.mdb")), QStringLiteral("SYSSETTINGS"), QStringLiteral("DIDEVOXREF"),
             Value(true));
    // A second, independent value: the flag alone would not show that the numbers are read again
    // too.
    setField(inSite(QStringLiteral("CVLSYS.mdb")), QStringLiteral("SYSSETTINGS"), QStringLiteral("SITETYPE"),
             Value::integer(3));
    QString caption;
    d.onModal(
        [&](QWidget& w) {
            caption = w.windowTitle();
            // The button's name starts with a capital here, unlike the cmdExit of the other
            // windows.
            d.click(QStringLiteral("CmdExit"));
        },
        QStringLiteral("frmCVLSYS"));
    // This box belongs to the reading that follows the window: the flag set above sends it to
    // ZYPPATH.mdb. It still comes within the trigger below, so the answer has to be waiting.
    d.answer(rt::ui::vbOK, QStringLiteral("Cannot Find Database"));   // "ZYPPATH.mdb" of the program folder
    main->menuItem(QStringLiteral("miSYSSET"))->trigger();
    EXPECT_EQ(caption, QStringLiteral("Settings for Job Site:  CVLDEMO"));
    EXPECT_TRUE(main->bolDIDEVOXREF);
    EXPECT_EQ(main->intSITETYPE, 3);
    EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("ZYPPATH.mdb")));
}

TEST_F(ShellTest, CompanyJobAndJobCostCommandsOpenANewWindowEachTime)
{
    startUp();
    // miCVLCO01 comes first and last, so a command that merely brought its window forward again
    // would leave three windows and not four.
    for (const char* item : {"miCVLCO01", "miCVLJOB01", "miCWLJC01", "miCVLCO01"})
        main->menuItem(QString::fromLatin1(item))->trigger();
    d.settle();
    QStringList names;
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList()) names << sub->widget()->objectName();
    // Sorted, so that the check does not depend on the order in which the MDI area lists its
    // windows.
    names.sort();
    EXPECT_EQ(names, QStringList({"frmCVLCO01", "frmCVLCO01", "frmCVLJOB01", "frmCWLJC01"}));
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
}

}   // namespace

namespace {

// A command that opens one window for good: a second choice brings the same window forward with
// the members handed again.
template <class W>
void expectOneWindowHandedAgain(frmRGTMAIN& main, rt::test::Driver& d, const char* command)
{
    // W must have the members strDATAPATH and lngMAINWidth, and it is named in the call because
    // nothing in the arguments lets the compiler deduce it. The caller runs startUp() first, and
    // no other window of type W may be open.
    QAction* item = main.menuItem(QString::fromLatin1(command));
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    d.settle();
    // Collects the windows afresh at each call, so the same lambda serves before and after the
    // second choice.
    auto windows = [&] {
        QList<W*> out;
        for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
            if (auto* w = qobject_cast<W*>(sub->widget())) out << w;
        return out;
    };
    ASSERT_EQ(windows().size(), 1);
    W* w = windows().first();
    EXPECT_EQ(w->strDATAPATH, main.strDATAPATH);
    EXPECT_EQ(w->lngMAINWidth, main.lngMAINWidth());
    item->trigger();
    d.settle();
    ASSERT_EQ(windows().size(), 1);
    // The same address, so the first window was kept and not replaced by a new one.
    EXPECT_EQ(windows().first(), w);
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    w->unload();
}

TEST_F(ShellTest, UninvoicedRepairOrdersIsOneWindowThatTakesTheSiteHandedAgain)
{
    startUp();
    expectOneWindowHandedAgain<frmRGTROUNINV>(*main, d, "miRGTROUNINV");
}

TEST_F(ShellTest, UninvoicedRentalAgreementsIsOneWindowThatTakesTheSiteHandedAgain)
{
    startUp();
    expectOneWindowHandedAgain<frmRGTRAUNINV>(*main, d, "miRGTRAUNINV");
}

TEST_F(ShellTest, CustomerCostCommandsOpenTheDetailedAndTheSummaryReport)
{
    startUp();
    // Each pair of commands opens the same kind of report in two forms, and the caption tells
    // which form the command asked for. All four windows stay open side by side.
    main->menuItem(QStringLiteral("miRGTROCUSCOST1"))->trigger();
    main->menuItem(QStringLiteral("miRGTROCUSCOST2"))->trigger();
    main->menuItem(QStringLiteral("miRGTROREV01"))->trigger();
    main->menuItem(QStringLiteral("miRGTROREV02"))->trigger();
    d.settle();
    QStringList captions;
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList()) captions << sub->widget()->windowTitle();
    captions.sort();
    EXPECT_EQ(captions, QStringList({"Customer Repair Order Cost Report - Detailed",
                                     "Customer Repair Order Cost Report - Summary",
                                     "Repair Order Revenue Report - All Items",
                                     "Repair Order Revenue Report with Options"}));
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
}

}   // namespace
