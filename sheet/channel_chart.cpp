#include "sheet/channel_chart.h"

#include <cmath>

namespace morvane {

int CategoryDivisor(int rows) {
    return static_cast<int>(std::nearbyint(rows / 50.0));
}

RowLabel RowLabelOf(const TimestampText& timestamp) {
    const std::string_view text = timestamp.View();
    return RowLabel(text.size() > 11 ? text.substr(11, 8) : std::string_view{});
}

void ChannelChartDrawer::Draw(HistoryChart& chart, const DecoderSession& session, int channel,
                              bool bars) {
    const RecordStore& store = session.Store(ChannelKind(channel));
    const int rows = store.Count();
    if (rows > 100) {
        const int d = CategoryDivisor(rows);
        chart.SetCategoryScaleManual(d, d);
    } else {
        chart.SetCategoryScaleAuto();
    }
    chart.SetChartType(bars ? HistoryChart::ChartType::Bar2d : HistoryChart::ChartType::Line2d);
    chart.SetSeriesPen(bars ? 1 : 30);
    values_.resize(rows);
    for (int r = 1; r <= rows; ++r)
        values_[r - 1] = store.Record(r)->values[channel];
    if (labelStore_ != &store || labelGeneration_ != store.Generation()) {
        labels_.resize(rows);
        for (int r = 1; r <= rows; ++r)
            labels_[r - 1] = RowLabelOf(store.Record(r)->timestamp);
        labelStore_ = &store;
        labelGeneration_ = store.Generation();
    }
    chart.SetRows(values_, labels_);
}

}  // namespace morvane
