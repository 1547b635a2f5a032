#include "readahead.h"

namespace rt::db::detail {

int ReadAhead::startPlace(Place kind)
{
    endPlace();
    place_ = kind;
    placeRun_ = followers_[kind];
    return std::min(followers_[kind], kPlaceAhead);
}

void ReadAhead::endPlace()
{
    if (place_ >= 0) followers_[place_] = followed_;
    place_ = -1;
    followed_ = 0;
}

void ReadAhead::kept(int n, bool backwards, std::uint64_t changes, std::uint64_t stamp, std::uint64_t hold,
                     std::uint64_t pin)
{
    count_ = std::max(n, 0);
    end_ = false;
    backwards_ = backwards;
    changes_ = changes;
    stamp_ = stamp;
    hold_ = hold;
    pin_ = pin;
    // the rows' life is asked only while some stand: a look-up that read none asks no clock
    if (count_ > 0) takenAt_ = nowMs();
    gone_ = 0;
    run_ = std::max(count_, 1);
}

void ReadAhead::forgetPlaces()
{
    place_ = -1;
    std::fill(std::begin(followers_), std::end(followers_), 0);
}

void ReadAhead::readBatch(Store& st, int slot, int table, const Row& from, bool backwards, ReadPlan& p,
                          std::int64_t now, bool sameRun)
{
    // A batch grows only while its caller takes its rows quickly, so that rows read ahead are
    // used before their life ends. The first batch after a placement reads as far as the last
    // walk from one of its kind went, at once, instead of growing to it.
    const int learned = std::exchange(placeRun_, 0);
    if (!sameRun) run_ = std::clamp(std::exchange(runStart_, 0), 1, longestRun(p));
    else if (now - takenAt_ < kLifeMs / 4) run_ = std::min(std::max(run_ * 2, learned), longestRun(p));
    count_ = 0;   // none stand should the read fail
    end_ = false;
    bool ended = false;
    const int n = st.fetchNext(p, from, backwards, run_, rows_, &ended);
    count_ = n;
    end_ = ended;
    backwards_ = backwards;
    changes_ = st.changes();
    stamp_ = st.changesOf(slot, table);
    hold_ = st.readHold();
    pin_ = st.pinHold(slot);
    takenAt_ = now;
    gone_ = 0;
}

void ReadAhead::drop()
{
    // The rows keep their storage for the next batch (the next scan of a loop over scans).
    count_ = 0;
    end_ = false;
    run_ = 1;
}

}   // namespace rt::db::detail
