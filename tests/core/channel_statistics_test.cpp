/*
 * Tests the running channel statistics. RecordStore::Now takes a mark, and OnlyAppendedSince tells
 * whether records were only appended since that mark or whether the count was reset.
 * LoadStatistics::Update uses this on the session's stores to add just the new records, or to
 * start again after a reset. Update returns whether anything changed. Of(channel) gives the count,
 * minimum, maximum and mean, with NaN values left out.
 */
#include "core/channel_statistics.h"

#include <cmath>

#include <gtest/gtest.h>

namespace morvane {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Appends one record and sets a single channel. Channels 22 and 57 later show counts of 3 and 1 at
// 0, so the other values default to 0 and are counted.
void Append(DecoderSession& session, BeaconKind kind, int channel, double value) {
    session.AppendRecord(kind).values[channel] = value;
}

void ExpectStatistics(const ChannelStatistics& s, std::int64_t count, double minimum,
                      double maximum, double mean) {
    EXPECT_EQ(s.count, count);
    // With no values, the minimum and maximum are not checked.
    if (count == 0)
        return;
    EXPECT_EQ(s.minimum, minimum);
    EXPECT_EQ(s.maximum, maximum);
    EXPECT_DOUBLE_EQ(s.Mean(), mean);
}

TEST(StoreMark, OnlyAppendsSinceAMarkKeepTheRecordsBeforeIt) {
    RecordStore store;
    store.Append({});
    const RecordStore::Mark mark = store.Now();
    EXPECT_TRUE(store.OnlyAppendedSince(mark));
    store.Append({});
    store.Append({});
    EXPECT_TRUE(store.OnlyAppendedSince(mark));
    // A reset followed by as many appends as the count had, or more, is still told apart.
    store.ResetCount();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(store.OnlyAppendedSince(mark));
        store.Append({});
    }
    EXPECT_FALSE(store.OnlyAppendedSince(mark));
}

TEST(LoadStatistics, FollowTheLoadRecordByRecordAndStartAgainAfterAReset) {
    DecoderSession session;
    LoadStatistics statistics;
    // The first Update returns true even on an empty session.
    EXPECT_TRUE(statistics.Update(session));
    ExpectStatistics(statistics.Of(30), 0, 0, 0, 0);

    Append(session, BeaconKind::Eps, 30, 7000);
    Append(session, BeaconKind::Eps, 30, kNaN);  // no value: left out
    Append(session, BeaconKind::Eps, 30, 8000);
    Append(session, BeaconKind::Uhf, 56, -5);
    EXPECT_TRUE(statistics.Update(session));
    ExpectStatistics(statistics.Of(30), 2, 7000, 8000, 7500);
    ExpectStatistics(statistics.Of(56), 1, -5, -5, -5);
    ExpectStatistics(statistics.Of(22), 3, 0, 0, 0);
    ExpectStatistics(statistics.Of(57), 1, 0, 0, 0);
    // A second Update with nothing new returns false.
    EXPECT_FALSE(statistics.Update(session));

    // Appends are added to what was there.
    Append(session, BeaconKind::Eps, 30, 6000);
    EXPECT_TRUE(statistics.Update(session));
    // Added onto the earlier values: (7000 + 8000 + 6000) / 3 = 7000.
    ExpectStatistics(statistics.Of(30), 3, 6000, 8000, 7000);
    ExpectStatistics(statistics.Of(56), 1, -5, -5, -5);

    // A new load that overwrites as many records as there were, and more.
    session.ResetRecordCounts();
    for (double v : {1.0, 2.0, 3.0, 4.0, 5.0})
        Append(session, BeaconKind::Eps, 30, v);
    EXPECT_TRUE(statistics.Update(session));
    ExpectStatistics(statistics.Of(30), 5, 1, 5, 3);
    // After the reset, UHF has no new records, so channel 56 drops to a count of 0.
    ExpectStatistics(statistics.Of(56), 0, 0, 0, 0);
}

}  // namespace
}  // namespace morvane
