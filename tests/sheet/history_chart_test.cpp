#include <cmath>

#include <gtest/gtest.h>
#include <QImage>

#include "sheet/channel_chart.h"
#include "sheet/history_chart.h"

namespace morvane {
namespace {

void Fill(DecoderSession& session, BeaconKind kind, int count) {
    for (int i = 0; i < count; ++i) {
        session.currentTimestamp.Assign("2018-01-14 21:18:20");
        session.AppendRecord(kind).values[kind == BeaconKind::Eps ? 21 : 55] = i % 2;
    }
}

TEST(ChannelChart, CategoryAxisFollowsTheStoreCount) {
    const std::pair<int, int> divisors[] = {{101, 2}, {124, 2}, {125, 2}, {126, 3},  {174, 3},
                                            {175, 4}, {225, 4}, {275, 6}, {1000, 20}};
    for (const auto& [rows, d] : divisors)
        EXPECT_EQ(CategoryDivisor(rows), d) << rows;

    for (const auto& [count, automatic, d] :
         {std::tuple{100, true, 0}, std::tuple{101, false, 2}, std::tuple{500, false, 10}}) {
        DecoderSession session;
        Fill(session, BeaconKind::Eps, count);
        Fill(session, BeaconKind::Uhf, 30);
        HistoryChart chart;
        ChannelChartDrawer drawer;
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
    EXPECT_EQ(chart.RowValue(1), 171);
    EXPECT_EQ(chart.RowLabelText(1), "");
    EXPECT_EQ(chart.RowLabelText(2), "21:18:20");
    EXPECT_EQ(chart.RowLabelText(3), "21:1");
    EXPECT_EQ(chart.RowLabelText(4), "");
    drawer.Draw(chart, session, 49, true);
    EXPECT_EQ(chart.Type(), HistoryChart::ChartType::Bar2d);
    EXPECT_EQ(chart.SeriesPen(), 1);
    EXPECT_EQ(chart.RowDescription(2), "#2  21:18:20  171");

    // A new load of fewer records: the drawer's kept labels are not reused.
    session.ResetRecordCounts();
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
    for (int rows : {3, 100000}) {
        for (auto type : {HistoryChart::ChartType::Bar2d, HistoryChart::ChartType::Line2d}) {
            HistoryChart chart;
            chart.resize(600, 300);
            std::vector<double> values(rows);
            for (int i = 0; i < rows; ++i)
                values[i] = i % 7 == 3 ? std::nan("") : i % 50;
            chart.SetRows(values, {});
            chart.SetChartType(type);
            chart.SetSeriesPen(type == HistoryChart::ChartType::Bar2d ? 1 : 30);
            QImage image(chart.size(), QImage::Format_RGB32);
            chart.render(&image);
            // Some series colour was drawn.
            bool drawn = false;
            for (int y = 0; y < image.height() && !drawn; ++y) {
                for (int x = 0; x < image.width() && !drawn; ++x) {
                    drawn = image.pixelColor(x, y) == QColor(0, 0, 160);
                }
            }
            EXPECT_TRUE(drawn) << rows;
            EXPECT_GE(chart.RowAt(QPoint(300, 150)), 1);
        }
    }
}

}  // namespace
}  // namespace morvane
