/*
 * Plays the user and the desktop for window tests. A test queues answers in script_ and then acts
 * on controls by name. When the program under test asks for a box, chooser, print dialog or modal
 * window, the matching seam method takes the front step through next(), and a mismatch becomes a
 * test failure plus a neutral answer. Input goes through find(), which looks in the window picked
 * by window(), and most actions end in settle() so that their effects are visible to the next line
 * of the test. The constructor installs the driver as the program's seams and the destructor
 * removes it, so one driver is meant to be alive at a time.
 */
#include "driver.h"
#include "printfile.h"

#include "platform/ui/controls.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/filelists.h"
#include "platform/ui/keys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QRadioButton>
#include <QTest>

namespace rt::test {

// Creates the application on the first call and returns the existing one afterwards. An
// application made elsewhere before that call is returned as it is, without the platform and style
// set here.
QApplication& app()
{
    // The platform must be chosen before the application is constructed, because Qt reads the
    // variable then. A value already set in the environment wins, so a run can still be made on a
    // real display.
    if (!qApp) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt keeps references to argc and argv for the life of the application, hence the statics.
        static int argc = 1;
        static char name[] = "rigtally-tests";
        static char* argv[] = {name, nullptr};
        // The program's application object, so that a failure escaping an event is shown as the
        // program shows it.
        static QApplication* a = new rt::ui::Application(argc, argv);
        QApplication::setStyle(QStringLiteral("Fusion"));
        (void)a;
    }
    return *static_cast<QApplication*>(QCoreApplication::instance());
}

namespace {

QString describe(const rt::ui::Box& b)
{
    return QStringLiteral("message box \"%1\": \"%2\" (%3, %4)")
        .arg(b.title, b.text, rt::ui::buttonsName(b.buttons()), rt::ui::iconName(b.icon()));
}

std::string s(const QString& q) { return q.toStdString(); }

}   // namespace

// The application has to exist before anything that touches widgets, so app() comes first. From
// setSeams on, program calls reach this object.
Driver::Driver()
{
    app();
    now_ = QDateTime(QDate(2021, 3, 15), QTime(10, 0, 0));
    rt::ui::setSeams(this);
    rt::ui::setManualTime(true);
}

// Reports unused answers, then takes the desktop down. The order matters: hiding windows and
// settling can still run program code that shows a box or reads the clock, so the seams stay
// installed until that is over.
Driver::~Driver()
{
    if (!script_.empty()) {
        QStringList left;
        for (const Step& st : script_) left << QString::fromLatin1(kindName(st.kind));
        ADD_FAILURE() << "Scripted answers never asked for: " << s(left.join(QStringLiteral(", ")));
    }
    // Entries are guarded pointers, so windows the test or the program has already destroyed read
    // as null and are skipped.
    for (const QPointer<QWidget>& w : windows_)
        if (w) w->hide();
    settle();
    rt::ui::setSeams(nullptr);
    rt::ui::setManualTime(false);
    if (!savedFolder_.isEmpty()) QDir::setCurrent(savedFolder_);
}

const char* Driver::kindName(Kind k)
{
    switch (k) {
    case Kind::Box: return "a message box";
    case Kind::Input: return "an input box";
    case Kind::Path: return "a chooser";
    case Kind::Print: return "the print dialog";
    case Kind::Modal: return "a modal window";
    }
    return "?";
}

Driver& Driver::answer(int a, const QString& title, const QString& text)
{
    script_.push_back(Step{Kind::Box, a, title, text, {}});
    return *this;
}

Driver& Driver::answerInput(const QString& text)
{
    script_.push_back(Step{Kind::Input, 0, QString(), text, {}});
    return *this;
}

Driver& Driver::answerPath(const QString& path)
{
    script_.push_back(Step{Kind::Path, 0, QString(), path, {}});
    return *this;
}

Driver& Driver::answerPrint(bool print)
{
    script_.push_back(Step{Kind::Print, print ? 1 : 0, QString(), QString(), {}});
    return *this;
}

