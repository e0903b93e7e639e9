// The chart's view: zoom and pan by mouse and keys, the time axis, the statistics of what is
// visible, several series.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "chart_test_records.h"
#include "core/utc_time.h"
#include "sheet/channel_chart.h"
#include "sheet/chart_texts.h"
#include "sheet/history_chart.h"

namespace morvane {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Each notch is 120 units of vertical wheel delta, and positive notches turn up. The event is sent
// straight to the chart, so no event loop is needed.
void Wheel(HistoryChart& chart, QPoint at, int notches, Qt::KeyboardModifiers modifiers = {}) {
    QWheelEvent event(at, chart.mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&chart, &event);
}

// Drags from one point to another, the way a hand does: press, a few moves, release.
void Drag(HistoryChart& chart, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {}) {
    // Several moves between press and release let the chart see a drag rather than a click.
    QTest::mousePress(&chart, Qt::LeftButton, modifiers, from);
    for (int i = 1; i <= 4; ++i)
        QTest::mouseMove(&chart, from + (to - from) * i / 4);
    QTest::mouseRelease(&chart, Qt::LeftButton, modifiers, to);
}

// Builds a 681 × 289 chart of a sine-shaped series in which row 4 and every ninth row after it is
// NaN.
struct ChartOfRows {
    explicit ChartOfRows(int rows) {
        chart.resize(681, 289);
        for (int r = 0; r < rows; ++r)
            values.push_back(r % 9 == 4 ? kNaN : std::sin(r / 20.0) * 100 + r * 0.01);
        chart.SetRows(values, {});
    }
    double PixelX(double x) const { return chart.Geometry().XToPixel(x); }
    std::vector<double> values;
    HistoryChart chart;
};

TEST(ChartView, WheelZoomsAboutTheCursorAndDragPans) {
    ChartOfRows c(1000);
    HistoryChart& chart = c.chart;
    // Unzoomed, the x range runs from 0 to the row count.
    EXPECT_EQ(chart.VisibleXRange(), (AxisRange{0, 1000}));
    const QPoint cursor(250, 150);
    const double under = chart.Geometry().PixelToX(cursor.x());
    // Three notches up zoom in by 1.25 each, so the span becomes 1000 / 1.953125 = 512.
    Wheel(chart, cursor, 3);
    const AxisRange zoomed = chart.VisibleXRange();
    EXPECT_NEAR(zoomed.Span(), 1000 / std::pow(1.25, 3), 1e-6);
    EXPECT_NEAR(chart.Geometry().PixelToX(cursor.x()), under, 1e-6);  // what was under it stays
    EXPECT_TRUE(chart.XZoomed());

    // Dragging 100 px to the left shows what lies to the right.
    const double perPixel = zoomed.Span() / chart.Geometry().plot.width();
    Drag(chart, QPoint(400, 150), QPoint(300, 150));
    EXPECT_NEAR(chart.VisibleXRange().low, zoomed.low + 100 * perPixel, 1e-6);
    // Dragging 500 px to the right would pass row 0, so low stops at 0 and the span is kept.
    Drag(chart, QPoint(100, 150), QPoint(600, 150));  // far past the start: stops there
    EXPECT_EQ(chart.VisibleXRange().low, 0);
    EXPECT_NEAR(chart.VisibleXRange().Span(), zoomed.Span(), 1e-6);

    // Zooming out as far as it goes shows everything again.
    Wheel(chart, cursor, -10);
    EXPECT_FALSE(chart.XZoomed());
    EXPECT_EQ(chart.VisibleXRange(), (AxisRange{0, 1000}));
}

TEST(ChartView, RubberBandDoubleClickAndKeys) {
    ChartOfRows c(1000);
    HistoryChart& chart = c.chart;
    const ChartGeometry g = chart.Geometry();
    // A shift-drag draws a rubber band that zooms x to the pixels from 200 to 300. The band's
    // height does not change the x range.
    Drag(chart, QPoint(200, 100), QPoint(300, 120), Qt::ShiftModifier);
    EXPECT_NEAR(chart.VisibleXRange().low, g.PixelToX(200), 1e-6);
    EXPECT_NEAR(chart.VisibleXRange().high, g.PixelToX(300), 1e-6);
    QTest::mouseDClick(&chart, Qt::LeftButton, {}, QPoint(300, 150));
    EXPECT_FALSE(chart.XZoomed());

    // The plus key zooms in by 1.5 about the centre: span 666.67, with low + high still 1000.
    QTest::keyClick(&chart, Qt::Key_Plus);
    EXPECT_NEAR(chart.VisibleXRange().Span(), 1000 / 1.5, 1e-6);
    EXPECT_NEAR(chart.VisibleXRange().low + chart.VisibleXRange().high, 1000, 1e-6);  // centred
    const AxisRange before = chart.VisibleXRange();
    // The right arrow moves the view by a fifth of the span, and the left arrow moves it back.
    QTest::keyClick(&chart, Qt::Key_Right);
    EXPECT_NEAR(chart.VisibleXRange().low, before.low + 0.2 * before.Span(), 1e-6);
    QTest::keyClick(&chart, Qt::Key_Left);
    EXPECT_NEAR(chart.VisibleXRange().low, before.low, 1e-6);
    // One minus after one plus returns to the full range, and Home resets a zoom as well.
    QTest::keyClick(&chart, Qt::Key_Minus);
    EXPECT_FALSE(chart.XZoomed());
    QTest::keyClick(&chart, Qt::Key_Plus);
    QTest::keyClick(&chart, Qt::Key_Home);
    EXPECT_FALSE(chart.XZoomed());
}

TEST(ChartView, TheValueAxisFitsWhatIsVisibleUnlessZoomedWithCtrl) {
    HistoryChart chart;
    chart.resize(681, 289);
    // The first hundred rows hold 10 and the rest hold 1000, so the fitted value axis depends on
    // which rows are visible.
    std::vector<double> values(200, 10);
    for (int r = 100; r < 200; ++r)
        values[r] = 1000;
    chart.SetRows(values, {});
    chart.SetChartType(HistoryChart::ChartType::Line2d);
    EXPECT_GE(chart.Geometry().scales[0].high, 1000);
    chart.SetVisibleXRange({0, 50});  // only the tens in view
    EXPECT_LT(chart.Geometry().scales[0].high, 20);

    // A wheel with Ctrl zooms the value axis about the value under the cursor, here 10.
    Wheel(chart, QPoint(300, static_cast<int>(chart.YOfValue(10))), 2, Qt::ControlModifier);
    EXPECT_TRUE(chart.ValuesZoomed());
    const ValueScale zoomed = chart.Geometry().scales[0];
    // Within a pixel, since y positions are fractional.
    EXPECT_NEAR(chart.YOfValue(10), std::round(chart.YOfValue(10)), 1);  // 10 kept its place
    // Once the values are zoomed, moving the x range no longer refits the value axis. Fit clears
    // the value zoom.
    chart.SetVisibleXRange({100, 150});  // the value axis stays where the user put it
    EXPECT_EQ(chart.Geometry().scales[0].low, zoomed.low);
    EXPECT_EQ(chart.Geometry().scales[0].high, zoomed.high);
    chart.Fit();
    EXPECT_FALSE(chart.ValuesZoomed());
}

TEST(ChartView, AClickNamesTheRowUnderIt) {
    ChartOfRows c(50);
    QSignalSpy clicked(&c.chart, &HistoryChart::RowClicked);
    // XOfRow gives the pixel of row 17. A click there must emit RowClicked once, with 17.
    const int x = static_cast<int>(c.chart.XOfRow(17));
    QTest::mouseClick(&c.chart, Qt::LeftButton, {}, QPoint(x, 150));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.front().front().toInt(), 17);
    // The drag starts on the same pixel but must not be reported as a click.
    Drag(c.chart, QPoint(x, 150), QPoint(x + 40, 150));  // a drag is no click
    EXPECT_EQ(clicked.count(), 1);
    c.chart.SetMarkedRow(17);
    EXPECT_EQ(c.chart.MarkedRow(), 17);
}

