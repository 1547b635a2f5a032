#include "form.h"

#include "errorbox.h"
#include "platform/db/error.h"
#include "keys.h"
#include "seams.h"
#include "strippictures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScrollBar>
#include <QScopeGuard>
#include <QTimer>

#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace rt::ui {

namespace {

QPointer<Form> g_active;
QPointer<QMdiArea> g_mdi;
LoadErrorHandler g_loadError;

Form* formOf(QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (auto* f = qobject_cast<Form*>(w)) return f;
    return nullptr;
}

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

void defaultLoadError(Form& form, QWidget* exitButton, const QString&, const QString&)
{
    form.hideAllControlsExcept(exitButton);
}

}   // namespace

// Delivers keys and focus changes to the windows' handlers: one application-wide filter, so that
// every control of every window is covered whatever made it.
class KeyRouter : public QObject {
public:
    static inline int handlersRunning = 0;

    static void ensure()
    {
        static KeyRouter* router = nullptr;
        if (router || !qApp) return;
        router = new KeyRouter(qApp);
        qApp->installEventFilter(router);
        connect(qApp, &QApplication::focusChanged, router, &KeyRouter::focusChanged);
    }

    explicit KeyRouter(QObject* parent) : QObject(parent) {}

    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        if (holdRelease(obj, ev)) return true;
        const bool shortcut = ev->type() == QEvent::ShortcutOverride;
        if ((ev->type() != QEvent::KeyPress && !shortcut) || ev == resent_) return false;
        auto* w = qobject_cast<QWidget*>(obj);
        if (!w) return false;
        QWidget* focus = QApplication::focusWidget();
        if (focus ? w != focus : !qobject_cast<Form*>(w)) return false;
        Form* form = formOf(w);
        if (!form || w->window() != form->window()) return false;
        auto* ke = static_cast<QKeyEvent*>(ev);
        // A window's own access keys come before those of the frame's menu bar, whose shortcuts
        // would otherwise take Alt and a letter of a button of a child window. With Alt they are
        // those of the child in front, also where code of a window behind it left the focus.
        Form* keys = (ke->modifiers() & Qt::AltModifier) ? frontChild(form) : form;
        if (QWidget* c = accessKeyControl(keys, ke)) {
            if (shortcut) {
                ev->accept();   // the key comes as a key press, not as the menu bar's shortcut
                return true;
            }
            keys->handle(detail::handlerName(c), [c] { pressAccessKey(c); });
            return true;
        }
        if (shortcut) return false;
        return route(form, w, ke);
    }

    void focusChanged(QWidget* old, QWidget* now)
    {
        if (handlersRunning == 0) pressedWindow_ = QGuiApplication::mouseButtons() ? pressWindow_ : nullptr;
        ++handlersRunning;
        const auto done = qScopeGuard([this] {
            if (--handlersRunning == 0) releaseHeld();
        });
        Form* fo = formOf(old);
        Form* fn = formOf(now);
        QWidget* oc = fo ? fo->handlerControl(old) : nullptr;
        QWidget* nc = fn ? fn->handlerControl(now) : nullptr;
        if (fo && fo == fn) {
            if (oc == nc) return;
            fo->lastFocus_ = nc;
            // A control that a LostFocus handler took the focus from at once never had GotFocus,
            // so it gets no LostFocus either.
            const bool neverEntered = oc && oc == pending_;
            pending_ = nc;
            QPointer<Form> guard(fo);
            if (!neverEntered) runFocus(fo, oc, &Form::Handlers::lostFocus);
            if (pending_ != nc) return;   // the handler moved the focus on; that change is done
            pending_ = nullptr;
            if (!guard || QApplication::focusWidget() != now) return;
            runFocus(fo, nc, &Form::Handlers::gotFocus);
            return;
        }
        // Another window: its control gets the focus back silently unless it is a new one.
        if (fn && nc && fn->lastFocus_ != nc) {
            fn->lastFocus_ = nc;
            runFocus(fn, nc, &Form::Handlers::gotFocus);
        }
    }

