#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/record_store.h"
#include "plot/chart_channels.h"
#include "plot/record_times.h"
#include "plot/row_label.h"
#include "plot/series_summary.h"
#include "plot/view_range.h"

namespace morvane {

// The x axis of a chart: record numbers (row r spans r - 1 .. r), or UTC reception time in
// seconds since 1970.
enum class ChartAxis { Records, Time };

// Points [first, last) along an axis: rows in record order, or rows with a time in time order.
struct ChartIndexRange {
    std::size_t first = 0;
    std::size_t last = 0;  // one past
};

// What a history chart shows, apart from how: one to kMaxChartChannels series of values over the
// rows of one store, the rows' labels and reception times, and each series in time order, all
// summarised for fast extents and statistics. It follows a store from the store's mark: a
// refresh after records were appended reads only the new records.
class ChartModel {
  public:
    // Follows the store: series s holds channel channels[s] of every record. Records appended
    // since the last call are read and added; a reset, another store or another channel reads
    // what changed again. The labels and times of the last two stores are kept, so that going
    // back and forth between the beacon kinds reads no time twice.
    void Follow(const RecordStore& store, std::span<const int> channels);

    // Handed over whole, all copied: the first series' rows (labels beyond the values are
    // ignored, missing ones are empty), further series (one value per row of the first), and
    // where the rows stand in time.
    void SetRows(std::span<const double> values, std::span<const RowLabel> labels);
    void SetSeriesCount(int count);
    void SetSeriesValues(int series, std::span<const double> values);
    void SetRowTimes(const TimeAxisRows& times);

    int SeriesCount() const { return seriesCount_; }
    int RowCount() const { return static_cast<int>(series_[0].byRow.Size()); }
    // The value of a series in a row (from 1), NaN outside the series.
    double Value(int series, int row) const;
    std::string_view Label(int row) const {
        return labels_[static_cast<std::size_t>(row - 1)].View();
    }
    std::string_view LabelAt(std::size_t index) const { return labels_[index].View(); }
    // The reception time of a row, NaN where it has none.
    double RowSeconds(int row) const;
    int UnreadableTimes() const { return times_.unreadable; }
    double PassGap() const { return times_.passGap; }
    bool HasTimes() const { return !times_.order.empty(); }

    // Along an axis: the points, their x and row, and the values of a series in point order.
    std::size_t PointCount(ChartAxis axis) const;
    double XOfIndex(ChartAxis axis, std::size_t index) const;
    int RowOfIndex(ChartAxis axis, std::size_t index) const;
    const SummarisedValues& Values(ChartAxis axis, int series) const;
    // The first point at or after x.
    std::size_t IndexAtOrAfter(ChartAxis axis, double x) const;
    ChartIndexRange IndicesIn(ChartAxis axis, AxisRange range) const;
    // Everything along the axis, with room for the first and last bar.
    AxisRange FullRange(ChartAxis axis) const;
    // The x of a row's centre, NaN where it has no place (outside, or no readable time).
    double XOfRow(ChartAxis axis, int row) const;

  private:
    struct Series {
        SummarisedValues byRow;
        // The values of the rows with a readable time, in time order: the first timeValid of
        // them follow the current order; made as the time axis needs them.
        mutable SummarisedValues byTime;
        mutable std::size_t timeValid = 0;
    };
    // Labels and times of one store.
    struct StoreRows {
        const RecordStore* store = nullptr;
        std::vector<RowLabel> labels;
        RecordTimes times;
    };
    // Where the series stand in the followed store.
    struct Followed {
        const RecordStore* store = nullptr;
        RecordStore::Mark mark;
        std::array<int, kMaxChartChannels> channels{-1, -1, -1, -1};
    };

    StoreRows& RowsOf(const RecordStore& store);
    // Takes new times: what follows the order appends where the order only grew at its end.
    void UseTimes(const TimeAxisRows& times, bool onlyAppended);
    void PrepareTimeOrder(int series) const;

    std::array<Series, kMaxChartChannels> series_;
    int seriesCount_ = 1;
    std::span<const RowLabel> labels_;
    TimeAxisRows times_;
    std::vector<double> orderedSeconds_;  // the times in time order

    std::array<StoreRows, 2> stores_;
    std::size_t latestStore_ = 0;
    // The store rows the times come from, and their order's count of reorders then.
    const StoreRows* timesOf_ = nullptr;
    std::uint64_t reorders_ = 0;
    Followed followed_;

    // What was handed over whole.
    std::vector<RowLabel> ownLabels_;
    std::vector<double> ownSeconds_;
    std::vector<std::int32_t> ownOrder_;
};

}  // namespace morvane
