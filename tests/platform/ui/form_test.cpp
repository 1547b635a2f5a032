// The window kit driven as a user would, on a small sample window.

#include "sample_form.h"
#include "support/driver.h"

#include "platform/ui/entry.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QClipboard>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QMenu>
#include <QMenuBar>
#include <QKeyEvent>
#include <QWindow>
#include <QTest>

using namespace rt::ui;
using rt::test::Driver;
using sample::frmSample;

namespace {

class SampleWindow : public ::testing::Test {
protected:
    Driver d;
    frmSample form;
    void SetUp() override { d.show(form); }
};

TEST_F(SampleWindow, TypedTextAndEnterMoveTheFocus)
{
    EXPECT_EQ(d.focused(), "txtName");
    d.type("txtName", "Smith\r");
    EXPECT_EQ(d.text("txtName"), "Smith");
    EXPECT_EQ(d.focused(), "txtCity");
    d.type("Austin\r");
    EXPECT_EQ(d.focused(), "cmdOK");
}

TEST_F(SampleWindow, EnteringAFieldSelectsItsTextSoTypingReplacesIt)
{
    d.type("txtName", "Smith");
    d.type("txtCity", "x");
    d.type("txtName", "Jones");
    EXPECT_EQ(d.text("txtName"), "Jones");
}

TEST_F(SampleWindow, MaxLengthHoldsTypedPastedAndCodeSetText)
{
    d.type("txtName", "ABCDEFGHIJKL");
    EXPECT_EQ(d.text("txtName"), "ABCDEFGHIJ");
    auto* name = d.get<TextBox>("txtName");
    name->setText("ABCDEFGHIJKLMNOP");
    EXPECT_EQ(d.text("txtName"), "ABCDEFGHIJ");
    name->setText("ABC");
    name->setSelStart(3);
    QApplication::clipboard()->setText("123456789");
    d.key(vbKeyV, vbCtrlMask);
    EXPECT_EQ(d.text("txtName"), "ABC1234567");   // a paste keeps what fits
    name->setMaxLength(4);
    EXPECT_EQ(d.text("txtName"), "ABC1");
}

TEST_F(SampleWindow, AClickIntoAFilledBoxSelectsItsTextSoTypingReplacesIt)
{
    // A new record's box holds blanks to its length; the window selects them on entry.
    auto* name = d.get<TextBox>("txtName");
    name->setText(QString(10, u' '));
    d.focus("txtCity");
    d.type("txtName", "Smith");   // the driver clicks into the box
    EXPECT_EQ(d.text("txtName"), "Smith");
    // A click into the box that has the focus puts the caret where it was clicked.
    d.click("txtName");
    EXPECT_FALSE(name->hasSelectedText());
}

TEST_F(SampleWindow, AClickSelectsTheBoxsTextWhenTheFocusHandlersYieldOnTheWay)
{
    // The field left and the one entered may each let the window system run (a long lookup
    // showing its progress) before the click's press reaches the box.
    auto* name = form.control<TextBox>("txtName");
    auto* city = form.control<TextBox>("txtCity");
    name->setText(QStringLiteral("Smith"));
    city->setText(QStringLiteral("Austin"));
    struct Case {
        bool leftYields, enteredYields;
    };
    for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        form.onLostFocus(name, [&] {
            if (c.leftYields) QCoreApplication::processEvents();
        });
        form.onGotFocus(city, [&] {
            if (c.enteredYields) QCoreApplication::processEvents();
            selectAll(city);
        });
        d.focus("txtName");
        d.type("txtCity", "DALLAS");
        EXPECT_EQ(d.text("txtCity"), "DALLAS") << c.leftYields << c.enteredYields;
        city->setText(QStringLiteral("Austin"));
    }
    // The click that entered it is over: the next one puts the caret where it was clicked.
    d.click("txtCity");
    EXPECT_FALSE(city->hasSelectedText());
}

