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
    EXPECT_EQ((*beyondUhfCount)[50], "0");
    EXPECT_FALSE(RecordValueTexts(session, 0, c));

    // Past a thousand records the EPS store grows; the UHF record of the same number shows zeros.
    for (int i = 0; i < 3000; ++i)
        session.AppendRecord(BeaconKind::Eps).values[1] = 7;
    const auto far = RecordValueTexts(session, 3000, c);
    ASSERT_TRUE(far);
    EXPECT_EQ((*far)[1], "7");
    EXPECT_EQ((*far)[55], "False");

    EXPECT_EQ(*TimeSpanText(session), "time span: 2018-01-14 10:00:00 -> 2018-01-14 11:00:00");
    EXPECT_EQ(*ObcTimestampText(session, 1, QLocale(QLocale::German, QLocale::Germany)),
              "OBC Timestamp: 02.01.70");
    EXPECT_FALSE(ObcTimestampText(session, -3, c));
}

}  // namespace
}  // namespace morvane