private:
    // The window shown in front of the frame when `form` is one of its children (the top one that
    // is neither hidden nor minimised), else `form`.
    static Form* frontChild(Form* form)
    {
        QMdiArea* mdi = g_mdi;
        auto* own = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        if (!mdi || !own || own->mdiArea() != mdi) return form;
        const QList<QMdiSubWindow*> stack = mdi->subWindowList(QMdiArea::StackingOrder);
        for (auto it = stack.crbegin(); it != stack.crend(); ++it)
            if ((*it)->isVisible() && !(*it)->isMinimized()) {
                auto* front = qobject_cast<Form*>((*it)->widget());
                return front ? front : form;
            }
        return form;
    }

    // The control of `form` whose access key (the letter after "&" in its caption) is the key of
    // `ke` with Alt: a visible, enabled button, check box or option of the form itself, or a label
    // with a buddy; none for another key. In a form of plain access keys the letter alone does it
    // while the focus rests on a button (or nowhere), where a letter types nothing.
    static QWidget* accessKeyControl(Form* form, const QKeyEvent* ke)
    {
        if (ke->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return nullptr;
        if (!(ke->modifiers() & Qt::AltModifier)) {
            QWidget* focus = QApplication::focusWidget();
            if (!form->plainAccessKeys() || (focus && focus != form && !qobject_cast<QAbstractButton*>(focus)))
                return nullptr;
        }
        const int key = ke->key();
        if (!((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))) return nullptr;
        for (QWidget* c : form->findChildren<QWidget*>()) {
            QString caption;
            if (auto* b = qobject_cast<QAbstractButton*>(c)) caption = b->text();
            else if (auto* l = qobject_cast<QLabel*>(c); l && l->buddy()) caption = l->text();
            if (caption.isEmpty() || !c->isVisible() || !c->isEnabled() || formOf(c) != form) continue;
            const QKeySequence k = QKeySequence::mnemonic(caption);
            if (!k.isEmpty() && k[0].key() == Qt::Key(key)) return c;
        }
        return nullptr;
    }

    // As a click: the control takes the focus (the box left is checked as it is left), then a
    // button is clicked; a label's buddy takes the focus.
    static void pressAccessKey(QWidget* c)
    {
        auto* b = qobject_cast<QAbstractButton*>(c);
        QWidget* target = b ? c : static_cast<QLabel*>(c)->buddy();
        QPointer<QWidget> p(target);
        if (target->focusPolicy() != Qt::NoFocus) target->setFocus(Qt::ShortcutFocusReason);
        if (b && p && b->isVisible() && b->isEnabled()) b->click();
    }

    // A mouse press gives the focus before it reaches the control pressed, and the focus
    // handlers may let the window system run (a long lookup showing its progress): the release
    // of that click would then reach the control before its press and the click would be lost.
    // Such a release is held until the handlers have returned.
    bool holdRelease(QObject* obj, QEvent* ev)
    {
        if (!obj->isWindowType()) return false;
        if (ev->type() == QEvent::MouseButtonPress) pressWindow_ = obj;
        if (ev->type() != QEvent::MouseButtonRelease || handlersRunning == 0 || !pressedWindow_ ||
            obj != pressedWindow_)
            return false;
        held_.emplace_back(obj, ev->clone());
        return true;
    }

    void releaseHeld()
    {
        pressedWindow_ = nullptr;
        for (auto& [to, e] : std::exchange(held_, {}))
            if (to) QCoreApplication::postEvent(to, e.release());
    }

    static void runFocus(Form* form, QWidget* control, std::function<void()> Form::Handlers::*which)
    {
        const auto* h = form->handlersFor(control);
        if (!h || !(h->*which)) return;
        const std::function<void()> fn = h->*which;   // the handler may replace itself
        form->handle(detail::handlerName(control), fn);
    }

    bool route(Form* form, QWidget* w, QKeyEvent* ke)
    {
        bool consumed = true;   // a key whose handler failed goes no further
        form->handle(detail::handlerName(form->handlerControl(w)), [&] { consumed = routeKey(form, w, ke); });
        return consumed;
    }

    bool routeKey(Form* form, QWidget* w, QKeyEvent* ke)
    {
        const int key = ke->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) return false;

        if (isEnter(key) && !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            if (auto* b = qobject_cast<QPushButton*>(w); b && b->isEnabled()) {
                b->click();
                return true;
            }
            if (QPushButton* d = form->defaultButton(); d && d->isVisible() && d->isEnabled()) {
                d->click();
                return true;
            }
        }
        if (key == Qt::Key_Escape) {
            if (QPushButton* c = form->cancelButton(); c && c->isVisible() && c->isEnabled()) {
                c->click();
                return true;
            }
        }

        QPointer<QWidget> target(w);
        QPointer<Form> f(form);
        const int code = vbKeyCode(key, ke->modifiers());
        const int shift = vbShift(ke->modifiers());
        QWidget* control = form->handlerControl(w);
        if (code != 0) {
            if (form->keyPreview()) {
                int c = code;
                form->Form_KeyDown(c, shift);
                if (c == 0 || !target || !f) return true;
            }
            if (const auto* h = form->handlersFor(control); h && h->keyDown) {
                int c = code;
                h->keyDown(c, shift);
                if (c == 0 || !target || !f) return true;
            }
        }

        // Keys that type no character get no KeyPress: Delete, and Alt with a key (a menu key).
        // Alt with a letter that no access key took types nothing either, although the window
        // system gives it the letter's text (Ctrl+Alt stands for AltGr on some keyboards).
        const QString text = ke->text();
        if ((ke->modifiers() & Qt::AltModifier) && !(ke->modifiers() & Qt::ControlModifier) && !text.isEmpty() &&
            text.at(0).isPrint())
            return true;
        if (text.isEmpty() || text.at(0).unicode() == 127 || (ke->modifiers() & Qt::AltModifier)) return false;
        int ascii = text.at(0).unicode();
        const int original = ascii;
        if (form->keyPreview()) {
            form->Form_KeyPress(ascii);
            if (ascii == 0 || !target || !f) return true;
        }
        if (const auto* h = form->handlersFor(control); h && h->keyPress) {
            h->keyPress(ascii);
            if (ascii == 0 || !target || !f) return true;
        }
        if (ascii == original) return false;

        // The handler changed the character: the control receives the new one instead.
        int newKey = key;
        const QChar ch = QChar(char16_t(ascii));
        if (ch.isLetter() && ch.unicode() < 128) newKey = ch.toUpper().unicode();
        if (ascii == 13) newKey = Qt::Key_Return;
        QKeyEvent changed(QEvent::KeyPress, newKey, ke->modifiers(), QString(ch), ke->isAutoRepeat());
        resent_ = &changed;
        const auto done = qScopeGuard([this] { resent_ = nullptr; });
        QCoreApplication::sendEvent(target, &changed);
        return true;
    }

    const QEvent* resent_ = nullptr;
    QPointer<QWidget> pending_;         // the control the focus is moving to, before its GotFocus
    QPointer<QObject> pressWindow_;     // the window of the last mouse press
    QPointer<QObject> pressedWindow_;   // that window, while the focus handlers of its press run
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held_;
};

