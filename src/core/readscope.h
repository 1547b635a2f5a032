#pragma once

#include "platform/db/engine.h"

// A run of reads of one workspace under one read lock of its files instead of one lock for every
// seek and move: other users' commits wait at most for the run. Inside another scope, or a
// caller's transaction, it adds nothing. Nothing may be written under it.
class ReadScope {
public:
    explicit ReadScope(rt::db::Workspace& ws)
    {
        if (!ws.isOpen() || ws.inTransaction()) return;
        ws.beginTrans();
        ws_ = &ws;
    }
    ~ReadScope()
    {
        if (!ws_) return;
        try {
            ws_->commitTrans();
        } catch (const rt::db::Error&) {
            try {
                ws_->rollback();
            } catch (const rt::db::Error&) {
            }
        }
    }
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

private:
    rt::db::Workspace* ws_ = nullptr;
};
