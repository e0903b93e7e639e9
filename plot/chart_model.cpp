/*
 * Holds the data of a history chart in two ways. Follow reads a RecordStore, and on a later call
 * reads only the records appended since its mark. The Set functions take copies of data handed
 * over whole and reset that mark, so the next Follow reads everything. Each series keeps its
 * values by row, and builds a time-ordered copy only when the time axis asks for it. Axis queries
 * turn x into point indices through the row centres or through the times in time order.
 */
#include "plot/chart_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace morvane {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

// --- Following a store ----------------------------------------------------------------------

ChartModel::StoreRows& ChartModel::RowsOf(const RecordStore& store) {
    for (std::size_t i = 0; i < stores_.size(); ++i) {
        if (stores_[i].store == &store) {
            latestStore_ = i;
            return stores_[i];
        }
    }
    // The store used longer ago makes room; its times start over by themselves.
    latestStore_ = 1 - latestStore_;
    StoreRows& rows = stores_[latestStore_];
    rows.store = &store;
    rows.labels.clear();
    return rows;
}

void ChartModel::Follow(const RecordStore& store, std::span<const int> channels) {
    StoreRows& rows = RowsOf(store);
    // Within a load records are only appended: only the new ones are read, their labels and
    // times in one pass.
    rows.times.Update(store, [&rows](std::size_t index, const TelemetryRecord& record) {
        // Labels from this index on are dropped before one is added, so an index read again
        // replaces its label rather than adding a second.
        rows.labels.resize(index);
        rows.labels.push_back(RowLabelOf(record.timestamp));
    });
    const int count = store.Count();
    // This keeps exactly one label per record, padding with empty labels or cutting where the
    // callbacks gave another number.
    rows.labels.resize(static_cast<std::size_t>(count));
    // labels_ is only a view of rows.labels, and it is reset on every call.
    labels_ = rows.labels;
    // Only times from the same store rows, with no reorder since, can extend orderedSeconds_;
    // anything else rebuilds it.
    const bool sameOrder = timesOf_ == &rows && reorders_ == rows.times.Reorders();
    timesOf_ = &rows;
    reorders_ = rows.times.Reorders();
    UseTimes(rows.times.Rows(), sameOrder);

    const bool appended = followed_.store == &store && store.OnlyAppendedSince(followed_.mark);
    // Channels past kMaxChartChannels are ignored.
    seriesCount_ = std::clamp(static_cast<int>(channels.size()), 1, kMaxChartChannels);
    for (int s = 0; s < seriesCount_; ++s) {
        Series& series = series_[s];
        const int channel = channels[static_cast<std::size_t>(s)];
        const auto valueOf = [&store, channel](std::size_t index) {
            // Store records count from 1, so index 0 is record 1.
            return store.Record(static_cast<int>(index) + 1)->values[channel];
        };
        const auto from = static_cast<std::size_t>(followed_.mark.count);
        // Only new values are appended when the store only grew, this series keeps its channel,
        // and it holds exactly the old count: mark count 10, store count 13 appends records 11 to
        // 13.
        if (appended && followed_.channels[s] == channel && series.byRow.Size() == from) {
            series.byRow.AppendFrom(static_cast<std::size_t>(count) - from,
                                    [&](std::size_t i) { return valueOf(from + i); });
        } else {
            series.byRow.AssignFrom(static_cast<std::size_t>(count), valueOf);
            // The time-order copy is out of date, so it is rebuilt when next needed.
            series.timeValid = 0;
        }
    }
    followed_.store = &store;
    followed_.mark = store.Now();
    // Unused series are marked -1, so a channel later placed there never matches and is read
    // whole.
    for (int s = 0; s < kMaxChartChannels; ++s)
        followed_.channels[s] = s < seriesCount_ ? channels[static_cast<std::size_t>(s)] : -1;
}

void ChartModel::UseTimes(const TimeAxisRows& times, bool onlyAppended) {
    times_ = times;
    // The times are rebuilt when the order changed, or shrank below what was already copied.
    if (!onlyAppended || orderedSeconds_.size() > times.order.size()) {
        orderedSeconds_.clear();
        for (Series& series : series_)
            series.timeValid = 0;
    }
    for (std::size_t i = orderedSeconds_.size(); i < times.order.size(); ++i)
        orderedSeconds_.push_back(times.seconds[static_cast<std::size_t>(times.order[i])]);
}

// --- Handed over whole ----------------------------------------------------------------------

void ChartModel::SetRows(std::span<const double> values, std::span<const RowLabel> labels) {
    followed_ = {};
    // assign keeps the buffers' capacity: redrawing allocates nothing.
    series_[0].byRow.Assign(values);
    series_[0].timeValid = 0;
    // Labels are trimmed or padded to the values: 5 values and 3 labels give 3 labels and 2 empty
    // ones.
    ownLabels_.assign(labels.begin(), labels.begin() + std::min(labels.size(), values.size()));
    ownLabels_.resize(values.size());
    labels_ = ownLabels_;
}

void ChartModel::SetSeriesCount(int count) {
    seriesCount_ = std::clamp(count, 1, kMaxChartChannels);
}

void ChartModel::SetSeriesValues(int series, std::span<const double> values) {
    followed_ = {};
    series_[series].byRow.Assign(values);
    series_[series].timeValid = 0;
}

