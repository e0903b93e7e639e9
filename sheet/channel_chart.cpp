#include "sheet/channel_chart.h"

#include <cmath>

#include "core/channel_catalogue.h"
#include "texts/channel_texts.h"

namespace morvane {

int CategoryDivisor(int rows) {
    return static_cast<int>(std::nearbyint(rows / 50.0));
}

RowLabel RowLabelOf(const TimestampText& timestamp) {
    const std::string_view text = timestamp.View();
    return RowLabel(text.size() > 11 ? text.substr(11, 8) : std::string_view{});
}

ChannelChartDrawer::StoreCache& ChannelChartDrawer::CacheFor(BeaconKind kind,
                                                             const RecordStore& store) {
    StoreCache& cache = kind == BeaconKind::Eps ? eps_ : uhf_;
    if (cache.store == &store && cache.generation == store.Generation())
        return cache;
    // Within a load records are only appended: only the new ones are read, their labels and
    // times in one pass.
    cache.times.Update(store, [&cache](std::size_t index, const TelemetryRecord& record) {
        cache.labels.resize(index);
        cache.labels.push_back(RowLabelOf(record.timestamp));
    });
    cache.labels.resize(static_cast<std::size_t>(store.Count()));
    cache.store = &store;
    cache.generation = store.Generation();
    return cache;
}

void ChannelChartDrawer::Draw(HistoryChart& chart, const DecoderSession& session,
                              std::span<const int> channels, bool bars,
                              std::span<const int> colourSlots) {
    const BeaconKind kind = ChannelKind(channels.front());
    const RecordStore& store = session.Store(kind);
    const int rows = store.Count();
    if (rows > 100) {
        const int d = CategoryDivisor(rows);
        chart.SetCategoryScaleManual(d, d);
    } else {
        chart.SetCategoryScaleAuto();
    }
    chart.SetChartType(bars ? HistoryChart::ChartType::Bar2d : HistoryChart::ChartType::Line2d);
    chart.SetSeriesPen(bars ? 1 : 30);
    const StoreCache& cache = CacheFor(kind, store);
    chart.SetSeriesCount(static_cast<int>(channels.size()));
    chart.SetRowTimes(cache.times.Rows());
    for (std::size_t s = 0; s < channels.size(); ++s) {
        const int channel = channels[s];
        values_.resize(static_cast<std::size_t>(rows));
        for (int r = 1; r <= rows; ++r)
            values_[static_cast<std::size_t>(r - 1)] = store.Record(r)->values[channel];
        if (s == 0) {
            chart.SetRows(values_, cache.labels);
        } else {
            chart.SetSeriesValues(static_cast<int>(s), values_);
        }
        chart.SetSeriesLegend(static_cast<int>(s), ChannelCaption(channel), ChannelUnit(channel),
                              ChannelCatalogue()[channel].rule);
        chart.SetSeriesColourSlot(static_cast<int>(s),
                                  s < colourSlots.size() ? colourSlots[s] : static_cast<int>(s));
    }
}

}  // namespace morvane
