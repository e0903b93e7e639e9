#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

#include <QColor>
#include <QFont>
#include <QLine>
#include <QLocale>
#include <QSize>
#include <QString>

#include "core/channel_limits.h"
#include "plot/chart_model.h"
#include "sheet/chart_geometry.h"

class QPainter;

namespace morvane {

// What the chart's painters draw, besides where: the data along the axis and how the chart shows
// it, gathered by the widget once per painting.
struct ChartScene {
    const ChartModel* model = nullptr;
    ChartAxis axis = ChartAxis::Records;
    bool bars = true;
    int pen = 1;
    // Per series: the value scale it stands on, its colour and its legend caption.
    std::array<int, kMaxChartChannels> scaleOf{};
    std::array<QColor, kMaxChartChannels> colours{};
    std::array<QString, kMaxChartChannels> captions{};
    QFont font;
    QLocale locale;
    QSize size;                             // the whole widget's
    const ChannelLimits* limits = nullptr;  // of series 0, or none
    // The x pixel of the record under the navigator, NaN for none.
    double markedX = std::numeric_limits<double>::quiet_NaN();
    // The x axis's labels and, on the record axis, rows per tick.
    std::vector<AxisLabel> xLabels;
    int recordTickStep = 1;
    // The statistics line, none where it is hidden.
    std::optional<QString> statistics;
    // The rubber band of a shift-drag: the x pixels of its press and of the pointer.
    std::optional<std::array<int, 2>> band;
    // The dense painter's pixel columns, kept between paintings so that redrawing allocates
    // nothing.
    std::vector<QLine>* columnLines = nullptr;
};

// The chart in three layers over one geometry. Back: value grid and axes, time grid, limit bands,
// the marked record's band. Mid: the series. Front: the x axis, the statistics and legend strip,
// the rubber band.
void PaintChartBack(QPainter& painter, const ChartGeometry& g, const ChartScene& scene);
void PaintChartMid(QPainter& painter, const ChartGeometry& g, const ChartScene& scene);
void PaintChartFront(QPainter& painter, const ChartGeometry& g, const ChartScene& scene);
// What the chart says instead of a plot, centred in `area`.
void PaintChartPlaceholder(QPainter& painter, const QRect& area, const QString& text);

// The width of a bar at a point: most of a row, or on the time axis most of the room to the
// nearer neighbour.
double BarWidthAt(const ChartModel& model, ChartAxis axis, const ChartGeometry& g,
                  std::size_t index);

// The lines of the strip above the plot: statistics, legend (several series), the note on
// records without a readable time.
int TopStripLines(const ChartModel& model, ChartAxis axis, bool statisticsShown);

}  // namespace morvane