Driver& Driver::onModal(std::function<void(QWidget&)> step, const QString& windowName)
{
    script_.push_back(Step{Kind::Modal, 0, windowName, QString(), std::move(step)});
    return *this;
}

// Only the front step is ever considered, so the script must follow the exact order in which the
// program asks. On a wrong kind the step stays queued: with an input answer in front and a message
// box shown, the box fails and the input answer can still serve a later input box, or is reported
// by the destructor.
bool Driver::next(Kind k, const QString& what, Step& out)
{
    if (script_.empty()) {
        ADD_FAILURE() << "Unexpected " << s(what);
        return false;
    }
    if (script_.front().kind != k) {
        ADD_FAILURE() << "The script expected " << kindName(script_.front().kind) << " but the program showed "
                      << s(what);
        return false;
    }
    out = std::move(script_.front());
    script_.pop_front();
    return true;
}

// Only the first call stores the folder to return to, so after several changes the destructor
// still goes back to the one in force before the first.
void Driver::setCurrentFolder(const QString& folder)
{
    if (savedFolder_.isEmpty()) savedFolder_ = QDir::currentPath();
    EXPECT_TRUE(QDir::setCurrent(folder)) << "cannot enter " << s(folder);
}

// ---- seams ------------------------------------------------------------------------------------

int Driver::messageBox(const rt::ui::Box& box)
{
    // The callback sees the record with answer 0, and the box is not yet in boxes(), since it is
    // appended only once its answer is settled.
    BoxRecord rec{box.title, box.text, box.style, 0};
    if (onBox_) {
        const auto fn = onBox_;   // it may clear itself
        fn(rec);
    }
    Step st;
    if (next(Kind::Box, describe(box), st)) {
        // An empty title or text in the step means it is not checked, so a script cannot demand
        // that a box has an empty title.
        if (!st.title.isEmpty()) EXPECT_EQ(s(box.title), s(st.title)) << "title of " << s(describe(box));
        if (!st.text.isEmpty()) EXPECT_EQ(s(box.text), s(st.text)) << "text of " << s(describe(box));
        rec.answer = st.answer;
        // An answer the box has no button for would put the program in a state no user could
        // reach, so it fails the test and is replaced by the box's safeAnswer().
        if (!box.answers().contains(st.answer)) {
            ADD_FAILURE() << "The script answered " << s(rt::ui::answerName(st.answer)) << " to "
                          << s(describe(box)) << ", which has no such button";
            rec.answer = box.safeAnswer();
        }
    } else {
        rec.answer = box.safeAnswer();
    }
    boxes_ << rec;
    return rec.answer;
}

// The prompt is recorded before the script is consulted, so inputPrompts() also holds prompts that
// were unexpected. Without a matching step the result is a null string, which counts as Cancel.
QString Driver::inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    inputs_ << prompt;
    Step st;
    const QString what = QStringLiteral("input box \"%1\": \"%2\" (default \"%3\")").arg(title, prompt, defaultText);
    return next(Kind::Input, what, st) ? st.text : QString();
}

QString Driver::choosePath(rt::ui::Chooser kind, const QString& title, const QString& startFolder,
                           const QString& pattern)
{
    // Indexed by the numeric value of the chooser kind, so a new kind needs its entry here at the
    // matching position.
    static const char* const names[] = {"file", "folder", "picture"};
    Step st;
    const QString what = QStringLiteral("%1 chooser \"%2\" in \"%3\" (%4)")
                             .arg(QLatin1String(names[int(kind)]), title, startFolder, pattern);
    return next(Kind::Path, what, st) ? st.text : QString();
}

namespace {
// Belongs to the process, not to one driver: it keeps the name from the latest print dialog until
// the next one, even across tests.
QString printFile;
}

QString printFileProposed() { return printFile; }

bool Driver::printDialog(QPrinter* printer)
{
    // A confirmed dialog prints to no file: tests write nothing beside themselves.
    printFile = printer ? printer->outputFileName() : QString();
    // The name is cleared whatever the answer will be, after it was saved for printFileProposed().
    if (printer) printer->setOutputFileName(QString());
    Step st;
    return next(Kind::Print, QStringLiteral("print dialog"), st) && st.answer != 0;
}

