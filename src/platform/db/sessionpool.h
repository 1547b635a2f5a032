#pragma once
// Internal: the process's pool of idle sessions. Attaching a file makes SQLite read its whole
// schema, which costs far more than the reads of a window that opens it; so a session whose
// workspace closes while it keeps files attached (see Store::detach) waits here, the most
// recently parked last, and the next session that opens one of those files takes its connection
// over (Store::adoptIdle). closeAll() runs before a file is compacted, repaired, copied over or
// deleted, and at exit.

#include "platform/db/store.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace rt::db::detail {

class SessionPool {
public:
    // The files an idle session keeps attached, with their stamps (Store::stamp) when it went
    // idle: the pages it read stay cached only while every one of them is untouched.
    using Stamps = QVector<std::pair<QString, QByteArray>>;

    // The process's pool; never destroyed (see park).
    static SessionPool& process();

    // Puts a session whose workspace closed into the pool when it keeps files attached and
    // nothing is left open in it; else closes it. Beyond kSessions, the one parked first closes.
    void park(std::unique_ptr<Store> store);
    // Takes out of the pool the session, parked last, that keeps the file attached (the same
    // device and inode) in the file's folder, or anywhere for a folder of the user's own;
    // null when none does. `stamps`: its files' stamps when it went idle.
    std::unique_ptr<Store> take(const QString& path, const Store::FileId& id, Stamps& stamps);
    // Closes the sessions that keep another file under the name `path` than the one there now
    // (`id`: it was replaced, or deleted and made again, since they went idle): none can be taken
    // for it, and each would hold the gone file's pages, cache and map (on a memory file system
    // its storage too) until pushed out of the pool.
    void closeReplaced(const QString& path, const Store::FileId& id);
    // Closes every idle session.
    void closeAll();
    int count();   // the sessions waiting (tests)

    static constexpr std::size_t kSessions = 6;
    // Statements an idle session keeps prepared; beyond this many it lets them go.
    static constexpr qsizetype kStatements = 400;

private:
    struct Idle {
        std::unique_ptr<Store> store;
        Stamps stamps;
    };
    std::mutex mutex_;
    std::vector<Idle> idle_;
};

}   // namespace rt::db::detail