bool focusHandlersRunning() { return KeyRouter::handlersRunning > 0; }

// ---- Form -------------------------------------------------------------------------------------

Form::Form(const QString& name, QWidget* parent) : QWidget(parent)
{
    KeyRouter::ensure();
    setObjectName(name);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(8.25);
    setFont(f);
}

Form::~Form()
{
    if (g_active == this) g_active = nullptr;
}

bool Form::load()
{
    if (loaded_) return !loadFailed_;
    loaded_ = true;
    restartTimersOf(this);   // the window's timers count from its load
    QPointer<Form> self(this);
    ++busy_;
    bool ok = true;
    Failure failure;
    try {
        Form_Load();
    } catch (...) {
        ok = false;
        failure = currentFailure();
    }
    if (!self) return false;
    if (ok) showDamageNotices(name() + QStringLiteral(" Form_Load"));
    if (!ok) {
        loadFailed_ = true;
        guard(name() + QStringLiteral(" Form_Load"), [&] {
            if (g_loadError) g_loadError(*this, exit_, failure.number, failure.description);
            else defaultLoadError(*this, exit_, failure.number, failure.description);
        });
    }
    if (self) leaveHandler();
    return ok;
}

bool Form::handle(const QString& what, const std::function<void()>& fn)
{
    QPointer<Form> self(this);
    ++busy_;
    const bool ok = guard(name() + QLatin1Char(' ') + what, fn);
    if (self) leaveHandler();
    return ok;
}

void Form::leaveHandler()
{
    if (--busy_ > 0 || !closePending_) return;
    // The unload asked while the window's code ran, now that it has returned.
    closePending_ = false;
    if (!unloadEvent()) return;
    unloading_ = true;
    finishUnload();
}

void Form::setLoadErrorHandler(LoadErrorHandler handler) { g_loadError = std::move(handler); }