TEST_F(SampleWindow, AClickOnAButtonIsNotLostWhileTheFocusHandlersLetTheWindowSystemRun)
{
    // On a display the release of a click may come while the box left is still being checked
    // (a lookup showing its progress), before the press has reached the button.
    auto* ok = form.control<QPushButton>("cmdOK");
    auto* city = form.control<TextBox>("txtCity");
    QWindow* window = form.windowHandle();
    const QPoint at = ok->mapTo(&form, ok->rect().center());
    form.onLostFocus(city, [&] { QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at); });
    d.type("txtName", "Smith");
    d.focus("txtCity");
    d.answer(vbNo, "Confirm", "Save?");
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
    d.settle();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.text("lblStatus"), "No");
    EXPECT_EQ(d.focused(), "cmdOK");
}

TEST_F(SampleWindow, KeyPreviewSeesKeysFirstAndCanSwallowThem)
{
    d.type("txtName", "a*b");
    EXPECT_EQ(d.text("txtName"), "ab");   // the window's KeyPress swallowed "*"
    d.key(vbKeyF1 + 1);
    EXPECT_EQ(d.text("lblStatus"), "F2");
    d.type("txtCity", "abc1");
    EXPECT_EQ(d.text("txtCity"), "ABC1");   // the control's KeyPress changed each letter
}

TEST_F(SampleWindow, KeyDownGetsVirtualKeysAndKeyPressOnlyCharacters)
{
    d.focus("txtCity");
    for (int code : {vbKeyDelete, vbKeyHome, vbKeyA, vbKeyBack}) d.key(code);
    d.key(vbKeyA, vbShiftMask);
    d.key(vbKeyA + 16, vbAltMask);                                           // Alt+Q: no button answers it
    EXPECT_EQ(form.keyDowns, QList<int>({46, 36, 65, 8, 16, 65, 18, 81}));   // Shift and Alt are keys too
    EXPECT_EQ(form.keyPresses, QList<int>({'a', 8, 'A'}));
}

// As the window system sends it: Alt and a letter carry the letter's text.
TEST_F(SampleWindow, AnAltKeyThatNoControlAnswersTypesNothing)
{
    d.type("txtName", "ab");
    for (const auto& [key, text] : {std::pair{Qt::Key_Q, "q"}, std::pair{Qt::Key_5, "5"}}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::AltModifier, QString::fromLatin1(text));
        QApplication::sendEvent(QApplication::focusWidget(), &press);
    }
    EXPECT_EQ(d.text("txtName"), "ab");
    EXPECT_EQ(form.keyPresses.count('q'), 0);
}

