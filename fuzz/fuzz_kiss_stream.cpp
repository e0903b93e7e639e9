// The KISS frame cutter as a live stream feeds it: the bytes in chunks of sizes the input's
// first bytes choose, which must give the same records, counts and state as one whole feed, and
// hold at most one frame's bytes between chunks. The stream's arrival clock is fixed, so both
// feeds stamp packets without a timestamp frame alike.
#include <chrono>
#include <cstdint>
#include <span>

#include "fuzz/fuzz_checks.h"
#include "input/kiss_reader.h"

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
    fuzz::StartRun(whole);
    fuzz::StartRun(chunked);

    KissDecoder wholeDecoder(whole);
    wholeDecoder.StampArrivals(FixedClock);
    wholeDecoder.Feed(stream);
    const bool wholeCut = wholeDecoder.Interrupt();

    KissDecoder chunkDecoder(chunked);
    chunkDecoder.StampArrivals(FixedClock);
    std::uint32_t state = seed * 2654435761u + 1;
    std::size_t at = 0;
    fuzz::Counts before = fuzz::CountsOf(chunked);
    while (at < stream.size()) {
        state = state * 1103515245u + 12345u;
        const std::size_t chunk = 1 + (state >> 16) % 700;  // one byte to past a whole frame
        const std::size_t take = std::min(chunk, stream.size() - at);
        chunkDecoder.Feed(stream.subspan(at, take));
        at += take;
        fuzz::CheckCountsDidNotFall(before, chunked);
        before = fuzz::CountsOf(chunked);
        fuzz::Check(chunkDecoder.HeldBytes() <= KissFrameCutter::kLongestFrame,
                    "a stream holds at most one frame between chunks");
    }
    const bool chunkCut = chunkDecoder.Interrupt();

    fuzz::Check(wholeCut == chunkCut, "a frame is cut off the same way in chunks and whole");
    fuzz::Check(fuzz::SameState(whole, chunked), "chunks give the same records as a whole feed");
    const KissCounts& a = wholeDecoder.Counts();
    const KissCounts& b = chunkDecoder.Counts();
    fuzz::Check(a.frames == b.frames && a.framesDropped == b.framesDropped,
                "chunks give the same counts as a whole feed");
    fuzz::CheckRecords(chunked);
    return 0;
}
