#pragma once

#include "platform/db/engine.h"

// A run of reads of one workspace under one read lock of its files instead of one lock for every
// seek and move: other users' commits wait at most for the run. Inside another scope, or a
// caller's transaction, it adds nothing. It ends where it goes out of scope, or earlier: before
// any box, chooser, modal window or yield (the window kit asks, see endAll), and before a write
// that the shared routines make through its workspace (endOver); what follows then reads and
// writes as outside it. No transaction may be begun under it.
class ReadScope {
public:
    explicit ReadScope(const rt::db::Workspace& ws);
    ~ReadScope() { end(); }
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

    // Ends it now: the read lock is let go.
    void end();
    // Ends the scopes open over `ws`: something is about to be written through it.
    static void endOver(const rt::db::Workspace& ws);
    // Ends every open scope: the user or other events are about to take their time.
    static void endAll();

private:
    rt::db::Workspace ws_;
    bool active_ = false;
};