TEST_F(SampleWindow, EscapePressesTheCancelButton)
{
    d.focus("txtCity");
    d.key(vbKeyEscape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(d.boxes().isEmpty());
}

TEST_F(SampleWindow, EnterClicksTheDefaultButton)
{
    form.setDefaultButton(d.get<QPushButton>("cmdOK"));
    d.answer(vbYes, "Confirm", "Save?");
    d.type("txtName", "Smith\r");
    EXPECT_EQ(d.text("lblStatus"), "Yes");
    EXPECT_EQ(d.focused(), "txtName");
}

TEST_F(SampleWindow, QueryUnloadCanRefuse)
{
    d.type("txtName", "Smith");
    d.answer(vbNo, "Verify Exit", "Abandon Changes?");
    d.key(vbKeyEscape);
    EXPECT_TRUE(form.isVisible());
    d.answer(vbYes, "Verify Exit");
    d.click("cmdCancel");
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(d.boxes().size(), 2);
}

TEST_F(SampleWindow, ScriptedYesNoBoxIsReadBackExactly)
{
    d.type("txtName", "Smith");
    d.answer(vbYes);
    d.click("cmdOK");
    ASSERT_EQ(d.boxes().size(), 1);
    const auto box = d.lastBox();
    EXPECT_EQ(box.title, "Confirm");
    EXPECT_EQ(box.text, "Save?");
    EXPECT_EQ(box.buttons(), vbYesNo);
    EXPECT_EQ(box.icon(), vbQuestion);
    EXPECT_EQ(box.answer, vbYes);
    EXPECT_EQ(d.text("lblStatus"), "Yes");
}

TEST_F(SampleWindow, AnUnexpectedBoxFailsTheTestAndIsAnsweredCautiously)
{
    d.type("txtName", "Smith");
    EXPECT_NONFATAL_FAILURE(d.click("cmdOK"), "Unexpected message box \"Confirm\": \"Save?\" (Yes/No, question)");
    EXPECT_EQ(d.text("lblStatus"), "No");
}

TEST_F(SampleWindow, FieldErrorsColourTheFieldAndRefuseTheUpdate)
{
    d.focus("txtName");
    d.focus("txtCity");   // leaving the blank name
    auto* box = d.get<bwErrorBox>("bwErrorBox1");
    EXPECT_TRUE(d.visible("bwErrorBox1"));
    EXPECT_TRUE(box->HasErrors());
    EXPECT_EQ(d.backColor("txtName"), kFieldErrorColor);

    d.answer(vbOK, "Cannot Update", "Errors Detected: \r\n\r\nBlank Name Detected.");
    d.click("cmdOK");
    EXPECT_EQ(d.lastBox().icon(), vbCritical);
    EXPECT_EQ(d.focused(), "txtName");

    d.type("Smith\r");
    EXPECT_FALSE(box->HasErrors());
    EXPECT_FALSE(d.visible("bwErrorBox1"));
    EXPECT_EQ(d.backColor("txtName"), kWhite);
}

TEST_F(SampleWindow, AFieldThatLostFocusCanTakeItBackWithoutCheckingTheOther)
{
    auto* name = form.control<TextBox>("txtName");
    auto* city = form.control<TextBox>("txtCity");
    int cityChecks = 0;
    int cityEntered = 0;
    form.onLostFocus(name, [name] { name->setFocus(); });   // refuses to be left
    form.onLostFocus(city, [&] { ++cityChecks; });
    form.onGotFocus(city, [&] { ++cityEntered; });
    d.key(vbKeyTab);
    EXPECT_EQ(d.focused(), "txtName");
    EXPECT_EQ(cityChecks, 0);
    EXPECT_EQ(cityEntered, 0);
}

TEST_F(SampleWindow, AModalWindowIsDrivenByTheScript)
{
    d.onModal(
        [&](QWidget&) {
            EXPECT_EQ(d.window()->objectName(), "frmSampleChooser");
            d.choose("lstItems", 1);
            d.click("cmdSelect");
        },
        "frmSampleChooser");
    const int before = form.activations;
    d.click("cmdPick");
    EXPECT_EQ(d.text("lblStatus"), "Beta");
    EXPECT_EQ(d.window(), &form);
    EXPECT_EQ(form.activations, before + 1);   // active again after the modal window closed
}

TEST_F(SampleWindow, AModalWindowLeftOpenFailsTheTest)
{
    d.onModal([](QWidget&) {});
    EXPECT_NONFATAL_FAILURE(d.click("cmdPick"), "left the modal window frmSampleChooser open");
}

TEST_F(SampleWindow, TimersRunOnlyWhenTheTestAdvancesTime)
{
    d.settle();
    EXPECT_EQ(form.ticks, 0);
    d.advance(1200);
    EXPECT_EQ(form.ticks, 2);
    EXPECT_EQ(d.text("lblStatus"), "10:00:01.000");   // the clock at the second tick
    EXPECT_EQ(d.now(), QDateTime(QDate(2021, 3, 15), QTime(10, 0, 1, 200)));
    d.advance(300);
    EXPECT_EQ(form.ticks, 3);
    d.click("cmdCancel");   // an unloaded window's timers stop
    d.advance(5000);
    EXPECT_EQ(form.ticks, 3);
}

TEST_F(SampleWindow, ControlArraysAreFoundByNameAndIndex)
{
    QWidget* row2 = d.find("lblRow", 2);
    ASSERT_NE(row2, nullptr);
    EXPECT_EQ(row2->objectName(), "lblRow_2");
    EXPECT_EQ(controlIndex(row2), 2);
    EXPECT_EQ(d.text("lblRow", 2), "2");
    EXPECT_EQ(top(row2), 480 + 270 * 2);
    EXPECT_NONFATAL_FAILURE(d.find("lblRow", 3), "has no control lblRow(3)");
}

TEST_F(SampleWindow, AWindowOpenedModelessBecomesTheOneTheDriverActsOn)
{
    auto* child = new sample::frmSampleChooser;   // the program owns it once shown
    QPointer<Form> alive(child);
    child->showChild();
    d.settle();
    EXPECT_EQ(d.window(), child);
    d.choose("lstItems", 2);
    d.click("cmdSelect");
    EXPECT_TRUE(alive.isNull());   // unloaded and gone
    EXPECT_EQ(d.window(), &form);
}

TEST(WindowLoad, AFailedLoadHidesEverythingButTheExitButtonAndTheTimers)
{
    Driver d;
    frmSample form;
    form.bolFailLoad = true;
    d.show(form);
    EXPECT_TRUE(form.loadFailed());
    for (const char* name : {"lblStatus", "txtName", "txtCity", "cmdOK", "cmdPick", "bwErrorBox1"})
        EXPECT_FALSE(d.visible(name)) << name;
    EXPECT_FALSE(d.visible("lblRow", 0));
    EXPECT_TRUE(d.visible("cmdCancel"));
    d.advance(500);
    EXPECT_EQ(form.ticks, 1);
    d.click("cmdCancel");
    EXPECT_FALSE(form.isVisible());
}

TEST(WindowLoad, TheLoadErrorHandlerReceivesTheWindowAndTheFailure)
{
    Driver d;
    QString seen;
    Form::setLoadErrorHandler([&](Form& f, QWidget* exit, const QString& number, const QString& description) {
        seen = f.name() + "|" + (exit ? exit->objectName() : QString()) + "|" + number + "|" + description;
        f.hideAllControlsExcept(exit);
    });
    frmSample form;
    form.bolFailLoad = true;
    d.show(form);
    Form::setLoadErrorHandler({});
    EXPECT_EQ(seen, "frmSample|cmdCancel|0|File not found.");
}

TEST(MdiFrame, ChildWindowsOpenInTheFrameCentredAndGoAwayWhenUnloaded)
{
    Driver d;
    QMainWindow frame;
    auto* mdi = new QMdiArea(&frame);
    frame.setCentralWidget(mdi);
    frame.resize(1000, 700);
    frame.show();
    Form::registerMdiArea(mdi);

    auto* a = new frmSample;
    a->showChild();
    auto* b = new frmSample;   // a second copy of the same window
    b->showChild();
    d.settle();
    ASSERT_EQ(mdi->subWindowList().size(), 2);
    QMdiSubWindow* sub = mdi->subWindowList().first();
    EXPECT_EQ(sub->widget(), a);
    const QSize area = mdi->viewport()->size();
    EXPECT_NEAR(sub->x(), (area.width() - sub->width()) / 2, 1);
    EXPECT_NEAR(sub->y(), (area.height() - sub->height()) / 2, 1);
    EXPECT_EQ(a->scaleWidth(), 6000);
    EXPECT_EQ(Form::activeForm(), b);
    EXPECT_EQ(b->activations, 1);

    ASSERT_EQ(d.window(), b);   // the driver acts on the active child
    d.type("txtName", "Smith\r");
    EXPECT_EQ(d.focused(), "txtCity");   // Enter moves within the child window
    EXPECT_EQ(b->control<TextBox>("txtName")->text(), "Smith");
    EXPECT_EQ(a->control<TextBox>("txtName")->text(), "");

    QPointer<frmSample> gone(a);
    EXPECT_TRUE(a->unload());
    d.settle();
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(mdi->subWindowList().size(), 1);
    Form::registerMdiArea(nullptr);
}

// A child window frame with the program's MDI rules, for the tests of window order.
class Frame : public ::testing::Test {
protected:
    Driver d;
    QMainWindow frame;
    QMdiArea* mdi = new QMdiArea(&frame);
    void SetUp() override
    {
        frame.setCentralWidget(mdi);
        frame.resize(1000, 700);
        frame.show();
        Form::registerMdiArea(mdi);
    }
    void TearDown() override
    {
        for (QMdiSubWindow* s : mdi->subWindowList())
            if (auto* f = qobject_cast<Form*>(s->widget())) f->unload();
        d.settle();
        Form::registerMdiArea(nullptr);
    }
    QWidget* front() const { return mdi->activeSubWindow() ? mdi->activeSubWindow()->widget() : nullptr; }
    // A new child window opened in the frame, as a command opens one.
    frmSample* open()
    {
        auto* w = new frmSample;
        w->showChild();
        return w;
    }
};

TEST_F(Frame, AWindowOpenedByACommandStaysInFrontOfTheWindowWhoseCodeGoesOn)
{
    auto* list = open();
    d.settle();
    auto* preview = open();
    list->control<TextBox>("txtName")->setFocus();   // the opener's code, after opening it
    d.settle();
    EXPECT_EQ(front(), preview);
    EXPECT_EQ(Form::activeForm(), preview);
}

TEST_F(Frame, AChildWindowsAccessKeysComeBeforeThoseOfTheMenuBar)
{
    int menusOpened = 0;
    for (const char* caption : {"&Options", "&Window"})
        QObject::connect(frame.menuBar()->addMenu(QString::fromLatin1(caption)), &QMenu::aboutToShow,
                         [&] { ++menusOpened; });
    auto* w = open();
    d.settle();
    d.type("txtName", "Smith");
    d.answer(vbNo, "Confirm", "Save?");
    d.key(vbKeyO, vbAltMask);   // "&OK" of the window, "&Options" of the menu bar
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(w->control<Label>("lblStatus")->caption(), "No");
    EXPECT_EQ(d.focused(), "cmdOK");   // as a click: the box left was checked on the way
    EXPECT_EQ(menusOpened, 0);
    d.key(vbKeyW, vbAltMask);   // no control of the window has it: the menu bar's
    d.settle();
    EXPECT_EQ(menusOpened, 1);
    EXPECT_TRUE(w->isLoaded());
    d.key(vbKeyEscape);
    d.settle();
    d.answer(vbYes, "Verify Exit");
}

// Code of the window behind may leave the focus in one of its boxes while the frame keeps the
// other window in front (a box of either was up meanwhile): the keys the user presses with Alt are
// the front window's access keys, not those of a window the user cannot see.
TEST_F(Frame, AnAccessKeyGoesToTheWindowInFrontWhereverTheFocusWasLeft)
{
    auto* back = open();
    auto* shown = open();
    d.settle();
    back->control<TextBox>("txtName")->setFocus();
    qobject_cast<QMdiSubWindow*>(shown->parentWidget())->raise();
    d.settle();
    ASSERT_EQ(mdi->subWindowList(QMdiArea::StackingOrder).last()->widget(), shown);
    const QPointer<Form> closing = shown;   // an unloaded child of the frame goes with its window
    d.key(vbKeyX, vbAltMask);               // "E&xit" of both
    EXPECT_TRUE(closing.isNull() || !closing->isLoaded());
    EXPECT_TRUE(back->isLoaded());
    EXPECT_EQ(front(), back);
}

TEST_F(Frame, ClosingAChildBringsBackTheOneActiveBeforeIt)
{
    open();
    auto* materials = open();
    auto* part = open();
    d.settle();
    part->unload();
    d.settle();
    EXPECT_EQ(front(), materials);
    EXPECT_EQ(Form::activeForm(), materials);
}

// A window whose boxes ask for nothing when entered: what a box does on entry is its own.
class BareBoxes : public ::testing::Test {
protected:
    Driver d;
    Form form{QStringLiteral("frmBare")};
    TextBox* first = nullptr;
    TextBox* second = nullptr;
    void SetUp() override
    {
        form.resize(300, 100);
        first = new TextBox(&form);
        first->setObjectName(QStringLiteral("txtFirst"));
        first->setGeometry(10, 10, 200, 24);
        second = new TextBox(&form);
        second->setObjectName(QStringLiteral("txtSecond"));
        second->setGeometry(10, 50, 200, 24);
        second->setMaxLength(6);
        d.show(form);
    }
};

TEST_F(BareBoxes, ABoxEnteredByTheProgramOrByAClickHasItsTextSelected)
{
    second->setText(QString(6, u' '));
    second->setFocus();
    d.type("AB");
    EXPECT_EQ(second->text(), "AB");
    first->setText("old");
    d.type("txtFirst", "new");
    EXPECT_EQ(first->text(), "new");
    d.key(vbKeyTab);
    d.type("CD");
    EXPECT_EQ(second->text(), "CD");
}

// Boxes filled with blanks to their length, as a window's new record or remembered setting fills
// them, entered before the click (the box a window opens on) or by the click.
TEST_F(BareBoxes, AClickIntoTheBlanksThatEndABoxTakesTheTypingThatFollows)
{
    struct Case {
        const char* text;
        bool focusedBefore;
        const char* typed;
        const char* after;
    };
    for (const Case c : {Case{"      ", true, "AB", "AB"}, Case{"      ", false, "AB", "AB"},
                         Case{"AB    ", true, "CD", "ABCD"}, Case{"ABCDE ", true, "FG", "ABCDEF"}}) {
        second->setText(QString::fromLatin1(c.text));
        if (c.focusedBefore) {
            second->setFocus(Qt::ActiveWindowFocusReason);
            second->setSelStart(0);
        } else {
            first->setFocus();
        }
        d.settle();
        d.click("txtSecond");
        d.type(QString::fromLatin1(c.typed));
        EXPECT_EQ(second->text(), c.after) << c.text << c.focusedBefore;
    }
}

TEST_F(BareBoxes, AKeyAtTheLimitTakesItsRoomFromTheBlanksThatEndTheText)
{
    second->setText(QStringLiteral("AB    "));
    second->setFocus();
    second->setSelStart(1);   // inside the text: the rest moves on, a blank goes at the end
    d.type("X");
    EXPECT_EQ(second->text(), "AXB   ");
    second->setSelStart(5);   // amid the blanks: typed after the text
    d.type("YZ");
    EXPECT_EQ(second->text(), "AXBYZ ");
    second->setSelStart(6);
    d.type("123");
    EXPECT_EQ(second->text(), "AXBYZ1");   // what goes beyond the blanks is refused
}

// A character beyond the basic plane (an emoji: two units of a QString) is one character of the
// limit, as the file counts it, and no way into a box cuts one in two: typed, pasted by key or by
// the menu's paste, set by code, or a lower limit. A key or a paste of which nothing fits changes
// nothing and says nothing.
TEST_F(BareBoxes, MaxLengthCountsCharactersAsTheFileDoesAndNeverCutsOneInTwo)
{
    const QString e = QString::fromUtf8("\xF0\x9F\x9A\x9C");   // one character, two units
    enum How { Type, CtrlV, MenuPaste, SetText, Limit3 };
    struct Case {
        How how;
        QString before;
        int caret;   // in units
        QString in;
        QString after;
        bool changes;
    };
    const Case cases[] = {
        {Type, QStringLiteral("ABCDE"), 5, e, QStringLiteral("ABCDE") + e, true},
        {Type, QString(), 0, e + e + e + e + e + e + e, e + e + e + e + e + e, true},
        {Type, QStringLiteral("ABCDE") + e, 7, QStringLiteral("X"), QStringLiteral("ABCDE") + e, false},
        {Type, QStringLiteral("ABCDE") + e, 2, e, QStringLiteral("ABCDE") + e, false},
        {CtrlV, QStringLiteral("AB"), 2, e + e + e + e + e + e, QStringLiteral("AB") + e + e + e + e, true},
        {CtrlV, QStringLiteral("ABCD"), 2, QStringLiteral("X") + e + QStringLiteral("Z"),
         QStringLiteral("ABX") + e + QStringLiteral("CD"), true},
        {CtrlV, QStringLiteral("ABCDE") + e, 3, e, QStringLiteral("ABCDE") + e, false},
        {MenuPaste, QStringLiteral("ABCD"), 2, QStringLiteral("X") + e + QStringLiteral("Z"),
         QStringLiteral("ABX") + e + QStringLiteral("CD"), true},
        {MenuPaste, QStringLiteral("A"), 1, e + e + e + e + e + e, QStringLiteral("A") + e + e + e + e + e, true},
        {SetText, QString(), 0, QStringLiteral("ABCDE") + e + QStringLiteral("G"), QStringLiteral("ABCDE") + e, true},
        {SetText, QString(), 0, QStringLiteral("ABCDEFG"), QStringLiteral("ABCDEF"), true},
        {Limit3, QStringLiteral("AB") + e + QStringLiteral("CD"), 0, QString(), QStringLiteral("AB") + e, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(&c - cases)));
        second->setMaxLength(6);
        second->setText(c.before);
        second->setFocus();
        second->setCursorPosition(c.caret);
        d.settle();
        int changes = 0;
        const auto counted = QObject::connect(second, &QLineEdit::textChanged, [&] { ++changes; });
        switch (c.how) {
        case Type: d.type(c.in); break;
        case CtrlV:
            QApplication::clipboard()->setText(c.in);
            d.key(vbKeyV, vbCtrlMask);
            break;
        case MenuPaste:
            QApplication::clipboard()->setText(c.in);
            second->paste();
            break;
        case SetText: second->setText(c.in); break;
        case Limit3: second->setMaxLength(3); break;
        }
        QObject::disconnect(counted);
        EXPECT_EQ(second->text(), c.after);
        EXPECT_EQ(changes > 0, c.changes);
    }
    second->setMaxLength(6);

    // a memo box counts alike, CR LF as two
    auto* memo = new MemoBox(&form);
    memo->setGeometry(10, 80, 200, 60);
    memo->setMaxLength(6);
    memo->show();
    memo->setFocus();
    d.settle();
    d.type(e + e + e + e + e + e + e);
    EXPECT_EQ(memo->text(), e + e + e + e + e + e);
    memo->setText(QStringLiteral("AB"));
    memo->setSelStart(2);
    QApplication::clipboard()->setText(e + QStringLiteral("\r\n") + e + e);
    d.key(vbKeyV, vbCtrlMask);
    EXPECT_EQ(memo->text(), QStringLiteral("AB") + e + QStringLiteral("\r\n") + e);
}

