#pragma once
// How a menu command opens its window: it takes a new instance or the window's single instance,
// hands it members of the session context (by group) and its variant switches, centres it unless
// the main window is maximised, and shows it as a child of the MDI frame, as a window of its own,
// or modally.
//
// Groups of context members:
//   R  strDATAPATH, strUSERPATH, strUSERNAME, strMODULEID, lngDBTAG
//   U  lngUSERTAG, lngSESSION
//   Z  strZYPPATH, bolDIDEVOXREF, intSITETYPE, lngPROJTAG
//   M  lngMAINHeight, lngMAINWidth (the client area's size now, in twips)
//   T  strDATAPATH, strUSERPATH, strUSERNAME and the groups U and M
// A window receives the members of its groups and nothing else; members are handed before the
// window loads. A wired window that lacks a member of its groups does not compile.
//
//   rt::shell::openChild<frmRGTFT01, rt::shell::R>(main);
//   rt::shell::openChild<frmCWLCCG01, rt::shell::R | rt::shell::M>(main, [](auto& w) { w.strGroupID = "A"; });

#include "frmRGTMAIN.h"

#include "platform/ui/form.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <functional>
#include <memory>

namespace rt::shell {

enum Group : unsigned { R = 1,
                        U = 2,
                        Z = 4,
                        M = 8,
                        T = 16,
                        None = 0 };

template <unsigned G, class W>
void handOver(const frmRGTMAIN& m, W& w)
{
    if constexpr ((G & R) != 0) {
        w.strDATAPATH = m.strDATAPATH;
        w.strUSERPATH = m.strUSERPATH;
        w.strUSERNAME = m.strUSERNAME;
        w.strMODULEID = m.strMODULEID;
        w.lngDBTAG = m.lngDBTAG;
    }
    if constexpr ((G & T) != 0) {
        w.strDATAPATH = m.strDATAPATH;
        w.strUSERPATH = m.strUSERPATH;
        w.strUSERNAME = m.strUSERNAME;
    }
    if constexpr ((G & (U | T)) != 0) {
        w.lngUSERTAG = m.lngUSERTAG;
        w.lngSESSION = m.lngSESSION;
    }
    if constexpr ((G & Z) != 0) {
        w.strZYPPATH = m.strZYPPATH;
        w.bolDIDEVOXREF = m.bolDIDEVOXREF;
        w.intSITETYPE = m.intSITETYPE;
        w.lngPROJTAG = m.lngPROJTAG;
    }
    if constexpr ((G & (M | T)) != 0) {
        w.lngMAINHeight = m.lngMAINHeight();
        w.lngMAINWidth = m.lngMAINWidth();
    }
}

// Shows a loaded-or-new window as a child of the MDI frame, centred when asked.
inline void showAsChild(frmRGTMAIN& m, rt::ui::Form* w, bool centred)
{
    w->showChild(false);
    if (centred) m.centreWindow(w);
}

// Shows a window of its own beside the frame; it is deleted when it unloads.
inline void showAsOwn(frmRGTMAIN& m, rt::ui::Form* w, bool centred)
{
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowFlag(Qt::Window, true);
    w->load();
    if (centred) m.centreWindow(w);
    w->show();
    w->raise();
    w->activateWindow();
}

// Kind new, shown as a child: a new window on every choice.
template <class W, unsigned G>
W* openChild(frmRGTMAIN& m, const std::function<void(W&)>& prepare = {}, bool centred = true)
{
    auto* w = new W();
    handOver<G>(m, *w);
    if (prepare) prepare(*w);
    showAsChild(m, w, centred);
    return w;
}

// The window's single instance, shown as a child: a choice while it is open hands the members
// again (and calls the window's MembersHandedAgain(), when it has one), centres it again and
// brings it to the front; it does not load again.
template <class W, unsigned G>
W* openSingleChild(frmRGTMAIN& m, QPointer<rt::ui::Form>& slot, const std::function<void(W&)>& prepare = {},
                   bool centred = true)
{
    W* w = qobject_cast<W*>(slot.data());
    if (!w) {
        w = new W();
        slot = w;
    }
    handOver<G>(m, *w);
    if (prepare) prepare(*w);
    if (w->isLoaded() && w->isVisible()) {
        // A window that works on the folders it was handed takes them again here.
        if constexpr (requires(W & x) { x.MembersHandedAgain(); }) w->MembersHandedAgain();
        if (centred) m.centreWindow(w);
        if (qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
            w->showChild(false);   // comes forward, also over windows whose code runs on
        } else {
            w->raise();
            w->activate();
        }
        return w;
    }
    showAsChild(m, w, centred);
    return w;
}

// A modal window: shown (owned by the main window when asked) and waited for; `after` reads it
// back. A released instance is deleted afterwards; a kept one stays in `slot` for the next choice.
template <class W, unsigned G>
void openModal(frmRGTMAIN& m, bool centred, bool owned, const std::function<void(W&)>& prepare = {},
               const std::function<void(W&)>& after = {})
{
    std::unique_ptr<W> w(new W());
    if (owned) w->setParent(&m, w->windowFlags() | Qt::Dialog);
    handOver<G>(m, *w);
    if (prepare) prepare(*w);
    if (centred) m.centreWindow(w.get());
    w->showModal();
    if (after) after(*w);
}

template <class W, unsigned G>
void openKeptModal(frmRGTMAIN& m, QPointer<rt::ui::Form>& slot, bool centred,
                   const std::function<void(W&)>& prepare = {})
{
    W* w = qobject_cast<W*>(slot.data());
    if (!w) {
        w = new W();
        // The kept instance belongs to the main window, owned or not.
        w->setParent(&m, w->windowFlags() | Qt::Dialog);
        slot = w;
    }
    handOver<G>(m, *w);
    if (prepare) prepare(*w);
    if (centred) m.centreWindow(w);
    w->showModal();
}

}   // namespace rt::shell
