#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/record_store.h"

namespace morvane {

// The time axis of a chart: where each record stands in time.
struct TimeAxisRows {
    // Per record (record r at index r - 1): its reception time in seconds since 1970 UTC, NaN
    // where the time text cannot be read.
    std::span<const double> seconds;
    // The records (0-based indices) with a readable time, in order of time; records of one time
    // keep their record order.
    std::span<const std::int32_t> order;
    // Records whose time cannot be read; they have no place on the time axis.
    int unreadable = 0;
    // Records further apart than this belong to different passes: a line is not drawn across.
    double passGap = 0;
};

// The reception times of one store's records, read once per load: an update reads only the
// records appended since the last one, and starts over after a reset of the store.
class RecordTimes {
  public:
    void Update(const RecordStore& store);
    TimeAxisRows Rows() const { return {seconds_, order_, unreadable_, passGap_}; }

  private:
    void Order();

    const RecordStore* store_ = nullptr;
    std::uint64_t generation_ = 0;
    std::uint64_t resets_ = 0;
    std::vector<double> seconds_;
    std::vector<std::int32_t> order_;
    std::vector<double> ascending_;
    std::vector<double> intervals_;
    // Whether order_ is in order of time; a record appended with a time before the latest one
    // clears it until the next sort.
    bool sorted_ = true;
    int unreadable_ = 0;
    double passGap_ = 0;
};

// Ten times the median distance between consecutive times, at least a minute: beacons of one
// pass come every few seconds, passes hours apart. Times in ascending order.
double PassGapSeconds(std::span<const double> ascendingTimes, std::vector<double>& scratch);

}  // namespace morvane
