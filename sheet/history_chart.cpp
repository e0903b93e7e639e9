// The history chart's view and interaction; its layout is in history_chart_layout.cpp, its
// data in ChartModel, its painters in chart_painters.cpp.
#include "sheet/history_chart.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include <QAction>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>

#include "core/utc_time.h"
#include "sheet/chart_painters.h"
#include "sheet/chart_texts.h"
#include "texts/qt_text.h"
#include "texts/value_text.h"

namespace morvane {

namespace {

// Returned for a row that has no place on the x axis.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// A wheel notch zooms by this factor, a key press by the larger one.
constexpr double kWheelZoom = 1.25;
constexpr double kKeyZoom = 1.5;
// A key press pans by this part of the visible range.
constexpr double kKeyPan = 0.2;
// A press that moves no further than this is a click, not a drag.
constexpr int kClickSlop = 3;

}  // namespace

HistoryChart::HistoryChart(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    // Qt does not clear the widget before each paintEvent, so painting has to cover the whole
    // area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Focus by tab or click, so keyPressEvent gets the keys.
    setFocusPolicy(Qt::StrongFocus);
    BuildActions();
}

void HistoryChart::BuildActions() {
    timeAxisAction_ = new QAction(QStringLiteral("&Time Axis (UTC)"), this);
    timeAxisAction_->setCheckable(true);
    timeAxisAction_->setShortcut(QKeySequence(Qt::Key_T));
    // However the action is toggled (menu, T shortcut, or setChecked inside SetXAxis), it switches
    // the axis; SetXAxis returns at once when the axis is unchanged, which ends the round trip.
    connect(timeAxisAction_, &QAction::toggled, this,
            [this](bool on) { SetXAxis(on ? XAxis::Time : XAxis::Records); });
    fitAction_ = new QAction(QStringLiteral("&Fit"), this);
    fitAction_->setShortcut(QKeySequence(Qt::Key_Home));
    connect(fitAction_, &QAction::triggered, this, &HistoryChart::Fit);
    zoomInAction_ = new QAction(QStringLiteral("Zoom &In"), this);
    zoomInAction_->setShortcut(QKeySequence(Qt::Key_Plus));
    // Both zoom actions zoom about the centre of the visible range.
    connect(zoomInAction_, &QAction::triggered, this, [this] {
        const AxisRange r = VisibleXRange();
        ZoomX((r.low + r.high) / 2, kKeyZoom);
    });
    zoomOutAction_ = new QAction(QStringLiteral("Zoom &Out"), this);
    zoomOutAction_->setShortcut(QKeySequence(Qt::Key_Minus));
    connect(zoomOutAction_, &QAction::triggered, this, [this] {
        const AxisRange r = VisibleXRange();
        ZoomX((r.low + r.high) / 2, 1 / kKeyZoom);
    });
    statisticsAction_ = new QAction(QStringLiteral("&Statistics Line"), this);
    statisticsAction_->setCheckable(true);
    // The action starts in the same state as statisticsShown_; toggling it drives
    // SetStatisticsShown.
    statisticsAction_->setChecked(statisticsShown_);
    connect(statisticsAction_, &QAction::toggled, this, &HistoryChart::SetStatisticsShown);
}

// --- What the drawer hands over -----------------------------------------------------------

void HistoryChart::SetCategoryScaleAuto() {
    autoScale_ = true;
    update();
}

void HistoryChart::SetCategoryScaleManual(int divisionsPerTick, int divisionsPerLabel) {
    autoScale_ = false;
    // Counts below 1 become 1.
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

void HistoryChart::Follow(const RecordStore& store, std::span<const int> channels) {
    model_.Follow(store, channels);
    // Follow, SetSeriesCount and SetSeriesLegend assign scales again, since the number of series
    // or their units decide which scale each one uses.
    AssignScales();
    update();
}

void HistoryChart::SetRows(std::span<const double> values, std::span<const RowLabel> labels) {
    model_.SetRows(values, labels);
    update();
}

void HistoryChart::SetLimits(const std::optional<ChannelLimits>& limits) {
    // Unchanged limits skip the repaint.
    if (limits_ == limits)
        return;
    limits_ = limits;
    update();
}

void HistoryChart::SetSeriesCount(int count) {
    model_.SetSeriesCount(count);
    AssignScales();
    update();
}

void HistoryChart::SetSeriesValues(int series, std::span<const double> values) {
    model_.SetSeriesValues(series, values);
    update();
}

void HistoryChart::SetSeriesLegend(int series, const QString& caption, const QString& unit,
                                   ValueTextRule rule) {
    // The series index is not checked here; it must lie in 0..kMaxChartChannels-1.
    legends_[series].caption = caption;
    legends_[series].unit = unit;
    legends_[series].rule = rule;
    AssignScales();
    update();
}

void HistoryChart::SetRowTimes(const TimeAxisRows& times) {
    model_.SetRowTimes(times);
    update();
}

void HistoryChart::AssignScales() {
    // Scales are rebuilt each time: the first scaleCount_ entries of scaleUnits_ hold the distinct
    // units in order of first appearance. Units "V", "A", " V " give series 0 scale 0, series 1
    // scale 1, series 2 scale 0, and scaleCount_ 2.
    scaleCount_ = 0;
    for (int s = 0; s < model_.SeriesCount(); ++s) {
        // Units that look alike on the sheet share a scale: "" and " " both mean none.
        const QString unit = legends_[s].unit.trimmed();
        const auto end = scaleUnits_.begin() + scaleCount_;
        // Only units assigned in this pass are searched; entries past scaleCount_ are left from
        // earlier passes.
        const auto found = std::find(scaleUnits_.begin(), end, unit);
        if (found == end) {
            scaleUnits_[static_cast<std::size_t>(scaleCount_)] = unit;
            legends_[s].scale = scaleCount_++;
        } else {
            legends_[s].scale = static_cast<int>(found - scaleUnits_.begin());
        }
    }
}

QString HistoryChart::RowLabelText(int row) const {
    return ToQString(model_.Label(row));
}

QColor HistoryChart::SeriesColour(int slot) {
    static const QColor colours[kMaxChartChannels] = {QColor(0, 0, 160), QColor(210, 70, 0),
                                                      QColor(0, 135, 0), QColor(150, 0, 160)};
    // The slot is not checked here; SetSeriesColourSlot clamps it.
    return colours[slot];
}

void HistoryChart::SetSeriesColourSlot(int series, int slot) {
    // Slots outside the palette are clamped into it, and an unchanged slot skips the repaint.
    const int valid = std::clamp(slot, 0, kMaxChartChannels - 1);
    if (colourSlots_[series] == valid)
        return;
    colourSlots_[series] = valid;
    update();
}

// --- The view -------------------------------------------------------------------------------

AxisRange HistoryChart::FullXRange() const {
    return model_.FullRange(axis_);
}

double HistoryChart::MinimumXSpan() const {
    // The narrowest view: 2 rows, or 10 seconds on the time axis.
    return axis_ == XAxis::Records ? 2 : 10;
}

AxisRange HistoryChart::VisibleXRange() const {
    // The zoom goes through ClampedRange with the present full range at each read, since the full
    // range can change after the zoom was set.
    return zoom_ ? ClampedRange(*zoom_, FullXRange()) : FullXRange();
}

void HistoryChart::SetVisibleXRange(AxisRange range) {
    const AxisRange full = FullXRange();
    // A range narrower than the minimum span is widened about its centre before it is clamped.
    if (range.Span() < MinimumXSpan())
        range = ScaledRange(range, (range.low + range.high) / 2, 1, MinimumXSpan());
    range = ClampedRange(range, full);
    // Zoomed out to within rounding of everything is everything.
    if (range.Span() >= full.Span() * (1 - 1e-9)) {
        zoom_.reset();
    } else {
        zoom_ = range;
    }
    // ViewChanged is emitted on every call, even if the range came out the same.
    Changed();
}

void HistoryChart::ZoomX(double anchor, double factor) {
    SetVisibleXRange(ScaledRange(VisibleXRange(), anchor, factor, MinimumXSpan()));
}

void HistoryChart::PanX(double delta) {
    // Without a zoom everything is shown and there is nothing to pan.
    if (zoom_)
        SetVisibleXRange(PannedRange(VisibleXRange(), delta, FullXRange()));
}

void HistoryChart::ZoomValues(double y, double factor) {
    const ChartGeometry g = Geometry();
    // Each value scale of the present geometry is zoomed about the value lying at y on that scale,
    // so every scale keeps that value at the same height; a minimum span of 1e-9 of the current
    // span stops repeated zooming from collapsing a scale.
    for (int s = 0; s < g.scaleCount; ++s) {
        const AxisRange current{g.scales[s].low, g.scales[s].high};
        valueZoom_[s] = ScaledRange(current, g.YToValue(y, s), factor, current.Span() * 1e-9);
    }
    Changed();
}

bool HistoryChart::ValuesZoomed() const {
    return std::any_of(valueZoom_.begin(), valueZoom_.end(),
                       [](const auto& zoom) { return zoom.has_value(); });
}

void HistoryChart::Fit() {
    zoom_.reset();
    FitValues();
}

void HistoryChart::FitValues() {
    // Clears every value zoom; Fit clears the x zoom first, so both reach a single Changed.
    valueZoom_.fill(std::nullopt);
    Changed();
}

void HistoryChart::ShowRow(int row) {
    // Rows count from 1; without a zoom every row is already in view.
    if (!zoom_ || row < 1 || row > RowCount())
        return;
    const double x = model_.XOfRow(axis_, row);
    const AxisRange visible = VisibleXRange();
    // A row with no time, or one already visible, leaves the view alone; otherwise the view is
    // centred on the row with its span kept.
    if (std::isnan(x) || (x >= visible.low && x <= visible.high))
        return;
    SetVisibleXRange({x - visible.Span() / 2, x + visible.Span() / 2});
}

void HistoryChart::SetXAxis(XAxis axis) {
    if (axis == axis_)
        return;
    // What is in view stays in view: the rows of the zoomed range, on the other axis.
    std::optional<AxisRange> converted;
    if (zoom_) {
        const ChartIndexRange visible = model_.IndicesIn(axis_, VisibleXRange());
        double low = std::numeric_limits<double>::infinity();
        double high = -low;
        // Each visible row is placed on the target axis: its time, or on the record axis its
        // centre r - 0.5, since row r spans r - 1..r. Rows without a readable time are skipped; if
        // none is left, low stays above high and the new axis shows everything.
        for (std::size_t i = visible.first; i < visible.last; ++i) {
            const int row = model_.RowOfIndex(axis_, i);
            const double x = axis == XAxis::Time ? model_.RowSeconds(row) : row - 0.5;
            if (std::isnan(x))
                continue;
            low = std::min(low, x);
            high = std::max(high, x);
        }
        if (low <= high) {
            // Padding: 0.5 restores whole rows on the record axis; on the time axis 2% of the
            // span, at least 5 seconds, so points at the edges are not cut off.
            const double pad = axis == XAxis::Time ? std::max((high - low) * 0.02, 5.0) : 0.5;
            converted = AxisRange{low - pad, high + pad};
        }
    }
    axis_ = axis;
    // axis_ is already set, so the toggled signal's call back into SetXAxis returns at once.
    timeAxisAction_->setChecked(axis == XAxis::Time);
    // The old zoom is in the other axis's units, so it is dropped before the converted range is
    // set.
    zoom_.reset();
    if (converted) {
        SetVisibleXRange(*converted);
    } else {
        Changed();
    }
}

void HistoryChart::SetMarkedRow(int row) {
    if (row == markedRow_)
        return;
    markedRow_ = row;
    update();
}

void HistoryChart::SetStatisticsShown(bool shown) {
    statisticsShown_ = shown;
    // Keeps the menu check in step; the toggled call back here changes nothing further.
    statisticsAction_->setChecked(shown);
    update();
}

void HistoryChart::SetReservedCorner(QSize size) {
    reservedCorner_ = size;
    update();
}

void HistoryChart::Changed() {
    // Changed serves view changes (range, axis, value zoom); marks, limits and statistics only
    // repaint.
    update();
    emit ViewChanged();
}

SeriesStatistics HistoryChart::VisibleStatistics() const {
    const ChartIndexRange visible = model_.IndicesIn(axis_, VisibleXRange());
    // Only series 0 counts, over the indices visible on the current axis.
    return model_.Values(axis_, 0).Statistics(visible.first, visible.last);
}

// --- Questions about places -----------------------------------------------------------------

double HistoryChart::YOfValue(double value, int series) const {
    return Geometry().ValueToY(value, legends_[series].scale);
}

double HistoryChart::XOfRow(int row) const {
    return XOfRowIn(Geometry(), row);
}

double HistoryChart::XOfRowIn(const ChartGeometry& g, int row) const {
    const double x = model_.XOfRow(axis_, row);
    return std::isnan(x) ? kNaN : g.XToPixel(x);
}

QString HistoryChart::Placeholder() const {
    if (RowCount() == 0)
        return QString::fromLatin1(kNoRecordsText);
    if (axis_ == XAxis::Time && !model_.HasTimes())
        return QString::fromLatin1(kNoReadableTimesText);
    return {};
}

int HistoryChart::RowAt(QPoint point) const {
    // No rows, or the time axis without times: there is no row to hit.
    if (!Placeholder().isEmpty())
        return 0;
    const ChartGeometry g = Geometry();
    if (!g.plot.contains(point))
        return 0;
    // The pixel's centre, hence + 0.5.
    const double x = g.PixelToX(point.x() + 0.5);
    if (axis_ == XAxis::Records) {
        // Row r spans r - 1..r, so x 4.3 is row 5.
        const double row = std::floor(x) + 1;
        return row >= 1 && row <= RowCount() ? static_cast<int>(row) : 0;
    }
    // The nearest point in time, if it lies within reach of the pointer.
    const std::size_t points = model_.PointCount(axis_);
    auto xOf = [this](std::size_t index) { return model_.XOfIndex(axis_, index); };
    const std::size_t after = model_.IndexAtOrAfter(axis_, x);
    std::size_t best = after;
    // after is the first point at or after x; the earlier neighbour wins when it is as near or
    // nearer. With no points, after - 1 wraps to the largest size_t, which the next test turns
    // into 0.
    if (after == points || (after > 0 && x - xOf(after - 1) <= xOf(after) - x))
        best = after - 1;
    if (best >= points)
        return 0;
    const double distance = std::fabs(g.XToPixel(xOf(best)) - point.x());
    // The reach is at least 6 pixels, or half the bar plus a pixel where bars are wider.
    return distance <= std::max(6.0, BarWidthAt(model_, axis_, g, best) / 2 + 1)
               ? model_.RowOfIndex(axis_, best)
               : 0;
}

QString HistoryChart::RowDescription(int row) const {
    auto valueText = [this](double value) {
        return std::isnan(value) ? ToQString(kNoValueText) : GeneralNumberText(value, locale());
    };
    QString when;
    if (axis_ == XAxis::Time) {
        const double seconds = model_.RowSeconds(row);
        when = !std::isnan(seconds)
                   ? ToQString(UtcText(static_cast<std::int64_t>(seconds))) + QStringLiteral(" UTC")
                   : QStringLiteral("no time");
    } else {
        when = RowLabelText(row);
    }
    QString text = QStringLiteral("#%1  %2  %3").arg(row).arg(when, valueText(RowValue(row)));
    // Series 0's value is on the first line; each further series adds a line.
    for (int s = 1; s < SeriesCount(); ++s)
        text += QStringLiteral("\n%1: %2").arg(legends_[s].caption, valueText(SeriesValue(s, row)));
    return text;
}

// --- The user -------------------------------------------------------------------------------

void HistoryChart::AddContextAction(QAction* action) {
    // Not owned: the caller keeps these alive as long as a menu may show them.
    extraActions_.push_back(action);
}

QMenu* HistoryChart::BuildContextMenu() {
    auto* menu = new QMenu(this);
    if (menuStyle_ != nullptr)
        menu->setStyle(menuStyle_);
    menu->addAction(timeAxisAction_);
    menu->addAction(fitAction_);
    menu->addAction(zoomInAction_);
    menu->addAction(zoomOutAction_);
    menu->addSeparator();
    menu->addAction(statisticsAction_);
    if (!extraActions_.empty()) {
        menu->addSeparator();
        for (QAction* action : extraActions_)
            menu->addAction(action);
    }
    return menu;
}

void HistoryChart::contextMenuEvent(QContextMenuEvent* event) {
    // The unique_ptr deletes the menu once exec returns; deleting a child also takes it out of the
    // widget's children.
    const std::unique_ptr<QMenu> menu(BuildContextMenu());
    menu->exec(event->globalPos());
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
        // The event is taken in both cases: the row's description over a row, the widget's own
        // tooltip elsewhere.
        return true;
    }
    return QWidget::event(event);
}

void HistoryChart::wheelEvent(QWheelEvent* event) {
    // The vertical wheel, or the horizontal one where only that moves.
    const int delta =
        event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    if (delta == 0 || !Placeholder().isEmpty()) {
        // Ignored events go on to the parent widget.
        event->ignore();
        return;
    }
    // 120 units a notch: one notch forward zooms by 1.25, one back by 0.8; finer wheels send
    // fractions of a notch.
    const double factor = std::pow(kWheelZoom, delta / 120.0);
    const ChartGeometry g = Geometry();
    if (event->modifiers() & Qt::ControlModifier) {
        ZoomValues(event->position().y(), factor);
    } else {
        // The anchor is kept within the plot's columns, right() + 1 being the right edge itself.
        const double pixel = std::clamp(event->position().x(), static_cast<double>(g.plot.left()),
                                        static_cast<double>(g.plot.right() + 1));
        ZoomX(g.PixelToX(pixel), factor);
    }
    event->accept();
}

void HistoryChart::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressPoint_ = currentPoint_ = event->position().toPoint();
    // The pan is measured from the press against this range, not step by step, so rounding does
    // not build up.
    pressRange_ = VisibleXRange();
    // Shift starts a band at once; otherwise the press waits to become a click or a pan.
    gesture_ = event->modifiers() & Qt::ShiftModifier ? Gesture::Band : Gesture::Pending;
    event->accept();
}