namespace {

// A press on a child window behind the active one activates that child before the press reaches the
// control under the mouse, so the window's activation (which may re-read its list, yield and move
// the focus) is over before the control is pressed, and the click is not lost. A release that
// arrives while the activation yields is held until the press has been delivered.
class ActivateBeforePress : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (!watched->isWindowType()) return false;
        if (e->type() == QEvent::MouseButtonRelease && activating_) {
            held_.reset(e->clone());
            heldFor_ = watched;
            return true;
        }
        if (e->type() != QEvent::MouseButtonPress) return false;
        QMdiArea* mdi = g_mdi;
        if (!mdi || activating_) return false;
        QWidget* hit = QApplication::widgetAt(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
        for (QWidget* w = hit; w && w != mdi; w = w->parentWidget())
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
                if (sub->mdiArea() == mdi && mdi->activeSubWindow() != sub && sub->widget() &&
                    sub->widget()->isAncestorOf(hit)) {
                    activating_ = true;
                    mdi->setActiveSubWindow(sub);
                    activating_ = false;
                    if (held_ && heldFor_) QCoreApplication::postEvent(heldFor_, held_.release());
                    held_.reset();
                }
                break;
            }
        return false;
    }

private:
    bool activating_ = false;
    std::unique_ptr<QEvent> held_;
    QPointer<QObject> heldFor_;
};

}   // namespace

void Form::registerMdiArea(QMdiArea* area)
{
    g_mdi = area;
    if (!area) return;
    static QPointer<ActivateBeforePress> filter;
    if (!filter) {
        filter = new ActivateBeforePress(qApp);
        qApp->installEventFilter(filter);
    }
    QObject::connect(area, &QMdiArea::subWindowActivated, area, [](QMdiSubWindow* sub) {
        if (sub)
            if (auto* f = qobject_cast<Form*>(sub->widget())) f->activate();
    });
}

namespace {

// Makes `sub` the active child of the frame now and again once the running handler has returned:
// code that goes on running in another window (a focus given to one of its controls) would
// otherwise bring that window back over it.
QPointer<QMdiSubWindow> g_front;   // the child brought forward last, until the handler returns

void bringForward(QMdiArea* mdi, QMdiSubWindow* sub)
{
    g_front = sub;
    mdi->setActiveSubWindow(sub);
    QPointer<QMdiArea> area(mdi);
    QPointer<QMdiSubWindow> s(sub);
    QTimer::singleShot(0, sub, [area, s] {
        if (!area || !s || g_front != s) return;   // another was brought forward after it
        g_front = nullptr;
        if (s->isVisible() && area->activeSubWindow() != s) area->setActiveSubWindow(s);
    });
}

// Before the active child `closing` goes: the child that was active before it comes forward (not
// the next one in the frame's focus order).
void activatePrevious(QMdiSubWindow* closing)
{
    QMdiArea* mdi = g_mdi;
    if (!mdi || !closing || mdi->activeSubWindow() != closing) return;
    const QList<QMdiSubWindow*> history = mdi->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = history.crbegin(); it != history.crend(); ++it)
        if (*it != closing && (*it)->isVisible() && !(*it)->isMinimized()) {
            mdi->setActiveSubWindow(*it);
            return;
        }
}

}   // namespace

QMdiArea* Form::mdiArea() { return g_mdi; }

Form* Form::activeForm() { return g_active; }

void Form::activate()
{
    if (g_active == this) return;
    g_active = this;
    if (loaded_) handle(QStringLiteral("Form_Activate"), [this] { Form_Activate(); });
}

void Form::showChild(bool centred)
{
    load();
    if (!loaded_) {   // unloaded during its own load
        deleteLater();
        return;
    }
    if (QMdiArea* mdi = g_mdi) {
        auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
        if (!sub) {   // shown again while it is open: it only comes forward
            sub = mdi->addSubWindow(this);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            sub->adjustSize();   // the design client size inside the sub-window's frame
        }
        if (centred) centreInFrame();
        sub->show();
        bringForward(mdi, sub);
    } else {
        setAttribute(Qt::WA_DeleteOnClose);
        if (centred) centreInFrame();
        show();
        raise();
        activateWindow();
    }
    activate();
}

void Form::showModal()
{
    load();
    QPointer<Form> previous = g_active;
    if (!isWindow()) setWindowFlag(Qt::Dialog, true);
    rt::ui::showModal(this);
    if (previous && previous != this && previous->isVisible()) previous->activate();
}

