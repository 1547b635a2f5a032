#pragma once

#include "platform/db/engine.h"

// A run of reads of one workspace under one read lock of its files instead of one lock for every
// seek and move: other users' commits wait at most for the run. Inside another scope, or a
// caller's transaction, it adds nothing. Nothing may be written under it.
class ReadScope {
public:
    explicit ReadScope(const rt::db::Workspace& ws)
    {
        if (!ws.isOpen() || ws.inTransaction()) return;
        ws_ = ws;
        ws_.beginTrans();
        active_ = true;
    }
    ~ReadScope()
    {
        if (!active_) return;
        try {
            ws_.commitTrans();
        } catch (const rt::db::Error&) {
            try {
                ws_.rollback();
            } catch (const rt::db::Error&) {
            }
        }
    }
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

private:
    rt::db::Workspace ws_;
    bool active_ = false;
};