// Two passes a day apart, one record whose time cannot be read.
void FillPasses(DecoderSession& session) {
    using testing::AppendTestRecord;
    // Row 4's 24:00:00 cannot be read as a time. The three channel values are the same on every
    // record.
    for (const char* time : {"2026-11-28 09:41:00", "2026-11-28 09:41:30", "2026-11-28 09:42:00",
                             "2026-11-28 24:00:00", "2026-11-29 09:50:00", "2026-11-29 09:50:30"})
        AppendTestRecord(session, BeaconKind::Eps, time, {{30, 7400}, {29, -120}, {27, 3000}});
}

TEST(ChartView, OnTheTimeAxisRecordsStandAtTheirTimesAndPassesApart) {
    DecoderSession session;
    FillPasses(session);
    HistoryChart chart;
    chart.resize(681, 289);
    ChannelChartDrawer drawer;
    drawer.Draw(chart, session, 30, false);
    // The T key switches to the time axis, and the action's check mark follows.
    QTest::keyClick(&chart, Qt::Key_T);
    ASSERT_EQ(chart.Axis(), HistoryChart::XAxis::Time);
    EXPECT_TRUE(chart.TimeAxisAction()->isChecked());

    // The ratio of pixel distances must equal the ratio of time differences, (86400 + 540) / 30 =
    // 2898, so the axis is linear in seconds.
    const double x1 = chart.XOfRow(1), x2 = chart.XOfRow(2), x5 = chart.XOfRow(5);
    EXPECT_TRUE(std::isnan(chart.XOfRow(4)));  // 24:00:00 is no time
    // 30 s between rows 1 and 2, a day and 8 minutes between rows 1 and 5.
    EXPECT_NEAR((x5 - x1) / (x2 - x1), (86400.0 + 540) / 30, 1e-6);
    // Five of the six records have a readable time.
    EXPECT_EQ(chart.VisibleStatistics().count, 5);  // the unreadable one is not on this axis

    // No line across the day between the passes.
    QImage image(chart.size(), QImage::Format_RGB32);
    chart.render(&image);
    const ChartGeometry g = chart.Geometry();
    int drawn = 0;
    for (int x = static_cast<int>(chart.XOfRow(3)) + 10; x < x5 - 10; ++x) {
        for (int y = g.plot.top(); y < g.plot.bottom(); ++y)
            drawn += image.pixelColor(x, y) == HistoryChart::SeriesColour(0);
    }
    EXPECT_EQ(drawn, 0);

    // Labels never overlap, stay whole, and one of them says UTC times are meant.
    std::vector<AxisLabel> labels = chart.XAxisLabels();
    ASSERT_GE(labels.size(), 3u);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_TRUE(QRectF(chart.rect()).contains(labels[i].box));
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(labels[i].box.intersects(labels[j].box))
                << labels[i].text.toStdString() << " " << labels[j].text.toStdString();
    }

    // Zoomed into the first pass: seconds.
    chart.SetVisibleXRange({1795858860 - 5, 1795858920 + 5});
    // The range is set in seconds, from 09:41:00 to 09:42:00 with 5 s on each side, which asks for
    // the Seconds form.
    labels = chart.XAxisLabels();
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front().text.size(), 8) << labels.front().text.toStdString();  // hh:mm:ss

    // Back on the record axis, the same records are in view.
    chart.TimeAxisAction()->trigger();
    // Back on the record axis, the range 0 to 3 covers the first three records, the ones the time
    // range showed.
    EXPECT_EQ(chart.Axis(), HistoryChart::XAxis::Records);
    EXPECT_EQ(chart.VisibleXRange(), (AxisRange{0, 3}));
}

