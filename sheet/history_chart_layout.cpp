// The history chart's layout and painting: paintEvent hands each layer to a painter of its own,
// back to front, and all of them work from one ChartGeometry.
#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "plot/tidy_axis.h"
#include "plot/time_ticks.h"
#include "sheet/history_chart.h"
#include "sheet/limit_painter.h"
#include "texts/chart_texts.h"
#include "texts/qt_text.h"
#include "texts/value_text.h"

namespace morvane {

namespace {

constexpr int kTopMargin = 4;
constexpr int kTickLength = 4;
constexpr int kLabelGap = 2;        // between a tick and its label
constexpr int kTimeLabelRoom = 12;  // beside a time label, so that neighbours keep apart
// The "UTC" caption ends this far left of the plot, so that a label at the plot's start fits.
constexpr int kUtcCaptionGap = 24;
const QColor kGrid(220, 220, 220);
const QColor kTimeGrid(236, 236, 236);
const QColor kQuietText(90, 90, 90);
// Opaque and drawn without smoothing: few colours, so that the snapshot's palette stays exact.
const QColor kMarkBand(255, 222, 160);
const QColor kMarkPointer(225, 120, 0);

// The smallest of 1, 2 or 5 times a power of ten that is at least `atLeast`.
int NiceStep(int atLeast) {
    for (int power = 1;; power *= 10) {
        for (int factor : {1, 2, 5}) {
            if (factor * power >= atLeast)
                return factor * power;
        }
    }
}

}  // namespace

// --- Layout ---------------------------------------------------------------------------------

int HistoryChart::TopStripLines() const {
    int lines = 0;
    if (statisticsShown_)
        ++lines;
    if (seriesCount_ > 1)
        ++lines;
    if (axis_ == XAxis::Time && unreadableTimes_ > 0)
        ++lines;
    return lines;
}

QRect HistoryChart::PlotArea() const {
    const QFontMetrics metrics(font());
    const int h = metrics.height();
    const int axisNumbers = metrics.horizontalAdvance(QStringLiteral("-0000000000")) + 8;
    const int left = axisNumbers;
    // The right margin keeps the control in the corner clear of the last label, which stands
    // half a line's height right of its row's centre.
    int right = std::max(12, reservedCorner_.width() + h / 2 + 3);
    if (scaleCount_ >= 2)
        right = std::max(right, axisNumbers);
    const int top = kTopMargin + TopStripLines() * h + h / 2 + 2;
    const int labels =
        axis_ == XAxis::Records ? metrics.horizontalAdvance(QStringLiteral("00:00:00")) : 2 * h;
    const int bottom = kTickLength + kLabelGap + labels + 4;
    return QRect(left, top, std::max(width() - left - right, 10),
                 std::max(height() - top - bottom, 10));
}

void HistoryChart::FitScale(ValueScale& scale, int scaleIndex, IndexRange visible) const {
    if (const auto& zoom = valueZoom_[scaleIndex]) {
        scale.low = zoom->low;
        scale.high = zoom->high;
        scale.step = MakeTidyAxis(zoom->low, zoom->high, 5).step;
        return;
    }
    ValueExtent extent;
    for (int s = 0; s < seriesCount_; ++s) {
        if (series_[s].scale == scaleIndex)
            extent.Include(AxisValues(s).Extent(visible.first, visible.last));
    }
    if (extent.empty)
        extent.Include(0.0);
    // Bars stand on zero, so zero belongs to the axis.
    if (type_ == ChartType::Bar2d) {
        extent.Include(0.0);
    }
    const TidyAxis axis = MakeTidyAxis(extent.low, extent.high, 5);
    scale.low = axis.low;
    scale.high = axis.high;
    scale.step = axis.step;
}

ChartGeometry HistoryChart::Geometry() const {
    ChartGeometry g;
    g.plot = PlotArea();
    g.x = VisibleXRange();
    if (!(g.x.Span() > 0))
        g.x.high = g.x.low + 1;
    const IndexRange visible = IndicesIn(g.x);
    g.scaleCount = std::max(scaleCount_, 1);
    for (int s = 0; s < g.scaleCount; ++s) {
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
    const int fitting = std::max(1, static_cast<int>(std::ceil(needed / pixelsPerRow)));
    if (zoom_)
        return NiceStep(fitting);
    return autoScale_ ? fitting : divisionsPerLabel_;
}

int HistoryChart::RecordTickStep(double pixelsPerRow) const {
    return zoom_ || autoScale_ ? RecordLabelStep(pixelsPerRow) : divisionsPerTick_;
}

std::vector<AxisLabel> HistoryChart::XAxisLabels() const {
    if (!Placeholder().isEmpty())
        return {};
    const ChartGeometry g = Geometry();
    return axis_ == XAxis::Records ? RecordAxisLabels(g) : TimeAxisLabels(g);
}

std::vector<AxisLabel> HistoryChart::RecordAxisLabels(const ChartGeometry& g) const {
    const QFontMetricsF metrics(font());
    const double pixelsPerRow = g.plot.width() / g.x.Span();
    const auto step = static_cast<std::size_t>(RecordLabelStep(pixelsPerRow));
    const IndexRange visible = IndicesIn(g.x);
    const QRectF corner(width() - reservedCorner_.width(), height() - reservedCorner_.height(),
                        reservedCorner_.width(), reservedCorner_.height());
    std::vector<AxisLabel> labels;
    // Rows 1, 1 + step, 1 + 2 step, ...: the labelled rows of the whole axis.
    for (std::size_t i = (visible.first + step - 1) / step * step; i < visible.last; i += step) {
        AxisLabel label;
        label.text = labels_[i].Text();
        label.anchor = g.XToPixel(XOfIndex(i));
        label.vertical = true;
        // The digits' height, centred on the row; the text runs down from below the tick.
        const double capHeight = metrics.capHeight();
        label.box = QRectF(label.anchor - capHeight / 2, g.plot.bottom() + kTickLength + kLabelGap,
                           capHeight, metrics.horizontalAdvance(label.text));
        if (!corner.intersects(label.box))
            labels.push_back(std::move(label));
    }
    return labels;
}

std::vector<AxisLabel> HistoryChart::TimeAxisLabels(const ChartGeometry& g) const {
    const QFontMetricsF metrics(font());
    const std::array<double, kTimeLabelForms> widths = {
        metrics.horizontalAdvance(QStringLiteral("00:00:00")) + kTimeLabelRoom,
        metrics.horizontalAdvance(QStringLiteral("00:00")) + kTimeLabelRoom,
        metrics.horizontalAdvance(QStringLiteral("0000-00-00")) + kTimeLabelRoom,
        metrics.horizontalAdvance(QStringLiteral("0000-00")) + kTimeLabelRoom,
        metrics.horizontalAdvance(QStringLiteral("0000")) + kTimeLabelRoom,
    };
    const TimeTicks ticks = MakeTimeTicks(g.x.low, g.x.high, g.plot.width(), widths);
    const double top = g.plot.bottom() + kTickLength + kLabelGap;
    const QRectF corner(width() - reservedCorner_.width(), height() - reservedCorner_.height(),
                        reservedCorner_.width(), reservedCorner_.height());
    // Whole labels only: inside the widget, clear of the axis caption and of the corner.
    const double roomLeft = g.plot.left() - kUtcCaptionGap + 2;
    const QRectF room(roomLeft, 0, width() - roomLeft, height());
    std::vector<AxisLabel> labels;
    double lastDateRight = -1e300;
    for (const TimeTick& tick : ticks.ticks) {
        AxisLabel label;
        label.text = ToQString(tick.label);
        label.anchor = g.XToPixel(tick.seconds);
        const double w = metrics.horizontalAdvance(label.text);
        label.box = QRectF(label.anchor - w / 2, top, w, metrics.height());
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
        date.box = QRectF(date.anchor - dateWidth / 2, top + metrics.height(), dateWidth,
                          metrics.height());
        if (date.box.left() < room.left())
            date.box.moveLeft(room.left());
        const double rightLimit =
            corner.intersects(QRectF(0, date.box.top(), width(), date.box.height()))
                ? corner.left() - 2
                : room.right();
        if (date.box.right() > rightLimit)
            date.box.moveRight(rightLimit);
        if (room.contains(date.box) && !corner.intersects(date.box) &&
            date.box.left() > lastDateRight + 4) {
            lastDateRight = date.box.right();
            labels.push_back(std::move(date));
        }
    }
    return labels;
}

double HistoryChart::BarWidthAt(const ChartGeometry& g, std::size_t index) const {
    if (axis_ == XAxis::Records) {
        const double pixelsPerRow = g.plot.width() / g.x.Span();
        return pixelsPerRow >= 4 ? pixelsPerRow * 0.8 : pixelsPerRow;
    }
    // On the time axis a bar takes most of the room to its nearer neighbour.
    double room = 10;
    bool found = false;
    const double x = g.XToPixel(XOfIndex(index));
    if (index > 0) {
        room = x - g.XToPixel(XOfIndex(index - 1));
        found = true;
    }
    if (index + 1 < PointCount()) {
        const double next = g.XToPixel(XOfIndex(index + 1)) - x;
        room = found ? std::min(room, next) : next;
    }
    return std::clamp(room * 0.8, 1.0, 24.0);
}

// --- Painting -------------------------------------------------------------------------------

void HistoryChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (const QString placeholder = Placeholder(); !placeholder.isEmpty()) {
        PaintPlaceholder(painter, placeholder);
        return;
    }
    const ChartGeometry g = Geometry();
    const std::vector<AxisLabel> timeLabels =
        axis_ == XAxis::Time ? TimeAxisLabels(g) : std::vector<AxisLabel>{};
    PaintValueAxes(painter, g);
    PaintTimeGrid(painter, g, timeLabels);
    if (limits_) {
        const int scale = series_[0].scale;
        PaintLimits(painter, g.plot, *limits_, [&](double v) { return g.ValueToY(v, scale); });
    }
    PaintMarkedRow(painter, g);
    for (int s = 0; s < seriesCount_; ++s)
        PaintSeries(painter, g, s);
    PaintXAxis(painter, g, timeLabels);
    PaintTopStrip(painter, g);
    PaintRubberBand(painter, g);
}

void HistoryChart::PaintPlaceholder(QPainter& painter, const QString& text) const {
    painter.setPen(kQuietText);
    painter.drawText(rect(), Qt::AlignCenter, text);
}

void HistoryChart::PaintValueAxes(QPainter& painter, const ChartGeometry& g) const {
    const QFontMetrics metrics(font());
    const QRect& plot = g.plot;
    for (int s = 0; s < std::min(g.scaleCount, 2); ++s) {
        const ValueScale& scale = g.scales[s];
        const bool left = scale.side == ValueScale::Side::Left;
        const double first = std::ceil(scale.low / scale.step - 1e-9);
        const double last = std::floor(scale.high / scale.step + 1e-9);
        for (double k = first; k <= last; ++k) {
            const double v = k * scale.step;
            const int y = static_cast<int>(std::round(g.ValueToY(v, s)));
            if (left) {
                painter.setPen(kGrid);
                painter.drawLine(plot.left(), y, plot.right(), y);
            }
            painter.setPen(Qt::black);
            const QString text =
                GeneralNumberText(std::abs(v) < scale.step * 1e-9 ? 0 : v, locale());
            const QRect box =
                left ? QRect(0, y - metrics.height() / 2, plot.left() - 6, metrics.height())
                     : QRect(plot.right() + 7, y - metrics.height() / 2, width() - plot.right() - 7,
                             metrics.height());
            painter.drawText(box, (left ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, text);
            if (!left)
                painter.drawLine(plot.right(), y, plot.right() + 3, y);
        }
    }
    painter.setPen(Qt::black);
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    if (g.scaleCount >= 2)
        painter.drawLine(plot.bottomRight(), plot.topRight());
}

void HistoryChart::PaintMarkedRow(QPainter& painter, const ChartGeometry& g) const {
    const double x = XOfRowIn(g, markedRow_);
    if (std::isnan(x) || x < g.plot.left() || x > g.plot.left() + g.plot.width())
        return;
    // A narrow band behind the series, however wide the row.
    const double width =
        axis_ == XAxis::Records ? std::clamp(g.plot.width() / g.x.Span(), 3.0, 6.0) : 3.0;
    painter.fillRect(QRectF(x - width / 2, g.plot.top(), width, g.plot.height()), kMarkBand);
    // A pointer at the top edge, where data rarely hides it.
    QPainterPath pointer;
    pointer.moveTo(x - 5, g.plot.top());
    pointer.lineTo(x + 5, g.plot.top());
    pointer.lineTo(x, g.plot.top() + 6);
    pointer.closeSubpath();
    painter.fillPath(pointer, kMarkPointer);
}

void HistoryChart::PaintSeries(QPainter& painter, const ChartGeometry& g, int series) const {
    painter.save();
    painter.setClipRect(g.plot.adjusted(0, 0, 1, 1));
    const IndexRange visible = IndicesIn(g.x);
    // Narrower than two pixels a point: each pixel column shows the range of its points.
    if ((visible.last - visible.first) * 2 > static_cast<std::size_t>(g.plot.width())) {
        PaintDenseSeries(painter, g, series);
    } else if (type_ == ChartType::Bar2d) {
        PaintBars(painter, g, series);
    } else {
        PaintLine(painter, g, series);
    }
    painter.restore();
}

void HistoryChart::PaintDenseSeries(QPainter& painter, const ChartGeometry& g, int series) const {
    const SummarisedValues& values = AxisValues(series);
    const int scale = series_[series].scale;
    const QColor colour = ColourOf(series);
    // Bars a pixel wide from zero would hide each other: with several series each column shows
    // the range of its values only.
    const bool bars = type_ == ChartType::Bar2d && seriesCount_ == 1;
    const QRect& plot = g.plot;
    std::size_t first = IndexAtOrAfter(g.PixelToX(plot.left()));
    ValueExtent previous;
    columnLines_.clear();  // drawn at once; the buffer keeps its capacity
    for (int column = 0; column < plot.width(); ++column) {
        const std::size_t last = IndexAtOrAfter(g.PixelToX(plot.left() + column + 1));
        const ValueExtent extent = values.Extent(first, last);
        // A line goes on from the column before, unless a pass ends between them.
        const bool joined =
            !previous.empty && first > 0 && first < last &&
            (axis_ == XAxis::Records || XOfIndex(first) - XOfIndex(first - 1) <= passGap_);
        first = last;
        if (extent.empty) {
            previous = extent;
            continue;
        }
        double low = extent.low, high = extent.high;
        if (bars) {
            low = std::min(low, 0.0);
            high = std::max(high, 0.0);
        } else if (joined) {
            low = std::min(low, previous.high);
            high = std::max(high, previous.low);
        }
        previous = extent;
        const int x = plot.left() + column;
        columnLines_.emplace_back(x, static_cast<int>(std::floor(g.ValueToY(high, scale))), x,
                                  static_cast<int>(std::floor(g.ValueToY(low, scale))));
    }
    painter.setPen(QPen(colour, 0));
    painter.drawLines(columnLines_.data(), static_cast<int>(columnLines_.size()));
}

void HistoryChart::PaintBars(QPainter& painter, const ChartGeometry& g, int series) const {
    const SummarisedValues& values = AxisValues(series);
    const int scale = series_[series].scale;
    const QColor colour = ColourOf(series);
    const ValueScale& s = g.scales[scale];
    const double zeroY = g.ValueToY(std::clamp(0.0, s.low, s.high), scale);
    IndexRange range = IndicesIn(g.x);
    // Bars cut by the edges belong in too.
    range.first = range.first > 0 ? range.first - 1 : 0;
    range.last = std::min(range.last + 1, PointCount());
    for (std::size_t i = range.first; i < range.last; ++i) {
        const double v = values[i];
        if (std::isnan(v))
            continue;
        // Several series stand side by side within the bar's width.
        const double width = BarWidthAt(g, i);
        const double part = width / seriesCount_;
        const double left = g.XToPixel(XOfIndex(i)) - width / 2 + series * part;
        const double y = g.ValueToY(v, scale);
        painter.fillRect(
            QRectF(QPointF(left, std::min(y, zeroY)), QPointF(left + part, std::max(y, zeroY))),
            colour);
    }
}

void HistoryChart::PaintLine(QPainter& painter, const ChartGeometry& g, int series) const {
    const SummarisedValues& values = AxisValues(series);
    const int scale = series_[series].scale;
    const QColor colour = ColourOf(series);
    const double lineWidth = pen_ >= 30 ? 2 : 1;
    IndexRange range = IndicesIn(g.x);
    range.first = range.first > 0 ? range.first - 1 : 0;
    range.last = std::min(range.last + 1, PointCount());

    // A line through the points, broken where a value is missing or a pass ends; a point with
    // no neighbour on its line is a dot.
    QPainterPath line;
    QPainterPath dots;
    const double dot = lineWidth + 1.5;
    QPointF runStart;
    int runLength = 0;
    auto endRun = [&] {
        if (runLength == 1)
            dots.addEllipse(runStart, dot, dot);
        runLength = 0;
    };
    for (std::size_t i = range.first; i < range.last; ++i) {
        const double v = values[i];
        if (std::isnan(v)) {
            endRun();
            continue;
        }
        if (runLength > 0 && axis_ == XAxis::Time && XOfIndex(i) - XOfIndex(i - 1) > passGap_)
            endRun();
        const QPointF point(g.XToPixel(XOfIndex(i)), g.ValueToY(v, scale));
        if (runLength == 0) {
            line.moveTo(point);
            runStart = point;
        } else {
            line.lineTo(point);
        }
        ++runLength;
    }
    endRun();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(line);
    painter.fillPath(dots, colour);
}

void HistoryChart::PaintTimeGrid(QPainter& painter, const ChartGeometry& g,
                                 const std::vector<AxisLabel>& labels) const {
    // A line up from each label of the first row, behind the series like the value grid.
    const double firstRow = g.plot.bottom() + kTickLength + kLabelGap;
    painter.setPen(kTimeGrid);
    for (const AxisLabel& label : labels) {
        if (label.box.top() == firstRow) {
            const double x = std::round(label.anchor - 0.5);
            painter.drawLine(QPointF(x, g.plot.top()), QPointF(x, g.plot.bottom() - 1));
        }
    }
}

void HistoryChart::PaintXAxis(QPainter& painter, const ChartGeometry& g,
                              const std::vector<AxisLabel>& labels) const {
    const QRect& plot = g.plot;
    const QFontMetricsF metrics(font());
    painter.setPen(Qt::black);
    if (axis_ == XAxis::Records) {
        const double pixelsPerRow = plot.width() / g.x.Span();
        const auto tickStep = static_cast<std::size_t>(RecordTickStep(pixelsPerRow));
        const IndexRange visible = IndicesIn(g.x);
        if (tickStep * pixelsPerRow >= 2) {
            for (std::size_t i = (visible.first + tickStep - 1) / tickStep * tickStep;
                 i < visible.last; i += tickStep) {
                const double x = std::round(g.XToPixel(XOfIndex(i)) - 0.5);
                painter.drawLine(QPointF(x, plot.bottom()),
                                 QPointF(x, plot.bottom() + kTickLength));
            }
        }
        for (const AxisLabel& label : RecordAxisLabels(g)) {
            // Read from bottom to top, ending at the axis; the digits centred on the row.
            painter.save();
            painter.translate(label.box.left() - (metrics.ascent() - metrics.capHeight()),
                              label.box.top());
            painter.rotate(-90);
            painter.drawText(QPointF(-label.box.height(), metrics.ascent()), label.text);
            painter.restore();
        }
        return;
    }
    const double firstRow = plot.bottom() + kTickLength + kLabelGap;
    for (const AxisLabel& label : labels) {
        if (label.box.top() == firstRow) {
            const double x = std::round(label.anchor - 0.5);
            painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + kTickLength));
        }
        painter.drawText(label.box, Qt::AlignCenter, label.text);
    }
    // The labels are UTC: said once, left of them.
    painter.drawText(QRectF(0, firstRow, plot.left() - kUtcCaptionGap, metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("UTC"));
}

void HistoryChart::PaintTopStrip(QPainter& painter, const ChartGeometry& g) const {
    const QFontMetrics metrics(font());
    const int h = metrics.height();
    const int left = g.plot.left();
    const int room = width() - left - 4;
    int y = kTopMargin;
    painter.setPen(kQuietText);
    if (statisticsShown_) {
        const QString text = StatisticsText(VisibleStatistics(), series_[0].rule, locale());
        painter.drawText(QRect(left, y, room, h), Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(text, Qt::ElideRight, room));
        y += h;
    }
    if (seriesCount_ > 1) {
        // Each series: a swatch, its caption and unit; the side of its scale, or the range of a
        // scale that fills the plot.
        const int entry = room / seriesCount_;
        for (int s = 0; s < seriesCount_; ++s) {
            const int x = left + s * entry;
            painter.fillRect(QRect(x, y + h / 2 - 4, 8, 8), ColourOf(s));
            const ValueScale& scale = g.scales[series_[s].scale];
            QStringList details;
            if (!scale.unit.isEmpty())
                details << scale.unit;
            if (scale.side == ValueScale::Side::Right) {
                details << QStringLiteral("right axis");
            } else if (scale.side == ValueScale::Side::Normalised) {
                details << GeneralNumberText(scale.low, locale()) + QStringLiteral("..") +
                               GeneralNumberText(scale.high, locale());
            }
            QString text = series_[s].caption;
            if (!details.isEmpty())
                text +=
                    QStringLiteral(" (") + details.join(QStringLiteral(", ")) + QStringLiteral(")");
            painter.setPen(ColourOf(s));
            painter.drawText(QRect(x + 11, y, entry - 14, h), Qt::AlignLeft | Qt::AlignVCenter,
                             metrics.elidedText(text, Qt::ElideRight, entry - 14));
        }
        painter.setPen(kQuietText);
        y += h;
    }
    if (axis_ == XAxis::Time && unreadableTimes_ > 0) {
        painter.drawText(QRect(left, y, room, h), Qt::AlignLeft | Qt::AlignVCenter,
                         UnreadableTimesNote(unreadableTimes_));
    }
}

void HistoryChart::PaintRubberBand(QPainter& painter, const ChartGeometry& g) const {
    if (gesture_ != Gesture::Band)
        return;
    const int left = std::max(std::min(pressPoint_.x(), currentPoint_.x()), g.plot.left());
    const int right =
        std::min(std::max(pressPoint_.x(), currentPoint_.x()), g.plot.left() + g.plot.width());
    const QRect band(left, g.plot.top(), std::max(right - left, 1), g.plot.height());
    painter.fillRect(band, QColor(0, 90, 200, 40));
    painter.setPen(QColor(0, 90, 200));
    painter.drawRect(band.adjusted(0, 0, -1, -1));
}

}  // namespace morvane
