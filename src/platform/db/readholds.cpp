#include "readholds.h"

#include "store.h"

#include <sqlite3.h>
#include <time.h>

#if defined(__linux__)
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace rt::db::detail {

namespace {
// How long the pins of a batch of reads stand: another user's commit waits at most about this
// long (and for the call under way) for the read locks they hold.
std::atomic<std::int64_t> g_holdNs = 2'000'000;

std::int64_t monotonicNs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// The sessions of this thread whose batches of reads hold pins.
thread_local std::vector<ReadHolds*> t_holding;

// The watch's sleep and its wake-up, both under the watch's mutex (the sleep lets it go while it
// sleeps). On Linux a futex on a count of wake-ups: one system call a sleep and one a wake-up,
// where std::condition_variable (glibc) made two a sleep, the wait and a wake-up of its own as it
// timed out or was woken, four to six a time the pins were taken and went.
class WatchSleep {
public:
#if defined(__linux__)
    void wake()
    {
        wakes_.fetch_add(1, std::memory_order_relaxed);
        syscall(SYS_futex, &wakes_, FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
    }
    // Until woken, or until `untilNs` of the monotonic clock (max: only when woken). A wake-up
    // since the mutex was taken ends it at once: the count it sleeps on has moved.
    void sleep(std::unique_lock<std::mutex>& lock, std::int64_t untilNs)
    {
        static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t));
        const std::uint32_t seen = wakes_.load(std::memory_order_relaxed);
        lock.unlock();
        timespec until{};
        until.tv_sec = time_t(untilNs / 1'000'000'000);
        until.tv_nsec = long(untilNs % 1'000'000'000);
        const bool timed = untilNs != std::numeric_limits<std::int64_t>::max();
        syscall(SYS_futex, &wakes_, FUTEX_WAIT_BITSET_PRIVATE, seen, timed ? &until : nullptr, nullptr,
                FUTEX_BITSET_MATCH_ANY);
        lock.lock();
    }

private:
    std::atomic<std::uint32_t> wakes_ = 0;
#else
    void wake() { cv_.notify_one(); }
    void sleep(std::unique_lock<std::mutex>& lock, std::int64_t untilNs)
    {
        if (untilNs == std::numeric_limits<std::int64_t>::max()) cv_.wait(lock);
        else cv_.wait_for(lock, std::chrono::nanoseconds(untilNs - monotonicNs()));
    }

private:
    std::condition_variable cv_;
#endif
};

// The sessions whose pins the watch looks after, and its wake-up.
struct PinWatch {
    std::mutex mutex;
    WatchSleep wake;
    std::vector<ReadHolds*> holds;
    bool running = false;
    // When the watch wakes by itself next (max: only when woken); 0 while it is not waiting on
    // what it last saw (not started, or looking at the holds). Pins due no earlier than that
    // need no wake-up: the watch looks at every hold again when it wakes.
    std::atomic<std::int64_t> wakesBy = 0;
    std::atomic<int> sleeps = 0;   // see pinWatchSleeps
};
PinWatch& pinWatch()
{
    static auto* w = new PinWatch;   // never destroyed: the watch runs until the process ends
    return *w;
}
}   // namespace

int pinWatchSleeps() { return pinWatch().sleeps.load(std::memory_order_relaxed); }

void setReadHold(int ms)
{
    g_holdNs = std::int64_t(ms) * 1'000'000;
    ReadHolds::wakeWatch();
}

// A statement that holds the file's read lock while it stands on its one row.
sqlite3_stmt* ReadHolds::pinStatement(int slot)
{
    if (pins_.size() <= slot) pins_.resize(slot + 1);
    CachedSql& pin = pins_[slot];
    if (pin.sql.isEmpty()) pin.sql = "SELECT 1 FROM " + store_.schema(slot) + "._rt_meta";
    return store_.prepare(pin);
}

bool ReadHolds::pin(int slot)
{
    if (store_.depth_ > 0) return false;   // a transaction keeps what it read locked anyway
    if (batches_ > 0) {
        hold(slot);   // the batch keeps it past the call
        return false;
    }
    if (pinned_.size() <= slot) pinned_.resize(slot + 1);
    if (pinned_[slot]) return false;   // pinned by the call around this one
    sqlite3_stmt* s = pinStatement(slot);
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        pinned_[slot] = true;
        return true;
    }
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) store_.failed(rc, sqlite3_sql(s), true);
    return false;
}

void ReadHolds::unpin(int slot)
{
    if (slot < 0 || slot >= pinned_.size() || !pinned_[slot]) return;
    pinned_[slot] = false;
    const CachedSql& pin = pins_[slot];
    if (pin.stmt && pin.generation == store_.generation_) sqlite3_reset(pin.stmt);
}

