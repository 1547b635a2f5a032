#pragma once
// The window base every window of the program derives from, and the builders that turn a
// window's control table (names and places in twips) into widgets.
//
// Contract:
// - Lifecycle: load() runs Form_Load once. A failure that escapes Form_Load (an exception) goes to
//   the load-error handler (setLoadErrorHandler; by default every control but the exit button and
//   the timers is hidden) and the window stays usable for closing. showChild() and showModal() load
//   first. Form_Activate runs when the window becomes the active one of the program's windows
//   (first show, a click on another MDI child and back, the return from a modal window it opened).
//   unload() asks Form_QueryUnload and Form_Unload, either of which can refuse by setting cancel;
//   closing the window by its frame does the same. A window shown with showChild() is deleted after
//   it unloads; a window shown modally or by a test belongs to its caller, who reads its members
//   afterwards. An unloaded window that is shown again runs Form_Load again on the same controls,
//   so windows are best made anew for each showing. A window's timers run only while it is loaded.
// - Keys: with keyPreview on, Form_KeyDown(keyCode, shift) and Form_KeyPress(keyAscii) see every key
//   before the focused control; setting the code to 0 swallows the key, changing keyAscii changes
//   the character the control receives. Control handlers registered with onKeyDown/onKeyPress run
//   after the window's. Enter clicks a focused command button, else the Default button; Escape
//   clicks the Cancel button; neither then reaches KeyDown. Tab is never previewed.
// - Focus: onGotFocus/onLostFocus handlers run when the focus moves between controls of the window
//   (LostFocus of the old control first); moving to another window runs neither.
// - Names: every control's object name is its name in the window ("cmdBegin", "lblPATHNAME_3");
//   control() finds it.
// - Failures: every handler the window runs (signals it connects with connect(), keys, focus,
//   timers, activation, resizing, unload events) runs through handle(): a failure that escapes it
//   shows the processing-error box naming the window and the control, and the window and the
//   program stay up. A failure of Form_QueryUnload or Form_Unload does not stop the unload.
// - Busy: while one of its handlers runs (also one that lets events through, doEvents), the window
//   is busy. unload() asked then, or a close by the frame, asks Form_QueryUnload at once (which can
//   refuse); the rest of the unload waits until the last running handler has returned, so a window
//   never goes away under its own code.
//
// A window is its control table and its handlers:
//
//   class frmRGTFT01 : public rt::ui::Form {
//   public:
//       QString strDATAPATH;                       // public members, set before showing
//       frmRGTFT01() : Form("frmRGTFT01") {
//           setCaption("Fuel Types");
//           setClientSize(7485, 4875);
//           lblFUELTYPE = addArray<Label>("lblFUELTYPE", 8, [](int r) { return Tw{390, 1320 + 270 * r, 1260, 285}; });
//           txtFUELTYPE = addTextBox("txtFUELTYPE", {390, 4020, 1260, 284}, 2);
//           cmdExit = addButton("cmdExit", {6600, 4245, 735, 375}, "E&xit");
//           setKeyPreview(true);
//           setCancelButton(cmdExit);
//           setExitButton(cmdExit);
//           onLostFocus(txtFUELTYPE, [this] { CheckFUELTYPE(); });
//           connect(cmdExit, &QPushButton::clicked, this, [this] { unload(); });
//       }
//   protected:
//       void Form_Load() override;                 // opens its databases; failures go to the load-error box
//       void Form_KeyDown(int& keyCode, int shift) override;
//   };

#include "controls.h"
#include "geometry.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <QApplication>

#include <array>
#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

class QMdiArea;
class QProgressBar;
class QScrollBar;

