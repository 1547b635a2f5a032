#pragma once
// Internal: a session's read pins and batches of reads, and the process's watch that lets go of
// pins that have stood their time. A store owns one (Store::holds_) and asks it before each read,
// write and change of the files attached; the rules are in README.md, "Visibility and read holds".
//
// - A read pin: a statement standing on a row of a file, which holds its read lock from the first
//   statement of a call to the last, so the call reads one moment of the file.
// - A batch of reads (Workspace::beginReads): the pins stay from one call to the next, and from
//   its fourth read the batch reads under a read transaction; they go once they have stood the
//   read hold (setReadHold), before a write, a transaction or a change of the files attached, and
//   at letGo.
// - Every call of the session's thread holds Call (Store::Busy). The watch takes its lock with
//   try_lock, so it lets go of a batch's pins only while no call is under way; the session takes
//   note at its next call.

#include "platform/db/cachedsql.h"

#include <QVector>

#include <atomic>
#include <cstdint>
#include <mutex>

struct sqlite3_stmt;

namespace rt::db::detail {

class Store;

// Test hook: how many times the process's pin watch has gone to sleep (until woken, or until the
// time of the pins it waits for).
int pinWatchSleeps();

class ReadHolds {
public:
    explicit ReadHolds(Store& store) : store_(store) {}
    ReadHolds(const ReadHolds&) = delete;
    ReadHolds& operator=(const ReadHolds&) = delete;

    // Held by every call of the session's thread into the store, nestable (see Store::Busy).
    class Call {
    public:
        explicit Call(ReadHolds& holds) : holds_(holds)
        {
            if (holds_.callDepth_++ == 0) {
                holds_.callLock_.lock();
                if (holds_.released_.load(std::memory_order_acquire)) holds_.settleRelease();
            }
        }
        ~Call()
        {
            if (--holds_.callDepth_ == 0) holds_.callLock_.unlock();
        }
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;

    protected:
        ReadHolds& holds_;
    };
    // Whether a call is under way on the session's thread; whether it is the outermost one.
    bool inCall() const { return callDepth_ > 0; }
    bool outermostCall() const { return callDepth_ == 1; }

    // A call's pin of the slot's file outside a transaction (see Store::ReadPin): true when this
    // call took it; within a batch, the batch holds it instead.
    bool pin(int slot);
    void unpin(int slot);
    // At a read of the slot's file within a batch outside a transaction: pins it.
    void hold(int slot);

    void beginBatch() { ++batches_; }
    void endBatch();
    int batches() const { return batches_; }
    // The batches' pins go (and their read transaction).
    void letGo();
    // The session's workspace closed: its pins go, and nothing reads in it any more.
    void close()
    {
        letGo();
        batches_ = 0;
    }
    // The batches' pins stand under a read transaction begun for them: a statement that may write
    // lets go first.
    bool inReadTransaction() const { return readTxn_; }
    // Whether a pin stands on the slot's file now (the call's or a batch's).
    bool pinned(int slot) const { return slot >= 0 && slot < pinned_.size() && pinned_[slot]; }
    // While a batch keeps the slot's file pinned: the hold that pins it, one number for each time
    // the batch took its pins; 0 when none does. Outside a transaction only (see Store::pinHold).
    std::uint64_t holdOf(int slot) const
    {
        return held_ && !released_ && slot >= 0 && slot < pinned_.size() && pinned_[slot] ? pinHolds_ : 0;
    }
    // The store's statements were finalized: no pin stands on them.
    void statementsGone() { pinned_.fill(false); }
    // The pins' statements of an idle session whose connection this one takes over.
    void takeStatements(ReadHolds& idle);
    // Before the store's destruction, while its connection is still open: the pins go, and the
    // watch and the thread forget the session.
    void forget();

    // Before a write or a transaction of this session: the pins of this thread's sessions on
    // files this session has attached (or whose identity is unknown), and those that have stood
    // their time, go; a batch over other files reads on.
    void writing();
    // Before a wait for another user's lock: every other session of this thread lets go.
    void beforeWait();
    // Before a write of a connection of its own, or a change of the files attached: every
    // session of this thread lets go.
    static void threadWriting();
    // letGo for every session of this thread, and how many hold pins now.
    static void letGoThread();
    static int threadHolds();
    static void wakeWatch();   // the pins' time was changed (setReadHold)

private:
    sqlite3_stmt* pinStatement(int slot);
    bool pinsFileOf(const Store& writer) const;
    void beginReadTransaction();
    void endReadTransaction();
    void watch();             // the pins were just taken
    void releaseForWatch();   // by the watch, under callLock_
    void settleRelease();     // at the first call after the watch let go
    static void watchLoop();

    Store& store_;
    QVector<CachedSql> pins_;                           // per slot: a statement standing on a row of the file
    QVector<bool> pinned_;                              // per slot: the pin stands
    int batches_ = 0;                                   // batches of reads open (see beginBatch)
    std::atomic<bool> held_ = false;                    // the pins stand for the batches
    bool readTxn_ = false;                              // held_ under a read transaction begun for it
    int heldReads_ = 0;                                 // reads under the batches' pins since they were taken
    static constexpr int kReadsBeforeTransaction = 4;   // the read at which the transaction begins
    std::uint64_t pinHolds_ = 0;                        // times held_ was set (see holdOf)
    std::atomic<std::int64_t> heldSince_ = 0;           // ns of the monotonic clock: when the first was taken
    // heldSince_ of the pins the watch found standing past their time (see hold), -1 for none
    std::atomic<std::int64_t> dueSince_ = -1;
    static constexpr int kReadsPerClock = 16;   // see hold
    // The lock of the session's calls, which the watch only ever tries (see watchLoop): nobody
    // waits for the session's unlock, a plain store, and the session waits for the watch's alone.
    // A mutex cost every call two locked instructions and two calls into the C library.
    class CallLock {
    public:
        void lock()
        {
            if (held_.exchange(true, std::memory_order_acquire)) [[unlikely]]
                waitForWatch();
        }
        void unlock() { held_.store(false, std::memory_order_release); }
        bool tryByWatch() { return !held_.exchange(true, std::memory_order_acquire); }
        void unlockByWatch()
        {
            held_.store(false, std::memory_order_release);
            held_.notify_all();
        }

    private:
        void waitForWatch();
        std::atomic<bool> held_ = false;
    };
    // The watch: calls under way on the session's thread, the lock they hold, and whether the
    // watch let go of the pins since the last call.
    int callDepth_ = 0;
    CallLock callLock_;
    std::atomic<bool> released_ = false;
    bool watched_ = false;   // listed for the watch
};

}   // namespace rt::db::detail
