/*
 * Connects the KISS cutter to the session's decoding. KissDecoder takes the cut frames as their
 * sink. Command-9 frames set the session's timestamp, and any other frame goes to
 * DispatchBufferedPacket and is counted by outcome. Helpers convert between millisecond counts,
 * timestamp text and timestamp frames. ReadKissFile and ProcessKissBytes drive one decoder over
 * file blocks or a buffer, then drop the trailing partial frame.
 */
#include "input/kiss_reader.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "core/utc_time.h"
#include "input/block_reader.h"
#include "input/packet_dispatch.h"

namespace morvane {

namespace {

constexpr std::uint8_t kTimestampCommand = 9;

// Milliseconds of 9999-12-31 23:59:59.999: later instants have no four-digit year.
constexpr std::uint64_t kLastFourDigitYearMs = 253402300799999ULL;

}  // namespace

bool FormatUtcMilliseconds(std::uint64_t ms, char (&text)[19]) {
    if (ms > kLastFourDigitYearMs)
        return false;
    // The bound keeps the product below about 2.5e17 microseconds.
    return FormatReceptionTime(static_cast<UtcMicroseconds>(ms) * 1000, text);
}

void SetTimestampFromFrame(DecoderSession& session) {
    const FrameBuffer& f = session.frame;
    const int length = session.frameLength;
    // An 8-byte count whose top byte is '0' (0x30) or above is at least 0x30 << 56 ms, far past
    // the year-9999 limit. Reading such frames as text therefore loses no valid count.
    if (length == 8 && !(f[0] >= '0' && f[0] <= '9')) {
        std::uint64_t ms = 0;
        for (int i = 0; i < 8; ++i)
            ms = ms << 8 | f[i];
        char text[19];
        if (FormatUtcMilliseconds(ms, text)) {
            session.currentTimestamp.Assign({text, sizeof text});
        }
        // A count past the limit leaves the current timestamp as it was.
        return;
    }
    // Clamps the length to the range 0 to 19, so a negative length copies nothing.
    const std::size_t size = static_cast<std::size_t>(std::max(0, std::min(length, 19)));
    session.currentTimestamp.Assign({reinterpret_cast<const char*>(f.data()), size});
}

std::vector<std::uint8_t> TimestampFrame(std::uint64_t ms) {
    std::array<std::uint8_t, 8> count{};
    // Writes the lowest byte last, the mirror of the shift-and-OR that reads it back.
    for (int i = 7; i >= 0; --i, ms >>= 8)
        count[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(ms);
    return KissFrame(kTimestampCommand, count);
}

bool KissDecoder::Interrupt() {
    // Cleared before the partial-frame check, so the first packet after a dropped connection is
    // stamped with the clock.
    timestampSinceRecord_ = false;
    arrivalStamp_.reset();
    if (!cutter_.DiscardPartialFrame())
        return false;
    ++counts_.frames;
    ++counts_.framesDropped;
    return true;
}

void KissDecoder::OnOversizedFrame() {
    // More data than the buffer holds: no beacon, and the stream goes on.
    ++counts_.frames;
    ++counts_.framesDropped;
}

void KissDecoder::OnFrame(std::span<const std::uint8_t> frame) {
    DecoderSession& session = session_;
    arrivalStamp_.reset();
    CopyIntoFrameBuffer(session, frame.subspan(1));
    if (frame[0] == kTimestampCommand) {
        SetTimestampFromFrame(session);
        timestampSinceRecord_ = true;
        return;
    }
    ++counts_.frames;
    std::optional<std::uint64_t> stamp;
    // Saved so that a frame giving no record can restore the previous timestamp, including a
    // timestamp frame's.
    const TimestampText before = session.currentTimestamp;
    if (clock_ && !timestampSinceRecord_) {
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(clock_().time_since_epoch());
        char text[19];
        // Times before 1970 or past year 9999 give neither text nor stamp.
        if (ms.count() >= 0 &&
            FormatUtcMilliseconds(static_cast<std::uint64_t>(ms.count()), text)) {
            session.currentTimestamp.Assign({text, sizeof text});
            stamp = static_cast<std::uint64_t>(ms.count());
        }
    }
    const std::optional<RecordRef> added = DispatchBufferedPacket(session);
    if (!added) {
        ++counts_.framesDropped;
        session.currentTimestamp = before;
        return;
    }
    ++(added->kind == BeaconKind::Eps ? counts_.epsRecords : counts_.uhfRecords);
    timestampSinceRecord_ = false;
    // A stamp is kept only when a record was added, and it waits there for TakeArrivalStamp.
    arrivalStamp_ = stamp;
}

namespace {

std::span<const std::uint8_t> AsBytes(std::string_view data) {
    return {reinterpret_cast<const std::uint8_t*>(data.data()), data.size()};
}

}  // namespace

void ProcessKissBytes(DecoderSession& session, std::span<const std::uint8_t> bytes,
                      ReadResult& result) {
    KissDecoder decoder(session);
    decoder.Feed(bytes);
    decoder.EndOfFile();
    // Adds to the result's count, where ReadKissFile assigns it.
    result.framesDropped += decoder.Counts().framesDropped;
}

ReadResult ReadKissFile(DecoderSession& session, const std::string& path, std::size_t blockSize) {
    ReadResult result;
    KissDecoder decoder(session);
    // The decoder holds what it needs of a frame cut by a block's end, so every block is
    // consumed whole.
    const BlockConsumer consume = [&decoder](std::string_view data, bool) {
        decoder.Feed(AsBytes(data));
        return data.size();
    };
    // On a read failure, the frames already fed still count, and the partial frame is still
    // dropped.
    if (!ReadInBlocks(path, consume, result.reason, blockSize)) {
        result.status = ReadResult::Status::Failed;
    }
    decoder.EndOfFile();
    result.framesDropped = decoder.Counts().framesDropped;
    return result;
}

}  // namespace morvane
