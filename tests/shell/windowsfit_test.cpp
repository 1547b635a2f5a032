// Every window the menus open, on the demo job site with its data, fits inside the main window as
// it opens: its frame within the frame's client area, a window of its own or a dialog within the
// main window's size. Each command is chosen as a user chooses it; what the window asks at once
// (a box, a chooser, a question) is declined, and every window is closed before the next command.

#include "shell_fixture.h"

#include "platform/ui/form.h"
#include "platform/ui/seams.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>

#include <functional>

using namespace shelltest;

namespace {

// The desktop of a user who declines whatever a window asks as it opens, and looks at its size.
class Declining : public rt::test::Driver {
public:
    std::function<void(QWidget&)> modalSeen;

    int messageBox(const rt::ui::Box& box) override
    {
        switch (box.buttons()) {
        case rt::ui::vbOKOnly: return rt::ui::vbOK;
        case rt::ui::vbYesNo: return rt::ui::vbNo;
        default: return rt::ui::vbCancel;
        }
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return QString(); }
    QString choosePath(rt::ui::Chooser, const QString&, const QString&, const QString&) override { return QString(); }
    bool printDialog(QPrinter*) override { return false; }
    void showModal(QWidget* window) override
    {
        if (!window) return;
        if (window->objectName() == QLatin1String("frmRGTSplash")) {
            advance(2000);   // the watchdog closes it
            return;
        }
        window->show();
        QCoreApplication::processEvents();
        if (modalSeen) modalSeen(*window);
        if (auto* f = qobject_cast<rt::ui::Form*>(window); f && f->isLoaded()) f->unload();
        if (window->isVisible()) window->hide();
    }
};

class WindowsFit : public ::testing::Test, protected rt::test::ProgramFolder {
protected:
    Declining user;
    std::unique_ptr<frmRGTMAIN> main;

    // The demo with its data, built once for the test program's run.
    static QString filledDemo()
    {
        static QTemporaryDir built;
        const QString folder = built.filePath(QStringLiteral("demo"));
        if (!QFileInfo::exists(folder)) rt::shell::makeDemoFolder(folder, QStringLiteral("tester"));
        return folder;
    }
    void SetUp() override
    {
        user.setNow(QDateTime(QDate(2025, 6, 18), QTime(9, 30)));
        copyTree(filledDemo(), program);
        user.setCurrentFolder(program);
        frmRGTMAIN::setEndHandler([] {});
        main = std::make_unique<frmRGTMAIN>();
    }
    void TearDown() override
    {
        user.closeWindows();
        main.reset();
        frmRGTMAIN::setEndHandler({});
    }
};

// The commands of the menu bar, submenus walked, in menu order.
void commandsOf(const QList<QAction*>& actions, QList<QAction*>& out)
{
    for (QAction* a : actions) {
        if (a->isSeparator()) continue;
        if (a->menu()) commandsOf(a->menu()->actions(), out);
        else out << a;
    }
}

QString sizeText(const QRect& r)
{
    return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

TEST_F(WindowsFit, EveryWindowTheMenusOpenFitsTheMainWindowAsItOpens)
{
    main->load();
    // As it opens on a screen with room: the test's own screen is smaller than a desktop's.
    main->resize(main->openingSize(QSize(1920, 1040)));
    main->show();
    user.settle();
    auto* mdi = main->findChild<QMdiArea*>();
    ASSERT_NE(mdi, nullptr);
    const QRect area = mdi->viewport()->rect();
    const QSize whole = main->size();
    QStringList outside;
    QString command;
    user.modalSeen = [&](QWidget& w) {
        if (w.frameGeometry().width() > whole.width() || w.frameGeometry().height() > whole.height())
            outside << command + QStringLiteral(" (dialog ") + w.objectName() + QStringLiteral("): ") +
                           sizeText(w.frameGeometry());
    };
    QList<QAction*> commands;
    commandsOf(main->menuBar()->actions(), commands);
    int opened = 0;
    for (QAction* a : commands) {
        if (!a->isEnabled() || a->objectName() == QLatin1String("miExit")) continue;
        command = a->objectName();
        a->trigger();
        user.settle();
        ++opened;
        for (QMdiSubWindow* sub : mdi->subWindowList())
            if (sub->isVisible() && !area.contains(sub->geometry()))
                outside << command + QStringLiteral(" (") + (sub->widget() ? sub->widget()->objectName() : QString()) +
                               QStringLiteral("): ") + sizeText(sub->geometry());
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != main.get() && top->isVisible() && qobject_cast<rt::ui::Form*>(top) &&
                (top->frameGeometry().width() > whole.width() || top->frameGeometry().height() > whole.height()))
                outside << command + QStringLiteral(" (own ") + top->objectName() + QStringLiteral("): ") +
                               sizeText(top->frameGeometry());
        user.closeWindows();
        for (QMdiSubWindow* sub : mdi->subWindowList()) sub->close();
        user.settle();
    }
    EXPECT_GT(opened, 100);
    EXPECT_EQ(outside, QStringList()) << "main window " << whole.width() << "x" << whole.height() << ", client area "
                                      << area.width() << "x" << area.height();
}

// The main window opens as wide as the windows need where the screen's work area allows, as wide
// as the work area where it is narrower, and never below 1024 x 768.
TEST_F(WindowsFit, TheMainWindowOpensAsWideAsTheWorkAreaAllows)
{
    const QSize roomy = main->openingSize(QSize(1920, 1040));
    EXPECT_GT(roomy.width(), 1211);
    EXPECT_LE(roomy.width(), 1920);
    EXPECT_EQ(roomy.height(), 768);
    EXPECT_EQ(main->openingSize(QSize(1100, 700)), QSize(1100, 768));
    EXPECT_EQ(main->openingSize(QSize(800, 600)), QSize(1024, 768));
    EXPECT_EQ(main->openingSize(QSize()), roomy);
}

}   // namespace
