#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/decoder_session.h"
#include "plot/record_times.h"
#include "sheet/history_chart.h"

namespace morvane {

// Rows per category label and tick above 100 rows: rows / 50 rounded half to even, so a store
// of 1000 records carries 50 labels.
int CategoryDivisor(int rows);

// Characters 12..19 of a timestamp: the time of day of "YYYY-MM-DD hh:mm:ss".
RowLabel RowLabelOf(const TimestampText& timestamp);

// Draws channels over all records of their store: one row per record, as bars or a line; the
// first channel is the selected one, the others (of the same beacon kind) join it. The window
// keeps one drawer: it keeps its buffers, and the row labels and reception times of each store
// for as long as the store only grows, so that selecting channel after channel reads only the
// values and a load reads each record's time once.
class ChannelChartDrawer {
  public:
    // colourSlots: the colour of each channel's series (see HistoryChart::SeriesColour); none:
    // the series take the colours in order.
    void Draw(HistoryChart& chart, const DecoderSession& session, std::span<const int> channels,
              bool bars, std::span<const int> colourSlots = {});
    void Draw(HistoryChart& chart, const DecoderSession& session, int channel, bool bars) {
        Draw(chart, session, std::span<const int>(&channel, 1), bars);
    }

  private:
    struct StoreCache {
        const RecordStore* store = nullptr;
        std::uint64_t generation = 0;
        std::vector<RowLabel> labels;
        RecordTimes times;
    };
    StoreCache& CacheFor(BeaconKind kind, const RecordStore& store);

    std::vector<double> values_;
    StoreCache eps_;
    StoreCache uhf_;
};

}  // namespace morvane
