#pragma once

#include <span>

#include "core/decoder_session.h"
#include "plot/row_label.h"
#include "sheet/history_chart.h"

namespace morvane {

// Rows per category label and tick above 100 rows: rows / 50 rounded half to even, so a store
// of 1000 records carries 50 labels.
int CategoryDivisor(int rows);

// Draws channels over all records of their store: one row per record, as bars or a line; the
// first channel is the selected one, the others (of the same beacon kind) join it. The chart's
// model follows the store: a redraw after records arrived reads only those, selecting channel
// after channel reads only the values, and a load reads each record's time once.
class ChannelChartDrawer {
  public:
    // colourSlots: the colour of each channel's series (see HistoryChart::SeriesColour); none:
    // the series take the colours in order.
    void Draw(HistoryChart& chart, const DecoderSession& session, std::span<const int> channels,
              bool bars, std::span<const int> colourSlots = {});
    void Draw(HistoryChart& chart, const DecoderSession& session, int channel, bool bars) {
        Draw(chart, session, std::span<const int>(&channel, 1), bars);
    }
};

}  // namespace morvane
