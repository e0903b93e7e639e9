/*
 * Sets up a HistoryChart for a list of channels, all read from the store of the first channel's
 * beacon kind. The category scaling is chosen from the store's record count, and the chart type
 * and pen from bars or line. Then the chart follows the store, and each series gets its caption,
 * unit, rule and colour slot in channel order.
 */
#include "sheet/channel_chart.h"

#include <cmath>

#include "core/channel_catalogue.h"
#include "texts/channel_texts.h"

namespace morvane {

int CategoryDivisor(int rows) {
    // std::nearbyint uses the current rounding mode, which by default rounds half to even: 125
    // rows give 2.5, which becomes 2, and 175 rows give 3.5, which becomes 4.
    return static_cast<int>(std::nearbyint(rows / 50.0));
}

void ChannelChartDrawer::Draw(HistoryChart& chart, const DecoderSession& session,
                              std::span<const int> channels, bool bars,
                              std::span<const int> colourSlots) {
    // channels must not be empty; the first channel decides which store is drawn.
    const BeaconKind kind = ChannelKind(channels.front());
    const RecordStore& store = session.Store(kind);
    const int rows = store.Count();
    // Example: 101 rows give a divisor of 2, so labels and ticks fall on every second row.
    if (rows > 100) {
        const int d = CategoryDivisor(rows);
        chart.SetCategoryScaleManual(d, d);
    } else {
        chart.SetCategoryScaleAuto();
    }
    chart.SetChartType(bars ? HistoryChart::ChartType::Bar2d : HistoryChart::ChartType::Line2d);
    // A pen of 30 marks a line series; PaintLine draws 2 px wide from 30 upward.
    chart.SetSeriesPen(bars ? 1 : 30);
    chart.Follow(store, channels);
    for (std::size_t s = 0; s < channels.size(); ++s) {
        const int channel = channels[s];
        chart.SetSeriesLegend(static_cast<int>(s), ChannelCaption(channel), ChannelUnit(channel),
                              ChannelCatalogue()[channel].rule);
        chart.SetSeriesColourSlot(static_cast<int>(s),
                                  s < colourSlots.size() ? colourSlots[s] : static_cast<int>(s));
    }
}

}  // namespace morvane