namespace rt::ui {

class bwErrorBox;

// Why a window is being unloaded (the UnloadMode of Form_QueryUnload).
enum : int { vbFormControlMenu = 0,
             vbFormCode = 1,
             vbAppWindows = 2,
             vbAppTaskManager = 3,
             vbFormMDIForm = 4 };
// Window states.
enum : int { vbNormal = 0,
             vbMinimized = 1,
             vbMaximized = 2 };

class Form;

namespace detail {
template <class Slot, class Ctx, class ArgList>
struct GuardedSlotFor;
}

// Whether the windows' LostFocus and GotFocus handlers of a focus change are running. A click
// that moves the focus runs them before its press reaches the control clicked, and a handler may
// yield meanwhile.
bool focusHandlersRunning();

// Receives a load failure: the window, its exit button (may be null), the error number and
// description as text.
using LoadErrorHandler =
    std::function<void(Form& form, QWidget* exitButton, const QString& number, const QString& description)>;

class Form : public QWidget {
    Q_OBJECT
public:
    // `name` is the window's name ("frmRGTCC01"), kept as its object name.
    explicit Form(const QString& name, QWidget* parent = nullptr);
    ~Form() override;

    // ---- lifecycle
    bool load();   // false when the load failed (see contract)
    bool isLoaded() const { return loaded_; }
    bool loadFailed() const { return loadFailed_; }
    void showChild(bool centred = true);        // inside the registered MDI frame, else top-level
    void showModal();                           // through the modal seam; returns when closed
    bool unload(int unloadMode = vbFormCode);   // false when the window refused
    void activate();                            // raises Form_Activate when this window was not the active one
    static Form* activeForm();

    // ---- the window
    QString name() const { return objectName(); }
    QString caption() const { return windowTitle(); }
    void setCaption(const QString& t) { setWindowTitle(t); }
    // Client area in twips (ScaleWidth, ScaleHeight); setClientSize sets the design size.
    int scaleWidth() const;
    int scaleHeight() const;
    void setClientSize(int widthTwips, int heightTwips);
    int vbWindowState() const;   // vbNormal, vbMinimized, vbMaximized
    void setVbWindowState(int state);
    void centreInFrame();   // centred in the MDI frame unless the frame is maximised

    // ---- handlers
    // Runs one handler of this window: marked busy while it runs and under the kit's guard
    // (rt::ui::guard, the place being the window's name and `what`). False when it failed.
    bool handle(const QString& what, const std::function<void()>& fn);
    bool busy() const { return busy_ > 0; }
    // Signals connected from a window's code run their slot through handle(), named after the
    // sender ("cmdBegin"); the other forms of connect are QObject's.
    using QObject::connect;
    template <class Sender, class Signal, class Context, class Slot>
    requires std::is_member_function_pointer_v<Signal> && std::is_base_of_v<QObject, Context>
        QMetaObject::Connection connect(Sender* sender, Signal signal, Context* context, Slot&& slot,
                                        Qt::ConnectionType type = Qt::AutoConnection)
    {
        using Guarded = typename detail::GuardedSlotFor<std::decay_t<Slot>, Context,
                                                        typename QtPrivate::FunctionPointer<Signal>::Arguments>::type;
        return QObject::connect(sender, signal, context, Guarded{this, sender, context, std::forward<Slot>(slot)}, type);
    }

    // ---- keys and buttons
    bool keyPreview() const { return keyPreview_; }
    void setKeyPreview(bool on) { keyPreview_ = on; }
    QPushButton* defaultButton() const { return default_; }
    void setDefaultButton(QPushButton* b) { default_ = b; }
    QPushButton* cancelButton() const { return cancel_; }
    void setCancelButton(QPushButton* b) { cancel_ = b; }
    QWidget* exitButton() const { return exit_; }
    void setExitButton(QWidget* b) { exit_ = b; }
    // A dialog of buttons only: while the focus rests on a button, its access letters work without
    // Alt too, as in the window system's own dialogs ("y" answers "&Yes").
    bool plainAccessKeys() const { return plainAccessKeys_; }
    void setPlainAccessKeys(bool on) { plainAccessKeys_ = on; }

    // ---- control events (KeyDown, KeyPress, GotFocus, LostFocus of one control)
    void onKeyDown(QWidget* control, std::function<void(int& keyCode, int shift)> fn);
    void onKeyPress(QWidget* control, std::function<void(int& keyAscii)> fn);
    void onGotFocus(QWidget* control, std::function<void()> fn);
    void onLostFocus(QWidget* control, std::function<void()> fn);

