/*
 * Tests the chart of one channel's history at two levels. First, ChannelChartDrawer fills a
 * HistoryChart from a DecoderSession's store: a row count, a category scale, a chart type and a
 * pen. Second, the HistoryChart is given rows directly, rendered into a QImage and read back pixel
 * by pixel. Pixels are sorted by colour into the series' blue (IsSeries) or dark ink (IsInk), so
 * gaps, dots, label placement and the reserved corner can be checked as a user would see them.
 * Sessions are filled by assigning currentTimestamp before each AppendRecord, because each record
 * takes the time current when it is appended.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include <QImage>

#include "sheet/channel_chart.h"
#include "sheet/history_chart.h"

namespace morvane {
namespace {

// Appends count records of one kind, all with the same reception time, storing 0, 1, 0, 1, ... in
// channel 21 for EPS or 55 for UHF; these are the channels drawn below, so each draw sees the
// store of that kind.
void Fill(DecoderSession& session, BeaconKind kind, int count) {
    for (int i = 0; i < count; ++i) {
        session.currentTimestamp.Assign("2018-01-14 21:18:20");
        session.AppendRecord(kind).values[kind == BeaconKind::Eps ? 21 : 55] = i % 2;
    }
}

TEST(ChannelChart, CategoryAxisFollowsTheStoreCount) {
    // Pairs of record count and the divisor CategoryDivisor must return; the table starts at 101
    // because the loop below expects the scale to stay automatic at 100 records.
    const std::pair<int, int> divisors[] = {{101, 2}, {124, 2}, {125, 2}, {126, 3},  {174, 3},
                                            {175, 4}, {225, 4}, {275, 6}, {1000, 20}};
    for (const auto& [rows, d] : divisors)
        EXPECT_EQ(CategoryDivisor(rows), d) << rows;

    // Each tuple is a record count, whether the category scale stays automatic, and the divisions
    // expected otherwise: 100 records stay automatic, 101 gives 2 and 500 gives 10, matching the
    // table above.
    for (const auto& [count, automatic, d] :
         {std::tuple{100, true, 0}, std::tuple{101, false, 2}, std::tuple{500, false, 10}}) {
        DecoderSession session;
        Fill(session, BeaconKind::Eps, count);
        // Thirty UHF records give the second draw a store whose count differs from every EPS count
        // used here.
        Fill(session, BeaconKind::Uhf, 30);
        HistoryChart chart;
        ChannelChartDrawer drawer;
        // The last argument picks bars: the next test expects Bar2d with pen 1 when true and
        // Line2d with pen 30 when false.
        drawer.Draw(chart, session, 21, true);
        EXPECT_EQ(chart.RowCount(), count);
        EXPECT_EQ(chart.CategoryScaleAuto(), automatic);
        if (!automatic) {
            EXPECT_EQ(chart.DivisionsPerLabel(), d);
            EXPECT_EQ(chart.DivisionsPerTick(), d);
        }
        drawer.Draw(chart, session, 55, true);  // the UHF store's count decides
        EXPECT_EQ(chart.RowCount(), 30);
        EXPECT_TRUE(chart.CategoryScaleAuto());
    }
}

TEST(ChannelChart, RowsHoldStoredValuesAndTimeOfDayLabels) {
    DecoderSession session;
    // Four reception times: empty, full, cut after the minutes' first digit, and date only; the
    // labels expected below are whatever follows the date, so "" for the first and last.
    for (const char* time : {"", "2018-01-14 21:18:20", "2018-01-14 21:1", "2018-01-14"}) {
        session.currentTimestamp.Assign(time);
        session.AppendRecord(BeaconKind::Eps).values[49] = 171;
    }
    HistoryChart chart;
    ChannelChartDrawer drawer;
    drawer.Draw(chart, session, 49, false);
    EXPECT_EQ(chart.Type(), HistoryChart::ChartType::Line2d);
    EXPECT_EQ(chart.SeriesPen(), 30);
    ASSERT_EQ(chart.RowCount(), 4);
    // Rows are numbered from 1, so row 1 is the first record.
    EXPECT_EQ(chart.RowValue(1), 171);
    EXPECT_EQ(chart.RowLabelText(1), "");
    EXPECT_EQ(chart.RowLabelText(2), "21:18:20");
    EXPECT_EQ(chart.RowLabelText(3), "21:1");
    EXPECT_EQ(chart.RowLabelText(4), "");
    drawer.Draw(chart, session, 49, true);
    EXPECT_EQ(chart.Type(), HistoryChart::ChartType::Bar2d);
    EXPECT_EQ(chart.SeriesPen(), 1);
    // The description joins "#" and the row number, the time label and the value, separated by two
    // spaces.
    EXPECT_EQ(chart.RowDescription(2), "#2  21:18:20  171");

    // A new load of fewer records: the drawer's kept labels are not reused.
    session.ResetRecordCounts();
    // After ResetRecordCounts the EPS store counts 0 records, so the chart holds no rows, and the
    // next two records must label rows 1 and 2 with their own times.
    drawer.Draw(chart, session, 49, true);
    EXPECT_EQ(chart.RowCount(), 0);
    for (const char* time : {"2026-11-28 09:41:23", "2026-11-28 09:42:34"}) {
        session.currentTimestamp.Assign(time);
        session.AppendRecord(BeaconKind::Eps).values[49] = 5;
    }
    drawer.Draw(chart, session, 49, true);
    ASSERT_EQ(chart.RowCount(), 2);
    EXPECT_EQ(chart.RowLabelText(1), "09:41:23");
    EXPECT_EQ(chart.RowLabelText(2), "09:42:34");
    EXPECT_EQ(chart.RowValue(2), 5);
}

TEST(HistoryChart, DrawsBarsLinesAndSkipsRowsWithoutValue) {
    // A run of rows without a value in the middle: the columns over it stay empty, with a few
    // rows (a bar or point each) and with many (each pixel column a summary), as bars and line.
    for (int rows : {9, 100000}) {
        // The 1-based gap rows: with 9 rows, 36 / 9 + 1 = 5 and 45 / 9 = 5, so only row 5; with
        // 100000 rows, rows 44445 to 55555.
        const int gapFirst = rows * 4 / 9 + 1;
        const int gapLast = rows * 5 / 9;
        for (auto type : {HistoryChart::ChartType::Bar2d, HistoryChart::ChartType::Line2d}) {
            SCOPED_TRACE(testing::Message() << rows << " rows, type " << static_cast<int>(type));
            HistoryChart chart;
            chart.resize(600, 300);
            std::vector<double> values(rows);
            // Values outside the gap run from 10 to 59, so each bar or point lies well above the
            // bottom of the plot.
            for (int i = 0; i < rows; ++i)
                values[i] = i + 1 >= gapFirst && i + 1 <= gapLast ? std::nan("") : 10 + i % 50;
            chart.SetRows(values, {});
            chart.SetChartType(type);
            // The same pens the drawer sets for each chart type.
            chart.SetSeriesPen(type == HistoryChart::ChartType::Bar2d ? 1 : 30);
            QImage image(chart.size(), QImage::Format_RGB32);
            chart.render(&image);
            // Within the plot, below the statistics line and above the axis labels.
            const auto seriesIn = [&image](int x) {
                for (int y = 40; y < 220; ++y) {
                    const QColor c = image.pixelColor(x, y);  // the series' blue, or its edge
                    if (c.blue() > 90 && c.red() < 110 && c.green() < 110)
                        return true;
                }
                return false;
            };
            int drawn = 0;
            int gapColumns = 0;
            for (int x = 0; x < image.width(); ++x) {
                // RowAt maps a pixel column to a 1-based row; columns that map to no gap row are
                // counted toward the drawn total.
                const int row = chart.RowAt(QPoint(x, 150));
                if (row >= gapFirst && row <= gapLast) {
                    ++gapColumns;
                    EXPECT_FALSE(seriesIn(x)) << "column " << x << " over row " << row;
                } else {
                    drawn += seriesIn(x) ? 1 : 0;
                }
            }
            // One of 9 rows spans tens of pixel columns across a 600-pixel chart, and a ninth of
            // 100000 rows spans a ninth of the plot, so both cases exceed 20.
            EXPECT_GT(gapColumns, 20);
            EXPECT_GT(drawn, 100);
            EXPECT_GE(chart.RowAt(QPoint(300, 150)), 1);
        }
    }
}

// Marks rows without a value.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

QImage Render(HistoryChart& chart) {
    QImage image(chart.size(), QImage::Format_RGB32);
    chart.render(&image);
    return image;
}

// Dark in all three channels: the text and axis lines, not the blue series.
bool IsInk(QColor c) {
    return c.red() < 140 && c.green() < 140 && c.blue() < 140;
}

// The same colour test as the lambda in the test above.
bool IsSeries(QColor c) {
    return c.blue() > 90 && c.red() < 110 && c.green() < 110;
}

// The chart as the window has it: its size, and the chart-type box in the bottom right corner.
void LikeTheWindow(HistoryChart& chart) {
    chart.resize(681, 289);
    // The chart-type box's size; the label tests below check that nothing is drawn in it.
    chart.SetReservedCorner(QSize(33, 17));
}

// Labels "HH:MM:SS" from 09:00:00, one second per row, so each text is distinct; for example, r =
// 3661 gives "10:01:01".
std::vector<RowLabel> TimeLabels(int rows) {
    std::vector<RowLabel> labels;
    for (int r = 0; r < rows; ++r) {
        const std::string text = QStringLiteral("%1:%2:%3")
                                     .arg(9 + r / 3600, 2, 10, QChar('0'))
                                     .arg(r / 60 % 60, 2, 10, QChar('0'))
                                     .arg(r % 60, 2, 10, QChar('0'))
                                     .toStdString();
        labels.emplace_back(text);
    }
    return labels;
}

TEST(HistoryChart, LabelsStandWholeAndCentredUnderTheirRows) {
    // Counts on both sides of 100; above it the test sets the manual scale the drawer would, with
    // CategoryDivisor for both divisions.
    for (int rows : {1, 3, 36, 100, 101, 1000}) {
        HistoryChart chart;
        LikeTheWindow(chart);
        std::vector<double> values(rows);
        for (int r = 0; r < rows; ++r)
            values[r] = 5 + r % 4;
        chart.SetRows(values, TimeLabels(rows));
        if (rows > 100)
            chart.SetCategoryScaleManual(CategoryDivisor(rows), CategoryDivisor(rows));
        const std::vector<AxisLabel> labels = chart.XAxisLabels();
        ASSERT_FALSE(labels.empty()) << rows;
        const QRectF corner(681 - 33, 289 - 17, 33, 17);
        const int step = rows > 100 ? CategoryDivisor(rows) : 0;
        int expectedRow = 1;
        for (const AxisLabel& label : labels) {
            // The labels' texts are distinct: the text tells the row.
            int row = 1;
            // Finds the row by its text; it stops at the last row if no text matches, and the
            // assertion that follows then fails.
            while (row < rows && chart.RowLabelText(row) != label.text)
                ++row;
            ASSERT_EQ(chart.RowLabelText(row), label.text);
            if (step > 0) {
                EXPECT_EQ(row, expectedRow) << rows;  // every d-th row: 1, 1 + d, ...
                expectedRow += step;
            }
            // Each label is anchored at its row's x, its box is centred on the anchor, and the box
            // lies inside the chart and outside the reserved corner.
            EXPECT_NEAR(label.anchor, chart.XOfRow(row), 0.01) << rows;
            EXPECT_NEAR(label.box.center().x(), label.anchor, 0.01) << rows;
            EXPECT_TRUE(QRectF(chart.rect()).contains(label.box))
                << rows << " " << label.text.toStdString();
            EXPECT_FALSE(label.box.intersects(corner)) << rows << " " << label.text.toStdString();
        }
        if (step > 0) {
            // One label every step rows from row 1: 101 rows with step 2 give rows 1 to 101, (101
            // - 1) / 2 + 1 = 51 labels.
            EXPECT_EQ(static_cast<int>(labels.size()), (rows - 1) / step + 1);
        }
    }
}

TEST(HistoryChart, LabelInkCentresOnItsBarAndStaysClearOfTheCorner) {
    // Pixel by pixel, as a user sees it: the letters of each label against the bar above.
    for (int rows : {3, 36}) {
        HistoryChart chart;
        LikeTheWindow(chart);
        // All values are 8, so the y of value 4 lies halfway up every bar.
        chart.SetRows(std::vector<double>(rows, 8), TimeLabels(rows));
        const QImage image = Render(chart);
        const int barRow = static_cast<int>(chart.YOfValue(4));
        for (const AxisLabel& label : chart.XAxisLabels()) {
            // The bar under the label's anchor: the run of series pixels across it.
            int left = static_cast<int>(label.anchor), right = left;
            // Widens left and right from the anchor while the pixels are series blue, giving the
            // bar's edges at barRow.
            while (IsSeries(image.pixelColor(left - 1, barRow)))
                --left;
            while (IsSeries(image.pixelColor(right + 1, barRow)))
                ++right;
            ASSERT_TRUE(IsSeries(image.pixelColor(static_cast<int>(label.anchor), barRow)));
            int inkLeft = image.width(), inkRight = -1, inkBottom = -1;
            // Scans from the box's top to the image's bottom, 4 pixels wider on each side, so ink
            // that spills past the box is still found.
            for (int y = static_cast<int>(label.box.top()); y < image.height(); ++y) {
                for (int x = static_cast<int>(label.box.left()) - 4;
                     x <= static_cast<int>(label.box.right()) + 4; ++x) {
                    if (IsInk(image.pixelColor(x, y))) {
                        inkLeft = std::min(inkLeft, x);
                        inkRight = std::max(inkRight, x);
                        inkBottom = std::max(inkBottom, y);
                    }
                }
            }
            ASSERT_GE(inkRight, inkLeft) << rows;
            // The letters' centre must lie within one pixel of the bar's centre.
            EXPECT_NEAR((inkLeft + inkRight) / 2.0, (left + right) / 2.0, 1.0)
                << rows << " " << label.text.toStdString();
            // Ink in the last two pixel rows would mean the text was cut off by the chart's edge.
            EXPECT_LT(inkBottom, image.height() - 2) << "cut at the bottom";
        }
        // The reserved 33 by 17 corner at the bottom right must hold no ink.
        for (int y = 289 - 17; y < 289; ++y) {
            for (int x = 681 - 33; x < 681; ++x)
                ASSERT_FALSE(IsInk(image.pixelColor(x, y))) << "under the chart-type box";
        }
    }
}

TEST(HistoryChart, ALoneValueAndASingleRecordAreDrawnAsDots) {
    // In the first case, the 5 at row 2 has no value on either side, so no line segment can show
    // it; the second case has a single record.
    const std::vector<double> cases[] = {{kNaN, 5, kNaN, 2, 3, kNaN}, {5}};
    for (const std::vector<double>& values : cases) {
        HistoryChart chart;
        LikeTheWindow(chart);
        chart.SetRows(values, {});
        chart.SetChartType(HistoryChart::ChartType::Line2d);
        chart.SetSeriesPen(30);
        const QImage image = Render(chart);
        // The column of the value 5: row 1 when there is one record, row 2 otherwise.
        const int cx = static_cast<int>(chart.XOfRow(values.size() == 1 ? 1 : 2));
        const int cy = static_cast<int>(chart.YOfValue(5));
        int dot = 0;
        // At least 9 series pixels in a 9 by 9 square around the point, as much as a 3 by 3 dot.
        for (int y = cy - 4; y <= cy + 4; ++y) {
            for (int x = cx - 4; x <= cx + 4; ++x)
                dot += IsSeries(image.pixelColor(x, y));
        }
        EXPECT_GE(dot, 9) << values.size();
    }
}

TEST(HistoryChart, AnEmptyStoreSaysSoInsteadOfBareAxes) {
    HistoryChart chart;
    LikeTheWindow(chart);
    chart.SetRows({}, {});
    // With no rows the chart gives placeholder text rather than an empty plot.
    EXPECT_EQ(chart.Placeholder(), "no records");
    const QImage image = Render(chart);
    int ink = 0, inkAway = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Counts pixels that are dark or exactly the grey (90, 90, 90); every other colour is
            // skipped.
            if (!IsInk(image.pixelColor(x, y)) && image.pixelColor(x, y) != QColor(90, 90, 90))
                continue;
            // A 120 by 24 window around (340, 144), close to the centre of the 681 by 289 chart.
            const bool central = std::abs(x - 340) < 60 && std::abs(y - 144) < 12;
            (central ? ink : inkAway) += 1;
        }
    }
    EXPECT_GT(ink, 20);     // the words, in the middle
    EXPECT_EQ(inkAway, 0);  // and no axis anywhere
    // With no rows, RowAt gives 0 even at the chart's centre.
    EXPECT_EQ(chart.RowAt(QPoint(340, 144)), 0);
}

}  // namespace
}  // namespace morvane
