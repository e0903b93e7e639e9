/*
 * Checks how RecordTimes turns the store's timestamp texts into seconds, a count of unreadable
 * times, a time-sorted order of the readable rows and a pass gap. It also checks how FindRecord
 * resolves typed text to a record. The store is filled with Append, RecordTimes reads it with
 * Update, and the results come out of Rows. The first test appends more records, resets the store
 * and then swaps in another store, so it shows that results after each Update match the store as
 * it now stands.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "core/utc_time.h"
#include "plot/record_lookup.h"
#include "plot/record_times.h"

namespace morvane {
namespace {

// Wraps a C string as the TimestampText a stored record carries, so each case reads as plain text.
void Append(RecordStore& store, const char* time) {
    store.Append(TimestampText(time));
}

// Copies the order into a vector<int> so it can be compared with a braced list.
std::vector<int> Order(const TimeAxisRows& rows) {
    return {rows.order.begin(), rows.order.end()};
}

TEST(RecordTimes, ReadsEachLoadOnceAndFollowsAppendsAndResets) {
    RecordStore store;
    Append(store, "2026-11-28 09:41:23");
    Append(store, "");
    Append(store, "2026-11-28 09:41:30");
    RecordTimes times;
    times.Update(store);
    TimeAxisRows rows = times.Rows();
    // Row 1 has an empty time, so its seconds are NaN, it counts as unreadable, and it is left out
    // of the order.
    ASSERT_EQ(rows.seconds.size(), 3u);
    EXPECT_EQ(rows.seconds[0], 1795858883);
    EXPECT_TRUE(std::isnan(rows.seconds[1]));
    EXPECT_EQ(rows.unreadable, 1);
    EXPECT_EQ(Order(rows), (std::vector<int>{0, 2}));

    // The next file of the load: an earlier time arrives, so the order is sorted; equal times
    // keep record order.
    Append(store, "2026-11-28 09:41:23");
    // Rows 0 and 3 now share 09:41:23 and row 4 lies a day earlier, so the order becomes 4, then 0
    // before 3 by record order, then 2.
    Append(store, "2026-11-27 23:00:00");
    times.Update(store);
    rows = times.Rows();
    EXPECT_EQ(Order(rows), (std::vector<int>{4, 0, 3, 2}));
    EXPECT_EQ(rows.unreadable, 1);

    // A new load of fewer records starts over.
    store.ResetCount();
    // Once the store has been reset to fewer records, the earlier rows and their unreadable count
    // must not carry over.
    Append(store, "2018-01-14 21:18:20");
    times.Update(store);
    rows = times.Rows();
    ASSERT_EQ(rows.seconds.size(), 1u);
    EXPECT_EQ(rows.seconds[0], 1515964700);
    EXPECT_EQ(rows.unreadable, 0);
    EXPECT_EQ(Order(rows), (std::vector<int>{0}));

    // Another store with the same counts is not taken for this one.
    RecordStore other;
    // This store has one record, just like the reset store. Its "bad" time turns the unreadable
    // count to 1, which shows Update read it afresh.
    Append(other, "bad");
    times.Update(other);
    EXPECT_EQ(times.Rows().unreadable, 1);
}

TEST(RecordTimes, PassesAreSetApartByTheirGap) {
    // Beacons every 7 s; passes 90 minutes apart.
    RecordStore store;
    for (int pass = 0; pass < 3; ++pass) {
        for (int i = 0; i < 20; ++i)
            store.Append(TimestampText(UtcText(1795824000 + pass * 5400 + i * 7)));
    }
    RecordTimes times;
    times.Update(store);
    // With 7 s between beacons and 5400 s between passes, the gap comes out at 70 s, ten beacon
    // intervals. With one time or none, PassGapSeconds falls back to 60.
    EXPECT_EQ(times.Rows().passGap, 70);
    std::vector<double> one{5};
    EXPECT_EQ(PassGapSeconds(one), 60);
    std::vector<double> none;
    EXPECT_EQ(PassGapSeconds(none), 60);
}

TEST(RecordLookup, ANumberOrTheNearestTime) {
    RecordStore store;
    for (const char* time : {"2026-11-28 09:41:23", "", "2026-11-28 09:45:01",
                             "2026-11-28 09:45:01", "2026-11-29 10:00:00"})
        Append(store, time);
    RecordTimes times;
    times.Update(store);
    // Expected records are 1-based, while the rows behind them are 0-based. Records 3 and 4 share
    // 09:45:01, and the midpoint to 09:41:23 is 109 s on, at 09:43:12.
    const struct {
        const char* text;
        int record;
    } found[] = {
        {"3", 3},
        {"#5", 5},
        {" 1 ", 1},
        {"2026-11-28 09:41:23", 1},
        {"2026-11-28 09:43:11", 1},
        {"2026-11-28 09:43:12", 1},  // the middle: equally near goes to the earlier
        {"2026-11-28 09:43:13", 3},
        {"2026-11-28 09:45", 3},
        {"2026-11-28 20:00", 3},  // of two records of one time, the first
        {"2026-11-29", 5},
        {"2030-01-01", 5},
        {"2000-01-01T00:00:00Z", 1},
    };
    // Every readable text must give its record and leave the problem text empty.
    for (const auto& [text, record] : found) {
        const RecordLookup lookup = FindRecord(text, store.Count(), times.Rows());
        EXPECT_EQ(lookup.record, record) << text;
        EXPECT_TRUE(lookup.problem.empty()) << text << ": " << lookup.problem;
    }
    // With 5 records, 0, 6, signed numbers, words, hour 25, year 0000 and empty text each give
    // record 0 and a problem.
    for (const char* text : {"0", "6", "-1", "+5", "abc", "2026-11-28 25:00", "0000-03-01", ""}) {
        const RecordLookup lookup = FindRecord(text, store.Count(), times.Rows());
        EXPECT_EQ(lookup.record, 0) << text;
        EXPECT_FALSE(lookup.problem.empty()) << text;
    }
    // The message names the valid range from the count passed in, here 5.
    EXPECT_EQ(FindRecord("6", 5, times.Rows()).problem,
              "there is no record 6: records run from 1 to 5");
}

}  // namespace
}  // namespace morvane
