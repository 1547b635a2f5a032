#include "sessionpool.h"

#include "sessionfiles.h"

#include <QDir>
#include <QFileInfo>

#include <cstdlib>

namespace rt::db::detail {

SessionPool& SessionPool::process()
{
    // Never destroyed: the pool is closed at exit (see park) while everything its sessions use
    // at their close is still there; a session parked after that is let go with the process.
    static auto* pool = new SessionPool;
    return *pool;
}

void SessionPool::park(std::unique_ptr<Store> store)
{
    Stamps stamps;
    if (!store || !store->goIdle(kStatements, stamps)) return;
    // The pool is closed at exit before what its sessions' close uses is destroyed: functions
    // registered with atexit run before the statics made ahead of their registration go.
    static const bool closedAtExit = [] {
        machineTag();
        tempFolder();
        privateFolder(QDir::tempPath());
        return std::atexit([] { SessionPool::process().closeAll(); }) == 0;
    }();
    (void)closedAtExit;
    std::unique_ptr<Store> evicted;   // closed once the pool is let go
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        idle_.push_back({std::move(store), std::move(stamps)});
        if (idle_.size() > kSessions) {
            evicted = std::move(idle_.front().store);
            idle_.erase(idle_.begin());
        }
    }
}

std::unique_ptr<Store> SessionPool::take(const QString& path, const Store::FileId& id, Stamps& stamps)
{
    const QString folder = folderOf(path);
    const auto takeAt = [&](std::vector<Idle>::iterator it) {
        std::unique_ptr<Store> taken = std::move(it->store);
        stamps = std::move(it->stamps);
        idle_.erase(it);
        return taken;
    };
    {
        // The newest session keeping the file, its main file beside it, is the one taken whatever
        // kind of folder that is: the folder is looked at only where that answer differs.
        const std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = idle_.end(); it != idle_.begin();) {
            --it;
            if (!it->store->keepsIdle(path, id, nullptr)) continue;
            if (it->store->keepsIdle(path, id, &folder)) return takeAt(it);
            break;
        }
    }
    // The main file stays by a shared folder's databases (see placeMain); any serves the user's own.
    const bool anywhere = privateFolder(folder);
    const std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = idle_.end(); it != idle_.begin();) {
        --it;
        if (it->store->keepsIdle(path, id, anywhere ? nullptr : &folder)) return takeAt(it);
    }
    return nullptr;
}

void SessionPool::closeReplaced(const QString& path, const Store::FileId& id)
{
    std::vector<Idle> replaced;   // closed once the pool is let go
    const std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = idle_.begin(); it != idle_.end();) {
        if (it->store->keepsReplaced(path, id)) {
            replaced.push_back(std::move(*it));
            it = idle_.erase(it);
        } else {
            ++it;
        }
    }
}

void SessionPool::closeAll()
{
    std::vector<Idle> idle;
    const std::lock_guard<std::mutex> lock(mutex_);
    idle.swap(idle_);
}

int SessionPool::count()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return int(idle_.size());
}

}   // namespace rt::db::detail