void ChartModel::SetRowTimes(const TimeAxisRows& times) {
    // The times are copied so the spans in times_ outlive the caller's buffers. timesOf_ is
    // cleared so the next Follow cannot treat these times as its own.
    ownSeconds_.assign(times.seconds.begin(), times.seconds.end());
    ownOrder_.assign(times.order.begin(), times.order.end());
    timesOf_ = nullptr;
    UseTimes({ownSeconds_, ownOrder_, times.unreadable, times.passGap}, false);
}

// --- Rows -----------------------------------------------------------------------------------

double ChartModel::Value(int series, int row) const {
    const SummarisedValues& values = series_[series].byRow;
    // Rows count from 1; row 0, or a row past the series, gives NaN.
    return row >= 1 && static_cast<std::size_t>(row) <= values.Size()
               ? values[static_cast<std::size_t>(row - 1)]
               : kNaN;
}

double ChartModel::RowSeconds(int row) const {
    return row >= 1 && static_cast<std::size_t>(row) <= times_.seconds.size()
               ? times_.seconds[static_cast<std::size_t>(row - 1)]
               : kNaN;
}

// --- Points along an axis -------------------------------------------------------------------

void ChartModel::PrepareTimeOrder(int series) const {
    const Series& s = series_[series];
    const std::size_t points = times_.order.size();
    if (s.timeValid == points && s.byTime.Size() == points)
        return;
    const auto valueAt = [&](std::size_t i) {
        const auto row = static_cast<std::size_t>(times_.order[i]);
        // A row past this series' values, where times outnumber them, gives NaN.
        return row < s.byRow.Size() ? s.byRow[row] : kNaN;
    };
    // The copy is rebuilt when stale; otherwise only the new points are added: timeValid 8 and 10
    // points append two.
    if (s.timeValid == 0 || s.timeValid != s.byTime.Size() || s.timeValid > points) {
        s.byTime.AssignFrom(points, valueAt);
    } else {
        const std::size_t from = s.timeValid;
        s.byTime.AppendFrom(points - from, [&](std::size_t i) { return valueAt(from + i); });
    }
    s.timeValid = points;
}

const SummarisedValues& ChartModel::Values(ChartAxis axis, int series) const {
    if (axis == ChartAxis::Time) {
        PrepareTimeOrder(series);
        return series_[series].byTime;
    }
    return series_[series].byRow;
}

std::size_t ChartModel::PointCount(ChartAxis axis) const {
    return axis == ChartAxis::Time ? times_.order.size() : series_[0].byRow.Size();
}

double ChartModel::XOfIndex(ChartAxis axis, std::size_t index) const {
    // On the records axis, row i (0-based) is centred at i + 0.5.
    return axis == ChartAxis::Time ? orderedSeconds_[index] : static_cast<double>(index) + 0.5;
}

int ChartModel::RowOfIndex(ChartAxis axis, std::size_t index) const {
    // order holds 0-based rows, hence + 1.
    return axis == ChartAxis::Time ? times_.order[index] + 1 : static_cast<int>(index) + 1;
}

std::size_t ChartModel::IndexAtOrAfter(ChartAxis axis, double x) const {
    if (axis == ChartAxis::Time) {
        return static_cast<std::size_t>(
            std::lower_bound(orderedSeconds_.begin(), orderedSeconds_.end(), x) -
            orderedSeconds_.begin());
    }
    // Row i (0-based) stands at i + 0.5.
    const double index = std::ceil(x - 0.5);
    // x = 2.3 gives ceil(1.8) = 2, the point at 2.5. The result is kept within 0 to the point
    // count.
    return static_cast<std::size_t>(std::clamp(index, 0.0, static_cast<double>(PointCount(axis))));
}

ChartIndexRange ChartModel::IndicesIn(ChartAxis axis, AxisRange range) const {
    ChartIndexRange indices;
    indices.first = IndexAtOrAfter(axis, range.low);
    if (axis == ChartAxis::Time) {
        indices.last = static_cast<std::size_t>(
            std::upper_bound(orderedSeconds_.begin(), orderedSeconds_.end(), range.high) -
            orderedSeconds_.begin());
    } else {
        // high = 3.4 gives floor(2.9) + 1 = 3, so the points at 0.5, 1.5 and 2.5 are in. On the
        // time axis, upper_bound above gives one past the last time at or below high.
        const double last = std::floor(range.high - 0.5) + 1;
        indices.last =
            static_cast<std::size_t>(std::clamp(last, 0.0, static_cast<double>(PointCount(axis))));
    }
    // A range that holds no point gives first == last, never last before first.
    indices.last = std::max(indices.first, indices.last);
    return indices;
}

AxisRange ChartModel::FullRange(ChartAxis axis) const {
    if (axis == ChartAxis::Records)
        return {0, static_cast<double>(std::max(RowCount(), 1))};
    if (orderedSeconds_.empty())
        return {0, 1};
    const double first = orderedSeconds_.front();
    const double last = orderedSeconds_.back();
    // Room for the first and last bar, at least half a minute.
    const double pad = std::max((last - first) * 0.02, 30.0);
    return {first - pad, last + pad};
}

double ChartModel::XOfRow(ChartAxis axis, int row) const {
    if (row < 1 || row > RowCount())
        return kNaN;
    // RowSeconds is NaN for a row with no readable time, so such a row has no place on the time
    // axis.
    return axis == ChartAxis::Records ? row - 0.5 : RowSeconds(row);
}

}  // namespace morvane
