#pragma once
// Internal: the row counts and numbers of the tables a session's transaction writes. They are
// written into the file once per transaction (see Store::settle), not at every row: what the
// transaction added to each table since they were last written, and the numbers it gives.

#include "platform/db/engine.h"

#include <QHash>

#include <cstdint>
#include <functional>

namespace rt::db::detail {

struct Tally {
    std::int64_t added = 0;
    RowId next = 0;   // the next number to give; 0 until first asked
    bool dirty = false;
    // The next number is the highest present plus one, as SQLite gives it, so rows are added
    // without SQLite looking their number up first: from the first row this transaction adds
    // (all numbers present are below the ones it gives) until it deletes a row of the table or
    // rolls back a nested transaction.
    bool append = false;
};

class RowTallies {
public:
    // The tally of a table of the file in `slot`. A run of writes goes to one table: its tally is
    // found again without hashing.
    Tally& of(int slot, int table)
    {
        const std::int64_t key = (std::int64_t(slot) << 32) | std::uint32_t(table);
        if (last_ && lastKey_ == key) [[likely]]
            return *last_;
        return ofKey(key);
    }
    // A tally changed: its table's count and number are to be written.
    void mark(Tally& t) { t.dirty = pending_ = true; }
    // What the table gained beyond its written count (0 when nothing is to be written).
    std::int64_t unsettled(int slot, int table) const;
    // A nested transaction rolled back: the numbers given stay given; the counts go with the rows.
    void forgetCounts();
    // Hands every changed tally to write (slot, table, rows added, the highest number given), then
    // takes them as written.
    void settle(const std::function<void(int slot, int table, std::int64_t added, RowId last)>& write);
    // The transaction ended.
    void clear()
    {
        byTable_.clear();
        last_ = nullptr;
        pending_ = false;
    }

private:
    Tally& ofKey(std::int64_t key);        // of's look-up, for a table other than the last
    QHash<std::int64_t, Tally> byTable_;   // by slot << 32 | table, for the open transaction
    Tally* last_ = nullptr;                // the one last asked for, and its key
    std::int64_t lastKey_ = 0;
    bool pending_ = false;   // some tally is to be written
};

}   // namespace rt::db::detail