void ReadHolds::hold(int slot)
{
    if (readTxn_ && sqlite3_get_autocommit(store_.db_)) letGo();   // the file ended it on a failure
    if (held_) {
        // The watch marks the pins that have stood their time (see watchLoop): a read asks no
        // clock of its own, which cost a seek in a batch some 2 % of its time, but at every
        // kReadsPerClock-th read, in case the watch is late.
        const std::int64_t since = heldSince_.load(std::memory_order_relaxed);
        if (dueSince_.load(std::memory_order_relaxed) == since ||
            ((heldReads_ % kReadsPerClock) == 0 && monotonicNs() - since >= g_holdNs)) {
            letGo();   // other users' commits get their turn
        } else if (slot < pinned_.size() && pinned_.at(slot)) {
            if (++heldReads_ == kReadsBeforeTransaction) beginReadTransaction();
            return;
        }
    }
    if (!held_ && !sqlite3_get_autocommit(store_.db_)) return;   // a write under way (see alone) keeps its own locks
    if (pinned_.size() <= slot) pinned_.resize(slot + 1);
    sqlite3_stmt* s = pinStatement(slot);
    int rc = SQLITE_OK;
    if (held_) {
        // Never waits while it holds other files: a writer waiting for one of those may hold this.
        store_.waitFor(0);
        rc = sqlite3_step(s);
        store_.waitFor(store_.busyMs_);
        if ((rc & 0xff) == SQLITE_BUSY) {
            sqlite3_reset(s);
            letGo();
            s = pinStatement(slot);
            rc = sqlite3_step(s);
        }
    } else {
        rc = sqlite3_step(s);
    }
    if (rc != SQLITE_ROW) {
        sqlite3_reset(s);
        if (rc != SQLITE_DONE) store_.failed(rc, sqlite3_sql(s), true);
        return;   // no row to stand on: its statements lock it each
    }
    pinned_[slot] = true;
    if (!held_) {
        held_ = true;
        heldReads_ = 1;
        ++pinHolds_;
        heldSince_ = monotonicNs();
        t_holding.push_back(this);
        watch();
    } else if (++heldReads_ == kReadsBeforeTransaction) {
        beginReadTransaction();
    }
}

void ReadHolds::beginReadTransaction()
{
    // A batch that goes on reading runs the rest of its statements inside one read transaction:
    // each of them then ends without SQLite closing its read of every attached file, which a pin
    // alone leaves for each statement to do. The pins hold the files meanwhile, so nothing that
    // was read changes; a batch of a few reads is not worth its BEGIN and COMMIT.
    if (readTxn_ || !sqlite3_get_autocommit(store_.db_)) return;
    store_.run(store_.beginSql_);
    readTxn_ = true;
}

