/*
 * Checks how ProcessTextDump and ReadTextDump turn a text dump into session state. Each kind of
 * line does its own job: length lines set the session's frame length, time lines set the current
 * timestamp, hex lines write bytes into the frame at their address, and an asterisk run closes a
 * packet. The frame length and timestamp carry over from one packet to the next. Each test starts
 * from a fresh DecoderSession, presets the field it checks and reads that field back after one
 * Process call.
 */
#include "input/text_dump_reader.h"

#include <fstream>

#include <gtest/gtest.h>

#include "support/recordings.h"

namespace morvane {
namespace {

using testing::LegacyPacket;
using testing::Packet;

// Gives ProcessTextDump a fresh ReadResult and returns it, so a test can read framesDropped next
// to the session's stores.
ReadResult Process(DecoderSession& session, const std::string& text) {
    ReadResult result;
    ProcessTextDump(session, text, result);
    return result;
}

// Packet(62) lands in the UHF store, Packet(113) in the EPS store, and Packet(20) in neither,
// which counts as one dropped frame. Each record keeps its reception time cut to whole seconds.
TEST(TextDumpReader, DecodesPacketsAndStampsThemWithTheReceptionTime) {
    DecoderSession session;
    const std::string text = LegacyPacket("2018-01-14 21:18:51.691867", Packet(62)) +
                             LegacyPacket("2018-01-14 21:19:13.812150", Packet(113)) +
                             LegacyPacket("2018-01-14 21:19:20.000000", Packet(20));
    const ReadResult result = Process(session, text);
    EXPECT_EQ(session.uhfStore.Count(), 1);
    EXPECT_EQ(session.epsStore.Count(), 1);
    EXPECT_EQ(result.framesDropped, 1);
    EXPECT_EQ(session.uhfStore.Record(1)->timestamp.View(), "2018-01-14 21:18:51");
    EXPECT_EQ(session.epsStore.Record(1)->timestamp.View(), "2018-01-14 21:19:13");
    // The last length line read stays in the session after the dump ends, here the 20 of the
    // dropped packet.
    EXPECT_EQ(session.frameLength, 20);
}

TEST(TextDumpReader, LengthLines) {
    struct Case {
        const char* line;
        std::int16_t expected;
    };
    // Halves go to the even neighbour, so 62.5 gives 62 and 63.5 gives 64. A missing or
    // non-numeric value gives 0, while 99999, beyond the int16_t range, leaves the previous length
    // in place. "pdu length" with a space, padding, a trailing "bytes" and a CR are all accepted.
    for (const Case& c :
         {Case{"pdu_length = 113", 113}, Case{"pdu_length = 113\r", 113}, Case{"pdu_length", 0},
          Case{"pdu_length = abc", 0}, Case{"pdu_length = 62.5", 62}, Case{"pdu_length = 63.5", 64},
          Case{"pdu_length = 99999", 7}, Case{"pdu length =        112 bytes", 112},
          Case{"  pdu length = 62 bytes\r", 62}}) {
        DecoderSession session;
        // Preset to 7 so that a line which leaves the length alone shows up as 7 and not as 0.
        session.frameLength = 7;
        Process(session, c.line);
        EXPECT_EQ(session.frameLength, c.expected) << c.line;
    }
}

TEST(TextDumpReader, ReceptionTimeLinesOfAnyYearFrom2000) {
    struct Case {
        const char* line;
        const char* expected;
    };
    // Fractional seconds and a CR are dropped. A line shorter than a full time is taken as it
    // stands. A malformed time field, a year before 2000 or a non-digit in the year leaves the old
    // timestamp.
    for (const Case& c :
         {Case{"2018-01-14 12:34:56.123456", "2018-01-14 12:34:56"},
          Case{"2026-11-28 09:41:13.704875\r", "2026-11-28 09:41:13"},
          Case{"2099-01-01 00:00:00", "2099-01-01 00:00:00"},
          Case{"2018-01-14 12:3", "2018-01-14 12:3"}, Case{"2018-01-14 1234:56", "old"},
          Case{"1999-01-14 12:34:56", "old"}, Case{"20a8-01-14 12:34:56", "old"}}) {
        DecoderSession session;
        session.currentTimestamp.Assign("old");
        Process(session, c.line);
        EXPECT_EQ(session.currentTimestamp.View(), c.expected) << c.line;
    }
}

TEST(TextDumpReader, HexDumpLinesStoreTheirBytesAtTheirAddress) {
    DecoderSession session;
    // 0xEE marks the bytes no hex line wrote, so skipped slots can be told from bytes written as
    // zero.
    session.frame.fill(0xEE);
    // Addresses are hexadecimal and may have five digits (00200 is 512). A token that is not a
    // byte still uses up its slot, so 03 lands at 0x21 and not at 0x20. An address with no bytes
    // writes nothing.
    Process(session, "0070: 01 02 \r\n0010: aa  bb\n0020: 1FF 03\n00200: 11 22\n0030:\n");
    EXPECT_EQ(session.frame[0x70], 0x01);
    EXPECT_EQ(session.frame[0x71], 0x02);
    EXPECT_EQ(session.frame[0x72], 0x00);  // "\r" as the last token reads 0
    EXPECT_EQ(session.frame[0x73], 0xEE);
    EXPECT_EQ(session.frame[0x10], 0xAA);
    EXPECT_EQ(session.frame[0x11], 0x00);  // the empty token between two spaces
    EXPECT_EQ(session.frame[0x12], 0xBB);
    EXPECT_EQ(session.frame[0x20], 0xEE);  // 0x1FF is no byte
    EXPECT_EQ(session.frame[0x21], 0x03);
    EXPECT_EQ(session.frame[512], 0x11);
    EXPECT_EQ(session.frame[0x30], 0xEE);
}

// A packet is kept only when frame[0] is 1 and frame[2] is 2 and the line holds a run of at least
// 33 asterisks. Longer runs still give exactly one record, and 32 asterisks give none.
TEST(TextDumpReader, EndOfPacketNeedsTheHeaderAndA33AsteriskRun) {
    struct Case {
        std::uint8_t b0, b2;
        std::size_t asterisks;
        int records;
    };
    for (const Case& c : {Case{1, 2, 33, 1}, Case{1, 2, 35, 1}, Case{1, 2, 32, 0},
                          Case{0, 2, 33, 0}, Case{1, 3, 33, 0}}) {
        DecoderSession session;
        session.frameLength = 112;
        session.frame[0] = c.b0;
        session.frame[1] = 5;
        session.frame[2] = c.b2;
        Process(session, "x" + std::string(c.asterisks, '*') + "x\n");
        EXPECT_EQ(session.epsStore.Count(), c.records) << int(c.b0) << " " << c.asterisks;
    }
}

TEST(TextDumpReader, LengthAndTimestampCarryOverPacketsAndAStarLineOnTheLengthLineCounts) {
    DecoderSession session;
    session.frame[0] = 1;
    session.frame[1] = 5;
    session.frame[2] = 2;
    // The asterisk run on the length line itself ends a packet of length 62. The final run, with
    // no newline after it, ends a second packet with the same length and header. No time line was
    // read, so the timestamp is empty.
    Process(session, "pdu_length = 62 " + std::string(33, '*') + "\n" + std::string(33, '*'));
    EXPECT_EQ(session.uhfStore.Count(), 2);
    EXPECT_EQ(session.uhfStore.Record(1)->timestamp.View(), "");
}

TEST(TextDumpReader, MissingFileFailsAndEmptyFileReadsNothing) {
    DecoderSession session;
    // A missing path and a directory both fail. An existing empty file succeeds and adds nothing
    // to either store.
    EXPECT_EQ(ReadTextDump(session, "/nonexistent/x.txt").status, ReadResult::Status::Failed);
    EXPECT_EQ(ReadTextDump(session, MORVANE_TEST_DATA).status, ReadResult::Status::Failed);
    const std::string empty = ::testing::TempDir() + "/empty.txt";
    std::ofstream(empty).close();
    EXPECT_EQ(ReadTextDump(session, empty).status, ReadResult::Status::Read);
    EXPECT_EQ(session.epsStore.Count() + session.uhfStore.Count(), 0);
}

}  // namespace
}  // namespace morvane
