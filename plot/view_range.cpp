/*
 * Zooms and pans a visible range along one axis. ScaledRange resizes the range about an anchor,
 * and ClampedRange shifts the result back inside the full range. ZoomedRange and PannedRange chain
 * the two, so each result lies inside `full` or equals it.
 */
#include "plot/view_range.h"

#include <algorithm>

namespace morvane {

AxisRange ScaledRange(AxisRange range, double anchor, double factor, double minSpan) {
    // Example: span 10 with factor 2 gives 5, unless minSpan is larger.
    const double span = std::max(range.Span() / factor, minSpan);
    // The anchor keeps its fraction of the range.
    const double fraction = range.Span() > 0 ? (anchor - range.low) / range.Span() : 0.5;
    const double low = anchor - fraction * span;
    return {low, low + span};
}

AxisRange ClampedRange(AxisRange range, AxisRange full) {
    // A range at least as wide as `full` cannot move inside it, so it becomes `full`. Otherwise
    // only its position changes and its span is kept.
    if (range.Span() >= full.Span())
        return full;
    if (range.low < full.low)
        return {full.low, full.low + range.Span()};
    if (range.high > full.high)
        return {full.high - range.Span(), full.high};
    return range;
}

AxisRange ZoomedRange(AxisRange visible, double anchor, double factor, AxisRange full,
                      double minSpan) {
    return ClampedRange(ScaledRange(visible, anchor, factor, minSpan), full);
}

AxisRange PannedRange(AxisRange visible, double delta, AxisRange full) {
    return ClampedRange({visible.low + delta, visible.high + delta}, full);
}

}  // namespace morvane
