#pragma once

#include <array>

#include <QRect>
#include <QRectF>
#include <QString>

#include "plot/chart_channels.h"
#include "plot/view_range.h"

namespace morvane {

// The chart's margins and gaps, shared by its layout and its painters.
inline constexpr int kChartTopMargin = 4;
inline constexpr int kChartTickLength = 4;
inline constexpr int kChartLabelGap = 2;  // between a tick and its label
// The "UTC" caption ends this far left of the plot, so that a label at the plot's start fits.
inline constexpr int kChartUtcCaptionGap = 24;

// A value scale of the chart: the values of one unit. The first stands on the left axis, the
// second on the right; further ones fill the plot's height and show their range in the legend.
struct ValueScale {
    enum class Side { Left, Right, Normalised };
    double low = 0;
    double high = 1;
    double step = 1;  // between ticks
    Side side = Side::Left;
    QString unit;
};

// Where things are: the plot area in widget pixels, the visible part of the x axis, the value
// scales. Painters and hit tests share it.
struct ChartGeometry {
    QRect plot;
    AxisRange x;
    std::array<ValueScale, kMaxChartChannels> scales{};
    int scaleCount = 1;

    double XToPixel(double value) const {
        return plot.left() + (value - x.low) / x.Span() * plot.width();
    }
    double PixelToX(double pixel) const {
        return x.low + (pixel - plot.left()) / plot.width() * x.Span();
    }
    double ValueToY(double value, int scale) const {
        const ValueScale& s = scales[scale];
        return plot.bottom() - (value - s.low) / (s.high - s.low) * plot.height();
    }
    double YToValue(double y, int scale) const {
        const ValueScale& s = scales[scale];
        return s.low + (plot.bottom() - y) / plot.height() * (s.high - s.low);
    }
};

// A label on the x axis: its text, the box its letters fill in widget pixels, and the x pixel
// it labels (a bar's or point's centre, or a tick).
struct AxisLabel {
    QString text;
    QRectF box;
    double anchor = 0;
    bool vertical = false;
};

}  // namespace morvane
