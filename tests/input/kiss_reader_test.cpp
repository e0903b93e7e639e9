/*
 * Checks ProcessKissBytes and ReadKissFile: frames are cut at FEND and unescaped, then by command
 * byte go either to the current timestamp or to the EPS or UHF store. Oversized frames are dropped
 * and counted, and an unreadable path gives a failure with a reason.
 */
#include "input/kiss_reader.h"

#include <gtest/gtest.h>

#include "support/recordings.h"

namespace morvane {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::Packet;

void Append(Bytes& to, const Bytes& bytes) {
    to.insert(to.end(), bytes.begin(), bytes.end());
}

// A KISS frame without its opening FEND: the reader also starts a frame at the first byte and
// after each FEND.
Bytes Frame(std::uint8_t command, const Bytes& data) {
    Bytes frame = testing::KissFrame(command, data);
    frame.erase(frame.begin());
    return frame;
}

// Each call gets a fresh ReadResult, so framesDropped counts only that call.
ReadResult Process(DecoderSession& session, const Bytes& bytes) {
    ReadResult result;
    ProcessKissBytes(session, bytes, result);
    return result;
}

TEST(KissReader, FramesAreCutAtFendAndTheUnclosedTailIsIgnored) {
    struct Case {
        Bytes file;
        int eps, uhf;
    };
    // FEND, then a frame that ends with a FEND: one EPS record.
    Bytes closedEps{0xC0};
    Append(closedEps, Frame(0x00, Packet(113)));
    // Removing the closing FEND leaves the frame unclosed, so it is ignored.
    Bytes unclosed = closedEps;
    unclosed.pop_back();
    Bytes leadingUhf = Frame(0x00, Packet(62));
    Bytes port1 = Frame(0x10, Packet(112));
    Bytes header0 = Packet(112);
    header0[0] = 0x00;
    Bytes header3 = Packet(112);
    header3[2] = 0x03;
    // Packet(113) and Packet(112) go to the EPS store and Packet(62) to UHF. Three FENDs alone
    // make empty frames and no record. Command 0x10 still decodes, changing byte 0 keeps the
    // record, and changing byte 2 to 3 gives none.
    const Case cases[] = {
        {closedEps, 1, 0},          {unclosed, 0, 0}, {leadingUhf, 0, 1},
        {{0xC0, 0xC0, 0xC0}, 0, 0}, {port1, 1, 0},    {Frame(0, header0), 1, 0},
        {Frame(0, header3), 0, 0},
    };
    for (const Case& c : cases) {
        DecoderSession session;
        Process(session, c.file);
        EXPECT_EQ(session.epsStore.Count(), c.eps);
        EXPECT_EQ(session.uhfStore.Count(), c.uhf);
    }
}

TEST(KissReader, UnescapesInOneLeftToRightPass) {
    struct Case {
        Bytes escaped, data;
    };
    // 0xDB 0xDD 0xDC gives 0xDB 0xDC: the 0xDB produced by one escape is not read again as the
    // start of another.
    const Case cases[] = {
        {{0xDB, 0xDC}, {0xC0}},
        {{0xDB, 0xDD}, {0xDB}},
        {{0xDB, 0xDD, 0xDC}, {0xDB, 0xDC}},
        {{0xDB, 0xDB, 0xDC}, {0xDB, 0xC0}},
        {{0xDB, 0x41}, {0xDB, 0x41}},
        {{0x41, 0xDB}, {0x41, 0xDB}},
    };
    for (const Case& c : cases) {
        DecoderSession session;
        // The file starts with command byte 0 and no FEND; session.frame and frameLength hold the
        // data after the command byte.
        Bytes file{0x00};
        Append(file, c.escaped);
        file.push_back(0xC0);
        Process(session, file);
        EXPECT_EQ(session.frameLength, static_cast<int>(c.data.size()));
        EXPECT_TRUE(std::equal(c.data.begin(), c.data.end(), session.frame.begin()));
    }
}

TEST(KissReader, TextTimestampFramesStampTheFollowingPackets) {
    DecoderSession session;
    const std::string time = "2018-01-14 22:05:21.678360";
    // Command 9 carries a text time; only its first 19 characters are kept, dropping ".678360",
    // and a 10-character text is kept whole.
    Bytes file = Frame(9, Bytes(time.begin(), time.end()));
    Append(file, Frame(0, Packet(62)));
    Append(file, Frame(9, Bytes(time.begin(), time.begin() + 10)));
    Append(file, Frame(0, Packet(62)));
    Process(session, file);
    ASSERT_EQ(session.uhfStore.Count(), 2);
    EXPECT_EQ(session.uhfStore.Record(1)->timestamp.View(), "2018-01-14 22:05:21");
    EXPECT_EQ(session.uhfStore.Record(2)->timestamp.View(), "2018-01-14");
}

TEST(KissReader, MillisecondTimestampFramesAreUtc) {
    struct Case {
        Bytes data;
        const char* expected;
    };
    // Eight bytes are read big-endian as milliseconds since the epoch in UTC: 0x36EE80 is 3600000
    // ms, one hour.
    const Case cases[] = {
        {{0, 0, 0x01, 0xA2, 0x21, 0x87, 0xBE, 0x48}, "2026-11-28 09:41:13"},  // 1795858873928 ms
        {{0, 0, 0, 0, 0, 0, 0, 0}, "1970-01-01 00:00:00"},
        {{0, 0, 0, 0, 0, 0x36, 0xEE, 0x80}, "1970-01-01 01:00:00"},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "before"},  // no four-digit year
        {{'2', '0', '1', '8', '-', '0', '1', '-'}, "2018-01-"},        // text
    };
    for (const Case& c : cases) {
        DecoderSession session;
        // Presetting "before" shows which frames leave the current time unchanged.
        session.currentTimestamp.Assign("before");
        Process(session, Frame(9, c.data));
        EXPECT_EQ(session.currentTimestamp.View(), c.expected);
    }
}

TEST(KissReader, OversizedFramesAreDroppedAndTheFileGoesOn) {
    DecoderSession session;
    // A frameLength of 5 set beforehand stays 5, showing the oversized frame touches neither
    // frameLength nor frame.
    session.frameLength = 5;
    Bytes file = Frame(0, Packet(514));
    ReadResult result = Process(session, file);
    EXPECT_EQ(result.status, ReadResult::Status::Read);
    EXPECT_EQ(result.framesDropped, 1);
    EXPECT_EQ(session.frameLength, 5);
    EXPECT_EQ(session.frame[0], 0);  // nothing copied

    Append(file, Frame(0, Packet(513)));
    Append(file, Frame(0, Packet(62)));
    // The whole file is read again: the 514- and 513-byte frames are dropped and the 62-byte one
    // becomes the single UHF record.
    result = Process(session, file);
    EXPECT_EQ(result.framesDropped, 2);
    EXPECT_EQ(session.uhfStore.Count(), 1);
    EXPECT_EQ(session.epsStore.Count(), 0);
}

TEST(KissReader, UnreadableFileFails) {
    DecoderSession session;
    // A path that cannot be opened gives status Failed and a non-empty reason.
    const ReadResult result = ReadKissFile(session, "/nonexistent/x.kss");
    EXPECT_EQ(result.status, ReadResult::Status::Failed);
    EXPECT_FALSE(result.reason.empty());
}

}  // namespace
}  // namespace morvane
