// Failures in the windows' handlers, and windows asked to close while their own code runs.

#include "support/driver.h"

#include "platform/db/error.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include <functional>
#include <stdexcept>

using namespace rt::ui;
using rt::test::Driver;

namespace {

// The scripted answers wait for this title and expectBox compares it, so both sides change
// together.
const QString kProcessing = QStringLiteral("Error During Processing");

// The number and text thrown here are what the box must repeat; the expected values in the tests
// have to match them.
[[noreturn]] void damaged()
{
    throw rt::db::Error(3343, QStringLiteral("Unrecognized database format 'CVLUSER.mdb'."));
}

// A window whose handlers fail on request and whose Run lets events through five times.
class frmFailing : public Form {
public:
    frmFailing() : Form(QStringLiteral("frmFailing"))
    {
        setCaption(QStringLiteral("Failing"));
        setClientSize(4000, 3000);
        txtName = addTextBox(QStringLiteral("txtName"), {100, 100, 1500, 285});
        txtCity = addTextBox(QStringLiteral("txtCity"), {100, 500, 1500, 285});
        cmdGo = addButton(QStringLiteral("cmdGo"), {100, 1000, 1000, 375}, QStringLiteral("&Go"));
        cmdRun = addButton(QStringLiteral("cmdRun"), {1200, 1000, 1000, 375}, QStringLiteral("&Run"));
        cmdExit = addButton(QStringLiteral("cmdExit"), {2300, 1000, 1000, 375}, QStringLiteral("E&xit"));
        // The interval equals the 1000 that the timer case advances, so that case gets exactly one
        // tick.
        tmrPoll = addTimer(QStringLiteral("tmrPoll"), 1000);
        // Without the preview, Form_KeyDown would not see F2 while txtCity has the focus, and the
        // "key" case would raise nothing.
        setKeyPreview(true);
        setExitButton(cmdExit);
        connect(cmdGo, &QPushButton::clicked, this, [this] {
            // Counted before the throw, so a click whose handler fails still counts; the modal
            // test relies on this.
            ++goes;
            if (failing == QLatin1String("click")) damaged();
        });
        connect(cmdRun, &QPushButton::clicked, this, &frmFailing::Run);
        connect(cmdExit, &QPushButton::clicked, this, [this] { unload(); });
        connect(txtName, &QLineEdit::textChanged, this, [this](const QString& t) {
            typed = t;
            if (failing == QLatin1String("text")) damaged();
        });
        connect(tmrPoll, &Timer::timer, this, [this] {
            ++ticks;
            if (failing == QLatin1String("timer")) damaged();
        });
        onLostFocus(txtName, [this] {
            // A standard exception carries no error number, so the box is expected to show 0 for
            // it.
            if (failing == QLatin1String("focus")) throw std::runtime_error("lost focus failed");
        });
    }

    QString failing;   // the kind of handler that fails: click, key, text, focus, timer
    bool refuse = false;
    bool failUnload = false;
    int goes = 0;
    int ticks = 0;
    QString typed;
    QList<bool> loadedDuringRun;   // whether the window was still loaded after each yield
    int unloads = 0;

    TextBox* txtName;
    TextBox* txtCity;
    CommandButton* cmdGo;
    CommandButton* cmdRun;
    CommandButton* cmdExit;
    Timer* tmrPoll;

protected:
    void Form_KeyDown(int& keyCode, int) override
    {
        if (failing == QLatin1String("key") && keyCode == vbKeyF2) damaged();
    }
    // A nonzero cancel refuses the close, and Form_Unload is then not reached: unloads stays 0.
    void Form_QueryUnload(int& cancel, int) override { cancel = refuse ? 1 : 0; }
    void Form_Unload(int&) override
    {
        ++unloads;
        if (failUnload) damaged();
    }

private:
    // Members are touched after each yield, so the window object has to outlive the whole loop
    // even when it is closed during the first yield.
    void Run()
    {
        for (int i = 0; i < 5; ++i) {
            doEvents();
            loadedDuringRun << isLoaded();   // a member used after the yield
        }
    }
};

class Guard : public ::testing::Test {
protected:
    // Declared before the window, so the driver is built first and destroyed last.
    Driver d;
    frmFailing form;
    void SetUp() override { d.show(form); }

