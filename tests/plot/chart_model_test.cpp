/*
 * Checks that ChartModel, following a RecordStore for a list of channels, refreshes incrementally
 * yet ends up the same as a model built fresh from the whole store. ExpectSameRows compares labels
 * and values by row, and points, rows and statistics along both axes. The tests append in batches,
 * change records behind the model's back, add out-of-order times, swap channels, reset the store
 * and switch between stores.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plot/chart_model.h"

namespace morvane {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kChannel = 7;
constexpr int kOther = 9;

// Puts value on kChannel and its negation on kOther, so the two series differ and a swapped
// channel order shows.
TelemetryRecord& Append(RecordStore& store, const std::string& time, double value) {
    TelemetryRecord& record = store.Append(TimestampText(time));
    record.values[kChannel] = value;
    record.values[kOther] = -value;
    return record;
}

std::string TimeAt(int minute) {
    return "2026-11-28 10:" + std::string(minute < 10 ? "0" : "") + std::to_string(minute) + ":00";
}

bool Same(double a, double b) {
    // NaN never equals itself, so two missing values must be taken as the same here.
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Everything a chart reads from the model, along both axes.
void ExpectSameRows(const ChartModel& actual, const ChartModel& expected) {
    ASSERT_EQ(actual.RowCount(), expected.RowCount());
    ASSERT_EQ(actual.SeriesCount(), expected.SeriesCount());
    // Rows are numbered from 1, while series and point indices start at 0.
    for (int row = 1; row <= expected.RowCount(); ++row) {
        EXPECT_EQ(actual.Label(row), expected.Label(row)) << row;
        for (int s = 0; s < expected.SeriesCount(); ++s)
            EXPECT_TRUE(Same(actual.Value(s, row), expected.Value(s, row))) << row;
    }
    for (ChartAxis axis : {ChartAxis::Records, ChartAxis::Time}) {
        const std::size_t points = expected.PointCount(axis);
        ASSERT_EQ(actual.PointCount(axis), points);
        for (std::size_t i = 0; i < points; ++i) {
            EXPECT_EQ(actual.XOfIndex(axis, i), expected.XOfIndex(axis, i)) << i;
            EXPECT_EQ(actual.RowOfIndex(axis, i), expected.RowOfIndex(axis, i)) << i;
        }
        for (int s = 0; s < expected.SeriesCount(); ++s) {
            const SeriesStatistics a = actual.Values(axis, s).Statistics(0, points);
            const SeriesStatistics e = expected.Values(axis, s).Statistics(0, points);
            EXPECT_EQ(a.count, e.count);
            EXPECT_TRUE(Same(a.mean, e.mean));
            EXPECT_TRUE(Same(a.standardDeviation, e.standardDeviation));
            EXPECT_TRUE(Same(a.last, e.last));
            const ValueExtent ae = actual.Values(axis, s).Extent(0, points);
            const ValueExtent ee = expected.Values(axis, s).Extent(0, points);
            EXPECT_EQ(ae.low, ee.low);
            EXPECT_EQ(ae.high, ee.high);
        }
    }
}

TEST(ChartModel, ARefreshReadsOnlyTheRecordsAppendedSinceTheLastOne) {
    RecordStore store;
    TelemetryRecord& first = Append(store, TimeAt(0), 1);
    for (int i = 1; i < 40; ++i)
        Append(store, TimeAt(i), i % 3 == 0 ? kNaN : i);
    const int channels[] = {kChannel, kOther};
    ChartModel model;
    model.Follow(store, channels);
    // Builds the time order now, so the next Follow has to extend an existing order.
    model.Values(ChartAxis::Time, 0);  // the time order made before the records arrive

    // Record 1 changes behind the model's back: a refresh that reads only new records keeps
    // what it read before.
    first.values[kChannel] = 1000;
    for (int i = 40; i < 3000; ++i)
        Append(store, TimeAt(i % 60), i % 7 == 0 ? kNaN : i * 0.5);
    model.Follow(store, channels);
    // Still 1 and not 1000, so the refresh did not reread record 1.
    EXPECT_EQ(model.Value(0, 1), 1);
    EXPECT_EQ(model.RowCount(), 3000);

    ChartModel fresh;
    // Back to 1 so the fresh model's whole read matches what the refreshed model kept.
    first.values[kChannel] = 1;
    fresh.Follow(store, channels);
    ExpectSameRows(model, fresh);

    // Another channel, or a store that started over, is read again whole.
    first.values[kChannel] = 1000;
    const int swapped[] = {kOther, kChannel};
    model.Follow(store, swapped);
    // kChannel is now series 1. The value 1000 shows the change of channels made the model reread
    // record 1.
    EXPECT_EQ(model.Value(1, 1), 1000);
    store.ResetCount();
    Append(store, TimeAt(5), 5);
    model.Follow(store, swapped);
    // The model had read 3000 rows and must drop them all for the single record after the reset.
    EXPECT_EQ(model.RowCount(), 1);
    EXPECT_EQ(model.Value(1, 1), 5);
}

TEST(ChartModel, TheTimeOrderFollowsAppendsInOrderAndOutOfOrder) {
    // Appends in time order extend the time order; an earlier time reorders it; a record without
    // a readable time has no place on the time axis.
    const std::vector<std::vector<std::string>> loads = {
        {TimeAt(1), TimeAt(2), TimeAt(4)},
        {TimeAt(5), "", TimeAt(6)},
        {TimeAt(3), TimeAt(7)},
        {TimeAt(8)},
    };
    RecordStore store;
    const int channels[] = {kChannel};
    ChartModel model;
    double value = 0;
    for (const auto& load : loads) {
        for (const std::string& time : load)
            Append(store, time, ++value);
        model.Follow(store, channels);
        model.Values(ChartAxis::Time, 0);
        ChartModel fresh;
        fresh.Follow(store, channels);
        // Compared after every batch, so each kind of append is checked on its own.
        ExpectSameRows(model, fresh);
    }
    // Nine records are appended in all; the one with an empty time is unreadable, leaving 8 points
    // on the time axis.
    EXPECT_EQ(model.UnreadableTimes(), 1);
    ASSERT_EQ(model.PointCount(ChartAxis::Time), 8u);
    // Values count up in append order. 10:03 is the 7th record appended (3 + 3 + 1), so time index
    // 2 holds row 7 and value 7.
    EXPECT_EQ(model.RowOfIndex(ChartAxis::Time, 2), 7);  // 10:03 between 10:02 and 10:04
    EXPECT_EQ(model.Values(ChartAxis::Time, 0)[2], 7);
}

TEST(ChartModel, GoingBackAndForthBetweenStoresShowsEachWhole) {
    RecordStore eps;
    RecordStore uhf;
    for (int i = 0; i < 20; ++i)
        Append(eps, TimeAt(i), i);
    for (int i = 0; i < 5; ++i)
        Append(uhf, TimeAt(30 + i), 100 + i);
    const int channels[] = {kChannel};
    ChartModel model;
    for (int round = 0; round < 2; ++round) {
        model.Follow(eps, channels);
        // At the end of round 0 eps gains a record, so round 1 must read it whole again with 21
        // rows instead of keeping the uhf rows.
        EXPECT_EQ(model.RowCount(), 20 + round);
        EXPECT_EQ(model.Label(2), "10:01:00");
        model.Follow(uhf, channels);
        EXPECT_EQ(model.RowCount(), 5);
        EXPECT_EQ(model.Value(0, 5), 104);
        // The uhf times ascend, so row 1 is also the first point on the time axis.
        EXPECT_EQ(model.XOfRow(ChartAxis::Time, 1), model.XOfIndex(ChartAxis::Time, 0));
        Append(eps, TimeAt(50), 50);
    }
}

}  // namespace
}  // namespace morvane
