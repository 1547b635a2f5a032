/*
 * Freezes a window for the length of one long write: the constructor disables input controls and
 * stops running timers, the destructor reverses exactly that, and a shared count tells active()
 * whether any hold lives.
 */
#include "platform/ui/yieldhold.h"

#include "platform/ui/controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>

namespace rt::ui {

namespace {
int g_holds = 0;
}   // namespace

YieldHold::YieldHold(QWidget& window, QWidget* cancel)
{
    for (QWidget* w : window.findChildren<QWidget*>()) {
        const bool input = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                           qobject_cast<QComboBox*>(w) || qobject_cast<QTabBar*>(w);
        // Only controls found enabled are disabled and listed, so one already disabled before the
        // hold stays disabled after it.
        if (input && w != cancel && w->isEnabled()) {
            w->setEnabled(false);
            controls_ << w;
        }
    }
    for (QWidget* top : QApplication::topLevelWidgets())
        for (Timer* t : top->findChildren<Timer*>())
            if (t->enabled()) {
                t->setEnabled(false);
                timers_ << t;
            }
    ++g_holds;
}

YieldHold::~YieldHold()
{
    --g_holds;
    for (const QPointer<QWidget>& w : controls_)
        if (w) w->setEnabled(true);
    for (const QPointer<Timer>& t : timers_)
        if (t) t->setEnabled(true);
}

bool YieldHold::active() { return g_holds > 0; }

}   // namespace rt::ui
