#include "sheet/history_chart.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include "sheet/limit_painter.h"
#include "texts/qt_text.h"
#include "texts/value_text.h"

namespace morvane {

RowLabel::RowLabel(std::string_view text) {
    size_ = static_cast<unsigned char>(std::min(text.size(), chars_.size()));
    std::copy_n(text.data(), size_, chars_.data());
}

QString RowLabel::Text() const {
    return ToQString({chars_.data(), size_});
}

TidyAxis MakeTidyAxis(double low, double high, int ticks) {
    if (!(high > low)) {
        const double pad = low == 0 ? 1 : std::fabs(low) * 0.1;
        low -= pad;
        high += pad;
    }
    const double rough = (high - low) / std::max(ticks, 1);
    const double power = std::pow(10, std::floor(std::log10(rough)));
    double step = power * 10;
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (power * factor >= rough) {
            step = power * factor;
            break;
        }
    }
    return {std::floor(low / step) * step, std::ceil(high / step) * step, step};
}

HistoryChart::HistoryChart(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void HistoryChart::SetCategoryScaleAuto() {
    autoScale_ = true;
    update();
}

void HistoryChart::SetCategoryScaleManual(int divisionsPerTick, int divisionsPerLabel) {
    autoScale_ = false;
    divisionsPerTick_ = std::max(divisionsPerTick, 1);
    divisionsPerLabel_ = std::max(divisionsPerLabel, 1);
    update();
}

void HistoryChart::SetChartType(ChartType type) {
    type_ = type;
    update();
}

void HistoryChart::SetSeriesPen(int pen) {
    pen_ = pen;
    update();
}

void HistoryChart::SetRows(std::span<const double> values, std::span<const RowLabel> labels) {
    // assign keeps the buffers' capacity: redrawing allocates nothing.
    values_.assign(values.begin(), values.end());
    labels_.assign(labels.begin(), labels.begin() + std::min(labels.size(), values.size()));
    labels_.resize(values.size());
    update();
}

void HistoryChart::SetLimits(const std::optional<ChannelLimits>& limits) {
    if (limits_ == limits)
        return;
    limits_ = limits;
    update();
}

QRect HistoryChart::PlotArea() const {
    const QFontMetrics metrics(font());
    const int left = metrics.horizontalAdvance(QStringLiteral("-0000000000")) + 8;
    const int bottom = metrics.horizontalAdvance(QStringLiteral("00:00:00")) + 10;
    // The right margin leaves the chart-type box in the corner clear of the last label.
    return QRect(left, 8, std::max(width() - left - 30, 10), std::max(height() - 8 - bottom, 10));
}

HistoryChart::ValueAxis HistoryChart::MakeValueAxis() const {
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (double v : values_) {
        if (std::isnan(v))
            continue;
        low = std::min(low, v);
        high = std::max(high, v);
    }
    if (low > high)
        low = high = 0;
    // Bars stand on zero, so zero belongs to the axis.
    if (type_ == ChartType::Bar2d) {
        low = std::min(low, 0.0);
        high = std::max(high, 0.0);
    }
    const TidyAxis axis = MakeTidyAxis(low, high, 5);
    return {axis.low, axis.high, axis.step};
}

int HistoryChart::LabelStep(const QRect& plot) const {
    if (!autoScale_)
        return divisionsPerLabel_;
    // Vertical labels need a line height each.
    const int needed = QFontMetrics(font()).height() + 2;
    const double perRow = static_cast<double>(plot.width()) / std::max(RowCount(), 1);
    return std::max(1, static_cast<int>(std::ceil(needed / perRow)));
}

int HistoryChart::RowAt(QPoint point) const {
    const QRect plot = PlotArea();
    if (RowCount() == 0 || !plot.contains(point))
        return 0;
    const double perRow = static_cast<double>(plot.width()) / RowCount();
    return std::clamp(static_cast<int>((point.x() - plot.left()) / perRow) + 1, 1, RowCount());
}

QString HistoryChart::RowDescription(int row) const {
    const double value = RowValue(row);
    return QStringLiteral("#%1  %2  %3")
        .arg(row)
        .arg(RowLabelText(row),
             std::isnan(value) ? ToQString(kNoValueText) : GeneralNumberText(value, locale()));
}

bool HistoryChart::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int row = RowAt(help->pos());
        if (row > 0) {
            QToolTip::showText(help->globalPos(), RowDescription(row), this);
        } else {
            QToolTip::showText(help->globalPos(), toolTip(), this);
        }
        return true;
    }
    return QWidget::event(event);
}

void HistoryChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QRect plot = PlotArea();
    const ValueAxis axis = MakeValueAxis();
    const QFontMetrics metrics(font());
    auto yOf = [&](double v) {
        return plot.bottom() - (v - axis.low) / (axis.high - axis.low) * plot.height();
    };

    // Value axis: grid lines and numbers.
    painter.setPen(QColor(220, 220, 220));
    const int steps = static_cast<int>(std::round((axis.high - axis.low) / axis.step));
    for (int i = 0; i <= steps; ++i) {
        const double v = axis.low + i * axis.step;
        const int y = static_cast<int>(std::round(yOf(v)));
        painter.setPen(QColor(220, 220, 220));
        painter.drawLine(plot.left(), y, plot.right(), y);
        painter.setPen(Qt::black);
        const QString text = GeneralNumberText(std::abs(v) < axis.step * 1e-9 ? 0 : v, locale());
        painter.drawText(QRect(0, y - metrics.height() / 2, plot.left() - 6, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, text);
    }
    painter.setPen(Qt::black);
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    if (limits_)
        PaintLimits(painter, plot, *limits_, yOf);

    const int rows = RowCount();
    if (rows == 0)
        return;
    const double perRow = static_cast<double>(plot.width()) / rows;
    const QColor seriesColour(0, 0, 160);
    const double zeroY = yOf(std::clamp(0.0, axis.low, axis.high));

    if (perRow < 2) {
        // Narrower than two pixels a row: each pixel column shows the range of its rows.
        painter.setPen(seriesColour);
        int row = 0;
        for (int x = 0; x < plot.width() && row < rows; ++x) {
            const int end = std::min(rows, static_cast<int>(std::ceil((x + 1) / perRow)));
            double low = std::numeric_limits<double>::infinity();
            double high = -low;
            for (; row < end; ++row) {
                const double v = values_[row];
                if (std::isnan(v))
                    continue;
                low = std::min(low, v);
                high = std::max(high, v);
            }
            if (low > high)
                continue;
            if (type_ == ChartType::Bar2d) {
                low = std::min(low, 0.0);
                high = std::max(high, 0.0);
            }
            const int px = plot.left() + x;
            painter.drawLine(QPointF(px, yOf(low)), QPointF(px, yOf(high)));
        }
    } else if (type_ == ChartType::Bar2d) {
        const double gap = perRow >= 4 ? perRow * 0.2 : 0;
        for (int r = 0; r < rows; ++r) {
            const double v = values_[r];
            if (std::isnan(v))
                continue;
            const double x = plot.left() + r * perRow + gap / 2;
            painter.fillRect(QRectF(QPointF(x, std::min(yOf(v), zeroY)),
                                    QPointF(x + perRow - gap, std::max(yOf(v), zeroY))),
                             seriesColour);
        }
    } else {
        // A line through the rows' centres, broken where a row has no value.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(seriesColour, pen_ >= 30 ? 2 : 1));
        QPainterPath path;
        bool drawing = false;
        for (int r = 0; r < rows; ++r) {
            const double v = values_[r];
            if (std::isnan(v)) {
                drawing = false;
                continue;
            }
            const QPointF point(plot.left() + (r + 0.5) * perRow, yOf(v));
            if (drawing) {
                path.lineTo(point);
            } else {
                path.moveTo(point);
                path.lineTo(point);
                drawing = true;
            }
        }
        painter.drawPath(path);
        painter.setRenderHint(QPainter::Antialiasing, false);
    }

    // Category axis: ticks and vertical labels every few rows.
    painter.setPen(Qt::black);
    const int tickStep = autoScale_ ? LabelStep(plot) : divisionsPerTick_;
    for (int r = 0; r < rows; r += tickStep) {
        const int x = static_cast<int>(plot.left() + r * perRow);
        painter.drawLine(x, plot.bottom(), x, plot.bottom() + 4);
    }
    const int labelStep = LabelStep(plot);
    for (int r = 0; r < rows; r += labelStep) {
        const double x = plot.left() + (r + 0.5) * perRow;
        painter.save();
        painter.translate(x + metrics.ascent() / 2.0, plot.bottom() + 6);
        painter.rotate(-90);
        painter.drawText(
            QRect(-(height() - plot.bottom()), 0, height() - plot.bottom() - 6, metrics.height()),
            Qt::AlignRight | Qt::AlignTop, labels_[r].Text());
        painter.restore();
    }
}

}  // namespace morvane
