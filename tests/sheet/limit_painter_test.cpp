/*
 * Renders a line chart of the values 0 to 100 and reads one pixel column from top to bottom,
 * reducing each pixel to a red, yellow or green shade and merging runs. SetLimits with a
 * ChannelLimits must paint bands in the order the bounds give, and add a solid red line only where
 * a red bound falls on the value axis; SetLimits with nullopt removes all bands. Each helper
 * renders the chart again, so every check reads the current limits.
 */
#include <vector>

#include <gtest/gtest.h>
#include <QImage>

#include "sheet/history_chart.h"
#include "sheet/limit_painter.h"

namespace morvane {
namespace {

enum class Shade { Red, Yellow, Green, Other };

Shade ShadeOf(QColor c) {
    // Red is tested first: red well above both green and blue, with green and blue close together.
    if (c.red() > c.green() + 25 && c.red() > c.blue() + 25 && std::abs(c.green() - c.blue()) < 30)
        return Shade::Red;
    // Yellow: strong red and green with blue well below green.
    if (c.red() > 180 && c.green() > 140 && c.blue() < c.green() - 30)
        return Shade::Yellow;
    // Green: green at least 10 above both red and blue.
    if (c.green() > c.red() + 10 && c.green() > c.blue() + 10)
        return Shade::Green;
    return Shade::Other;
}

// The shades down one pixel column of the chart, runs merged, white and other colours left out.
std::vector<Shade> ShadesDown(const HistoryChart& chart, int x) {
    QImage image(chart.size(), QImage::Format_RGB32);
    const_cast<HistoryChart&>(chart).render(&image);
    std::vector<Shade> shades;
    for (int y = 0; y < image.height(); ++y) {
        const Shade shade = ShadeOf(image.pixelColor(x, y));
        if (shade != Shade::Other && (shades.empty() || shades.back() != shade))
            shades.push_back(shade);
    }
    return shades;
}

// Whether the column holds a pixel of a solid line in the red bounds' colour.
bool HasRedLine(const HistoryChart& chart, int x) {
    QImage image(chart.size(), QImage::Format_RGB32);
    const_cast<HistoryChart&>(chart).render(&image);
    for (int y = 0; y < image.height(); ++y) {
        const QColor c = image.pixelColor(x, y);
        // A stricter test than ShadeOf's red: near pure red, which the bands' paler red does not
        // meet.
        if (c.red() > 150 && c.green() < 20 && c.blue() < 20)
            return true;
    }
    return false;
}

TEST(LimitPainter, BandsAndLinesFollowTheBoundsOverTheValueAxis) {
    HistoryChart chart;
    chart.resize(400, 300);
    std::vector<double> values;
    for (int i = 0; i <= 100; ++i)
        values.push_back(i);
    chart.SetChartType(HistoryChart::ChartType::Line2d);
    chart.SetRows(values, {});
    const int x = 250;
    // Without limits, no pixel in the column has any of the three shades.
    EXPECT_TRUE(ShadesDown(chart, x).empty());

    using S = Shade;
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // Shades are read downward, so the highest bound's band comes first: {10, 20, 80, 90} gives
    // red above 90, yellow from 80 to 90, green from 20 to 80, yellow from 10 to 20 and red below
    // 10. An infinite bound removes its band, and in the last case an upper red bound of -5 makes
    // the whole axis red, with no line because -5 lies below the axis.
    const struct {
        ChannelLimits limits;
        std::vector<Shade> shades;
        bool redLine;
    } cases[] = {
        {{10, 20, 80, 90}, {S::Red, S::Yellow, S::Green, S::Yellow, S::Red}, true},
        {{-kInf, -kInf, 80, 90}, {S::Red, S::Yellow, S::Green}, true},
        {{10, -kInf, kInf, 90}, {S::Red, S::Green, S::Red}, true},  // no yellow band
        {{-50, -40, 200, 300}, {S::Green}, false},                  // bounds off the axis
        {{-kInf, -kInf, kInf, -5}, {S::Red}, false},
    };
    for (const auto& c : cases) {
        chart.SetLimits(c.limits);
        EXPECT_EQ(ShadesDown(chart, x), c.shades) << c.limits.redLow << " " << c.limits.redHigh;
        EXPECT_EQ(HasRedLine(chart, x), c.redLine) << c.limits.redLow << " " << c.limits.redHigh;
    }
    // Clearing the limits removes every band again.
    chart.SetLimits(std::nullopt);
    EXPECT_TRUE(ShadesDown(chart, x).empty());
}

}  // namespace
}  // namespace morvane
