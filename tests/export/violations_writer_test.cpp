#include "export/violations_writer.h"

#include <cmath>
#include <cstdio>

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace morvane {
namespace {

std::string PrintfG15(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

TEST(ViolationsWriter, LinesCarryKindRecordTimeChannelCaptionValueAndLevel) {
    TelemetryRecord record;
    record.timestamp.Assign("2018-01-14 21:21:33");
    std::string out;
    AppendViolationLine(out, {BeaconKind::Eps, 3, 22, 41, LimitLevel::Yellow, &record});
    AppendViolationLine(out, {BeaconKind::Uhf, 12, 56, -32768, LimitLevel::Red, &record});
    EXPECT_EQ(out,
              "EPS;3;2018-01-14 21:21:33;22;Internal Temp;41;yellow\r\n"
              "UHF;12;2018-01-14 21:21:33;56;Internal Temp;-32768;red\r\n");
    EXPECT_STREQ(kViolationsHeader, "kind;record;reception time;channel;caption;value;level");
}

TEST(ViolationsWriter, ValuesAsPrintfWritesThemWithFifteenSignificantDigits) {
    TelemetryRecord record;
    for (double value :
         {41.0, -0.5, 1515964510.0, 0.1 + 0.2, 3 * 0.95, 1e20, -1.5e-7, 123456789012345678.0,
          2147483648.0, 4294967295.0, -0.0, 1.0 / 3, 607.0499999999999,
          std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min()}) {
        std::string out;
        AppendViolationLine(out, {BeaconKind::Eps, 1, 30, value, LimitLevel::Red, &record});
        EXPECT_EQ(out, "EPS;1;;30;Battery Volt;" + PrintfG15(value) + ";red\r\n") << value;
    }
}

TEST(ViolationsWriter, AReceptionTimeCannotBreakTheLine) {
    TelemetryRecord record;
    record.timestamp.Assign(std::string_view("12;3\r\n\t\0x", 9));
    std::string out;
    AppendViolationLine(out, {BeaconKind::Eps, 1, 0, 5, LimitLevel::Red, &record});
    EXPECT_EQ(out, "EPS;1;12?3????x;0;Timestamp;5;red\r\n");
}

TEST(ViolationsWriter, ALongListGoesOutInPiecesThatMakeTheWholeFile) {
    DecoderSession session;
    for (int i = 0; i < 60000; ++i)
        session.AppendRecord(BeaconKind::Eps).values[30] = i;
    LimitTable table{};
    table[30] = ChannelLimits{-1, 0.5, 8000, 20000};
    std::vector<std::string> pieces;
    ViolationCounts counts;
    ASSERT_TRUE(WriteViolations(
        session, table,
        [&](std::string_view piece) {
            pieces.emplace_back(piece);
            return true;
        },
        counts));
    EXPECT_EQ(counts.yellow, 1 + 12000);  // 0, and 8001..20000
    EXPECT_EQ(counts.red, 39999);         // 20001..59999
    EXPECT_GT(pieces.size(), 1u);
    std::string whole;
    for (const std::string& piece : pieces)
        whole += piece;
    EXPECT_EQ(std::count(whole.begin(), whole.end(), '\n'), 1 + 12001 + 39999);
    EXPECT_TRUE(
        whole.starts_with("kind;record;reception time;channel;caption;value;level\r\n"
                          "EPS;1;;30;Battery Volt;0;yellow\r\n"));
    EXPECT_TRUE(whole.ends_with("EPS;60000;;30;Battery Volt;59999;red\r\n"));

    // A sink that fails stops the writing and tells.
    int calls = 0;
    EXPECT_FALSE(WriteViolations(
        session, table,
        [&](std::string_view) {
            ++calls;
            return false;
        },
        counts));
}

TEST(ViolationsWriter, TheFileIsWrittenWholeOrNotAtAll) {
    DecoderSession session;
    session.AppendRecord(BeaconKind::Uhf).values[56] = -32768;
    LimitTable table{};
    table[56] = ChannelLimits{-30, -20, 60, 70};
    QTemporaryDir dir;
    const QString path = dir.filePath("violations.txt");
    ViolationCounts counts;
    ASSERT_TRUE(WriteViolationsFile(path, session, table, counts).ok);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
              "kind;record;reception time;channel;caption;value;level\r\n"
              "UHF;1;;56;Internal Temp;-32768;red\r\n");
    EXPECT_EQ(counts.red, 1);

    const WriteResult failed =
        WriteViolationsFile(dir.filePath("no/such/folder/v.txt"), session, table, counts);
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(failed.reason.isEmpty());
}

}  // namespace
}  // namespace morvane
