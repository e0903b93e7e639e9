#include "texts/record_texts.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(RecordTexts, SheetTextsComeFromRecordNOfBothStores) {
    DecoderSession session;
    session.ResetRecordCounts();
    EXPECT_FALSE(TimeSpanText(session));
    session.currentTimestamp.Assign("2018-01-14 10:00:00");
    session.AppendRecord(BeaconKind::Eps).values[0] = 86400;
    session.currentTimestamp.Assign("2018-01-14 11:00:00");
    TelemetryRecord& second = session.AppendRecord(BeaconKind::Eps);
    second.values[21] = 1;
    session.AppendRecord(BeaconKind::Uhf).values[50] = 42;

    const QLocale c = QLocale::c();
    const auto first = RecordValueTexts(session, 1, c);
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)[0], "86400");
    EXPECT_EQ((*first)[21], "False");
    EXPECT_EQ((*first)[41], "0.0");
    EXPECT_EQ((*first)[49], "0x0");
    EXPECT_EQ((*first)[50], "42");
    const auto beyondUhfCount = RecordValueTexts(session, 2, c);
    EXPECT_EQ((*beyondUhfCount)[21], "True");
    EXPECT_EQ((*beyondUhfCount)[50], "");  // no UHF record 2 in this load
    EXPECT_FALSE(RecordValueTexts(session, 0, c));
    EXPECT_FALSE(RecordValueTexts(session, 3, c));

    // Past a thousand records the EPS store grows; the UHF record of the same number is none.
    for (int i = 0; i < 3000; ++i)
        session.AppendRecord(BeaconKind::Eps).values[1] = 7;
    const auto far = RecordValueTexts(session, 3000, c);
    ASSERT_TRUE(far);
    EXPECT_EQ((*far)[1], "7");
    EXPECT_EQ((*far)[55], "");

    EXPECT_EQ(*TimeSpanText(session), "time span: 2018-01-14 10:00:00 -> 2018-01-14 11:00:00");
    EXPECT_EQ(*ObcTimestampText(session, 1, QLocale(QLocale::German, QLocale::Germany)),
              "OBC Timestamp: 02.01.70");
    EXPECT_FALSE(ObcTimestampText(session, -3, c));
    EXPECT_FALSE(ObcTimestampText(session, 4000, c));
}

// A store keeps older records above its count: none of them may show after a smaller load.
TEST(RecordTexts, RecordsOfAnEarlierLoadNeverShow) {
    DecoderSession session;
    session.ResetRecordCounts();
    session.currentTimestamp.Assign("2026-01-01 00:00:00");
    for (int i = 0; i < 5; ++i) {
        session.AppendRecord(BeaconKind::Eps).values[0] = 1000;
        session.AppendRecord(BeaconKind::Uhf).values[50] = 9;
    }
    session.ResetRecordCounts();
    session.AppendRecord(BeaconKind::Uhf).values[50] = 3;

    const QLocale c = QLocale::c();
    const auto first = RecordValueTexts(session, 1, c);
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)[0], "");  // no EPS record in this load
    EXPECT_EQ((*first)[50], "3");
    EXPECT_FALSE(RecordValueTexts(session, 2, c));
    EXPECT_FALSE(ObcTimestampText(session, 1, c));
    EXPECT_FALSE(TimeSpanText(session));
}

TEST(RecordTexts, TheNavigatorRunsOverTheLoadedRecords) {
    const struct {
        int eps;
        int uhf;
        int first;
        int last;
    } cases[] = {{0, 0, 0, 0}, {0, 4, 1, 1}, {24, 12, 1, 24}, {3, 7, 1, 3}};
    for (const auto& c : cases) {
        DecoderSession session;
        for (int i = 0; i < 9; ++i)  // an earlier load, larger than every case
            session.AppendRecord(BeaconKind::Eps);
        session.ResetRecordCounts();
        for (int i = 0; i < c.eps; ++i)
            session.AppendRecord(BeaconKind::Eps);
        for (int i = 0; i < c.uhf; ++i)
            session.AppendRecord(BeaconKind::Uhf);
        const NavigatorRange range = NavigatorRangeOf(session);
        EXPECT_EQ(range.first, c.first) << c.eps << " " << c.uhf;
        EXPECT_EQ(range.last, c.last) << c.eps << " " << c.uhf;
    }
}

// The span runs from the earliest to the latest time, whatever the order of the records (a
// SatNOGS export lists the newest first); unreadable times are left out.
TEST(RecordTexts, TheTimeSpanRunsFromTheEarliestToTheLatestReception) {
    DecoderSession session;
    session.ResetRecordCounts();
    ReceptionSpan span;
    span.Update(session.epsStore);
    EXPECT_FALSE(span.Text());
    for (const char* time : {"2026-11-28 18:33:01", "", "2026-11-28 18:25:40", "garbage",
                             "2026-11-28 18:18:59", "2026-11-28 18:30:00"}) {
        session.currentTimestamp.Assign(time);
        session.AppendRecord(BeaconKind::Eps);
    }
    EXPECT_EQ(*TimeSpanText(session), "time span: 2026-11-28 18:18:59 -> 2026-11-28 18:33:01");
    // Kept up to date record by record, and read again after a reset.
    span.Update(session.epsStore);
    EXPECT_EQ(*span.Text(), "time span: 2026-11-28 18:18:59 -> 2026-11-28 18:33:01");
    session.currentTimestamp.Assign("2026-11-28 18:40:00");
    session.AppendRecord(BeaconKind::Eps);
    span.Update(session.epsStore);
    EXPECT_EQ(*span.Text(), "time span: 2026-11-28 18:18:59 -> 2026-11-28 18:40:00");
    session.ResetRecordCounts();
    session.currentTimestamp.Assign("2026-12-01 06:00:00");
    session.AppendRecord(BeaconKind::Eps);
    span.Update(session.epsStore);
    EXPECT_EQ(*span.Text(), "time span: 2026-12-01 06:00:00 -> 2026-12-01 06:00:00");
}

}  // namespace
}  // namespace morvane
