#pragma once

#include <functional>

#include <QRect>

#include "core/channel_limits.h"

class QPainter;

namespace morvane {

// Shades the plot area by level (red and yellow bands beyond the bounds, the green band between
// them) and draws a line at each bound, over the value axis that yOf maps (value to widget y).
// Translucent, so that the grid shows through; the series is drawn over it.
void PaintLimits(QPainter& painter, const QRect& plot, const ChannelLimits& limits,
                 const std::function<double(double)>& yOf);

}  // namespace morvane
