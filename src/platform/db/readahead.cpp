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
    takenAt_ = nowMs();
    gone_ = 0;
    run_ = std::max(count_, 1);
}

void ReadAhead::forgetPlaces()
{
    place_ = -1;
    std::fill(std::begin(followers_), std::end(followers_), 0);
}

void ReadAhead::drop()
{
    // The rows keep their storage for the next batch (the next scan of a loop over scans).
    count_ = 0;
    end_ = false;
    run_ = 1;
}

}  // namespace rt::db::detail
