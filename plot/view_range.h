#pragma once

namespace morvane {

// A range along an axis: rows of the record axis, seconds of the time axis, or values.
struct AxisRange {
    double low = 0;
    double high = 1;
    double Span() const { return high - low; }
    bool operator==(const AxisRange&) const = default;
};

// The range scaled by `factor` (above 1 zooms in) about `anchor`, which keeps its place; never
// narrower than minSpan.
AxisRange ScaledRange(AxisRange range, double anchor, double factor, double minSpan);

// The range moved inside `full` with its span kept, or `full` itself where it is no narrower.
AxisRange ClampedRange(AxisRange range, AxisRange full);

// Zoom and pan of a visible range inside the full one.
AxisRange ZoomedRange(AxisRange visible, double anchor, double factor, AxisRange full,
                      double minSpan);
AxisRange PannedRange(AxisRange visible, double delta, AxisRange full);

}  // namespace morvane
