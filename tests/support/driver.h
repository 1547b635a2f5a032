#pragma once
// The window test driver: every window test is written on it.
//
// A Driver, while it lives, is the program's desktop (rt::ui::Seams): it answers message boxes,
// input boxes, choosers and the print dialog from a script, records every box shown, keeps a clock
// and a user name of its own, drives modal windows with scripted steps, and runs timers only when
// the test advances time. It acts as a user would: it focuses, types, presses keys and clicks the
// controls of the window on top (the window shown last, or the modal window being driven).
//
// Failures are test failures, never hangs:
// - a box, dialog or modal window that the script did not expect fails the current test with its
//   title and text (ADD_FAILURE), and is answered with Cancel (or No, or its only button);
// - a scripted answer that no box asked for fails the test when the driver ends;
// - a control name that the window does not have, or clicking a hidden control, fails the test.
//
// Defaults: the clock stands at 03/15/2021 10:00:00, the user name is "tester", the current folder
// is left as it is (setCurrentFolder changes it until the driver ends).

#include "platform/ui/form.h"
#include "platform/ui/seams.h"
#include "support/values.h"

#include <QApplication>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <deque>

#include <functional>
#include <ostream>

class QApplication;

namespace rt::test {

// The one application of the test process, created headless on first use.
QApplication& app();

// One box as it was shown, and the answer it got.
struct BoxRecord {
    QString title;
    QString text;
    int style = 0;
    int answer = 0;
    int buttons() const { return style & 7; }
    int icon() const { return style & 0x70; }
};

class Driver : public rt::ui::Seams {
public:
    Driver();
    ~Driver() override;
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // ---- the script: answers to the next boxes and dialogs, in order
    // The next message box gets `answer`; when `title` (and `text`) are given the box must show them.
    Driver& answer(int answer, const QString& title = QString(), const QString& text = QString());
    // The next input box gets `text` (the empty text is Cancel).
    Driver& answerInput(const QString& text);
    // The next file, folder or picture chooser gets `path` (empty: Cancel).
    Driver& answerPath(const QString& path);
    // The next print dialog is confirmed (true) or cancelled.
    Driver& answerPrint(bool print);
    // The next modal window is driven by `step` while it is up; the step must close it (by a click,
    // a key or unload). `windowName`, when given, must be the window's name.
    Driver& onModal(std::function<void(QWidget& window)> step, const QString& windowName = QString());
    // Called when a message box is shown, before it takes its answer (empty: none); fn may clear itself.
    void onBox(std::function<void(const BoxRecord& box)> fn) { onBox_ = std::move(fn); }
    // Called on every doEvents() of a long loop, with the count of calls so far (1, 2, ...).
    void onDoEvents(std::function<void(int count)> fn) { doEvents_ = std::move(fn); }
    // Scripted answers not yet used.
    int pending() const { return int(script_.size()); }

    // ---- the desktop
    void setNow(const QDateTime& t) { now_ = t; }
    void setUserName(const QString& n) { user_ = n; }
    void setCurrentFolder(const QString& folder);

    // ---- windows
    // Loads and shows a window as the user sees it (top-level, active); the driver acts on it.
    void show(rt::ui::Form& form);
    // The window the driver acts on: the modal window being driven, else the program's active
    // window (a window it opened modeless, the active child of the MDI frame), else the window the
    // test showed last.
    QWidget* window() const;
    // A control of that window by name (element `index` of a control array); fails the test when missing.
    QWidget* find(const QString& name, int index = -1) const;
    template <class T>
    T* get(const QString& name, int index = -1) const
    {
        return qobject_cast<T*>(find(name, index));
    }
    // The visible top-level window of kind T shown last (a printout a window opened), null when none.
    template <class T>
    T* shown() const
    {
        T* found = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) found = t;
        return found;
    }
    // Unloads every window still loaded, as a test must before its folders go.
    void closeWindows();

    // ---- input, as a user
    void focus(const QString& name, int index = -1);       // clicks into the control
    void type(const QString& name, const QString& text);   // focus, then each character as a key
    void type(const QString& text);                        // into the focused control; '\r' is Enter
    void key(int vbKeyCode, int shift = 0);                // to the focused control
    void click(const QString& name, int index = -1);
    void doubleClick(const QString& name, int index = -1);
    void choose(const QString& name, int listIndex);   // picks an item of a combo or list box
    // Lets posted events run (queued Tab keys, deferred deletes).
    void settle();

    // ---- what the user sees
    // Caption of a label, button, frame or window; text of a text box; current text of a combo or list box.
    QString text(const QString& name, int index = -1) const;
    int backColor(const QString& name, int index = -1) const;
    bool visible(const QString& name, int index = -1) const;   // shown on the screen now
    bool enabled(const QString& name, int index = -1) const;
    QString focused() const;   // the name of the control with the focus ("" when none)

    // ---- what the program asked of the desktop
    const QList<BoxRecord>& boxes() const { return boxes_; }
    BoxRecord lastBox() const { return boxes_.isEmpty() ? BoxRecord{} : boxes_.last(); }
    void clearBoxes() { boxes_.clear(); }
    const QStringList& sounds() const { return sounds_; }
    const QStringList& urls() const { return urls_; }
    const QStringList& inputPrompts() const { return inputs_; }
    int doEventsCount() const { return doEventsCount_; }

    // ---- time: lets `ms` milliseconds pass for the clock and every enabled timer
    void advance(int ms);

    // ---- rt::ui::Seams
    int messageBox(const rt::ui::Box& box) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    QString choosePath(rt::ui::Chooser kind, const QString& title, const QString& startFolder,
                       const QString& pattern) override;
    bool printDialog(QPrinter* printer) override;
    void playSound(const QString& path) override { sounds_ << path; }
    void openUrl(const QString& url) override { urls_ << url; }
    QString userName() override { return user_; }
    QDateTime now() override
    {
        if (onClock_) {
            const auto fn = onClock_;   // it may clear itself
            fn();
        }
        return now_;
    }
    // Runs `fn` whenever the program reads the clock (empty: none); fn may clear itself.
    void onClock(std::function<void()> fn) { onClock_ = std::move(fn); }
    void yieldInTransaction(const QString& what) override;
    void showModal(QWidget* window) override;
    void doEvents() override;

private:
    enum class Kind { Box,
                      Input,
                      Path,
                      Print,
                      Modal };
    struct Step {
        Kind kind;
        int answer = 0;
        QString title;
        QString text;
        std::function<void(QWidget&)> modal;
    };
    static const char* kindName(Kind k);
    // The next step when it is of kind `k`; otherwise fails the test with `what` and returns false.
    bool next(Kind k, const QString& what, Step& out);
    void activateTop(QWidget* w);
    void sendKey(QWidget* target, int qtKey, Qt::KeyboardModifiers mods, const QString& text);

    std::deque<Step> script_;
    QList<BoxRecord> boxes_;
    QStringList sounds_;
    QStringList urls_;
    QStringList inputs_;
    QList<QPointer<QWidget>> windows_;
    QDateTime now_;
    QString user_ = QStringLiteral("tester");
    QString savedFolder_;
    std::function<void(int)> doEvents_;
    std::function<void(const BoxRecord&)> onBox_;
    std::function<void()> onClock_;
    int doEventsCount_ = 0;
    int modalDepth_ = 0;
};

}   // namespace rt::test
