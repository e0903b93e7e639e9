/*
 * Keeps the reception times of a store's records in step with the store. StartUpdate decides
 * whether to start over, and Add appends one record's time. Order sorts at most once per update
 * and derives the pass gap from a sample of the distances between neighbours.
 */
#include "plot/record_times.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/utc_time.h"

namespace morvane {

std::size_t RecordTimes::StartUpdate(const RecordStore& store) {
    // Starts over for another store, after a reset, or when the store holds fewer records than
    // were read. Bumping reorders_ tells whatever follows the order to rebuild.
    if (store_ != &store || resets_ != store.Resets() ||
        seconds_.size() > static_cast<std::size_t>(store.Count())) {
        seconds_.clear();
        order_.clear();
        sorted_ = true;
        current_ = false;
        unreadable_ = 0;
        ++reorders_;
    }
    store_ = &store;
    resets_ = store.Resets();
    return static_cast<std::size_t>(store.Count());
}

void RecordTimes::Add(std::size_t index, std::string_view timestamp) {
    const auto time = ReadReceptionTime(timestamp);
    if (!time) {
        // An unreadable time keeps a NaN slot so that seconds_ stays indexed by record, but it
        // gets no place in order_.
        seconds_.push_back(std::numeric_limits<double>::quiet_NaN());
        ++unreadable_;
        return;
    }
    const double t = static_cast<double>(*time / kMicrosecondsPerSecond);
    // Equal times leave sorted_ set, since the stable sort would keep them in this order anyway.
    if (sorted_ && !order_.empty() && t < seconds_[static_cast<std::size_t>(order_.back())])
        sorted_ = false;
    seconds_.push_back(t);
    order_.push_back(static_cast<std::int32_t>(index));
    current_ = false;
}

void RecordTimes::Order() {
    if (current_)
        return;  // no new time
    current_ = true;
    if (!sorted_) {
        std::stable_sort(order_.begin(), order_.end(), [this](std::int32_t a, std::int32_t b) {
            return seconds_[static_cast<std::size_t>(a)] < seconds_[static_cast<std::size_t>(b)];
        });
        sorted_ = true;
        ++reorders_;
    }
    // The distances between neighbours in time, a few thousand spread over all of them: enough
    // for their median, and cheap after every file of a long load.
    constexpr std::size_t kSample = 4096;
    const std::size_t pairs = order_.empty() ? 0 : order_.size() - 1;
    // With 10000 times there are 9999 pairs and a stride of 3, so about 3333 distances are
    // sampled.
    const std::size_t stride = std::max<std::size_t>(1, (pairs + kSample - 1) / kSample);
    intervals_.clear();
    for (std::size_t i = 1; i < order_.size(); i += stride) {
        intervals_.push_back(seconds_[static_cast<std::size_t>(order_[i])] -
                             seconds_[static_cast<std::size_t>(order_[i - 1])]);
    }
    passGap_ = PassGapSeconds(intervals_);
}

double PassGapSeconds(std::vector<double>& intervals) {
    constexpr double kMinimum = 60;
    if (intervals.empty())
        return kMinimum;
    const auto middle = intervals.begin() + static_cast<std::ptrdiff_t>(intervals.size() / 2);
    // For an even count this takes the upper median: distances 2 and 3 give 3, and ten times that
    // is 30, which is raised to 60.
    std::nth_element(intervals.begin(), middle, intervals.end());
    return std::max(kMinimum, 10 * *middle);
}

}  // namespace morvane