    // The processing-error box of a failure in `control`, answered.
    void expectBox(const QString& control, const QString& number, const QString& description)
    {
        // A failed ASSERT leaves only this helper, not the calling test; it keeps lastBox from
        // being asked when no box was shown.
        ASSERT_FALSE(d.boxes().isEmpty());
        const auto box = d.lastBox();
        EXPECT_EQ(box.title, kProcessing);
        // For cmdGo this gives "Error Encountered In Form: frmFailing cmdGo", then "Error: 3343",
        // then the description, each on its own line.
        EXPECT_EQ(box.text, QStringLiteral("Error Encountered In Form: frmFailing ") + control +
                                QStringLiteral("\r\nError: ") + number + QStringLiteral("\r\n") + description);
        EXPECT_EQ(box.icon(), vbCritical);
        EXPECT_TRUE(form.isLoaded());
        EXPECT_TRUE(form.isVisible());
    }
};

TEST_F(Guard, AFailingHandlerOfEveryKindShowsTheBoxAndTheWindowGoesOn)
{
    const QString db = QStringLiteral("Unrecognized database format 'CVLUSER.mdb'.");
    // The failing value must match a string tested in frmFailing exactly. A misspelt one makes no
    // handler throw, and the scripted answer is left pending.
    const struct {
        const char* what;
        QString failing;
        std::function<void(Driver&)> act;
        QString control;
        QString number;
        QString description;
    } cases[] = {
        {"a click", "click", [](Driver& d) { d.click("cmdGo"); }, "cmdGo", "3343", db},
        {"Enter on a button", "click",
         [](Driver& d) {
             d.focus("cmdGo");
             d.key(vbKeyReturn);
         },
         "cmdGo", "3343", db},
        {"a key the window previews", "key",
         [](Driver& d) {
             // The error arises in the window's own key handler, yet the box names the control
             // that had the focus, txtCity.
             d.focus("txtCity");
             d.key(vbKeyF2);
         },
         "txtCity", "3343", db},
        {"a change of text", "text", [](Driver& d) { d.type("txtName", "x"); }, "txtName", "3343", db},
        {"a lost focus", "focus",
         [](Driver& d) {
             // txtName must hold the focus before it can lose it; the box names the field that was
             // left, not the one entered.
             d.focus("txtName");
             d.focus("txtCity");
         },
         "txtName", "0", "lost focus failed"},
        {"a timer", "timer", [](Driver& d) { d.advance(1000); }, "tmrPoll", "3343", db},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        form.failing = c.failing;
        // Scripted before the action, because the box comes up while the action runs and an
        // unscripted box fails the test.
        d.answer(vbOK, kProcessing);
        c.act(d);
        expectBox(c.control, c.number, c.description);
        EXPECT_EQ(d.pending(), 0);
        // The window still works.
        form.failing.clear();
        // The cases share one window, so the count is compared with its value just before: after
        // the first case it is already 2, one failing click and one good one.
        const int goes = form.goes;
        d.click("cmdGo");
        EXPECT_EQ(form.goes, goes + 1);
    }
}

TEST_F(Guard, ASlotGetsTheSignalsArguments)
{
    // The text changes with each character; typed ends as "Ab" only if the slot receives the
    // signal's argument.
    d.type("txtName", "Ab");
    EXPECT_EQ(form.typed, "Ab");
}

TEST_F(Guard, AFailureInAModalWindowIsShownThereAndItsCallerGoesOn)
{
    frmFailing modal;
    modal.failing = QStringLiteral("click");
    bool after = false;
    // showModal returns only once the window has closed, so the script is set before the click
    // that opens it, and it closes the window itself through cmdExit.
    d.onModal([&](QWidget&) {
        d.answer(vbOK, kProcessing);
        // Both windows have a cmdGo; inside the script the driver acts on the modal one, which
        // modal.goes confirms.
        d.click("cmdGo");
        EXPECT_TRUE(modal.isVisible());
        d.click("cmdExit");
    });
    // A handler of the window below opens the modal window, as a command button does.
    QObject::connect(form.cmdGo, &QPushButton::clicked, &form, [&] {
        modal.showModal();
        after = true;
    });
    d.click("cmdGo");
    // True only if the failure stayed inside the modal window and did not unwind through showModal
    // into this handler.
    EXPECT_TRUE(after);
    EXPECT_EQ(modal.goes, 1);
    EXPECT_EQ(d.lastBox().title, kProcessing);
}

TEST_F(Guard, AFailingUnloadIsShownAndTheWindowStillCloses)
{
    form.failUnload = true;
    d.answer(vbOK, kProcessing);
    d.click("cmdExit");
    // Once the query has let the close go on, an error in Form_Unload no longer stops it; the box
    // gives Form_Unload where a control's name would stand.
    EXPECT_FALSE(form.isLoaded());
    EXPECT_TRUE(d.lastBox().text.startsWith("Error Encountered In Form: frmFailing Form_Unload"));
}

// An object of no window whose event handler fails: the application object catches it.
class Plain : public QObject {
protected:
    bool event(QEvent*) override { throw std::runtime_error("plain failed"); }
};

TEST(LastResort, AFailureNoHandlerCaughtIsShownAndTheProgramGoesOn)
{
    Driver d;
    // The catching is done by the kit's Application, so the test means nothing under another
    // application class and stops here.
    ASSERT_NE(dynamic_cast<Application*>(&rt::test::app()), nullptr);
    Plain o;
    o.setObjectName(QStringLiteral("plainObject"));
    // With no window around it, the object's own name stands alone in the place of form and
    // control.
    d.answer(vbOK, kProcessing, QStringLiteral("Error Encountered In Form: plainObject\r\nError: 0\r\nplain failed"));
    QEvent e(QEvent::User);
    // The event counts as handled although its handler threw.
    EXPECT_TRUE(QCoreApplication::sendEvent(&o, &e));
}

TEST_F(Guard, ExitPressedDuringARunClosesTheWindowWhenTheRunReturns)
{
    // The exit is pressed in one of five yields, yet all five entries must read true: the unload
    // waits until Run returns, then happens once.
    d.onDoEvents([&](int count) {
        if (count == 2) d.click("cmdExit");
    });
    d.click("cmdRun");
    EXPECT_EQ(form.loadedDuringRun, QList<bool>({true, true, true, true, true}));
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(form.unloads, 1);
}

TEST_F(Guard, AnUnloadRefusedDuringARunKeepsTheWindow)
{
    form.refuse = true;
    // Asked once, the refusal comes back at once as false, and nothing is left over to close the
    // window after the run.
    d.onDoEvents([&](int count) {
        if (count == 1) EXPECT_FALSE(form.unload());
    });
    d.click("cmdRun");
    EXPECT_TRUE(form.isLoaded());
    EXPECT_EQ(form.unloads, 0);
}

TEST(BusyChild, AChildClosedByItsFrameDuringARunIsDeletedOnlyAfterTheRun)
{
    Driver d;
    // Made on the heap and not deleted here, since a child shown this way is deleted after it
    // unloads; the QPointer shows when.
    auto* form = new frmFailing;
    QPointer<frmFailing> alive(form);
    form->showChild();
    QList<bool> aliveDuringRun;
    d.onDoEvents([&](int count) {
        if (count == 1) form->window()->close();
        d.settle();   // deferred deletes run here, as they may in a long loop
        aliveDuringRun << !alive.isNull();
    });
    // The click returns only after Run has finished, so the list already holds its five entries;
    // the delete is due in the settle that follows.
    QTest::mouseClick(form->cmdRun, Qt::LeftButton);
    EXPECT_EQ(aliveDuringRun, QList<bool>({true, true, true, true, true}));
    d.settle();
    EXPECT_TRUE(alive.isNull());
}

TEST(SafeAnswers, ABoxThatEndsWithoutAnAnswerGivesTheSafeOne)
{
    const struct {
        int buttons;
        int safe;
    } cases[] = {
        {vbOKOnly, vbOK},
        {vbOKCancel, vbCancel},
        {vbYesNoCancel, vbCancel},
        {vbYesNo, vbNo},
        {vbRetryCancel, vbCancel},
        {vbAbortRetryIgnore, vbAbort},
    };
    for (const auto& c : cases) {
        Box b;
        // The icon and default button share the style value with the button set, so safeAnswer
        // must pick the set out; for Yes/No it is No even with the first button as default.
        b.style = c.buttons | vbQuestion | vbDefaultButton1;
        EXPECT_EQ(b.safeAnswer(), c.safe) << buttonsName(c.buttons).toStdString();
        // Zero means the box ended without an answer; the next check shows that an answer the box
        // offers is passed through unchanged.
        EXPECT_EQ(b.answerOrSafe(0), c.safe);
        EXPECT_EQ(b.answerOrSafe(b.answers().first()), b.answers().first());
    }
    Box yesNo;
    yesNo.style = vbYesNo;
    EXPECT_EQ(yesNo.answerOrSafe(vbOK), vbNo);   // an answer it does not offer is no Yes
}

}   // namespace
