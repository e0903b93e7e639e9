/*
 * Checks how limit violations become text: AppendViolationLine turns one entry of kind, record
 * number, channel, value, level and a pointer to a timestamp into a semicolon-separated CRLF line,
 * with a caption taken from kind and channel and the value formatted as printf's %.15g.
 * ViolationCheck collects such entries from a session's stores against a LimitTable.
 * WriteViolations hands the header and lines to a sink in pieces and stops when the sink returns
 * false. WriteViolationsFile saves the same text to a path and reports a WriteResult with a reason
 * on failure.
 */
#include "export/violations_writer.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace morvane {
namespace {

// Reference formatting: %.15g needs at most about 22 characters (sign, 15 digits, point,
// exponent), so 40 is enough.
std::string PrintfG15(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

TEST(ViolationsWriter, LinesCarryKindRecordTimeChannelCaptionValueAndLevel) {
    TelemetryRecord record;
    record.timestamp.Assign("2018-01-14 21:21:33");
    std::string out;
    // The entry's order (kind, record, channel, value, level, time) differs from the line's (kind,
    // record, time, channel, caption, value, level); channel 22 of EPS and channel 56 of UHF both
    // give the caption "Internal Temp".
    AppendViolationLine(out, {BeaconKind::Eps, 3, 22, 41, LimitLevel::Yellow, &record.timestamp});
    AppendViolationLine(out, {BeaconKind::Uhf, 12, 56, -32768, LimitLevel::Red, &record.timestamp});
    EXPECT_EQ(out,
              "EPS;3;2018-01-14 21:21:33;22;Internal Temp;41;yellow\r\n"
              "UHF;12;2018-01-14 21:21:33;56;Internal Temp;-32768;red\r\n");
    EXPECT_STREQ(kViolationsHeader, "kind;record;reception time;channel;caption;value;level");
}

// The list covers cases where %.15g differs from a naive print: 0.1 + 0.2 rounds to "0.3", 1e20
// becomes "1e+20", -0.0 keeps its sign as "-0", and the largest and smallest doubles take long
// exponents.
TEST(ViolationsWriter, ValuesAsPrintfWritesThemWithFifteenSignificantDigits) {
    TelemetryRecord record;
    for (double value :
         {41.0, -0.5, 1515964510.0, 0.1 + 0.2, 3 * 0.95, 1e20, -1.5e-7, 123456789012345678.0,
          2147483648.0, 4294967295.0, -0.0, 1.0 / 3, 607.0499999999999,
          std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min()}) {
        std::string out;
        AppendViolationLine(out,
                            {BeaconKind::Eps, 1, 30, value, LimitLevel::Red, &record.timestamp});
        // The record's timestamp was never assigned, so the reception time field is empty and two
        // semicolons meet.
        EXPECT_EQ(out, "EPS;1;;30;Battery Volt;" + PrintfG15(value) + ";red\r\n") << value;
    }
}

TEST(ViolationsWriter, EveryKindOfDoubleIsWrittenAsPrintfWritesIt) {
    // Whole numbers on both sides of 1e15, decimals of the sheet's kinds, and any bit pattern.
    std::mt19937_64 random(7);
    TelemetryRecord record;
    for (int i = 0; i < 200000; ++i) {
        double value = 0;
        switch (i % 4) {
            case 0:
                // A random signed 64-bit integer shifted right by 0 to 63 bits gives whole numbers
                // of every size, both below 1e15 and from 1e15 up, where %.15g switches to
                // exponent form.
                value = static_cast<double>(static_cast<std::int64_t>(random()) >> (random() % 64));
                break;
            case 1:
                // Values with two decimals in ±1e5 scaled by 0.95, like those computed on the
                // sheet, which rarely land on an exact decimal.
                value =
                    std::round(std::uniform_real_distribution<double>(-1e5, 1e5)(random) * 100) /
                    100 * 0.95;
                break;
            case 2:
                // Up to 999999 times a power of two from 2^-100 to 2^99, giving both tiny and huge
                // magnitudes with short mantissas.
                value = std::ldexp(1.0, static_cast<int>(random() % 200) - 100) *
                        static_cast<double>(random() % 1000000);
                break;
            default: {
                // Any bit pattern reinterpreted as a double; infinities and NaNs are skipped by
                // continue, which moves on to the next i.
                const std::uint64_t bits = random();
                std::memcpy(&value, &bits, sizeof value);
                if (!std::isfinite(value))
                    continue;
            }
        }
        std::string out;
        AppendViolationLine(out,
                            {BeaconKind::Eps, 1, 30, value, LimitLevel::Red, &record.timestamp});
        // ASSERT rather than EXPECT so that the first mismatch ends the test instead of reporting
        // up to 200000 failures.
        ASSERT_EQ(out, "EPS;1;;30;Battery Volt;" + PrintfG15(value) + ";red\r\n") << value;
    }
}

TEST(ViolationsWriter, AReceptionTimeCannotBreakTheLine) {
    TelemetryRecord record;
    // An explicit length of 9 keeps the embedded NUL; the time holds a semicolon, CR, LF, tab and
    // NUL.
    record.timestamp.Assign(std::string_view("12;3\r\n\t\0x", 9));
    std::string out;
    AppendViolationLine(out, {BeaconKind::Eps, 1, 0, 5, LimitLevel::Red, &record.timestamp});
    // Each of those five characters comes out as '?', so the field cannot split the line or add a
    // column; channel 0's caption is "Timestamp".
    EXPECT_EQ(out, "EPS;1;12?3????x;0;Timestamp;5;red\r\n");
}

TEST(ViolationsWriter, ALongListGoesOutInPiecesThatMakeTheWholeFile) {
    DecoderSession session;
    for (int i = 0; i < 60000; ++i)
        session.AppendRecord(BeaconKind::Eps).values[30] = i;
    LimitTable table{};
    // As the counts below show: 0 is below 0.5 but not below -1, so yellow; 1 to 8000 pass; 8001
    // to 20000 exceed 8000 and are yellow; 20001 and up exceed 20000 and are red.
    table[30] = ChannelLimits{-1, 0.5, 8000, 20000};
    ViolationCheck check(table);
    check.CheckStores(session);
    const ViolationCounts& counts = check.Counts();
    std::vector<std::string> pieces;
    ASSERT_TRUE(WriteViolations(check, [&](std::string_view piece) {
        pieces.emplace_back(piece);
        return true;
    }));
    EXPECT_EQ(counts.yellow, 1 + 12000);  // 0, and 8001..20000
    EXPECT_EQ(counts.red, 39999);         // 20001..59999
    // More than one piece proves a long list is handed to the sink in parts rather than built as
    // one string.
    EXPECT_GT(pieces.size(), 1u);
    std::string whole;
    for (const std::string& piece : pieces)
        whole += piece;
    // One header line, 12001 yellow lines and 39999 red ones: 52001 line ends.
    EXPECT_EQ(std::count(whole.begin(), whole.end(), '\n'), 1 + 12001 + 39999);
    EXPECT_TRUE(
        whole.starts_with("kind;record;reception time;channel;caption;value;level\r\n"
                          "EPS;1;;30;Battery Volt;0;yellow\r\n"));
    // Record numbers start at 1, so the last record, 60000, carries the value 59999.
    EXPECT_TRUE(whole.ends_with("EPS;60000;;30;Battery Volt;59999;red\r\n"));

    // A sink that fails stops the writing and tells.
    EXPECT_FALSE(WriteViolations(check, [](std::string_view) { return false; }));
}

TEST(ViolationsWriter, TheFileIsWrittenWholeOrNotAtAll) {
    DecoderSession session;
    session.AppendRecord(BeaconKind::Uhf).values[56] = -32768;
    LimitTable table{};
    // -32768 is below the lowest limit, -30, so the single line is red.
    table[56] = ChannelLimits{-30, -20, 60, 70};
    QTemporaryDir dir;
    const QString path = dir.filePath("violations.txt");
    ViolationCheck check(table);
    check.CheckStores(session);
    ASSERT_TRUE(WriteViolationsFile(path, check).ok);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
              "kind;record;reception time;channel;caption;value;level\r\n"
              "UHF;1;;56;Internal Temp;-32768;red\r\n");
    // A path in a folder that does not exist makes the save fail with a non-empty reason.
    const WriteResult failed = WriteViolationsFile(dir.filePath("no/such/folder/v.txt"), check);
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(failed.reason.isEmpty());
}

}  // namespace
}  // namespace morvane