TEST_F(BareBoxes, AMemoBoxFilledWithBlanksTakesTypingAfterAClick)
{
    auto* memo = new MemoBox(&form);
    memo->setObjectName(QStringLiteral("txtMemo"));
    memo->setGeometry(10, 80, 200, 60);
    memo->setMaxLength(8);
    memo->show();
    memo->setText(QString(8, u' '));
    memo->setFocus();
    memo->setSelStart(8);
    d.settle();
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, Qt::NoModifier, memo->viewport()->rect().center());
    d.type("Oil");
    EXPECT_EQ(memo->text(), "Oil");
    memo->setText(QStringLiteral("ab      "));
    memo->setSelStart(1);
    d.type("XYZ");
    EXPECT_EQ(memo->text(), "aXYZb   ");
    memo->setText(QStringLiteral("abcdefgh"));
    memo->setSelStart(8);
    d.type("i");
    EXPECT_EQ(memo->text(), "abcdefgh");
}

TEST_F(Frame, AChildWindowComingBackToTheFrontKeepsTheCaretOfItsBox)
{
    auto* a = open();
    auto* b = open();
    d.settle();
    d.type("txtCity", "Austin");
    auto* city = b->control<TextBox>("txtCity");
    city->setSelStart(2);

    mdi->setActiveSubWindow(mdi->subWindowList().first());
    d.settle();
    ASSERT_EQ(d.window(), a);
    mdi->setActiveSubWindow(mdi->subWindowList().last());
    d.settle();
    ASSERT_EQ(d.window(), b);
    EXPECT_EQ(d.focused(), "txtCity");
    EXPECT_EQ(city->selLength(), 0);
    d.type("x");
    EXPECT_EQ(city->text(), "AUXSTIN");
    d.answer(vbYes, "Verify Exit");
}

}   // namespace