    // ---- controls
    // A control by name, or element `index` of a control array; null when there is none.
    QWidget* control(const QString& name, int index = -1) const;
    template <class T>
    T* control(const QString& name, int index = -1) const
    {
        return qobject_cast<T*>(control(name, index));
    }
    // Every control of the window, in the window's control order (creation order).
    QList<QWidget*> controls() const;
    // The control that has the focus within this window (null when none).
    QWidget* activeControl() const;
    // Tab order: the controls in the order given.
    void setTabOrder(std::initializer_list<QWidget*> order);
    // The load-failure helper: hides every control whose name does not begin with "tmr", then
    // shows `keep`. Failures on single controls are passed over.
    void hideAllControlsExcept(QWidget* keep);

    static void setLoadErrorHandler(LoadErrorHandler handler);   // empty restores the default

    // The MDI frame's client area in which showChild() places windows (the shell registers it).
    static void registerMdiArea(QMdiArea* area);
    static QMdiArea* mdiArea();

signals:
    void unloaded();

protected:
    // ---- events of the window, for the windows to override
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_QueryUnload(int& cancel, int unloadMode)
    {
        (void)cancel;
        (void)unloadMode;
    }
    virtual void Form_Unload(int& cancel) { (void)cancel; }
    virtual void Form_KeyDown(int& keyCode, int shift)
    {
        (void)keyCode;
        (void)shift;
    }
    virtual void Form_KeyPress(int& keyAscii) { (void)keyAscii; }
    virtual void Form_Resize() {}

    // ---- builders: a control named `name` at `place` (twips) in the window or in `container`
    template <class T>
    T* add(const QString& name, const Tw& place, QWidget* container = nullptr)
    {
        auto* w = new T(container ? container : this);
        adopt(w, name, place);
        return w;
    }
    Label* addLabel(const QString& name, const Tw& place, const QString& caption = QString(),
                    QWidget* container = nullptr);
    TextBox* addTextBox(const QString& name, const Tw& place, int maxLength = 0, QWidget* container = nullptr);
    MemoBox* addMemoBox(const QString& name, const Tw& place, int maxLength = 0, QWidget* container = nullptr);
    CommandButton* addButton(const QString& name, const Tw& place, const QString& caption,
                             QWidget* container = nullptr);
    CheckBox* addCheckBox(const QString& name, const Tw& place, const QString& caption,
                          QWidget* container = nullptr);
    OptionButton* addOption(const QString& name, const Tw& place, const QString& caption,
                            QWidget* container = nullptr);
    ComboBox* addComboBox(const QString& name, const Tw& place, int style = 2, QWidget* container = nullptr);
    ListBox* addListBox(const QString& name, const Tw& place, QWidget* container = nullptr);
    Frame* addFrame(const QString& name, const Tw& place, const QString& caption = QString(),
                    QWidget* container = nullptr);
    PictureBox* addPicture(const QString& name, const Tw& place, QWidget* container = nullptr);
    QScrollBar* addHScroll(const QString& name, const Tw& place, QWidget* container = nullptr);
    QScrollBar* addVScroll(const QString& name, const Tw& place, QWidget* container = nullptr);
    QProgressBar* addProgressBar(const QString& name, const Tw& place, QWidget* container = nullptr);
    bwErrorBox* addErrorBox(const QString& name, const Tw& place, QWidget* container = nullptr);
    // The navigation strip of a browse list: seven buttons at `left`, top to bottom cmdQVBHOME,
    // cmdQVBPGUP, cmdQVBUPARROW, cmdQVBACTION (`actionHeight` high, no picture), cmdQVBDNARROW,
    // cmdQVBPGDN, cmdQVBEND, at `tops`; none takes the focus or a tab stop. A click on a picture
    // button runs `key` with the key it stands for (Home, Page Up, Up, Down, Page Down, End), on
    // the action button `action`. The buttons in that order. Another `prefix` names them in its
    // place of "cmdQVB"; an `actionHeight` of 0 leaves the action button out (nullptr in its place).
    std::array<CommandButton*, 7> addNavigationButtons(int left, const std::array<int, 7>& tops, int width,
                                                       int height, int actionHeight,
                                                       std::function<void(int keyCode)> key,
                                                       std::function<void()> action,
                                                       const QString& prefix = QStringLiteral("cmdQVB"));
    Timer* addTimer(const QString& name, int intervalMs, bool enabled = true);