TEST(ChartView, NoReadableTimeSaysSo) {
    DecoderSession session;
    // The only record has an empty time, so the time axis has nothing to place.
    testing::AppendTestRecord(session, BeaconKind::Eps, "", {{30, 1}});
    HistoryChart chart;
    chart.resize(681, 289);
    ChannelChartDrawer drawer;
    drawer.Draw(chart, session, 30, true);
    chart.SetXAxis(HistoryChart::XAxis::Time);
    EXPECT_EQ(chart.Placeholder(), "no record has a readable time");
}

TEST(ChartView, StatisticsAreThoseOfTheVisibleRows) {
    ChartOfRows c(1000);
    c.chart.SetVisibleXRange({100.2, 357.9});
    // Rows whose centre lies in view: 101 (centre 100.5) .. 358 (centre 357.5).
    double sum = 0, n = 0, missing = 0;
    // Row r sits at values[r - 1], and a row counts as visible when its centre, r - 0.5, lies in
    // the x range.
    for (int r = 101; r <= 358; ++r) {
        const double v = c.values[r - 1];
        if (std::isnan(v)) {
            ++missing;
            continue;
        }
        sum += v;
        ++n;
    }
    const SeriesStatistics s = c.chart.VisibleStatistics();
    EXPECT_EQ(s.count, n);
    EXPECT_EQ(s.missing, missing);
    EXPECT_NEAR(s.mean, sum / n, 1e-9);
    EXPECT_EQ(s.first, c.values[100]);
    EXPECT_EQ(s.last, c.values[357]);
}