void ReadHolds::endReadTransaction()
{
    // Only reads ran in it, so COMMIT cannot wait; a file that ended it on a failure has none.
    if (sqlite3_get_autocommit(store_.db_)) return;
    sqlite3_stmt* commit = store_.prepare(store_.commitSql_);
    const int rc = sqlite3_step(commit);
    sqlite3_reset(commit);
    if (rc != SQLITE_DONE) sqlite3_exec(store_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void ReadHolds::letGo()
{
    const Call call(*this);
    if (!held_) return;
    held_ = false;
    std::erase(t_holding, this);
    for (int slot = 0; slot < pinned_.size(); ++slot) unpin(slot);
    if (std::exchange(readTxn_, false)) endReadTransaction();
}

void ReadHolds::endBatch()
{
    const Call call(*this);
    if (batches_ > 0 && --batches_ == 0) letGo();
}

void ReadHolds::takeStatements(ReadHolds& idle)
{
    std::swap(pins_, idle.pins_);
    pinned_.clear();
}

void ReadHolds::forget()
{
    if (watched_) {
        PinWatch& w = pinWatch();
        const std::lock_guard lock(w.mutex);
        std::erase(w.holds, this);
    }
    letGo();
    std::erase(t_holding, this);
}

void ReadHolds::letGoThread()
{
    const std::vector<ReadHolds*> holding = std::exchange(t_holding, {});
    for (ReadHolds* h : holding) h->letGo();
}

int ReadHolds::threadHolds()
{
    return int(std::count_if(t_holding.cbegin(), t_holding.cend(), [](const ReadHolds* h) { return !h->released_; }));
}

void ReadHolds::watch()
{
    PinWatch& w = pinWatch();
    // A batch of reads a click takes its pins several times: waking the watch for each (its
    // lock and a thread switch each) cost more than the reads of a page. The loads and stores
    // here and in the watch are sequentially consistent: either the watch's look at the holds
    // sees these pins, or this sees the watch looking (0) and wakes it.
    const std::int64_t wakesBy = w.wakesBy.load();
    if (watched_ && wakesBy != 0 && wakesBy <= heldSince_.load() + g_holdNs.load()) return;
    const std::lock_guard lock(w.mutex);
    if (!watched_) {
        w.holds.push_back(this);
        watched_ = true;
    }
    if (!w.running) {
        w.running = true;
        std::thread(&ReadHolds::watchLoop).detach();
    }
    // Under the mutex the watch waits (or has not begun): a wait that ends before these pins are
    // due looks at them then, the session's first pins too (each workspace's store is new).
    const std::int64_t by = w.wakesBy.load();
    if (by != 0 && by <= heldSince_.load() + g_holdNs.load()) return;
    w.wake.wake();
}

void ReadHolds::wakeWatch()
{
    PinWatch& w = pinWatch();
    const std::lock_guard lock(w.mutex);
    w.wake.wake();
}

void ReadHolds::watchLoop()
{
    PinWatch& w = pinWatch();
    std::unique_lock lock(w.mutex);
    for (;;) {
        w.wakesBy.store(0);
        const std::int64_t now = monotonicNs();
        std::int64_t next = std::numeric_limits<std::int64_t>::max();
        for (ReadHolds* h : w.holds) {
            if (!h->held_.load() || h->released_.load(std::memory_order_acquire)) continue;
            const std::int64_t since = h->heldSince_.load(std::memory_order_acquire);
            const std::int64_t due = since + g_holdNs;
            if (due > now) {
                next = std::min(next, due);
                continue;
            }
            // A call under way lets the pins go itself at its next read (marked for it here, by
            // their time, so that pins taken again since stand), or before it waits.
            h->dueSince_.store(since, std::memory_order_relaxed);
            if (!h->callLock_.tryByWatch()) {
                next = std::min(next, now + g_holdNs / 2);
                continue;
            }
            if (h->held_ && !h->released_) h->releaseForWatch();
            h->callLock_.unlockByWatch();
        }
        w.wakesBy.store(next);
        w.sleeps.fetch_add(1, std::memory_order_relaxed);
        w.wake.sleep(lock, next);
    }
}

void ReadHolds::CallLock::waitForWatch()
{
    do held_.wait(true, std::memory_order_relaxed);
    while (held_.exchange(true, std::memory_order_acquire));
}

void ReadHolds::releaseForWatch()
{
    // Only SQLite's locks go here; the session's own account of its pins is settled on its
    // thread at its next call (settleRelease). Nothing else runs on the connection meanwhile
    // (the watch holds the call lock).
    for (int slot = 0; slot < pinned_.size(); ++slot) {
        if (!pinned_[slot] || slot >= pins_.size()) continue;
        const CachedSql& pin = pins_[slot];
        if (pin.stmt && pin.generation == store_.generation_) sqlite3_reset(pin.stmt);
    }
    // Only reads ran in the batch's read transaction: COMMIT cannot wait.
    sqlite3* const db = store_.db_;
    if (readTxn_ && db && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    released_.store(true, std::memory_order_release);
}

void ReadHolds::settleRelease()
{
    released_.store(false, std::memory_order_release);
    letGo();
}

void ReadHolds::beforeWait()
{
    const std::vector<ReadHolds*> holding = t_holding;
    for (ReadHolds* h : holding)
        if (h != this) h->letGo();
}

void ReadHolds::threadWriting()
{
    if (!t_holding.empty()) letGoThread();
}

bool ReadHolds::pinsFileOf(const Store& writer) const
{
    const auto& ids = store_.ids_;
    for (int slot = 0; slot < pinned_.size(); ++slot) {
        if (!pinned_[slot]) continue;
        if (slot >= ids.size() || !ids[slot].known()) return true;
        for (int j = 0; j < writer.slots_.size(); ++j) {
            if (writer.slots_[j].isEmpty()) continue;
            if (j >= writer.ids_.size() || !writer.ids_[j].known() || writer.ids_[j] == ids[slot]) return true;
        }
    }
    return false;
}

void ReadHolds::writing()
{
    if (t_holding.empty()) return;
    const std::int64_t now = monotonicNs();
    const std::vector<ReadHolds*> holding = t_holding;
    for (ReadHolds* h : holding)
        if (h == this || now - h->heldSince_ >= g_holdNs || h->pinsFileOf(store_)) h->letGo();
}

}   // namespace rt::db::detail