// A failure in the unload events is shown and does not keep the window: a window that cannot be
// closed because of a damaged database would also keep the program from ending.
bool Form::queryUnload(int unloadMode)
{
    if (!loaded_) return true;
    int cancel = 0;
    if (!guard(name() + QStringLiteral(" Form_QueryUnload"), [&] { Form_QueryUnload(cancel, unloadMode); }))
        cancel = 0;
    return cancel == 0;
}

bool Form::unloadEvent()
{
    if (!loaded_) return true;
    int cancel = 0;
    if (!guard(name() + QStringLiteral(" Form_Unload"), [&] { Form_Unload(cancel); })) cancel = 0;
    return cancel == 0;
}

bool Form::runUnloadEvents(int unloadMode) { return queryUnload(unloadMode) && unloadEvent(); }

bool Form::unload(int unloadMode)
{
    if (unloading_ || closePending_) return true;
    if (busy_ > 0) {
        // Its own code is running: ask now, close when that code has returned.
        if (!queryUnload(unloadMode)) return false;
        closePending_ = true;
        return true;
    }
    if (!runUnloadEvents(unloadMode)) return false;
    unloading_ = true;
    finishUnload();
    return true;
}

void Form::finishUnload()
{
    if (g_active == this) g_active = nullptr;
    QPointer<Form> self(this);
    emit unloaded();
    if (!self) return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        activatePrevious(sub);
        if (!self) return;
        sub->close();
    } else {
        close();
    }
    if (!self) return;
    // Unloaded: showing the window again loads it again.
    loaded_ = false;
    loadFailed_ = false;
    unloading_ = false;
}

void Form::closeEvent(QCloseEvent* e)
{
    if (unloading_) {   // unload() is closing the window
        e->accept();
        return;
    }
    if (busy_ > 0) {   // closed by its frame while its own code runs: closes when that code returns
        e->ignore();
        unload(vbFormControlMenu);
        return;
    }
    if (!runUnloadEvents(vbFormControlMenu)) {
        e->ignore();
        return;
    }
    if (g_active == this) g_active = nullptr;
    loaded_ = false;
    loadFailed_ = false;
    e->accept();
    QPointer<Form> self(this);
    emit unloaded();
    if (self) activatePrevious(qobject_cast<QMdiSubWindow*>(parentWidget()));
}

bool Form::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && isWindow()) activate();
    return QWidget::event(e);
}

void Form::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (loaded_) handle(QStringLiteral("Form_Resize"), [this] { Form_Resize(); });
}

bool Form::focusNextPrevChild(bool next)
{
    // Tab moves among this window's controls only, also inside the MDI frame.
    QWidget* start = QApplication::focusWidget();
    if (!start || !isAncestorOf(start)) start = this;
    QWidget* w = start;
    for (int guard = 0; guard < 100000; ++guard) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == start) break;
        if (w != this && isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

int Form::scaleWidth() const { return pixelsToTwips(QWidget::width()); }
int Form::scaleHeight() const { return pixelsToTwips(QWidget::height()); }

void Form::setClientSize(int widthTwips, int heightTwips)
{
    const QSize s(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->resize(s + (sub->size() - sub->contentsRect().size()));
    resize(s);
}

int Form::vbWindowState() const
{
    const QWidget* o = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!o) o = this;
    if (o->isMinimized()) return vbMinimized;
    if (o->isMaximized()) return vbMaximized;
    return vbNormal;
}

void Form::setVbWindowState(int state)
{
    QWidget* o = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!o) o = this;
    if (state == vbMaximized) o->showMaximized();
    else if (state == vbMinimized) o->showMinimized();
    else o->showNormal();
}

void Form::centreInFrame()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        QMdiArea* mdi = sub->mdiArea();
        if (!mdi || mdi->window()->isMaximized()) return;
        const QSize area = mdi->viewport()->size();
        sub->move(std::max(0, (area.width() - sub->width()) / 2), std::max(0, (area.height() - sub->height()) / 2));
        return;
    }
    if (!isWindow()) return;
    QWidget* frame = g_mdi ? g_mdi->window() : nullptr;
    if (frame && frame->isMaximized()) return;
    const QRect r = frame ? frame->geometry() : QRect();
    if (r.isEmpty()) return;
    move(r.center() - QPoint(QWidget::width() / 2, QWidget::height() / 2));
}

