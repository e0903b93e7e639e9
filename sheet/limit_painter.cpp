/*
 * Fills the plot with up to five translucent bands derived from a channel's red and yellow bounds.
 * Then draws each finite bound as a line. Everything is clipped to the plot, and the painter's
 * state is restored afterwards.
 */
#include "sheet/limit_painter.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

namespace morvane {

namespace {
const QColor kRedBand(255, 0, 0, 48);
const QColor kYellowBand(255, 200, 0, 64);
const QColor kGreenBand(0, 170, 0, 28);
const QColor kRedLine(200, 0, 0);
const QColor kYellowLine(210, 150, 0);
}  // namespace

void PaintLimits(QPainter& painter, const QRect& plot, const ChannelLimits& limits,
                 const std::function<double(double)>& yOf) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // A value axis' y of a bound, infinite ones just beyond the plot.
    const double top = plot.top() - 1.0;
    const double bottom = plot.bottom() + 1.0;
    // Values map through yOf and are held one pixel beyond the plot at either edge, so a band
    // reaching past the plot fills it to the edge under the clip.
    auto yAt = [&](double v) {
        if (std::isinf(v))
            return v > 0 ? top : bottom;
        return std::clamp(yOf(v), top, bottom);
    };
    // Where each band begins, bottom to top. A missing yellow bound leaves its band empty: the
    // green band then reaches the red bound.
    const double greenLow = std::max(limits.redLow, limits.yellowLow);
    const double greenHigh = std::min(limits.redHigh, limits.yellowHigh);
    const struct {
        double low, high;
        const QColor& colour;
    } bands[] = {{-kInfinity, limits.redLow, kRedBand},
                 {limits.redLow, greenLow, kYellowBand},
                 {greenLow, greenHigh, kGreenBand},
                 {greenHigh, limits.redHigh, kYellowBand},
                 {limits.redHigh, kInfinity, kRedBand}};

    painter.save();
    painter.setClipRect(plot);
    for (const auto& band : bands) {
        // Empty or reversed bands are skipped; the negated test also skips a band with a NaN end.
        if (!(band.low < band.high))
            continue;
        const double upper = yAt(band.high);
        const double lower = yAt(band.low);
        // Widget y grows downward, so the lower value has the larger y.
        if (lower > upper)
            painter.fillRect(QRectF(plot.left(), upper, plot.width(), lower - upper), band.colour);
    }
    const struct {
        double bound;
        QPen pen;
    } lines[] = {{limits.redLow, QPen(kRedLine, 1)},
                 {limits.yellowLow, QPen(kYellowLine, 1, Qt::DashLine)},
                 {limits.yellowHigh, QPen(kYellowLine, 1, Qt::DashLine)},
                 {limits.redHigh, QPen(kRedLine, 1)}};
    for (const auto& line : lines) {
        // A bound that is not finite gets no line.
        if (!std::isfinite(line.bound))
            continue;
        // Rounded to a whole pixel for a crisp one-pixel line. A line outside the plot is skipped
        // rather than clamped, unlike the bands.
        const double y = std::round(yOf(line.bound));
        if (y < plot.top() || y > plot.bottom())
            continue;
        painter.setPen(line.pen);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    painter.restore();
}

}  // namespace morvane
