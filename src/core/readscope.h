#pragma once

#include "platform/db/engine.h"

// A run of reads of one workspace as one batch of reads of the engine (Workspace::beginReads):
// each file's read lock is taken once for the run instead of once for every seek and move, and
// let go every few milliseconds so that other users' commits wait no longer than that and show
// at the next read. Inside a caller's transaction it adds nothing. It ends where it goes out of
// scope, or earlier: before any box, chooser, modal window or yield (the window kit asks, see
// endAll), and before a write that the shared routines make through its workspace (endOver);
// what follows then reads and writes as outside it. A write or transaction under it lets go of
// the locks first, as any write of the thread does.
class ReadScope {
public:
    explicit ReadScope(const rt::db::Workspace& ws);
    ~ReadScope() { end(); }
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

    // Ends it now: the read locks are let go.
    void end();
    // Ends the scopes open over `ws`: something is about to be written through it.
    static void endOver(const rt::db::Workspace& ws);
    // Ends every open scope: the user or other events are about to take their time.
    static void endAll();

private:
    rt::db::Workspace ws_;
    bool active_ = false;
};