// Runs a modal window without an event loop of its own: the scripted step is called directly and
// the method returns when it is done. An unexpected window is never shown, so the program
// continues as if it had been closed at once.
void Driver::showModal(QWidget* window)
{
    if (!window) return;
    const QString name = window->objectName();
    Step st;
    if (!next(Kind::Modal, QStringLiteral("modal window %1 \"%2\"").arg(name, window->windowTitle()), st)) return;
    if (!st.title.isEmpty()) EXPECT_EQ(s(name), s(st.title)) << "modal window shown";
    // The step may close and delete the window, so from here on the guarded pointer decides
    // whether it may still be touched.
    QPointer<QWidget> w(window);
    windows_.push_back(w);
    // While the depth is above zero, window() prefers the newest living entry of windows_. A modal
    // window opened from within a step therefore takes over, and the outer one gets its turn back
    // when the inner entry is removed.
    ++modalDepth_;
    activateTop(window);
    settle();
    if (st.modal && w) st.modal(*w);
    settle();
    --modalDepth_;
    // A window left open would stay on top for the rest of the test, so it is hidden after the
    // failure is reported.
    if (w && w->isVisible()) {
        ADD_FAILURE() << "The script left the modal window " << s(name) << " open";
        w->hide();
    }
    windows_.removeAll(w);
    // Also drops entries whose windows were destroyed meanwhile, then the window beneath is
    // activated again as it would be on a real desktop.
    windows_.removeAll(QPointer<QWidget>());
    if (QWidget* top = this->window()) activateTop(top);
    settle();
}

void Driver::yieldInTransaction(const QString& what)
{
    ADD_FAILURE() << s(what) << " while a workspace transaction is open";
}

// The callback runs after the pending events, so it sees their effects.
void Driver::doEvents()
{
    ++doEventsCount_;
    QCoreApplication::processEvents();
    if (doEvents_) doEvents_(doEventsCount_);
}

// ---- windows ----------------------------------------------------------------------------------

void Driver::activateTop(QWidget* w)
{
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    if (!QTest::qWaitForWindowActive(w, 2000)) ADD_FAILURE() << "window " << s(w->objectName()) << " did not activate";
    if (auto* f = qobject_cast<rt::ui::Form*>(w)) f->activate();
}

// Only top-level forms that are still loaded are unloaded, and they are told the reason
// vbAppWindows. The driver is still the desktop here, so a box shown by a form while unloading
// needs a scripted answer.
void Driver::closeWindows()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<rt::ui::Form*>(w); f && f->isLoaded()) f->unload(rt::ui::vbAppWindows);
    settle();
}

void Driver::show(rt::ui::Form& form)
{
    form.load();
    windows_.push_back(&form);
    activateTop(&form);
    settle();
}

QWidget* Driver::window() const
{
    // A modal window being driven comes first; then the program's active window (a window it
    // opened modeless, or the active child of the MDI frame); then the windows the test showed.
    if (modalDepth_ > 0)
        for (auto it = windows_.crbegin(); it != windows_.crend(); ++it)
            if (*it) return *it;
    if (QWidget* a = QApplication::activeWindow(); a && a->isVisible()) {
        if (qobject_cast<rt::ui::Form*>(a)) return a;
        if (QMdiArea* mdi = rt::ui::Form::mdiArea(); mdi && mdi->window() == a && mdi->activeSubWindow())
            return mdi->activeSubWindow()->widget();
    }
    // With no usable active window, the latest visible window is taken, and failing that the
    // latest one that still exists. A hidden form can thus still be read after it closed itself.
    for (auto it = windows_.crbegin(); it != windows_.crend(); ++it)
        if (*it && (*it)->isVisible()) return *it;
    for (auto it = windows_.crbegin(); it != windows_.crend(); ++it)
        if (*it) return *it;
    return nullptr;
}