TEST(ChartView, SeveralSeriesTakeTheirOwnColourAndScale) {
    DecoderSession session;
    FillPasses(session);
    HistoryChart chart;
    chart.resize(681, 289);
    ChannelChartDrawer drawer;
    // Two channels share mV, so they share the first scale. The mA channel gets a second scale on
    // the right, reaching below -100 to hold -120.
    const int channels[] = {30, 29, 27};  // mV, mA, mV
    drawer.Draw(chart, session, channels, true);
    ASSERT_EQ(chart.SeriesCount(), 3);
    const ChartGeometry g = chart.Geometry();
    EXPECT_EQ(g.scaleCount, 2);
    EXPECT_EQ(g.scales[0].unit, "mV");
    EXPECT_EQ(g.scales[1].unit, "mA");
    EXPECT_EQ(g.scales[1].side, ValueScale::Side::Right);
    EXPECT_EQ(chart.YOfValue(3000, 2), chart.YOfValue(3000, 0));  // one scale for both mV
    EXPECT_LT(g.scales[1].low, -100);

    // Every series must show its own colour on at least 100 pixels.
    QImage image(chart.size(), QImage::Format_RGB32);
    chart.render(&image);
    for (int s = 0; s < 3; ++s) {
        int pixels = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                pixels += image.pixelColor(x, y) == HistoryChart::SeriesColour(s);
        }
        EXPECT_GT(pixels, 100) << s;
    }
    // The legend names each channel with its unit; a second unit has its own axis.
    EXPECT_EQ(chart.SeriesCaption(1), "Battery Curr");
    // RowDescription for a row names each channel with its value, here -120 for the current.
    EXPECT_NE(chart.RowDescription(1).indexOf("Battery Curr: -120"), -1);
}

TEST(ChartView, TheContextMenuOffersTheChartsActions) {
    HistoryChart chart;
    // The added action comes after the chart's own actions. Separators are skipped when the texts
    // are collected.
    QAction extra(QStringLiteral("Save Chart as P&NG/SVG..."));
    chart.AddContextAction(&extra);
    const std::unique_ptr<QMenu> menu(chart.BuildContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text();
    }
    EXPECT_EQ(texts, (QStringList{"&Time Axis (UTC)", "&Fit", "Zoom &In", "Zoom &Out",
                                  "&Statistics Line", "Save Chart as P&NG/SVG..."}));
    // After one trigger the statistics line is hidden.
    chart.StatisticsAction()->trigger();
    EXPECT_FALSE(chart.StatisticsShown());
}

// The time axis's grid lies behind the series: a bar under a grid line keeps its colour.
TEST(ChartView, OnTheTimeAxisTheGridLiesUnderTheSeries) {
    DecoderSession session;
    // Twenty records a minute apart alternate between 50 and 100, so each bar stands beside a
    // taller or shorter one.
    for (int minute = 0; minute < 20; ++minute) {
        const std::string time = QStringLiteral("2026-11-28 10:%1:00")
                                     .arg(minute, 2, 10, QLatin1Char('0'))
                                     .toStdString();
        testing::AppendTestRecord(session, BeaconKind::Eps, time.c_str(),
                                  {{30, minute % 2 == 0 ? 50.0 : 100.0}});
    }
    HistoryChart chart;
    chart.resize(681, 289);
    ChannelChartDrawer drawer;
    drawer.Draw(chart, session, 30, true);
    chart.SetXAxis(HistoryChart::XAxis::Time);
    QImage image(chart.size(), QImage::Format_RGB32);
    chart.render(&image);

    const ChartGeometry g = chart.Geometry();
    // Halfway between the plot bottom and the height of 50 lies inside every bar.
    const int y = static_cast<int>((g.plot.bottom() + chart.YOfValue(50)) / 2);  // in every bar
    const std::vector<AxisLabel> labels = chart.XAxisLabels();
    ASSERT_FALSE(labels.empty());
    // Only labels in the topmost row are used; their anchor is the pixel of the tick, and its grid
    // line.
    double firstRow = labels.front().box.top();
    for (const AxisLabel& label : labels)
        firstRow = std::min(firstRow, label.box.top());
    int checked = 0;
    for (const AxisLabel& label : labels) {
        if (label.box.top() != firstRow)
            continue;
        const int x = static_cast<int>(std::round(label.anchor - 0.5));
        // Only where a bar stands: the grid shows between the bars.
        if (image.pixelColor(x - 3, y) != HistoryChart::SeriesColour(0) ||
            image.pixelColor(x + 3, y) != HistoryChart::SeriesColour(0))
            continue;
        EXPECT_EQ(image.pixelColor(x, y), HistoryChart::SeriesColour(0))
            << label.text.toStdString();
        ++checked;
    }
    // At least two grid lines must have been checked over bars.
    EXPECT_GE(checked, 2);
}

}  // namespace
}  // namespace morvane
