// The chart's painters: free functions over one ChartGeometry and one ChartScene, called back to
// front.
#include "sheet/chart_painters.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include "sheet/chart_texts.h"
#include "sheet/limit_painter.h"
#include "texts/value_text.h"

namespace morvane {

namespace {

// The value grid is drawn darker than the time grid, which shares the plot behind the series.
const QColor kGrid(220, 220, 220);
const QColor kTimeGrid(236, 236, 236);
const QColor kQuietText(90, 90, 90);
// Opaque and drawn without smoothing: few colours, so that the snapshot's palette stays exact.
const QColor kMarkBand(255, 222, 160);
const QColor kMarkPointer(225, 120, 0);

// --- Back -----------------------------------------------------------------------------------

void PaintValueAxes(QPainter& painter, const ChartGeometry& g, const ChartScene& scene) {
    const QFontMetrics metrics(scene.font);
    const QRect& plot = g.plot;
    // Only the first two scales get an axis with labels; Normalised scales show their range in the
    // top strip instead.
    for (int s = 0; s < std::min(g.scaleCount, 2); ++s) {
        const ValueScale& scale = g.scales[s];
        const bool left = scale.side == ValueScale::Side::Left;
        // The small tolerance keeps a bound that lies on a multiple of the step from being lost to
        // rounding, as in 0.3 / 0.1 = 2.9999….
        const double first = std::ceil(scale.low / scale.step - 1e-9);
        const double last = std::floor(scale.high / scale.step + 1e-9);
        // Example: low 0, high 10, step 2 gives ticks at 0, 2, 4, 6, 8 and 10.
        for (double k = first; k <= last; ++k) {
            const double v = k * scale.step;
            const int y = static_cast<int>(std::round(g.ValueToY(v, s)));
            // Only the left scale draws grid lines, so a second scale does not double the grid.
            if (left) {
                painter.setPen(kGrid);
                painter.drawLine(plot.left(), y, plot.right(), y);
            }
            painter.setPen(Qt::black);
            const QString text =
                GeneralNumberText(std::abs(v) < scale.step * 1e-9 ? 0 : v, scene.locale);
            // Left labels are right-aligned and end 6 px before the plot; right labels start 7 px
            // after it.
            const QRect box =
                left ? QRect(0, y - metrics.height() / 2, plot.left() - 6, metrics.height())
                     : QRect(plot.right() + 7, y - metrics.height() / 2,
                             scene.size.width() - plot.right() - 7, metrics.height());
            painter.drawText(box, (left ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, text);
            // Right-axis ticks stick 3 px out from the plot's right edge.
            if (!left)
                painter.drawLine(plot.right(), y, plot.right() + 3, y);
        }
    }
    painter.setPen(Qt::black);
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    // The right axis line is drawn only when a second scale stands on it.
    if (g.scaleCount >= 2)
        painter.drawLine(plot.bottomRight(), plot.topRight());
}

void PaintTimeGrid(QPainter& painter, const ChartGeometry& g, const ChartScene& scene) {
    if (scene.axis != ChartAxis::Time)
        return;
    // A line up from each label of the first row, behind the series like the value grid.
    const double firstRow = g.plot.bottom() + kChartTickLength + kChartLabelGap;
    painter.setPen(kTimeGrid);
    for (const AxisLabel& label : scene.xLabels) {
        // Only labels whose top lies on the first row get a grid line; this exact test depends on
        // the layout placing them at that same value.
        if (label.box.top() == firstRow) {
            // Rounding anchor - 0.5 snaps the line onto a whole pixel column, so it stays one
            // pixel wide.
            const double x = std::round(label.anchor - 0.5);
            painter.drawLine(QPointF(x, g.plot.top()), QPointF(x, g.plot.bottom() - 1));
        }
    }
}

void PaintMarkedRow(QPainter& painter, const ChartGeometry& g, const ChartScene& scene) {
    const double x = scene.markedX;
    // NaN means no row is marked; a mark outside the plot is not drawn.
    if (std::isnan(x) || x < g.plot.left() || x > g.plot.left() + g.plot.width())
        return;
    // A narrow band behind the series, however wide the row.
    const double width =
        scene.axis == ChartAxis::Records ? std::clamp(g.plot.width() / g.x.Span(), 3.0, 6.0) : 3.0;
    painter.fillRect(QRectF(x - width / 2, g.plot.top(), width, g.plot.height()), kMarkBand);
    // A pointer at the top edge, where data rarely hides it.
    QPainterPath pointer;
    pointer.moveTo(x - 5, g.plot.top());
    pointer.lineTo(x + 5, g.plot.top());
    pointer.lineTo(x, g.plot.top() + 6);
    pointer.closeSubpath();
    painter.fillPath(pointer, kMarkPointer);
}

// --- Mid ------------------------------------------------------------------------------------

void PaintDenseSeries(QPainter& painter, const ChartGeometry& g, const ChartScene& scene,
                      int series) {
    const ChartModel& model = *scene.model;
    const ChartAxis axis = scene.axis;
    const SummarisedValues& values = model.Values(axis, series);
    const int scale = scene.scaleOf[series];
    // Bars a pixel wide from zero would hide each other: with several series each column shows
    // the range of its values only.
    const bool bars = scene.bars && model.SeriesCount() == 1;
    const QRect& plot = g.plot;
    // Each pixel column covers the points from `first` up to the first point at or after its right
    // edge; the end of one column is the start of the next, so each point lands in one column.
    std::size_t first = model.IndexAtOrAfter(axis, g.PixelToX(plot.left()));
    ValueExtent previous;
    std::vector<QLine>& lines = *scene.columnLines;
    lines.clear();  // drawn at once; the buffer keeps its capacity
    for (int column = 0; column < plot.width(); ++column) {
        const std::size_t last = model.IndexAtOrAfter(axis, g.PixelToX(plot.left() + column + 1));
        const ValueExtent extent = values.Extent(first, last);
        // A line goes on from the column before, unless a pass ends between them.
        const bool joined =
            !previous.empty && first > 0 && first < last &&
            (axis == ChartAxis::Records ||
             model.XOfIndex(axis, first) - model.XOfIndex(axis, first - 1) <= model.PassGap());
        first = last;
        if (extent.empty) {
            previous = extent;
            continue;
        }
        double low = extent.low, high = extent.high;
        // A bar runs from zero: an extent of 3..5 is drawn as 0..5.
        if (bars) {
            low = std::min(low, 0.0);
            high = std::max(high, 0.0);
        } else if (joined) {
            low = std::min(low, previous.high);
            high = std::max(high, previous.low);
        }
        previous = extent;
        const int x = plot.left() + column;
        // The higher value gives the smaller y, so each line runs from top to bottom of its
        // column.
        lines.emplace_back(x, static_cast<int>(std::floor(g.ValueToY(high, scale))), x,
                           static_cast<int>(std::floor(g.ValueToY(low, scale))));
    }
    // Pen width 0 is a cosmetic one-pixel pen.
    painter.setPen(QPen(scene.colours[series], 0));
    painter.drawLines(lines.data(), static_cast<int>(lines.size()));
}

// The points of the visible range and one beyond each edge: bars and lines cut by the edges
// belong in too.
ChartIndexRange PointsToDraw(const ChartModel& model, ChartAxis axis, const ChartGeometry& g) {
    ChartIndexRange range = model.IndicesIn(axis, g.x);
    // One more point on each side, clamped to 0 and to PointCount.
    range.first = range.first > 0 ? range.first - 1 : 0;
    range.last = std::min(range.last + 1, model.PointCount(axis));
    return range;
}

void PaintBars(QPainter& painter, const ChartGeometry& g, const ChartScene& scene, int series) {
    const ChartModel& model = *scene.model;
    const SummarisedValues& values = model.Values(scene.axis, series);
    const int scale = scene.scaleOf[series];
    const ValueScale& s = g.scales[scale];
    // Bars start from zero clamped into the scale: on a scale of 5..10 they rise from 5.
    const double zeroY = g.ValueToY(std::clamp(0.0, s.low, s.high), scale);
    const ChartIndexRange range = PointsToDraw(model, scene.axis, g);
    const int seriesCount = model.SeriesCount();
    for (std::size_t i = range.first; i < range.last; ++i) {
        const double v = values[i];
        // A missing value, stored as NaN, leaves a gap.
        if (std::isnan(v))
            continue;
        // Several series stand side by side within the bar's width.
        const double width = BarWidthAt(model, scene.axis, g, i);
        const double part = width / seriesCount;
        // Example: width 12 with 3 series gives 4 px each, and series 1 starts 4 px right of the
        // bar's left edge.
        const double left = g.XToPixel(model.XOfIndex(scene.axis, i)) - width / 2 + series * part;
        const double y = g.ValueToY(v, scale);
        // min and max let negative values hang down from the zero line.
        painter.fillRect(
            QRectF(QPointF(left, std::min(y, zeroY)), QPointF(left + part, std::max(y, zeroY))),
            scene.colours[series]);
    }
}

void PaintLine(QPainter& painter, const ChartGeometry& g, const ChartScene& scene, int series) {
    const ChartModel& model = *scene.model;
    const ChartAxis axis = scene.axis;
    const SummarisedValues& values = model.Values(axis, series);
    const int scale = scene.scaleOf[series];
    const QColor colour = scene.colours[series];
    // A pen of 30 or more, as ChannelChartDrawer sets for lines, draws 2 px wide.
    const double lineWidth = scene.pen >= 30 ? 2 : 1;
    const ChartIndexRange range = PointsToDraw(model, axis, g);

    // A line through the points, broken where a value is missing or a pass ends; a point with
    // no neighbour on its line is a dot.
    QPainterPath line;
    QPainterPath dots;
    const double dot = lineWidth + 1.5;
    QPointF runStart;
    int runLength = 0;
    // A run of one point has no segment in the path, so it gets a filled dot of radius lineWidth +
    // 1.5 instead.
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
        // Only on the time axis does a step larger than PassGap split the line; i - 1 is valid
        // here because the current run already holds a point.
        if (runLength > 0 && axis == ChartAxis::Time &&
            model.XOfIndex(axis, i) - model.XOfIndex(axis, i - 1) > model.PassGap())
            endRun();
        const QPointF point(g.XToPixel(model.XOfIndex(axis, i)), g.ValueToY(v, scale));
        if (runLength == 0) {
            line.moveTo(point);
            runStart = point;
        } else {
            line.lineTo(point);
        }
        ++runLength;
    }
    // The last run ends here, so a single trailing point still gets its dot.
    endRun();
    // Smoothing stays set for this series only; PaintSeries restores the painter afterwards.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(line);
    painter.fillPath(dots, colour);
}

void PaintSeries(QPainter& painter, const ChartGeometry& g, const ChartScene& scene, int series) {
    painter.save();
    // QRect's right and bottom are one pixel inside its edge, so the clip is widened to include
    // the axis rows.
    painter.setClipRect(g.plot.adjusted(0, 0, 1, 1));
    const ChartIndexRange visible = scene.model->IndicesIn(scene.axis, g.x);
    // Narrower than two pixels a point: each pixel column shows the range of its points.
    if ((visible.last - visible.first) * 2 > static_cast<std::size_t>(g.plot.width())) {
        PaintDenseSeries(painter, g, scene, series);
    } else if (scene.bars) {
        PaintBars(painter, g, scene, series);
    } else {
        PaintLine(painter, g, scene, series);
    }
    painter.restore();
}

// --- Front ----------------------------------------------------------------------------------

void PaintXAxis(QPainter& painter, const ChartGeometry& g, const ChartScene& scene) {
    const QRect& plot = g.plot;
    const QFontMetricsF metrics(scene.font);
    painter.setPen(Qt::black);
    if (scene.axis == ChartAxis::Records) {
        const ChartModel& model = *scene.model;
        const double pixelsPerRow = plot.width() / g.x.Span();
        const auto tickStep = static_cast<std::size_t>(scene.recordTickStep);
        const ChartIndexRange visible = model.IndicesIn(scene.axis, g.x);
        // Ticks are drawn only when they land at least 2 px apart.
        if (tickStep * pixelsPerRow >= 2) {
            // Starts at the first multiple of tickStep at or after the first visible row: first 7
            // with step 5 gives 10.
            for (std::size_t i = (visible.first + tickStep - 1) / tickStep * tickStep;
                 i < visible.last; i += tickStep) {
                const double x = std::round(g.XToPixel(model.XOfIndex(scene.axis, i)) - 0.5);
                painter.drawLine(QPointF(x, plot.bottom()),
                                 QPointF(x, plot.bottom() + kChartTickLength));
            }
        }
        for (const AxisLabel& label : scene.xLabels) {
            // Read from bottom to top, ending at the axis; the digits centred on the row.
            painter.save();
            // After the -90° turn x runs upward, so drawing at -height starts the text at the
            // box's bottom. The shift by ascent minus cap height centres the digits on the row.
            painter.translate(label.box.left() - (metrics.ascent() - metrics.capHeight()),
                              label.box.top());
            painter.rotate(-90);
            painter.drawText(QPointF(-label.box.height(), metrics.ascent()), label.text);
            painter.restore();
        }
        return;
    }
    const double firstRow = plot.bottom() + kChartTickLength + kChartLabelGap;
    for (const AxisLabel& label : scene.xLabels) {
        // Ticks go only under labels on the first row, by the same test as PaintTimeGrid.
        if (label.box.top() == firstRow) {
            const double x = std::round(label.anchor - 0.5);
            painter.drawLine(QPointF(x, plot.bottom()),
                             QPointF(x, plot.bottom() + kChartTickLength));
        }
        painter.drawText(label.box, Qt::AlignCenter, label.text);
    }
    // The labels are UTC: said once, left of them.
    painter.drawText(QRectF(0, firstRow, plot.left() - kChartUtcCaptionGap, metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("UTC"));
}

void PaintTopStrip(QPainter& painter, const ChartGeometry& g, const ChartScene& scene) {
    const ChartModel& model = *scene.model;
    const QFontMetrics metrics(scene.font);
    const int h = metrics.height();
    const int left = g.plot.left();
    // The strip runs from the plot's left edge to 4 px before the widget's right edge.
    const int room = scene.size.width() - left - 4;
    int y = kChartTopMargin;
    painter.setPen(kQuietText);
    // Statistics appear only when given, cut with an ellipsis to fit one line.
    if (scene.statistics) {
        painter.drawText(QRect(left, y, room, h), Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(*scene.statistics, Qt::ElideRight, room));
        y += h;
    }
    const int seriesCount = model.SeriesCount();
    if (seriesCount > 1) {
        // Each series: a swatch, its caption and unit; the side of its scale, or the range of a
        // scale that fills the plot.
        const int entry = room / seriesCount;
        for (int s = 0; s < seriesCount; ++s) {
            const int x = left + s * entry;
            // An 8 px swatch centred on the line; the caption starts 11 px in and is cut to the
            // entry's width less 14.
            painter.fillRect(QRect(x, y + h / 2 - 4, 8, 8), scene.colours[s]);
            const ValueScale& scale = g.scales[scene.scaleOf[s]];
            QStringList details;
            if (!scale.unit.isEmpty())
                details << scale.unit;
            if (scale.side == ValueScale::Side::Right) {
                details << QStringLiteral("right axis");
            } else if (scale.side == ValueScale::Side::Normalised) {
                details << GeneralNumberText(scale.low, scene.locale) + QStringLiteral("..") +
                               GeneralNumberText(scale.high, scene.locale);
            }
            QString text = scene.captions[s];
            if (!details.isEmpty())
                text +=
                    QStringLiteral(" (") + details.join(QStringLiteral(", ")) + QStringLiteral(")");
            painter.setPen(scene.colours[s]);
            painter.drawText(QRect(x + 11, y, entry - 14, h), Qt::AlignLeft | Qt::AlignVCenter,
                             metrics.elidedText(text, Qt::ElideRight, entry - 14));
        }
        painter.setPen(kQuietText);
        y += h;
    }
    // The note about times that could not be read appears only on the time axis.
    if (scene.axis == ChartAxis::Time && model.UnreadableTimes() > 0) {
        painter.drawText(QRect(left, y, room, h), Qt::AlignLeft | Qt::AlignVCenter,
                         UnreadableTimesNote(model.UnreadableTimes()));
    }
}

void PaintRubberBand(QPainter& painter, const ChartGeometry& g, const ChartScene& scene) {
    if (!scene.band)
        return;
    const auto [from, to] = *scene.band;
    // The band is clipped to the plot horizontally and kept at least 1 px wide.
    const int left = std::max(std::min(from, to), g.plot.left());
    const int right = std::min(std::max(from, to), g.plot.left() + g.plot.width());
    const QRect band(left, g.plot.top(), std::max(right - left, 1), g.plot.height());
    painter.fillRect(band, QColor(0, 90, 200, 40));
    painter.setPen(QColor(0, 90, 200));
    // The outline is shrunk by one pixel so it stays within the filled area.
    painter.drawRect(band.adjusted(0, 0, -1, -1));
}

}  // namespace

// Everything here lies behind the series: value axes and grid, the time grid, limits, then the
// marked row.
void PaintChartBack(QPainter& painter, const ChartGeometry& g, const ChartScene& scene) {
    PaintValueAxes(painter, g, scene);
    PaintTimeGrid(painter, g, scene);
    if (scene.limits) {
        const int scale = scene.scaleOf[0];
        // Limits are mapped through the scale of the first series.
        PaintLimits(painter, g.plot, *scene.limits, [&](double v) { return g.ValueToY(v, scale); });
    }
    PaintMarkedRow(painter, g, scene);
}

void PaintChartMid(QPainter& painter, const ChartGeometry& g, const ChartScene& scene) {
    // Series are painted in index order, so later ones cover earlier ones.
    for (int s = 0; s < scene.model->SeriesCount(); ++s)
        PaintSeries(painter, g, scene, s);
}

// Axis labels, the top strip and the rubber band go over the series.
void PaintChartFront(QPainter& painter, const ChartGeometry& g, const ChartScene& scene) {
    PaintXAxis(painter, g, scene);
    PaintTopStrip(painter, g, scene);
    PaintRubberBand(painter, g, scene);
}

void PaintChartPlaceholder(QPainter& painter, const QRect& area, const QString& text) {
    painter.setPen(kQuietText);
    painter.drawText(area, Qt::AlignCenter, text);
}

double BarWidthAt(const ChartModel& model, ChartAxis axis, const ChartGeometry& g,
                  std::size_t index) {
    if (axis == ChartAxis::Records) {
        const double pixelsPerRow = g.plot.width() / g.x.Span();
        // Rows of at least 4 px get bars of 80 % with gaps; narrower rows fill their full width.
        // Example: 10 px gives 8.
        return pixelsPerRow >= 4 ? pixelsPerRow * 0.8 : pixelsPerRow;
    }
    // On the time axis a bar takes most of the room to its nearer neighbour.
    double room = 10;
    bool found = false;
    const double x = g.XToPixel(model.XOfIndex(axis, index));
    if (index > 0) {
        room = x - g.XToPixel(model.XOfIndex(axis, index - 1));
        found = true;
    }
    if (index + 1 < model.PointCount(axis)) {
        const double next = g.XToPixel(model.XOfIndex(axis, index + 1)) - x;
        // The smaller gap to either neighbour counts.
        room = found ? std::min(room, next) : next;
    }
    // Example: neighbours 50 px away give 40, clamped to 24.
    return std::clamp(room * 0.8, 1.0, 24.0);
}

// Counts by the same conditions PaintTopStrip uses to draw, so the layout can reserve the strip's
// height.
int TopStripLines(const ChartModel& model, ChartAxis axis, bool statisticsShown) {
    int lines = 0;
    if (statisticsShown)
        ++lines;
    if (model.SeriesCount() > 1)
        ++lines;
    if (axis == ChartAxis::Time && model.UnreadableTimes() > 0)
        ++lines;
    return lines;
}

}  // namespace morvane