// An index of -1 means a control that is not an array element. A Form resolves names itself, while
// in other windows an array element is searched by its composed object name. A missing control
// gives null and a test failure, so callers only need to return.
QWidget* Driver::find(const QString& name, int index) const
{
    QWidget* top = window();
    if (!top) {
        ADD_FAILURE() << "No window is shown to find " << s(name) << " in";
        return nullptr;
    }
    QWidget* w = nullptr;
    if (auto* f = qobject_cast<rt::ui::Form*>(top)) {
        w = f->control(name, index);
    } else {
        const QString wanted = index >= 0 ? rt::ui::arrayElementName(name, index) : name;
        w = top->findChild<QWidget*>(wanted);
    }
    if (!w) {
        ADD_FAILURE() << "Window " << s(top->objectName()) << " has no control " << s(name)
                      << (index >= 0 ? "(" + std::to_string(index) + ")" : std::string());
    }
    return w;
}

// ---- input ------------------------------------------------------------------------------------

void Driver::settle()
{
    // Handling one event can post others, so several rounds are run. Deferred deletes are sent
    // explicitly because processEvents() does not deliver them.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Without a target the key goes to the driven window itself, as when no control has the focus.
void Driver::sendKey(QWidget* target, int qtKey, Qt::KeyboardModifiers mods, const QString& text)
{
    if (!target) target = window();
    if (!target) {
        ADD_FAILURE() << "No window to press a key in";
        return;
    }
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key(qtKey), text, mods);
    settle();
}

// A text box that already has the focus is not clicked again, so its cursor and selection survive
// and a second type() carries on where the first ended.
void Driver::focus(const QString& name, int index)
{
    QWidget* w = find(name, index);
    if (!w) return;
    if (!w->isVisible() || !w->isEnabled()) {
        ADD_FAILURE() << "Cannot enter " << s(name) << ": it is hidden or disabled";
        return;
    }
    // A text box is entered by a real click, which must leave what its entry selected; other
    // controls (a click would open a combo's list) take the focus as a click gives it.
    if (qobject_cast<rt::ui::TextBox*>(w) && !w->hasFocus())
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    else
        w->setFocus(Qt::MouseFocusReason);
    settle();
}

void Driver::type(const QString& name, const QString& text)
{
    focus(name);
    type(text);
}

void Driver::type(const QString& text)
{
    using namespace rt::ui;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Read anew for each character, because a key may move the focus: in "12\t34" the digits
        // after the tab go to the next control.
        QWidget* target = QApplication::focusWidget();
        // a character beyond the basic plane is one key, as a keyboard or an input method gives it
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            sendKey(target, int(QChar::surrogateToUcs4(c, text[i + 1])), {}, text.mid(i, 2));
            ++i;
            continue;
        }
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            key(vbKeyReturn);
            continue;
        }
        if (c == QLatin1Char('\t')) {
            key(vbKeyTab);
            continue;
        }
        if (c == QLatin1Char('\b')) {
            key(vbKeyBack);
            continue;
        }
        int k = c.unicode();
        Qt::KeyboardModifiers mods;
        // Qt key codes for Latin letters are those of the capitals. Both "a" and "A" give key 65,
        // and only "A" adds Shift; the text sent with the key keeps the real case. Letters beyond
        // ASCII keep their own code and get no Shift.
        if (c.isLetter() && c.unicode() < 128) {
            k = c.toUpper().unicode();
            if (c.isUpper()) mods |= Qt::ShiftModifier;
        } else if (QStringLiteral("~!@#$%^&*()_+{}|:\"<>?").contains(c)) {
            mods |= Qt::ShiftModifier;
        }
        sendKey(target, k, mods, QString(c));
    }
}

void Driver::key(int vbKeyCode, int shift)
{
    const rt::ui::QtKeyStroke k = rt::ui::qtKeyFor(vbKeyCode, shift);
    if (!k.key) {
        ADD_FAILURE() << "No key has the code " << vbKeyCode;
        return;
    }
    sendKey(QApplication::focusWidget(), k.key, k.modifiers, k.text);
}

namespace {
QPoint clickPoint(QWidget* w)
{
    // Check and option buttons react on their box and caption, which start at the left.
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) return QPoint(6, w->height() / 2);
    return w->rect().center();
}
}   // namespace

