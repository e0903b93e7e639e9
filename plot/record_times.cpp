#include "plot/record_times.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "plot/utc_time.h"

namespace morvane {

void RecordTimes::Update(const RecordStore& store) {
    if (store_ == &store && generation_ == store.Generation() &&
        seconds_.size() == static_cast<std::size_t>(store.Count()))
        return;
    if (store_ != &store || resets_ != store.Resets() ||
        seconds_.size() > static_cast<std::size_t>(store.Count())) {
        seconds_.clear();
        order_.clear();
        sorted_ = true;
        unreadable_ = 0;
    }
    store_ = &store;
    generation_ = store.Generation();
    resets_ = store.Resets();

    const std::size_t count = static_cast<std::size_t>(store.Count());
    for (std::size_t i = seconds_.size(); i < count; ++i) {
        const auto time = ParseRecordTime(store.Record(static_cast<int>(i) + 1)->timestamp.View());
        if (!time) {
            seconds_.push_back(std::numeric_limits<double>::quiet_NaN());
            ++unreadable_;
            continue;
        }
        const double t = static_cast<double>(*time);
        if (sorted_ && !order_.empty() && t < seconds_[static_cast<std::size_t>(order_.back())])
            sorted_ = false;
        seconds_.push_back(t);
        order_.push_back(static_cast<std::int32_t>(i));
    }
    Order();
}

void RecordTimes::Order() {
    if (!sorted_) {
        std::stable_sort(order_.begin(), order_.end(), [this](std::int32_t a, std::int32_t b) {
            return seconds_[static_cast<std::size_t>(a)] < seconds_[static_cast<std::size_t>(b)];
        });
        sorted_ = true;
    }
    ascending_.resize(order_.size());
    for (std::size_t i = 0; i < order_.size(); ++i)
        ascending_[i] = seconds_[static_cast<std::size_t>(order_[i])];
    passGap_ = PassGapSeconds(ascending_, intervals_);
}

double PassGapSeconds(std::span<const double> ascendingTimes, std::vector<double>& scratch) {
    constexpr double kMinimum = 60;
    scratch.clear();
    for (std::size_t i = 1; i < ascendingTimes.size(); ++i)
        scratch.push_back(ascendingTimes[i] - ascendingTimes[i - 1]);
    if (scratch.empty())
        return kMinimum;
    const auto middle = scratch.begin() + static_cast<std::ptrdiff_t>(scratch.size() / 2);
    std::nth_element(scratch.begin(), middle, scratch.end());
    return std::max(kMinimum, 10 * *middle);
}

}  // namespace morvane
