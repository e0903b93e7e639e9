// The one KISS cutter, fed in chunks of every size: recordings decode the same however their
// bytes arrive, and memory stays bounded whatever arrives.
#include "input/kiss_frame_cutter.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

#include <gtest/gtest.h>

#include "input/kiss_reader.h"
#include "support/recordings.h"
#include "support/same_records.h"

namespace morvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads a sample recording as bytes; an unopened file gives no bytes, which the test at 480
// catches.
Bytes Recording(const char* name) {
    std::ifstream file(std::string(MORVANE_TEST_DATA) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

constexpr const char* kRecordings[] = {"grsatellites-2026.kss", "text-timestamps-2018.kss"};

// Everything a decoded stream leaves behind.
struct Decoded {
    // Records the decoder writes.
    DecoderSession session;
    // The decoder's counts after EndOfFile.
    KissCounts counts;
};

// Feeds the bytes in chunks whose sizes come from next(remaining), then ends the file.
template <typename NextSize>
void Decode(Decoded& out, const Bytes& bytes, NextSize next) {
    KissDecoder decoder(out.session);
    std::size_t at = 0;
    while (at < bytes.size()) {
        // next gets the bytes remaining, and its answer is clamped to that, so a lambda may ask
        // for more than is left.
        const std::size_t size =
            std::min(static_cast<std::size_t>(next(bytes.size() - at)), bytes.size() - at);
        decoder.Feed({bytes.data() + at, size});
        // After every chunk, whatever its size, the held bytes stay within the longest frame: the
        // memory bound.
        EXPECT_LE(decoder.HeldBytes(), KissFrameCutter::kLongestFrame);
        at += size;
    }
    // The file's end is signalled only after all chunks, then the counts are read.
    decoder.EndOfFile();
    out.counts = decoder.Counts();
}

void ExpectSame(const Decoded& a, const Decoded& b, const std::string& how) {
    SCOPED_TRACE(how);
    EXPECT_EQ(a.counts.frames, b.counts.frames);
    EXPECT_EQ(a.counts.framesDropped, b.counts.framesDropped);
    EXPECT_EQ(testing::SessionDifference(a.session, b.session), "");
}

TEST(KissFrameCutter, RecordingsDecodeTheSameWhateverTheChunks) {
    for (const char* name : kRecordings) {
        const Bytes bytes = Recording(name);
        ASSERT_FALSE(bytes.empty()) << name;
        Decoded whole;
        Decode(whole, bytes, [](std::size_t rest) { return rest; });
        EXPECT_GT(whole.session.epsStore.Count(), 0);

        // The file reader is the same cutter fed from blocks.
        Decoded file;
        const ReadResult read =
            ReadKissFile(file.session, std::string(MORVANE_TEST_DATA) + "/" + name, 5);
        // ReadKissFile gives a ReadResult, not KissCounts, so the counts are copied from the whole
        // decode and only the dropped count is checked on its own, at 490.
        file.counts = whole.counts;
        EXPECT_EQ(read.framesDropped, whole.counts.framesDropped);
        ExpectSame(whole, file, std::string(name) + " as a file");

        Decoded single;
        Decode(single, bytes, [](std::size_t) { return 1; });
        ExpectSame(whole, single, std::string(name) + " byte by byte");

        // Fixed seeds, each giving chunk sizes between 1 and 300, so failures repeat.
        for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
            std::mt19937 random(seed);
            std::uniform_int_distribution<std::size_t> size(1, 300);
            Decoded chunks;
            Decode(chunks, bytes, [&](std::size_t) { return size(random); });
            ExpectSame(whole, chunks, std::string(name) + " seed " + std::to_string(seed));
        }
    }
}

TEST(KissFrameCutter, AFrameSplitAtEveryByteDecodesTheSame) {
    const Bytes bytes = Recording("grsatellites-2026.kss");
    Decoded whole;
    Decode(whole, bytes, [](std::size_t rest) { return rest; });
    // Every split point from 1 to size - 1: the first chunk ends there and the second holds the
    // rest.
    for (std::size_t split = 1; split < bytes.size(); ++split) {
        Decoded two;
        bool first = true;
        // first is captured by reference, so only the first call returns split.
        Decode(two, bytes, [&](std::size_t rest) {
            const std::size_t size = first ? split : rest;
            first = false;
            return size;
        });
        ExpectSame(whole, two, "split at " + std::to_string(split));
        // The first failing split ends the test, so one fault does not repeat at thousands of
        // split points.
        if (::testing::Test::HasFailure())
            return;
    }
}

// Collects what the cutter hands on.
struct Frames : KissFrameSink {
    std::vector<Bytes> frames;
    int oversized = 0;
    // Copies the frame, since the span only lives during the call.
    void OnFrame(std::span<const std::uint8_t> frame) override {
        frames.emplace_back(frame.begin(), frame.end());
    }
    void OnOversizedFrame() override { ++oversized; }
};

TEST(KissFrameCutter, EscapesSplitAcrossChunksUnescapeAsWhole) {
    struct Case {
        Bytes raw;  // between two FENDs, command byte first
        Bytes frame;
    };
    // 0xDB 0xDC gives 0xC0 and 0xDB 0xDD gives 0xDB; an 0xDB followed by any other byte, or ending
    // the frame, stays as it is, so 0xDB 0xDB 0xDC gives 0xDB 0xC0.
    const Case cases[] = {
        {{0, 0xDB, 0xDC}, {0, 0xC0}},
        {{0, 0xDB, 0xDD}, {0, 0xDB}},
        {{0, 0xDB, 0xDB, 0xDC}, {0, 0xDB, 0xC0}},
        {{0, 0xDB, 0x41}, {0, 0xDB, 0x41}},
        {{0, 0x41, 0xDB}, {0, 0x41, 0xDB}},
        {{0xDB}, {0xDB}},
        {{0xDB, 0xDB}, {0xDB, 0xDB}},
    };
    for (const Case& c : cases) {
        Bytes stream{0xC0};
        stream.insert(stream.end(), c.raw.begin(), c.raw.end());
        stream.push_back(0xC0);
        // Chunks of the whole stream, 1 byte and 2 bytes put the two bytes of an escape in
        // different chunks.
        for (std::size_t chunk : {stream.size(), std::size_t{1}, std::size_t{2}}) {
            Frames sink;
            KissFrameCutter cutter(sink);
            // The last chunk is shortened to the bytes left.
            for (std::size_t at = 0; at < stream.size(); at += chunk)
                cutter.Feed(std::span(stream).subspan(at, std::min(chunk, stream.size() - at)));
            ASSERT_EQ(sink.frames.size(), 1u);
            EXPECT_EQ(sink.frames[0], c.frame) << "chunk " << chunk;
        }
    }
}

TEST(KissFrameCutter, TenMegabytesWithoutFendStayBoundedAndCountOneFrame) {
    Frames sink;
    KissFrameCutter cutter(sink);
    // 160 blocks of 64 KiB make 10 MiB with no FEND, alternating plain bytes with lone 0xDB bytes,
    // which stay as they are.
    const Bytes block(64 * 1024, 0x41);
    const Bytes escapes(64 * 1024, 0xDB);  // un-escapes to as many bytes as arrive
    for (int i = 0; i < 160; ++i) {
        cutter.Feed(i % 2 == 0 ? block : escapes);
        ASSERT_LE(cutter.HeldBytes(), KissFrameCutter::kLongestFrame);
    }
    // Without a FEND nothing is handed on.
    EXPECT_TRUE(sink.frames.empty());
    const Bytes frame = {0xC0, 0x00, 0x01, 0x05, 0x02, 0xC0};
    // The frame's first FEND ends the oversized run, which counts once rather than once per block;
    // the short frame that follows comes out whole.
    cutter.Feed(frame);
    EXPECT_EQ(sink.oversized, 1);
    ASSERT_EQ(sink.frames.size(), 1u);
    EXPECT_EQ(sink.frames[0], (Bytes{0x00, 0x01, 0x05, 0x02}));
    // After the closing FEND nothing is held.
    EXPECT_EQ(cutter.HeldBytes(), 0u);
}

TEST(KissFrameCutter, LongestFrameFitsAndOneMoreByteDoesNot) {
    // The cutter starts a frame at the first byte, so the stream is exactly one frame of the given
    // size, fed whole and byte by byte.
    for (std::size_t size : {KissFrameCutter::kLongestFrame, KissFrameCutter::kLongestFrame + 1}) {
        Bytes stream(size, 0x41);
        stream.push_back(0xC0);
        Frames whole;
        KissFrameCutter(whole).Feed(stream);
        Frames single;
        KissFrameCutter cutter(single);
        for (std::uint8_t b : stream)
            cutter.Feed({&b, 1});
        const bool fits = size == KissFrameCutter::kLongestFrame;
        for (const Frames* sink : {&whole, &single}) {
            // Exactly kLongestFrame bytes form a frame; one more is reported as oversized and
            // nothing is handed on.
            EXPECT_EQ(sink->frames.size(), fits ? 1u : 0u) << size;
            EXPECT_EQ(sink->oversized, fits ? 0 : 1) << size;
        }
    }
}

TEST(KissFrameCutter, GarbageBetweenFramesIsCountedAndLosesNoRecord) {
    const Bytes clean = Recording("grsatellites-2026.kss");
    Decoded expected;
    Decode(expected, clean, [](std::size_t rest) { return rest; });
    // Garbage (no FEND, no beacon header) in every empty gap between two FENDs.
    const Bytes garbage = {0x33, 0xDB, 0x00, 0xFF, 0x12};
    Bytes dirty;
    int pieces = 0;
    for (std::size_t i = 0; i < clean.size(); ++i) {
        dirty.push_back(clean[i]);
        // Garbage goes only into empty gaps between two FENDs, so it becomes a frame of its own
        // rather than spoiling a real one.
        if (clean[i] == 0xC0 && i + 1 < clean.size() && clean[i + 1] == 0xC0) {
            dirty.insert(dirty.end(), garbage.begin(), garbage.end());
            ++pieces;
        }
    }
    // Enough gaps must exist for the test to mean something.
    ASSERT_GT(pieces, 10);
    Decoded got;
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> size(1, 50);
    Decode(got, dirty, [&](std::size_t) { return size(random); });
    // Each garbage piece counts as one frame and as one dropped frame.
    EXPECT_EQ(got.counts.frames, expected.counts.frames + pieces);
    EXPECT_EQ(got.counts.framesDropped, expected.counts.framesDropped + pieces);
    // Counts and frameLength are set to the expected ones so the comparison covers only the
    // records.
    got.counts = expected.counts;
    got.session.frameLength = expected.session.frameLength;
    ExpectSame(expected, got, "with garbage");
}

using Clock = std::chrono::system_clock;

using testing::KissFrame;

TEST(KissDecoder, LivePacketsWithoutTimestampFramesGetTheirArrivalTime) {
    const std::string text = "2018-01-14 22:05:21";
    const Bytes stamp = KissFrame(9, Bytes(text.begin(), text.end()));
    const Bytes uhf = KissFrame(0, testing::Packet(62));
    DecoderSession session;
    KissDecoder decoder(session);
    // 1795858873928 ms after the epoch, which the reader test shows as 2026-11-28 09:41:13 UTC; 61
    // s later gives 09:42:14.
    Clock::time_point now = Clock::time_point{} + std::chrono::milliseconds{1795858873928};
    decoder.StampArrivals([&] { return now; });

    decoder.Feed(uhf);  // no timestamp frame yet: arrival time
    now += std::chrono::seconds{61};
    decoder.Feed(stamp);
    // A timestamp frame stamps only the next packet, so the one after falls back to arrival time.
    decoder.Feed(uhf);  // the stream's own time
    decoder.Feed(uhf);  // none since the previous packet: arrival time
    decoder.Feed(stamp);
    // Command 0x10 is a data frame on port 1, which still takes the stream's time.
    decoder.Feed(KissFrame(0x10, testing::Packet(62)));  // port 1 keeps the stream's time
    ASSERT_EQ(session.uhfStore.Count(), 4);
    EXPECT_EQ(session.uhfStore.Record(1)->timestamp.View(), "2026-11-28 09:41:13");
    EXPECT_EQ(session.uhfStore.Record(2)->timestamp.View(), text);
    EXPECT_EQ(session.uhfStore.Record(3)->timestamp.View(), "2026-11-28 09:42:14");
    EXPECT_EQ(session.uhfStore.Record(4)->timestamp.View(), text);
    // Two timestamp frames and four packets arrive, yet frames is 4, so timestamp frames do not
    // count as frames.
    EXPECT_EQ(decoder.Counts().frames, 4);
    EXPECT_EQ(decoder.Counts().uhfRecords, 4);
    EXPECT_EQ(decoder.Counts().epsRecords, 0);
    EXPECT_EQ(decoder.Counts().framesDropped, 0);
}

// Reading a file sets no arrival clock, so one timestamp frame stamps every following packet.
TEST(KissDecoder, FilesCarryTheLastTimestampOver) {
    const std::string text = "2018-01-14 22:05:21";
    Bytes file = KissFrame(9, Bytes(text.begin(), text.end()));
    const Bytes uhf = KissFrame(0, testing::Packet(62));
    file.insert(file.end(), uhf.begin(), uhf.end());
    file.insert(file.end(), uhf.begin(), uhf.end());
    DecoderSession session;
    ReadResult result;
    ProcessKissBytes(session, file, result);
    ASSERT_EQ(session.uhfStore.Count(), 2);
    EXPECT_EQ(session.uhfStore.Record(2)->timestamp.View(), text);
}

TEST(KissDecoder, AnInterruptDiscardsAndCountsTheHalfFrame) {
    DecoderSession session;
    KissDecoder decoder(session);
    const Bytes uhf = KissFrame(0, testing::Packet(62));
    // 30 bytes of a frame: held, waiting for the closing FEND.
    decoder.Feed(std::span(uhf).first(30));
    EXPECT_GT(decoder.HeldBytes(), 0u);
    // Interrupt discards the held half and returns true; with nothing held, the second call
    // returns false.
    EXPECT_TRUE(decoder.Interrupt());
    EXPECT_EQ(decoder.HeldBytes(), 0u);
    EXPECT_FALSE(decoder.Interrupt());
    // The rest of the cut frame arrives after a reconnect: it is a piece of its own, dropped.
    decoder.Feed(std::span(uhf).subspan(30));
    // The three frames are the interrupted half, the rest (closed by its FEND but only a piece, so
    // dropped), and the full packet, the only record.
    decoder.Feed(uhf);
    EXPECT_EQ(session.uhfStore.Count(), 1);
    EXPECT_EQ(decoder.Counts().frames, 3);
    EXPECT_EQ(decoder.Counts().framesDropped, 2);
}

}  // namespace
}  // namespace morvane
