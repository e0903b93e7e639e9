#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include <QLine>
#include <QWidget>

#include "core/channel_catalogue.h"
#include "core/channel_limits.h"
#include "plot/chart_model.h"
#include "plot/row_label.h"
#include "sheet/chart_geometry.h"

class QAction;
class QMenu;
class QStyle;

namespace morvane {

// The history chart: one to four series of values over the records of one store, as bars or
// lines, against the record number (category labels every few rows) or against UTC reception
// time. The user zooms and pans it with the mouse and the keyboard; the record under the window's
// navigator is marked; a line above the plot gives the statistics of what is visible. What it
// shows is its ChartModel; how, the painters of chart_painters.h; the widget holds the view
// (axis, zoom, marks), the layout and the user's gestures, keys and menu.
class HistoryChart : public QWidget {
    Q_OBJECT

  public:
    enum class ChartType { Bar2d, Line2d };
    using XAxis = ChartAxis;

    explicit HistoryChart(QWidget* parent = nullptr);

    // Shows channels[s] of every record of the store as series s, reading only the records
    // appended since the last call where it can.
    void Follow(const RecordStore& store, std::span<const int> channels);

    // What the drawer hands over for one drawing.
    void SetCategoryScaleAuto();
    void SetCategoryScaleManual(int divisionsPerTick, int divisionsPerLabel);
    void SetChartType(ChartType type);
    void SetSeriesPen(int pen);
    // The first series' rows, all at once; labels beyond the values are ignored, missing ones
    // are empty.
    void SetRows(std::span<const double> values, std::span<const RowLabel> labels);
    // The limits of the channel shown, drawn as bands and lines behind the series; none: none.
    void SetLimits(const std::optional<ChannelLimits>& limits);
    // How many series the chart shows (1..kMaxChartChannels); series 0 is the one SetRows fills,
    // the others take their values here, one per row of the first.
    void SetSeriesCount(int count);
    void SetSeriesValues(int series, std::span<const double> values);
    // The legend's name of a series, the unit that decides its value scale, and the rule by
    // which the statistics line writes its values.
    void SetSeriesLegend(int series, const QString& caption, const QString& unit,
                         ValueTextRule rule = ValueTextRule::General);
    // Where the rows stand in time; copied.
    void SetRowTimes(const TimeAxisRows& times);

    int RowCount() const { return model_.RowCount(); }
    double RowValue(int row) const { return model_.Value(0, row); }
    double SeriesValue(int series, int row) const { return model_.Value(series, row); }
    QString RowLabelText(int row) const;
    int SeriesCount() const { return model_.SeriesCount(); }
    QString SeriesCaption(int series) const { return legends_[series].caption; }
    ChartType Type() const { return type_; }
    int SeriesPen() const { return pen_; }
    bool CategoryScaleAuto() const { return autoScale_; }
    int DivisionsPerTick() const { return divisionsPerTick_; }
    int DivisionsPerLabel() const { return divisionsPerLabel_; }
    const std::optional<ChannelLimits>& Limits() const { return limits_; }
    // The colours a chart gives its series, by slot. A series takes slot `series` unless it is
    // given another, so that a channel keeps its colour while the others around it change.
    static QColor SeriesColour(int slot);
    void SetSeriesColourSlot(int series, int slot);
    QColor ColourOf(int series) const { return SeriesColour(colourSlots_[series]); }

    // The x axis: record numbers, or UTC time. Switching keeps what is in view where it can.
    void SetXAxis(XAxis axis);
    XAxis Axis() const { return axis_; }

    // The visible part of the x axis: on the record axis in rows (row r spans r - 1 .. r), on
    // the time axis in seconds since 1970 UTC. Everything unless the user zoomed or panned.
    AxisRange VisibleXRange() const;
    AxisRange FullXRange() const;
    void SetVisibleXRange(AxisRange range);
    void ZoomX(double anchor, double factor);
    void PanX(double delta);
    // Zooms every value scale about the value at a widget y; the value axis then stays put.
    void ZoomValues(double y, double factor);
    // Everything in view, the value axis fitted again.
    void Fit();
    // The value axis fitted to what is visible again.
    void FitValues();
    bool XZoomed() const { return zoom_.has_value(); }
    bool ValuesZoomed() const;
    // Brings the row into view, keeping the zoom.
    void ShowRow(int row);

