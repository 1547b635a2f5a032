#pragma once
// Internal: how far a recordset's walk reads ahead, and whether the rows it read ahead still
// stand. A run of moves in one direction reads ahead in growing batches, a single move one row;
// a placement (MoveFirst, MoveLast, a seek) reads as many rows ahead as moves in its direction
// followed the last placement of its kind. Rows read ahead are served while this session changed
// nothing that their table's rows depend on, and for a short while only, so that other sessions'
// commits still show. The recordset (recordset.cpp) keeps the position rules; it asks this
// class for each row a move takes.

#include "platform/db/store.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <utility>

namespace rt::db::detail {

class ReadAhead {
public:
    enum Place { PlaceFirst,
                 PlaceLast,
                 PlaceSeekEqual,
                 PlaceSeekForwards,
                 PlaceSeekBackwards,
                 PlaceKinds };

    // The rows' storage, which placements read their rows ahead into.
    RowsAhead& rows() { return rows_; }
    int taken() const { return rows_.taken(); }
    bool any() const { return count_ > 0; }

    // Placements. startPlace answers the rows the placement reads ahead; kept takes note of the n
    // it read (backwards: the direction of its walk) under the stamps of its row (the session's
    // changes, changesOf the table, the read hold and the batch's pin).
    int startPlace(Place kind);
    void endPlace();
    void kept(int n, bool backwards, std::uint64_t changes, std::uint64_t stamp, std::uint64_t hold, std::uint64_t pin);
    void placeFailed() { place_ = -1; }   // nothing to follow: what the last one of its kind taught stays
    void forgetPlaces();                  // the recordset's plan was made anew

    // None stand, and the next move starts a run (the rows keep their storage for the next batch).
    void drop();
    // None stand should the read under way fail.
    void none() { count_ = 0; }
    // The rows go, and their storage to the next recordsets of this thread (see RowsAhead::keep).
    void keep() noexcept
    {
        count_ = 0;
        end_ = false;
        rows_.keep();
    }
    // The rows not taken yet lack a field now read: the next move reads them again with it.
    void cutAtTaken()
    {
        count_ = std::min(count_, rows_.taken());
        end_ = false;
    }
    // Rows the next run reads at its first move (Recordset::readAhead).
    void startRunAt(int rows) { runStart_ = std::max(rows, 0); }

    // The recordset's writes. Whether the rows were read under the current row's hold and change
    // count; restamp: they still stand after a write of the current row (changes, changesOf its
    // table); rowGone: the current row, which they follow, was deleted.
    bool readUnder(std::uint64_t hold, std::uint64_t changes) const { return hold_ == hold && changes_ == changes; }
    void restamp(std::uint64_t changes, std::uint64_t stamp)
    {
        changes_ = changes;
        stamp_ = stamp;
    }
    void rowGone() { ++gone_; }

    // A move (backwards or forwards), before anything else of it.
    void moving(bool backwards)
    {
        if (place_ >= 0 && backwards == (place_ == PlaceLast || place_ == PlaceSeekBackwards)) ++followed_;
    }
    // A move from the row `from` of the table in `slot`: into `out` the next row read ahead while
    // they stand, else the next batch read first (with the plan planOf() answers); false at the
    // walk's end. The row taken stands under hold(), changes() and pin(); a count it carries is
    // short of gone() rows.
    template <class PlanOf>
    // (slot and table by reference: read where used, as the recordset's own members, not kept
    // across the clock's call.)
    Q_ALWAYS_INLINE bool next(Store& st, const int& slot, const int& table, Row& out, bool backwards, PlanOf&& planOf);
    std::uint64_t hold() const { return hold_; }
    std::uint64_t changes() const { return changes_; }
    std::uint64_t pin() const { return pin_; }
    std::int64_t gone() const { return gone_; }

private:
    // The next batch of a move (see next): `now` when the move began, `sameRun` whether the rows
    // before still stood for it.
    [[gnu::noinline]] void readBatch(Store& st, int slot, int table, const Row& from, bool backwards, ReadPlan& p,
                                     std::int64_t now, bool sameRun);

    // How long rows read ahead stand for the file: another session's commit shows within this.
    static constexpr std::int64_t kLifeMs = 400;
    // A run's batches grow to about this many values (rows times fields read), within these rows:
    // the fewer the batches of a long walk, the fewer its statements and read locks.
    static constexpr int kBatchValues = 16384;
    static constexpr int kLongRun = 256;
    static constexpr int kLongestRun = 2048;
    // At most this many rows are read ahead by a placement.
    static constexpr int kPlaceAhead = 64;

    static int longestRun(const ReadPlan& p)
    {
        const int width = p.skip.isEmpty() ? int(p.cols.size()) : int(p.skip.count(false));
        return std::clamp(kBatchValues / std::max(width, 1), kLongRun, kLongestRun);
    }
    // Milliseconds of a monotonic clock. Every move asks, so the coarse clock is used where there
    // is one: a few milliseconds' resolution is plenty for the life of rows read ahead.
    static std::int64_t nowMs()
    {
#ifdef CLOCK_MONOTONIC_COARSE
        timespec ts;
        if (clock_gettime(CLOCK_MONOTONIC_COARSE, &ts) == 0)
            return std::int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
#endif
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    RowsAhead rows_;   // served in turn while rows_.taken() < count_
    int count_ = 0;    // fewer than rows_ holds once the rest may not stand
    bool backwards_ = false;
    std::uint64_t changes_ = 0;
    std::uint64_t stamp_ = 0;   // the store's changesOf the table then: while it stays, they stand
    std::uint64_t hold_ = 0;
    std::uint64_t pin_ = 0;
    std::int64_t takenAt_ = 0;   // ms of a monotonic clock
    std::int64_t gone_ = 0;      // rows the recordset deleted since the batch was read
    // The batch holds every row left in its direction: the move past its last row finds the
    // walk's end without reading, while the batch stands (count_ all of it).
    bool end_ = false;
    int run_ = 1;        // rows the next read ahead asks for
    int runStart_ = 0;   // rows the next run reads at its first move
    int place_ = -1;     // the last placement, -1 when moved since otherwise
    int followed_ = 0;   // moves in its direction since
    int followers_[PlaceKinds] = {};
    int placeRun_ = 0;   // followers of the last placement, for the first batch after it
};

template <class PlanOf>
Q_ALWAYS_INLINE bool ReadAhead::next(Store& st, const int& slot, const int& table, Row& out, bool backwards,
                                     PlanOf&& planOf)
{
    const std::int64_t now = nowMs();
    // A row the recordset deleted leaves the rows read ahead after it standing (see
    // Recordset::remove), and so do this session's writes to other tables (a copy from one table
    // to another). While the session has changed nothing at all since, the table has not changed
    // either.
    const bool sameRun = count_ > 0 && backwards_ == backwards && now - takenAt_ < kLifeMs &&
                         (changes_ == st.changes() || stamp_ == st.changesOf(slot, table));
    // past the last row of a batch that read to the end, the end stands as its rows do
    const bool endRead = sameRun && end_ && count_ == rows_.size();
    if (!(sameRun && rows_.taken() < count_) && !endRead) [[unlikely]]
        readBatch(st, slot, table, out, backwards, planOf(), now, sameRun);
    if (rows_.taken() >= count_) return false;
    rows_.takeNext(out);
    return true;
}

}   // namespace rt::db::detail