void HistoryChart::mouseMoveEvent(QMouseEvent* event) {
    currentPoint_ = event->position().toPoint();
    if (gesture_ == Gesture::Pending &&
        (currentPoint_ - pressPoint_).manhattanLength() > kClickSlop)
        gesture_ = Gesture::Pan;
    // Without a zoom a pan moves nothing, but it still counts as a drag, so the release clicks no
    // row.
    if (gesture_ == Gesture::Pan && zoom_) {
        const ChartGeometry g = Geometry();
        // The pixels dragged as a part of the plot width, times the span at the press: dragging
        // 100 pixels left on a 500-pixel plot showing 50 rows moves the view 10 rows right.
        const double delta = (pressPoint_.x() - currentPoint_.x()) /
                             static_cast<double>(g.plot.width()) * pressRange_.Span();
        SetVisibleXRange(PannedRange(pressRange_, delta, FullXRange()));
    } else if (gesture_ == Gesture::Band) {
        // A band only repaints while it is dragged; the range changes on release.
        update();
    }
}

void HistoryChart::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    currentPoint_ = event->position().toPoint();
    const Gesture gesture = gesture_;
    // The gesture is cleared before any signal, so handlers see none under way.
    gesture_ = Gesture::None;
    if (gesture == Gesture::Pending) {
        if (const int row = RowAt(currentPoint_))
            emit RowClicked(row);
    } else if (gesture == Gesture::Band) {
        const ChartGeometry g = Geometry();
        auto clampX = [&](int x) {
            // Kept within the plot's edges; left() + width() is the right edge itself, as in
            // wheelEvent.
            return std::clamp(x, g.plot.left(), g.plot.left() + g.plot.width());
        };
        const int left = clampX(std::min(pressPoint_.x(), currentPoint_.x()));
        const int right = clampX(std::max(pressPoint_.x(), currentPoint_.x()));
        // A band narrower than 3 pixels changes nothing.
        if (right - left >= kClickSlop)
            SetVisibleXRange({g.PixelToX(left), g.PixelToX(right)});
        update();
    }
}

void HistoryChart::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Fits both axes.
        Fit();
        event->accept();
    }
}

void HistoryChart::keyPressEvent(QKeyEvent* event) {
    // Taken before the switch: the keys zoom about the visible centre and pan by 20% of the
    // visible span.
    const AxisRange visible = VisibleXRange();
    const double centre = (visible.low + visible.high) / 2;
    switch (event->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            ZoomX(centre, kKeyZoom);
            break;
        case Qt::Key_Minus:
        case Qt::Key_Underscore:
            ZoomX(centre, 1 / kKeyZoom);
            break;
        case Qt::Key_Left:
            PanX(-kKeyPan * visible.Span());
            break;
        case Qt::Key_Right:
            PanX(kKeyPan * visible.Span());
            break;
        case Qt::Key_Home:
            Fit();
            break;
        case Qt::Key_T:
            SetXAxis(axis_ == XAxis::Time ? XAxis::Records : XAxis::Time);
            break;
        default:
            // Other keys go on to QWidget and are not accepted here.
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

}  // namespace morvane
