#pragma once

#include <cstdint>
#include <vector>

#include "core/decoder_session.h"
#include "sheet/history_chart.h"

namespace morvane {

// Rows per category label and tick above 100 rows: rows / 50 rounded half to even, so a store
// of 1000 records carries 50 labels.
int CategoryDivisor(int rows);

// Characters 12..19 of a timestamp: the time of day of "YYYY-MM-DD hh:mm:ss".
RowLabel RowLabelOf(const TimestampText& timestamp);

// Draws the channel over all records of its store: one row per record, as bars or a line. The
// window keeps one drawer: it keeps its buffers and the row labels of the last store drawn, so
// that selecting channel after channel reads only the values.
class ChannelChartDrawer {
  public:
    void Draw(HistoryChart& chart, const DecoderSession& session, int channel, bool bars);

  private:
    std::vector<double> values_;
    std::vector<RowLabel> labels_;
    const RecordStore* labelStore_ = nullptr;
    std::uint64_t labelGeneration_ = 0;
};

}  // namespace morvane
