#pragma once
// The one sanctioned turn for other events inside a workspace transaction: a long write that
// changes a whole database at once and must repaint its progress and see its own Cancel.
//
// Contract:
// - While a YieldHold lives, every input control of `window` but `cancel` is disabled and every
//   enabled program timer is stopped, so that the turns repaint the progress and see Cancel but
//   open no window and start nothing while other users wait on the write lock. Everything is
//   given back as it was when it ends.
// - doEvents inside a transaction is allowed meanwhile; a box, chooser or modal window is still
//   reported by the seams (it would wait for the user with the files locked).

#include <QList>
#include <QPointer>

class QWidget;

namespace rt::ui {

class Timer;

class YieldHold {
public:
    YieldHold(QWidget& window, QWidget* cancel);
    ~YieldHold();
    YieldHold(const YieldHold&) = delete;
    YieldHold& operator=(const YieldHold&) = delete;

    // True while a hold lives: doEvents in a transaction is the held write's own.
    static bool active();

private:
    QList<QPointer<QWidget>> controls_;
    QList<QPointer<Timer>> timers_;
};

}   // namespace rt::ui
