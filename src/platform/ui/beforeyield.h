#pragma once
// What runs before every box, chooser, modal window and yield of the seams (rt::ui::MsgBox,
// doEvents, ...), ahead of their check that no transaction is open: the read scopes of
// core/readscope.h end there, and every read lock that the engine's batches of reads hold is let
// go (rt::db::letGoOfReadLocks), so that none is held while the user or other events take their
// time.

namespace rt::ui {

void setBeforeYield(void (*fn)());

// From now on, the read locks of the engine's batches of reads are also let go whenever the
// calling thread's event loop is about to wait for events.
void letGoOfReadLocksWhenIdle();

}   // namespace rt::ui
