// Row counts and numbers of a transaction's tables (see tallies.h).

#include "tallies.h"

namespace rt::db::detail {

[[gnu::noinline]] Tally& RowTallies::ofKey(std::int64_t key)
{
    last_ = &byTable_[key];   // an insertion may move the others, never the one it answers
    lastKey_ = key;
    return *last_;
}

std::int64_t RowTallies::unsettled(int slot, int table) const
{
    if (!pending_) return 0;
    const auto it = byTable_.constFind((std::int64_t(slot) << 32) | std::uint32_t(table));
    return it == byTable_.constEnd() || !it->dirty ? 0 : it->added;
}

void RowTallies::forgetCounts()
{
    for (Tally& t : byTable_) {
        t.added = 0;
        t.dirty = false;
        t.append = false;
    }
    pending_ = false;
}

void RowTallies::settle(const std::function<void(int slot, int table, std::int64_t added, RowId last)>& write)
{
    if (!pending_) return;
    for (auto it = byTable_.begin(); it != byTable_.end(); ++it) {
        Tally& t = it.value();
        if (!t.dirty) continue;
        write(int(it.key() >> 32), int(it.key() & 0xffffffff), t.added, t.next - 1);
        t.added = 0;
        t.dirty = false;
    }
    pending_ = false;
}

}   // namespace rt::db::detail