void Form::onKeyDown(QWidget* c, std::function<void(int&, int)> fn) { handlers_[c].keyDown = std::move(fn); }
void Form::onKeyPress(QWidget* c, std::function<void(int&)> fn) { handlers_[c].keyPress = std::move(fn); }
void Form::onGotFocus(QWidget* c, std::function<void()> fn) { handlers_[c].gotFocus = std::move(fn); }
void Form::onLostFocus(QWidget* c, std::function<void()> fn) { handlers_[c].lostFocus = std::move(fn); }

const Form::Handlers* Form::handlersFor(QWidget* w) const
{
    for (; w && w != this; w = w->parentWidget()) {
        auto it = handlers_.constFind(w);
        if (it != handlers_.constEnd()) return &it.value();
    }
    return nullptr;
}

QWidget* Form::handlerControl(QWidget* w) const
{
    for (QWidget* p = w; p && p != this; p = p->parentWidget()) {
        const QString n = p->objectName();
        if (!n.isEmpty() && !n.startsWith(QLatin1String("qt_"))) return p;
    }
    return w == this ? nullptr : w;
}

QWidget* Form::control(const QString& name, int index) const
{
    const QString wanted = index >= 0 ? arrayElementName(name, index) : name;
    QWidget* loose = nullptr;
    for (QWidget* w : findChildren<QWidget*>()) {
        const QString n = w->objectName();
        if (n == wanted) return w;
        if (!loose && n.compare(wanted, Qt::CaseInsensitive) == 0) loose = w;
    }
    return loose;
}

QList<QWidget*> Form::controls() const
{
    QList<QWidget*> out;
    for (QWidget* w : findChildren<QWidget*>()) {
        const QString n = w->objectName();
        if (!n.isEmpty() && !n.startsWith(QLatin1String("qt_"))) out << w;
    }
    return out;
}

QWidget* Form::activeControl() const
{
    QWidget* f = QApplication::focusWidget();
    if (!f || !isAncestorOf(f)) return nullptr;
    return handlerControl(f);
}

void Form::setTabOrder(std::initializer_list<QWidget*> order)
{
    QWidget* prev = nullptr;
    for (QWidget* w : order) {
        if (prev && w) QWidget::setTabOrder(prev, w);
        prev = w;
    }
}

void Form::hideAllControlsExcept(QWidget* keep)
{
    for (QWidget* w : controls()) {
        if (w->objectName().left(3) == QLatin1String("tmr")) continue;
        w->hide();
    }
    if (keep) keep->show();
}

// ---- builders ---------------------------------------------------------------------------------

void Form::adopt(QWidget* w, const QString& name, const Tw& place, int index)
{
    w->setObjectName(index >= 0 ? arrayElementName(name, index) : name);
    if (index >= 0) {
        w->setProperty("rtIndex", index);
        w->setProperty("rtArray", name);
    }
    w->setGeometry(toPixels(place));
    w->show();
}

Label* Form::addLabel(const QString& name, const Tw& place, const QString& caption, QWidget* container)
{
    auto* l = add<Label>(name, place, container);
    l->setCaption(caption);
    return l;
}

TextBox* Form::addTextBox(const QString& name, const Tw& place, int maxLength, QWidget* container)
{
    auto* t = add<TextBox>(name, place, container);
    t->setMaxLength(maxLength);
    return t;
}

MemoBox* Form::addMemoBox(const QString& name, const Tw& place, int maxLength, QWidget* container)
{
    auto* t = add<MemoBox>(name, place, container);
    t->setMaxLength(maxLength);
    return t;
}

CommandButton* Form::addButton(const QString& name, const Tw& place, const QString& caption, QWidget* container)
{
    auto* b = add<CommandButton>(name, place, container);
    b->setCaption(caption);
    return b;
}