    // The record under the navigator, marked in the chart; 0 for none.
    void SetMarkedRow(int row);
    int MarkedRow() const { return markedRow_; }
    void SetStatisticsShown(bool shown);
    bool StatisticsShown() const { return statisticsShown_; }
    // A corner at the bottom right where a control lies over the chart: no label goes there.
    void SetReservedCorner(QSize size);

    // Statistics of series 0 over the visible records.
    SeriesStatistics VisibleStatistics() const;
    ChartGeometry Geometry() const;
    // The widget y of a value on the scale of a series.
    double YOfValue(double value, int series = 0) const;
    // The widget x of a row's centre, or NaN where it has no place (no readable time).
    double XOfRow(int row) const;
    std::vector<AxisLabel> XAxisLabels() const;
    // What the chart says instead of a plot ("no records"), or nothing.
    QString Placeholder() const;

    // The row under a point of the widget, or 0.
    int RowAt(QPoint point) const;
    // "#<row>  <label>  <value>": what hovering over a row shows; the UTC time on the time axis,
    // and a line for each further series.
    QString RowDescription(int row) const;

    // The context menu: the chart's own actions, then those added (the chart does not own them).
    void AddContextAction(QAction* action);
    // The style of the context menu, for its access keys; without, the application's.
    void SetMenuStyle(QStyle* style) { menuStyle_ = style; }
    QAction* TimeAxisAction() const { return timeAxisAction_; }
    QAction* StatisticsAction() const { return statisticsAction_; }
    // A new context menu, owned by the caller.
    QMenu* BuildContextMenu();

  signals:
    // A click (no drag) on a bar or point.
    void RowClicked(int row);
    // The visible range or the axis changed.
    void ViewChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    // How a series is told and scaled.
    struct Legend {
        QString caption;
        QString unit;
        ValueTextRule rule = ValueTextRule::General;
        int scale = 0;
    };

    // One value scale per unit, in the order the series bring them.
    void AssignScales();
    double MinimumXSpan() const;

    // Layout.
    QRect PlotArea() const;
    void FitScale(ValueScale& scale, int scaleIndex, ChartIndexRange visible) const;
    int RecordLabelStep(double pixelsPerRow) const;
    int RecordTickStep(double pixelsPerRow) const;
    std::vector<AxisLabel> RecordAxisLabels(const ChartGeometry& g) const;
    std::vector<AxisLabel> TimeAxisLabels(const ChartGeometry& g) const;
    double XOfRowIn(const ChartGeometry& g, int row) const;

    void BuildActions();
    void Changed();

    ChartModel model_;
    std::array<Legend, kMaxChartChannels> legends_;
    std::array<int, kMaxChartChannels> colourSlots_{0, 1, 2, 3};
    std::array<QString, kMaxChartChannels> scaleUnits_;
    int scaleCount_ = 1;
    // The dense painter's pixel columns, kept between redraws.
    std::vector<QLine> columnLines_;

    ChartType type_ = ChartType::Bar2d;
    int pen_ = 1;
    bool autoScale_ = true;
    int divisionsPerTick_ = 1;
    int divisionsPerLabel_ = 1;
    std::optional<ChannelLimits> limits_;

    XAxis axis_ = XAxis::Records;
    std::optional<AxisRange> zoom_;
    std::array<std::optional<AxisRange>, kMaxChartChannels> valueZoom_;
    int markedRow_ = 0;
    bool statisticsShown_ = true;
    QSize reservedCorner_;

    // Mouse gestures.
    enum class Gesture { None, Pending, Pan, Band };
    Gesture gesture_ = Gesture::None;
    QPoint pressPoint_;
    QPoint currentPoint_;
    AxisRange pressRange_;

    QAction* timeAxisAction_ = nullptr;
    QAction* fitAction_ = nullptr;
    QAction* zoomInAction_ = nullptr;
    QAction* zoomOutAction_ = nullptr;
    QAction* statisticsAction_ = nullptr;
    std::vector<QAction*> extraActions_;
    QStyle* menuStyle_ = nullptr;
};

}  // namespace morvane
