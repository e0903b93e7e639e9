// The history chart's layout: where the plot, the scales and the labels go. paintEvent gathers
// them once and hands them to the painters, back to front.
#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>

#include "plot/tidy_axis.h"
#include "plot/time_ticks.h"
#include "sheet/chart_painters.h"
#include "sheet/chart_texts.h"
#include "sheet/history_chart.h"
#include "texts/qt_text.h"

namespace morvane {

namespace {

constexpr int kTimeLabelRoom = 12;  // beside a time label, so that neighbours keep apart

// The smallest of 1, 2 or 5 times a power of ten that is at least `atLeast`.
int NiceStep(int atLeast) {
    // Tries 1, 2, 5, then 10, 20, 50 and so on, and returns the first that reaches atLeast: 3
    // gives 5, 7 gives 10, 12 gives 20, and any atLeast of 1 or less gives 1.
    for (int power = 1;; power *= 10) {
        for (int factor : {1, 2, 5}) {
            if (factor * power >= atLeast)
                return factor * power;
        }
    }
}

}  // namespace

// --- Layout ---------------------------------------------------------------------------------

QRect HistoryChart::PlotArea() const {
    // Every margin is measured in the widget's font, so a larger font leaves a smaller plot.
    const QFontMetrics metrics(font());
    const int h = metrics.height();
    // The left margin holds an axis number as wide as a minus sign and ten digits, plus 8 pixels.
    const int axisNumbers = metrics.horizontalAdvance(QStringLiteral("-0000000000")) + 8;
    const int left = axisNumbers;
    // The right margin keeps the control in the corner clear of the last label, which stands
    // half a line's height right of its row's centre.
    int right = std::max(12, reservedCorner_.width() + h / 2 + 3);
    // A second scale stands on the right, so the right margin then needs the same room for numbers
    // as the left.
    if (scaleCount_ >= 2)
        right = std::max(right, axisNumbers);
    // Below the top margin come the lines of the top strip, then half a line more. Their count
    // depends on the model, the axis and whether statistics are shown.
    const int top =
        kChartTopMargin + TopStripLines(model_, axis_, statisticsShown_) * h + h / 2 + 2;
    // Record labels stand on end, so their room is the length of a time-of-day text. Time labels
    // lie flat in two lines, the time with the date below it.
    const int labels =
        axis_ == XAxis::Records ? metrics.horizontalAdvance(QStringLiteral("00:00:00")) : 2 * h;
    const int bottom = kChartTickLength + kChartLabelGap + labels + 4;
    // Both sizes are held at 10 pixels or more, so even a very small widget has a plot to map
    // onto.
    return QRect(left, top, std::max(width() - left - right, 10),
                 std::max(height() - top - bottom, 10));
}

void HistoryChart::FitScale(ValueScale& scale, int scaleIndex, ChartIndexRange visible) const {
    // A value zoom on this scale wins. Its bounds are kept exactly, and only the step comes from
    // MakeTidyAxis, so the view shows just the zoomed range.
    if (const auto& zoom = valueZoom_[scaleIndex]) {
        scale.low = zoom->low;
        scale.high = zoom->high;
        scale.step = MakeTidyAxis(zoom->low, zoom->high, 5).step;
        return;
    }
    // Otherwise the extent gathers every series assigned to this scale, over the visible index
    // range only, so the axis fits what is on screen.
    ValueExtent extent;
    for (int s = 0; s < model_.SeriesCount(); ++s) {
        if (legends_[s].scale == scaleIndex)
            extent.Include(model_.Values(axis_, s).Extent(visible.first, visible.last));
    }
    // With no series on the scale, or no values in view, the extent is given zero, so the axis
    // still has a value to be built around.
    if (extent.empty)
        extent.Include(0.0);
    // Bars stand on zero, so zero belongs to the axis.
    if (type_ == ChartType::Bar2d) {
        extent.Include(0.0);
    }
    // The scale takes its bounds and step from MakeTidyAxis, not from the raw extent. For a bar
    // chart of values 3 to 8, the extent handed over is 0 to 8.
    const TidyAxis axis = MakeTidyAxis(extent.low, extent.high, 5);
    scale.low = axis.low;
    scale.high = axis.high;
    scale.step = axis.step;
}

ChartGeometry HistoryChart::Geometry() const {
    ChartGeometry g;
    g.plot = PlotArea();
    g.x = VisibleXRange();
    // The negated test also catches a NaN span. An empty or reversed range is widened to one unit,
    // because the record labels and the tick step divide the plot width by the span.
    if (!(g.x.Span() > 0))
        g.x.high = g.x.low + 1;
    const ChartIndexRange visible = model_.IndicesIn(axis_, g.x);
    // At least one scale is fitted even when none is configured, so the painters always get a left
    // scale.
    g.scaleCount = std::max(scaleCount_, 1);
    for (int s = 0; s < g.scaleCount; ++s) {
        // Scale 0 is on the left and scale 1 on the right; any further scale is normalised.
        g.scales[s].side = s == 0   ? ValueScale::Side::Left
                           : s == 1 ? ValueScale::Side::Right
                                    : ValueScale::Side::Normalised;
        g.scales[s].unit = scaleUnits_[s];
        FitScale(g.scales[s], s, visible);
    }
    return g;
}

int HistoryChart::RecordLabelStep(double pixelsPerRow) const {
    // Vertical labels need a line height each.
    const int needed = QFontMetrics(font()).height() + 2;
    // Worked case: a 13-pixel line needs 15 pixels, and at 4 pixels per row that is ceil(3.75) = 4
    // rows per label. A zoomed view rounds this to NiceStep(4) = 5. Autoscale uses 4 as it is.
    // Otherwise the set divisionsPerLabel_ is used, whether it fits or not.
    const int fitting = std::max(1, static_cast<int>(std::ceil(needed / pixelsPerRow)));
    if (zoom_)
        return NiceStep(fitting);
    return autoScale_ ? fitting : divisionsPerLabel_;
}

int HistoryChart::RecordTickStep(double pixelsPerRow) const {
    // With zoom or autoscale the ticks fall on the labelled rows; only a fixed scale has a tick
    // spacing of its own.
    return zoom_ || autoScale_ ? RecordLabelStep(pixelsPerRow) : divisionsPerTick_;
}

std::vector<AxisLabel> HistoryChart::XAxisLabels() const {
    // While the chart shows a placeholder, there is no axis to label.
    if (!Placeholder().isEmpty())
        return {};
    const ChartGeometry g = Geometry();
    return axis_ == XAxis::Records ? RecordAxisLabels(g) : TimeAxisLabels(g);
}

std::vector<AxisLabel> HistoryChart::RecordAxisLabels(const ChartGeometry& g) const {
    const QFontMetricsF metrics(font());
    const double pixelsPerRow = g.plot.width() / g.x.Span();
    const auto step = static_cast<std::size_t>(RecordLabelStep(pixelsPerRow));
    const ChartIndexRange visible = model_.IndicesIn(axis_, g.x);
    // The reserved corner, in widget coordinates, at the bottom right. Any label that touches it
    // is dropped, so the control there stays clear.
    const QRectF corner(width() - reservedCorner_.width(), height() - reservedCorner_.height(),
                        reservedCorner_.width(), reservedCorner_.height());
    std::vector<AxisLabel> labels;
    // Rows 1, 1 + step, 1 + 2 step, ...: the labelled rows of the whole axis.
    for (std::size_t i = (visible.first + step - 1) / step * step; i < visible.last; i += step) {
        AxisLabel label;
        label.text = ToQString(model_.LabelAt(i));
        label.anchor = g.XToPixel(model_.XOfIndex(axis_, i));
        label.vertical = true;
        // The digits' height, centred on the row; the text runs down from below the tick.
        const double capHeight = metrics.capHeight();
        label.box = QRectF(label.anchor - capHeight / 2,
                           g.plot.bottom() + kChartTickLength + kChartLabelGap, capHeight,
                           metrics.horizontalAdvance(label.text));
        if (!corner.intersects(label.box))
            labels.push_back(std::move(label));
    }
    return labels;
}

std::vector<AxisLabel> HistoryChart::TimeAxisLabels(const ChartGeometry& g) const {
    const QFontMetricsF metrics(font());
    // Each of the five label forms is measured on a sample of zeros and padded by kTimeLabelRoom.
    // MakeTimeTicks gets these widths together with the plot width.
    const std::array<double, kTimeLabelForms> widths = {
        metrics.horizontalAdvance(QStringLiteral("00:00:00")) + kTimeLabelRoom,
        metrics.horizontalAdvance(QStringLiteral("00:00")) + kTimeLabelRoom,
        metrics.horizontalAdvance(QStringLiteral("0000-00-00")) + kTimeLabelRoom,
        metrics.horizontalAdvance(QStringLiteral("0000-00")) + kTimeLabelRoom,
        metrics.horizontalAdvance(QStringLiteral("0000")) + kTimeLabelRoom,
    };
    const TimeTicks ticks = MakeTimeTicks(g.x.low, g.x.high, g.plot.width(), widths);
    const double top = g.plot.bottom() + kChartTickLength + kChartLabelGap;
    const QRectF corner(width() - reservedCorner_.width(), height() - reservedCorner_.height(),
                        reservedCorner_.width(), reservedCorner_.height());
    // Whole labels only: inside the widget, clear of the axis caption and of the corner.
    const double roomLeft = g.plot.left() - kChartUtcCaptionGap + 2;
    // The room starts 2 pixels right of the caption gap left of the plot and spans the full widget
    // height, so only its sides can cut a label off.
    const QRectF room(roomLeft, 0, width() - roomLeft, height());
    std::vector<AxisLabel> labels;
    // Starts far to the left, so the first date always passes the spacing test.
    double lastDateRight = -1e300;
    for (const TimeTick& tick : ticks.ticks) {
        AxisLabel label;
        label.text = ToQString(tick.label);
        label.anchor = g.XToPixel(tick.seconds);
        const double w = metrics.horizontalAdvance(label.text);
        label.box = QRectF(label.anchor - w / 2, top, w, metrics.height());
        // A time label that does not fit whole is skipped, but its date is still tried below.
        if (room.contains(label.box) && !corner.intersects(label.box))
            labels.push_back(label);
        if (tick.date.empty())
            continue;
        // A date says which day the times belong to: at the edges it moves inward rather
        // than being left out.
        AxisLabel date;
        date.text = ToQString(tick.date);
        date.anchor = label.anchor;
        const double dateWidth = metrics.horizontalAdvance(date.text);
        // The date sits one line below its time, centred under the same tick, before being pushed
        // inward.
        date.box = QRectF(date.anchor - dateWidth / 2, top + metrics.height(), dateWidth,
                          metrics.height());
        if (date.box.left() < room.left())
            date.box.moveLeft(room.left());
        // The corner's left edge less 2 pixels bounds the date only when the corner reaches into
        // the date's row; otherwise the room's right edge bounds it.
        const double rightLimit =
            corner.intersects(QRectF(0, date.box.top(), width(), date.box.height()))
                ? corner.left() - 2
                : room.right();
        if (date.box.right() > rightLimit)
            date.box.moveRight(rightLimit);
        // A date must also start more than 4 pixels right of the last date kept, so neighbouring
        // dates never touch. A date that still leaves the room after its shift is dropped.
        if (room.contains(date.box) && !corner.intersects(date.box) &&
            date.box.left() > lastDateRight + 4) {
            lastDateRight = date.box.right();
            labels.push_back(std::move(date));
        }
    }
    return labels;
}

// --- Painting -------------------------------------------------------------------------------

void HistoryChart::paintEvent(QPaintEvent*) {
    // Paints on white. A placeholder replaces the whole chart, and nothing is laid out.
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (const QString placeholder = Placeholder(); !placeholder.isEmpty()) {
        PaintChartPlaceholder(painter, rect(), placeholder);
        return;
    }
    // Geometry is taken once and shared by the labels and all three painters, so they all map
    // values to the same pixels.
    const ChartGeometry g = Geometry();
    ChartScene scene;
    scene.model = &model_;
    scene.axis = axis_;
    scene.bars = type_ == ChartType::Bar2d;
    scene.pen = pen_;
    for (int s = 0; s < SeriesCount(); ++s) {
        scene.scaleOf[s] = legends_[s].scale;
        scene.colours[s] = ColourOf(s);
        scene.captions[s] = legends_[s].caption;
    }
    scene.font = font();
    scene.locale = locale();
    scene.size = size();
    // The painters get a pointer into the optional limits, or null when none are set; it is used
    // only within this paint.
    scene.limits = limits_ ? &*limits_ : nullptr;
    scene.markedX = XOfRowIn(g, markedRow_);
    scene.xLabels = axis_ == XAxis::Records ? RecordAxisLabels(g) : TimeAxisLabels(g);
    if (axis_ == XAxis::Records)
        scene.recordTickStep = RecordTickStep(g.plot.width() / g.x.Span());
    if (statisticsShown_)
        scene.statistics = StatisticsText(VisibleStatistics(), legends_[0].rule, locale());
    // A band is drawn only during a band drag, from the press x to the current x.
    if (gesture_ == Gesture::Band)
        scene.band = std::array{pressPoint_.x(), currentPoint_.x()};
    scene.columnLines = &columnLines_;
    // Back to front: each painter draws over what the one before it drew.
    PaintChartBack(painter, g, scene);
    PaintChartMid(painter, g, scene);
    PaintChartFront(painter, g, scene);
}

}  // namespace morvane