std::array<CommandButton*, 7> Form::addNavigationButtons(int left, const std::array<int, 7>& tops, int width,
                                                         int height, int actionHeight,
                                                         std::function<void(int keyCode)> key,
                                                         std::function<void()> action, const QString& prefix)
{
    struct Button {
        const char* name;
        StripPicture picture;
        int keyCode;   // 0: the action button
    };
    static const Button buttons[7] = {
        {"HOME", StripPicture::First, vbKeyHome},   {"PGUP", StripPicture::PageUp, vbKeyPageUp},
        {"UPARROW", StripPicture::Up, vbKeyUp},     {"ACTION", StripPicture::Up, 0},
        {"DNARROW", StripPicture::Down, vbKeyDown}, {"PGDN", StripPicture::PageDown, vbKeyPageDown},
        {"END", StripPicture::Last, vbKeyEnd}};
    std::array<CommandButton*, 7> strip{};
    for (int i = 0; i < 7; ++i) {
        const Button& entry = buttons[i];
        if (entry.keyCode == 0 && actionHeight == 0) continue;
        auto* b = addButton(prefix + QString::fromLatin1(entry.name),
                            {left, tops[size_t(i)], width, entry.keyCode == 0 ? actionHeight : height}, QString());
        if (entry.keyCode != 0) setStripPicture(b, entry.picture);
        b->setFocusPolicy(Qt::NoFocus);
        setTabStop(b, false);
        strip[size_t(i)] = b;
        if (entry.keyCode == 0)
            connect(b, &QPushButton::clicked, this, [action] { action(); });
        else
            connect(b, &QPushButton::clicked, this, [key, code = entry.keyCode] { key(code); });
    }
    return strip;
}

CheckBox* Form::addCheckBox(const QString& name, const Tw& place, const QString& caption, QWidget* container)
{
    auto* c = add<CheckBox>(name, place, container);
    c->setCaption(caption);
    return c;
}

OptionButton* Form::addOption(const QString& name, const Tw& place, const QString& caption, QWidget* container)
{
    auto* o = add<OptionButton>(name, place, container);
    o->setCaption(caption);
    return o;
}

ComboBox* Form::addComboBox(const QString& name, const Tw& place, int style, QWidget* container)
{
    auto* c = new ComboBox(container ? container : this, style);
    adopt(c, name, place);
    return c;
}

ListBox* Form::addListBox(const QString& name, const Tw& place, QWidget* container)
{
    return add<ListBox>(name, place, container);
}

Frame* Form::addFrame(const QString& name, const Tw& place, const QString& caption, QWidget* container)
{
    auto* f = add<Frame>(name, place, container);
    f->setCaption(caption);
    return f;
}

PictureBox* Form::addPicture(const QString& name, const Tw& place, QWidget* container)
{
    return add<PictureBox>(name, place, container);
}

QScrollBar* Form::addHScroll(const QString& name, const Tw& place, QWidget* container)
{
    auto* s = new QScrollBar(Qt::Horizontal, container ? container : this);
    s->setFocusPolicy(Qt::StrongFocus);
    adopt(s, name, place);
    return s;
}

QScrollBar* Form::addVScroll(const QString& name, const Tw& place, QWidget* container)
{
    auto* s = new QScrollBar(Qt::Vertical, container ? container : this);
    s->setFocusPolicy(Qt::StrongFocus);
    adopt(s, name, place);
    return s;
}

QProgressBar* Form::addProgressBar(const QString& name, const Tw& place, QWidget* container)
{
    auto* p = new ProgressBar(container ? container : this);
    p->setRange(0, 100);
    p->setValue(0);
    p->setTextVisible(false);
    adopt(p, name, place);
    return p;
}

bwErrorBox* Form::addErrorBox(const QString& name, const Tw& place, QWidget* container)
{
    return add<bwErrorBox>(name, place, container);
}

Timer* Form::addTimer(const QString& name, int intervalMs, bool enabled)
{
    auto* t = new Timer(this);
    t->setObjectName(name);
    t->setInterval(intervalMs);
    t->setEnabled(enabled);
    return t;
}

// ---- guards -----------------------------------------------------------------------------------

QString detail::handlerName(const QObject* sender)
{
    if (!sender) return QString();
    const QString n = sender->objectName();
    return n.isEmpty() ? QString::fromLatin1(sender->metaObject()->className()) : n;
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    Failure failure;
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        failure = currentFailure();
    }
    // Named after the window and control that received the event.
    auto* w = qobject_cast<QWidget*>(receiver);
    QString place = detail::handlerName(receiver);
    if (Form* f = formOf(w)) {
        QWidget* c = f->handlerControl(w);
        place = c ? f->name() + QLatin1Char(' ') + detail::handlerName(c) : f->name();
    }
    showProcessingError(place, failure);
    return true;
}

}   // namespace rt::ui
