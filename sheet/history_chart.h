#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <QWidget>

#include "limits/channel_limits.h"

namespace morvane {

// A row's category label: at most 8 characters (a time of day), kept inline so that handing over
// a hundred thousand rows allocates once.
class RowLabel {
  public:
    RowLabel() = default;
    explicit RowLabel(std::string_view text);
    QString Text() const;
    bool operator==(const RowLabel& other) const = default;

  private:
    std::array<char, 8> chars_{};
    unsigned char size_ = 0;
};

// One data series drawn as bars or a line over its rows, with an automatic value axis and
// category labels under the rows. Rows are handed over in bulk; each drawing repaints once.
class HistoryChart : public QWidget {
  public:
    enum class ChartType { Bar2d, Line2d };

    explicit HistoryChart(QWidget* parent = nullptr);

    void SetCategoryScaleAuto();
    void SetCategoryScaleManual(int divisionsPerTick, int divisionsPerLabel);
    void SetChartType(ChartType type);
    void SetSeriesPen(int pen);
    // The rows, all at once; labels beyond the values are ignored, missing ones are empty.
    void SetRows(std::span<const double> values, std::span<const RowLabel> labels);
    // The limits of the channel shown, drawn as bands and lines behind the series; none: none.
    void SetLimits(const std::optional<ChannelLimits>& limits);

    int RowCount() const { return static_cast<int>(values_.size()); }
    double RowValue(int row) const { return values_[row - 1]; }
    QString RowLabelText(int row) const { return labels_[row - 1].Text(); }
    ChartType Type() const { return type_; }
    int SeriesPen() const { return pen_; }
    bool CategoryScaleAuto() const { return autoScale_; }
    int DivisionsPerTick() const { return divisionsPerTick_; }
    int DivisionsPerLabel() const { return divisionsPerLabel_; }
    const std::optional<ChannelLimits>& Limits() const { return limits_; }

    // The row under a point of the widget, or 0.
    int RowAt(QPoint point) const;
    // "#<row>  <label>  <value>": what hovering over a row shows.
    QString RowDescription(int row) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

  private:
    struct ValueAxis {
        double low, high, step;
    };
    QRect PlotArea() const;
    ValueAxis MakeValueAxis() const;
    int LabelStep(const QRect& plot) const;

    std::vector<double> values_;
    std::vector<RowLabel> labels_;
    ChartType type_ = ChartType::Bar2d;
    int pen_ = 1;
    bool autoScale_ = true;
    int divisionsPerTick_ = 1;
    int divisionsPerLabel_ = 1;
    std::optional<ChannelLimits> limits_;
};

// Tidy numbers for a value axis over [low, high]: a step of 1, 2 or 5 times a power of ten and
// bounds on multiples of it, about `ticks` divisions.
struct TidyAxis {
    double low, high, step;
};
TidyAxis MakeTidyAxis(double low, double high, int ticks);

}  // namespace morvane
