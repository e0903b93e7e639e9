// The KISS frame cutter as a live stream feeds it: the bytes in chunks of sizes the input's
// first bytes choose, which must give the same records, counts and state as one whole feed, and
// hold at most one frame's bytes between chunks. The stream's arrival clock is fixed, so both
// feeds stamp packets without a timestamp frame alike. The chunks also go through the record
// feed, whose record file, read as a KISS file, must give the same records, times included.
#include <chrono>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "fuzz/fuzz_checks.h"
#include "input/kiss_reader.h"
#include "input/kiss_record_feed.h"
#include "tests/support/same_records.h"

using namespace morvane;

namespace {

std::chrono::system_clock::time_point FixedClock() {
    return std::chrono::system_clock::time_point(std::chrono::seconds(1795858867));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Byte 0 seeds the chunk sizes; the rest is the stream.
    const std::uint8_t seed = size > 0 ? data[0] : 0;
    const std::span<const std::uint8_t> stream =
        size > 0 ? std::span<const std::uint8_t>(data + 1, size - 1)
                 : std::span<const std::uint8_t>();

    static DecoderSession whole;
    static DecoderSession chunked;
    static DecoderSession live;
    static DecoderSession reopened;
    fuzz::StartRun(whole);
    fuzz::StartRun(chunked);
    fuzz::StartRun(live);
    fuzz::StartRun(reopened);

    KissDecoder wholeDecoder(whole);
    wholeDecoder.StampArrivals(FixedClock);
    wholeDecoder.Feed(stream);
    const bool wholeCut = wholeDecoder.Interrupt();

    KissDecoder chunkDecoder(chunked);
    chunkDecoder.StampArrivals(FixedClock);
    KissDecoder liveDecoder(live);
    liveDecoder.StampArrivals(FixedClock);
    std::vector<std::uint8_t> record;
    KissRecordFeed feed(liveDecoder, [&record](std::span<const std::uint8_t> bytes) {
        record.insert(record.end(), bytes.begin(), bytes.end());
    });
    std::uint32_t state = seed * 2654435761u + 1;
    std::size_t at = 0;
    fuzz::Counts before = fuzz::CountsOf(chunked);
    while (at < stream.size()) {
        state = state * 1103515245u + 12345u;
        const std::size_t chunk = 1 + (state >> 16) % 700;  // one byte to past a whole frame
        const std::size_t take = std::min(chunk, stream.size() - at);
        chunkDecoder.Feed(stream.subspan(at, take));
        feed.Feed(stream.subspan(at, take));
        at += take;
        fuzz::CheckCountsDidNotFall(before, chunked);
        before = fuzz::CountsOf(chunked);
        fuzz::Check(chunkDecoder.HeldBytes() <= KissFrameCutter::kLongestFrame,
                    "a stream holds at most one frame between chunks");
    }
    const bool chunkCut = chunkDecoder.Interrupt();
    feed.Interrupt();
    ReadResult read;
    ProcessKissBytes(reopened, record, read);
    fuzz::Check(testing::RecordsDifference(live, chunked).empty(),
                "the record feed decodes as the decoder alone");
    fuzz::Check(testing::RecordsDifference(reopened, live).empty(),
                "the record file gives the live records back");

    fuzz::Check(wholeCut == chunkCut, "a frame is cut off the same way in chunks and whole");
    fuzz::Check(testing::SessionDifference(whole, chunked).empty(),
                "chunks give the same records as a whole feed");
    const KissCounts& a = wholeDecoder.Counts();
    const KissCounts& b = chunkDecoder.Counts();
    fuzz::Check(a.frames == b.frames && a.framesDropped == b.framesDropped,
                "chunks give the same counts as a whole feed");
    fuzz::CheckRecords(chunked);
    return 0;
}
