#pragma once
// What runs before every box, chooser, modal window and yield of the seams (rt::ui::MsgBox,
// doEvents, ...), ahead of their check that no transaction is open: the read scopes of
// core/readscope.h end there, so that no read lock is held while the user or other events take
// their time.

namespace rt::ui {

void setBeforeYield(void (*fn)());

}  // namespace rt::ui
