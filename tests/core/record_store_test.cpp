/*
 * Exercises how DecoderSession appends stamped records to its EPS and UHF stores, how
 * ResetRecordCounts rewinds the counts without clearing records, and how a RecordStore grows while
 * its records keep their addresses.
 */
#include "core/decoder_session.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(RecordStore, AppendStampsTheCurrentTimestampAndResetKeepsOldRecords) {
    DecoderSession session;
    EXPECT_FALSE(session.epsCountSet);
    // Assign keeps only the first 19 characters, so the fractional seconds are dropped both from
    // the record's stamp and from currentTimestamp itself.
    session.currentTimestamp.Assign("2018-01-14 21:18:51.691867");
    TelemetryRecord& first = session.AppendRecord(BeaconKind::Eps);
    first.values[3] = 7;
    session.AppendRecord(BeaconKind::Eps).values[3] = 8;
    EXPECT_EQ(session.epsStore.Count(), 2);
    EXPECT_EQ(session.uhfStore.Count(), 0);
    EXPECT_EQ(session.epsStore.Record(1)->timestamp.View(), "2018-01-14 21:18:51");

    // Afterwards epsCountSet is true and the count is 0, but the stored records and
    // currentTimestamp are left as they were.
    session.ResetRecordCounts();
    EXPECT_TRUE(session.epsCountSet);
    EXPECT_EQ(session.epsStore.Count(), 0);
    EXPECT_EQ(session.currentTimestamp.View(), "2018-01-14 21:18:51");
    session.currentTimestamp.Assign("2019-02-02 00:00:00");
    // Appending after the reset reuses slot 1: the same address with its old values still in
    // place; record 2 keeps its old contents and stamp until it is appended again.
    TelemetryRecord& overwritten = session.AppendRecord(BeaconKind::Eps);
    EXPECT_EQ(&overwritten, session.epsStore.Record(1));
    EXPECT_EQ(overwritten.values[3], 7);  // the decoder overwrites the values it owns
    EXPECT_EQ(session.epsStore.Record(2)->values[3], 8);
    EXPECT_EQ(session.epsStore.Record(2)->timestamp.View(), "2018-01-14 21:18:51");
}

TEST(RecordStore, GrowsPastAThousandRecordsWithoutMovingThem) {
    RecordStore store;
    // Numbering starts at 1, so Record(0) has no record; Record(1000) answers even for an empty
    // store, so Record is bounded by capacity, not by count.
    EXPECT_EQ(store.Record(0), nullptr);
    ASSERT_NE(store.Record(1000), nullptr);
    const TelemetryRecord* first = nullptr;
    for (int n = 1; n <= 5000; ++n) {
        TelemetryRecord& record = store.Append(TimestampText("t"));
        record.values[0] = n;
        if (n == 1)
            first = &record;
    }
    EXPECT_EQ(store.Count(), 5000);
    EXPECT_EQ(store.Record(1), first);
    // Each sampled record still holds its own number after 5000 appends.
    for (int n : {1, 1000, 1001, 1024, 1025, 5000}) {
        EXPECT_EQ(store.Record(n)->values[0], n);
    }
    // One past Capacity() is out of range and gives nullptr.
    EXPECT_EQ(store.Record(store.Capacity() + 1), nullptr);
}

}  // namespace
}  // namespace morvane
