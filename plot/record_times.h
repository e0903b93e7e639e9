#pragma once

#include <cstdint>
#include <span>
#include <string_view>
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
    void Update(const RecordStore& store) {
        Update(store, [](std::size_t, const TelemetryRecord&) {});
    }
    // The same, handing each record read, with its index from 0, to visit(index, record): whoever
    // derives more from the records reads them in the same pass. After a reset the indices start
    // at 0 again.
    template <typename Visit>
    void Update(const RecordStore& store, Visit&& visit) {
        const std::size_t count = StartUpdate(store);
        for (std::size_t i = seconds_.size(); i < count; ++i) {
            const TelemetryRecord& record = *store.Record(static_cast<int>(i) + 1);
            Add(i, record.timestamp.View());
            visit(i, record);
        }
        Order();
    }
    TimeAxisRows Rows() const { return {seconds_, order_, unreadable_, passGap_}; }
    // Changes whenever the order is more than the last one with records added at its end (a
    // sort, a start over): while it stays, whatever follows the order can append too.
    std::uint64_t Reorders() const { return reorders_; }

  private:
    // Starts over where the store was reset; returns the count to read up to.
    std::size_t StartUpdate(const RecordStore& store);
    void Add(std::size_t index, std::string_view timestamp);
    void Order();

    const RecordStore* store_ = nullptr;
    std::uint64_t resets_ = 0;
    std::vector<double> seconds_;
    std::vector<std::int32_t> order_;
    std::vector<double> intervals_;
    // Whether order_ is in order of time; a record appended with a time before the latest one
    // clears it until the next sort.
    bool sorted_ = true;
    // Whether the pass gap follows order_.
    bool current_ = true;
    int unreadable_ = 0;
    double passGap_ = 0;
    std::uint64_t reorders_ = 0;
};

// Ten times the median of the distances between consecutive times, at least a minute: beacons
// of one pass come every few seconds, passes hours apart. Reorders the distances.
double PassGapSeconds(std::vector<double>& intervals);

}  // namespace morvane
