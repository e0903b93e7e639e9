// A live stream's record file: read later, it gives the records and times the live decoding
// gave, whatever the stream holds between frames and whether or not it brings timestamp frames.
#include "input/kiss_record_feed.h"

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "support/recordings.h"
#include "support/same_records.h"

namespace morvane {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::system_clock;

Bytes Recording(const char* name) {
    std::ifstream file(std::string(MORVANE_TEST_DATA) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// The bytes between FENDs, in order (empty ones too).
std::vector<Bytes> Pieces(const Bytes& stream) {
    std::vector<Bytes> pieces(1);
    for (std::uint8_t byte : stream) {
        if (byte == kKissFend)
            pieces.emplace_back();
        else
            pieces.back().push_back(byte);
    }
    return pieces;
}

Bytes Joined(const std::vector<Bytes>& pieces) {
    Bytes stream;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            stream.push_back(kKissFend);
        stream.insert(stream.end(), pieces[i].begin(), pieces[i].end());
    }
    return stream;
}

// A run of garbage after every FEND, ended by an FEND of its own: frames no decoder takes.
Bytes WithNoise(const Bytes& stream) {
    const Bytes noise = {0x33, 0xDB, 0x00, 0xFF, 0x12, 0xDB, 0xDC, 0x7E, 0x01, 0x99};
    std::vector<Bytes> pieces;
    std::size_t n = 0;
    for (const Bytes& piece : Pieces(stream)) {
        if (!pieces.empty()) {
            pieces.push_back(Bytes(noise.begin(), noise.begin() + 1 + n++ % noise.size()));
        }
        pieces.push_back(piece);
    }
    return Joined(pieces);
}

// The stream without its timestamp frames.
Bytes WithoutTimestamps(const Bytes& stream) {
    std::vector<Bytes> pieces = Pieces(stream);
    std::erase_if(pieces, [](const Bytes& piece) { return !piece.empty() && piece[0] == 9; });
    return Joined(pieces);
}

// The frames of a stream, without the empty pieces between FENDs.
std::vector<Bytes> Frames(const Bytes& stream) {
    std::vector<Bytes> pieces = Pieces(stream);
    std::erase_if(pieces, [](const Bytes& piece) { return piece.empty(); });
    return pieces;
}

struct LivePass {
    DecoderSession session;
    Bytes record;
};

// Decodes the stream as a live pass does, in chunks of `chunk` bytes (0: whole), with a clock
// that advances a second at every reading.
void RunLive(LivePass& pass, const Bytes& stream, std::size_t chunk) {
    Clock::time_point now = Clock::time_point{} + std::chrono::milliseconds{1797156000123};
    KissDecoder decoder(pass.session);
    decoder.StampArrivals([&] { return now += std::chrono::seconds{1}; });
    KissRecordFeed feed(decoder, [&](std::span<const std::uint8_t> bytes) {
        pass.record.insert(pass.record.end(), bytes.begin(), bytes.end());
    });
    const std::size_t step = chunk == 0 ? stream.size() : chunk;
    for (std::size_t at = 0; at < stream.size(); at += step) {
        feed.Feed(std::span(stream).subspan(at, std::min(step, stream.size() - at)));
        EXPECT_LE(feed.HeldBytes(), 2 * KissFrameCutter::kLongestFrame);
    }
    feed.Interrupt();
}

DecoderSession ReadBack(const Bytes& record) {
    DecoderSession session;
    ReadResult result;
    ProcessKissBytes(session, record, result);
    return session;
}

TEST(KissRecordFeed, NoiseBetweenFramesTakesNoTimestampAwayAndIsRecordedByteForByte) {
    for (const char* name : {"grsatellites-2026.kss", "text-timestamps-2018.kss"}) {
        const Bytes file = Recording(name);
        const DecoderSession fromFile = ReadBack(file);
        // Also a piece too long to be a packet, whose bytes pass on before it ends.
        Bytes overlong(5 * KissFrameCutter::kLongestFrame, 0x41);
        overlong.insert(overlong.end(), file.begin(), file.end());
        for (const Bytes& stream : {file, WithNoise(file), overlong}) {
            for (std::size_t chunk : {std::size_t{0}, std::size_t{1}, std::size_t{61}}) {
                SCOPED_TRACE(std::string(name) + " " + std::to_string(stream.size()) +
                             " bytes in chunks of " + std::to_string(chunk));
                LivePass live;
                RunLive(live, stream, chunk);
                ASSERT_GT(live.session.epsStore.Count(), 0);
                // Every packet has its timestamp frame: the stream's times, not arrival times.
                EXPECT_EQ(testing::RecordsDifference(live.session, fromFile), "");
                EXPECT_TRUE(live.record == stream);
                EXPECT_EQ(testing::RecordsDifference(ReadBack(live.record), live.session), "");
            }
        }
    }
}

TEST(KissRecordFeed, PacketsWithoutTimestampFramesAreRecordedAfterOneOfTheirArrivalTime) {
    const Bytes file = Recording("grsatellites-2026.kss");
    for (const Bytes& stream : {WithoutTimestamps(file), WithNoise(WithoutTimestamps(file))}) {
        for (std::size_t chunk : {std::size_t{0}, std::size_t{1}, std::size_t{61}}) {
            SCOPED_TRACE(std::to_string(stream.size()) + " bytes in chunks of " +
                         std::to_string(chunk));
            LivePass live;
            RunLive(live, stream, chunk);
            ASSERT_EQ(live.session.epsStore.Count(), 36);
            // Arrival times, a second apart on this clock: the first packet's is the clock's
            // first reading.
            EXPECT_EQ(live.session.uhfStore.Record(1)->timestamp.View().substr(0, 14),
                      "2026-12-13 10:");
            EXPECT_NE(live.session.epsStore.Record(1)->timestamp,
                      live.session.epsStore.Record(2)->timestamp);
            EXPECT_EQ(testing::RecordsDifference(ReadBack(live.record), live.session), "");
            // Only timestamp frames were added: one before each packet that gave a record.
            EXPECT_TRUE(Frames(WithoutTimestamps(live.record)) == Frames(stream));
            const auto pieces = Pieces(live.record);
            EXPECT_EQ(std::count_if(pieces.begin(), pieces.end(),
                                    [](const Bytes& p) { return !p.empty() && p[0] == 9; }),
                      live.session.epsStore.Count() + live.session.uhfStore.Count());
        }
    }
}

TEST(KissRecordFeed, AFrameCutByADropIsLeftOutOfTheRecord) {
    const Bytes file = Recording("grsatellites-2026.kss");
    const Bytes stream = WithoutTimestamps(file);
    LivePass live;
    KissDecoder decoder(live.session);
    decoder.StampArrivals([] { return Clock::time_point{} + std::chrono::hours{500000}; });
    KissRecordFeed feed(decoder, [&](std::span<const std::uint8_t> bytes) {
        live.record.insert(live.record.end(), bytes.begin(), bytes.end());
    });
    // A packet cut before its FEND, as a connection that drops; then the whole stream again.
    const Bytes packet = testing::KissFrame(0, testing::Packet(62));
    feed.Feed(std::span(packet).first(packet.size() - 1));
    EXPECT_TRUE(feed.Interrupt());
    EXPECT_EQ(feed.HeldBytes(), 0u);
    feed.Feed(stream);
    EXPECT_EQ(testing::RecordsDifference(ReadBack(live.record), live.session), "");
    EXPECT_EQ(live.session.uhfStore.Count(), 19);
}

TEST(KissRecordFeed, TimestampFramesReadBackToTheirTime) {
    // 2026-12-13 10:00:00.123, and counts whose bytes must be escaped.
    for (std::uint64_t ms : {1797156000123ULL, 0xC0DBC0DBC0ULL, 0ULL}) {
        const Bytes frame = TimestampFrame(ms);
        DecoderSession session;
        ReadResult result;
        ProcessKissBytes(session, frame, result);
        char text[19];
        ASSERT_TRUE(FormatUtcMilliseconds(ms, text));
        EXPECT_EQ(session.currentTimestamp.View(), std::string_view(text, sizeof text)) << ms;
    }
    EXPECT_EQ(TimestampFrame(1797156000123ULL),
              (Bytes{0xC0, 9, 0, 0, 0x01, 0xA2, 0x6E, 0xD8, 0x51, 0x7B, 0xC0}));
}

}  // namespace
}  // namespace morvane
