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

void DrawChannelChart(HistoryChart& chart, const DecoderSession& session, int channel, bool bars) {
    const RecordStore& store = session.Store(ChannelGroup(channel));
    const int rows = store.Count();
    if (rows > 100) {
        const int d = CategoryDivisor(rows);
        chart.SetCategoryScaleManual(d, d);
    } else {
        chart.SetCategoryScaleAuto();
    }
    chart.SetChartType(bars ? HistoryChart::ChartType::Bar2d : HistoryChart::ChartType::Line2d);
    chart.SetSeriesPen(bars ? 1 : 30);
    std::vector<double> values(rows);
    std::vector<RowLabel> labels(rows);
    for (int r = 1; r <= rows; ++r) {
        const TelemetryRecord& record = *store.Record(r);
        values[r - 1] = record.values[channel];
        labels[r - 1] = RowLabelOf(record.timestamp);
    }
    chart.SetRows(std::move(values), std::move(labels));
}

}  // namespace morvane