// Only visibility is required, unlike focus(): a disabled control is clicked too, so a test can
// check that nothing happens.
void Driver::click(const QString& name, int index)
{
    QWidget* w = find(name, index);
    if (!w) return;
    if (!w->isVisible()) {
        ADD_FAILURE() << "Cannot click " << s(name) << ": it is not visible";
        return;
    }
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, clickPoint(w));
    settle();
}

void Driver::doubleClick(const QString& name, int index)
{
    QWidget* w = find(name, index);
    if (!w) return;
    if (!w->isVisible()) {
        ADD_FAILURE() << "Cannot double-click " << s(name) << ": it is not visible";
        return;
    }
    // A widget gets an ordinary click before the double click, so handlers of both kinds run.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, clickPoint(w));
    QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, clickPoint(w));
    settle();
}

// Takes the focus first, so the control's entry handling runs before its item changes. Items count
// from 0, and -1 passes the check and leaves nothing selected.
void Driver::choose(const QString& name, int listIndex)
{
    QWidget* w = find(name);
    if (!w) return;
    focus(name);
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        EXPECT_LT(listIndex, c->count()) << s(name) << " has no item " << listIndex;
        c->setCurrentIndex(listIndex);
    } else if (auto* l = qobject_cast<QListWidget*>(w)) {
        EXPECT_LT(listIndex, l->count()) << s(name) << " has no item " << listIndex;
        l->setCurrentRow(listIndex);
    } else {
        ADD_FAILURE() << s(name) << " is not a combo or list box";
    }
    settle();
}

// ---- reading ----------------------------------------------------------------------------------

QString Driver::text(const QString& name, int index) const
{
    QWidget* w = find(name, index);
    if (!w) return QString();
    // The program's own control types are tried before the general Qt classes, so a control that
    // is both is read through its own accessor. Keep that order when adding a type.
    if (auto* l = qobject_cast<rt::ui::Label*>(w)) return l->caption();
    if (auto* m = qobject_cast<rt::ui::MemoBox*>(w)) return m->text();
    if (auto* e = qobject_cast<rt::ui::bwErrorBox*>(w)) return e->ErrorList();
    if (auto* m = qobject_cast<rt::ui::MaskedEdit*>(w)) return m->text();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* t = qobject_cast<QLineEdit*>(w)) return t->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    if (auto* l = qobject_cast<QListWidget*>(w)) return l->currentItem() ? l->currentItem()->text() : QString();
    if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
    return w->windowTitle();
}

int Driver::backColor(const QString& name, int index) const
{
    QWidget* w = find(name, index);
    return w ? rt::ui::backColor(w) : -1;
}

// A missing control returns false but also fails the test through find(), so this cannot be used
// to ask whether a control exists.
bool Driver::visible(const QString& name, int index) const
{
    QWidget* w = find(name, index);
    return w && w->isVisible();
}

bool Driver::enabled(const QString& name, int index) const
{
    QWidget* w = find(name, index);
    return w && w->isEnabled();
}

// Asks the form for its active control instead of naming the focus widget, which can be an inner
// part of a composite control. The walk up the parents finds a form embedded in another window,
// such as an MDI child.
QString Driver::focused() const
{
    QWidget* f = QApplication::focusWidget();
    if (!f) return QString();
    if (auto* form = qobject_cast<rt::ui::Form*>(f->window())) {
        QWidget* c = form->activeControl();
        return c ? c->objectName() : QString();
    }
    for (QWidget* p = f; p; p = p->parentWidget()) {
        if (auto* form = qobject_cast<rt::ui::Form*>(p)) {
            QWidget* c = form->activeControl();
            return c ? c->objectName() : QString();
        }
    }
    return f->objectName();
}

void Driver::advance(int ms)
{
    // The clock moves by the steps that advanceTimers() reports, not by the whole span at once, so
    // now() follows the timers as they run.
    rt::ui::advanceTimers(ms, [this](int step) { now_ = now_.addMSecs(step); });
    settle();
}

}   // namespace rt::test