    // A control array of `count` elements of T; `place(i)` gives element i's place.
    template <class T>
    ControlArray<T> addArray(const QString& name, int count, const std::function<Tw(int)>& place,
                             QWidget* container = nullptr)
    {
        std::vector<T*> items;
        for (int i = 0; i < count; ++i) {
            auto* w = new T(container ? container : this);
            adopt(w, name, place(i), i);
            items.push_back(w);
        }
        return ControlArray<T>(name, std::move(items));
    }
    // Names, places and shows a widget made elsewhere (a control of another kind).
    void adopt(QWidget* w, const QString& name, const Tw& place, int index = -1);

    // Qt plumbing.
    QSize sizeHint() const override { return size(); }
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    friend class KeyRouter;
    friend class Application;
    struct Handlers {
        std::function<void(int&, int)> keyDown;
        std::function<void(int&)> keyPress;
        std::function<void()> gotFocus;
        std::function<void()> lostFocus;
    };
    const Handlers* handlersFor(QWidget* w) const;
    QWidget* handlerControl(QWidget* w) const;
    bool queryUnload(int unloadMode);
    bool unloadEvent();
    bool runUnloadEvents(int unloadMode);
    void finishUnload();
    void leaveHandler();

    int busy_ = 0;                // handlers of this window on the stack
    bool closePending_ = false;   // an unload asked while busy, done when the last handler returns

    bool loaded_ = false;
    bool loadFailed_ = false;
    bool unloading_ = false;
    bool keyPreview_ = false;
    bool plainAccessKeys_ = false;
    QPointer<QPushButton> default_;
    QPointer<QPushButton> cancel_;
    QPointer<QWidget> exit_;
    QHash<QWidget*, Handlers> handlers_;
    QPointer<QWidget> lastFocus_;   // the control that last had the focus in this window
};

namespace detail {

// Calls `slot` with the first N of `args`, or fewer when it takes fewer (as Qt does for a slot
// that takes fewer arguments than its signal gives).
template <class Slot, class Ctx, class Tuple, std::size_t... I>
constexpr bool takes(std::index_sequence<I...>)
{
    if constexpr (std::is_member_function_pointer_v<Slot>)
        return std::is_invocable_v<Slot&, Ctx*, std::tuple_element_t<I, Tuple>...>;
    else
        return std::is_invocable_v<Slot&, std::tuple_element_t<I, Tuple>...>;
}

template <std::size_t N, class Slot, class Ctx, class Tuple>
void callLeading(Slot& slot, Ctx* ctx, Tuple& args)
{
    if constexpr (takes<Slot, Ctx, Tuple>(std::make_index_sequence<N>{})) {
        [&]<std::size_t... I>(std::index_sequence<I...>)
        {
            if constexpr (std::is_member_function_pointer_v<Slot>)
                std::invoke(slot, ctx, std::get<I>(args)...);
            else
                std::invoke(slot, std::get<I>(args)...);
        }
        (std::make_index_sequence<N>{});
    } else {
        static_assert(N > 0, "the slot takes none of the signal's arguments");
        if constexpr (N > 0) callLeading<N - 1>(slot, ctx, args);
    }
}

// The name a handler is known by in the error box: its sender's name.
QString handlerName(const QObject* sender);

template <class Slot, class Ctx, class... Args>
struct GuardedSlot {
    QPointer<Form> form;
    QPointer<QObject> sender;
    Ctx* ctx;
    mutable Slot slot;

    void operator()(Args... args) const
    {
        auto t = std::forward_as_tuple(args...);
        auto call = [&] { callLeading<sizeof...(Args)>(slot, ctx, t); };
        if (form) form->handle(handlerName(sender), call);
        else call();
    }
};

template <class Slot, class Ctx, class... Args>
struct GuardedSlotFor<Slot, Ctx, QtPrivate::List<Args...>> {
    using type = GuardedSlot<Slot, Ctx, Args...>;
};

}   // namespace detail

// The program's application object. A failure that escapes the handling of an event is shown in
// the processing-error box and goes no further, so that nothing ends the program; the windows'
// handlers are guarded nearer to their failure (Form::handle), this catches the rest.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}   // namespace rt::ui
