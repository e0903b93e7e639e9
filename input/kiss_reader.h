#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "core/decoder_session.h"
#include "input/block_reader.h"
#include "input/kiss_frame_cutter.h"
#include "input/read_result.h"

namespace morvane {

// What a KissDecoder has seen. Timestamp frames are not counted as frames; every other frame is,
// whether it gave a record or not, so frames = records added + framesDropped.
struct KissCounts {
    int frames = 0;
    int framesDropped = 0;  // frames that added no record
};

// Decodes a KISS byte stream into the session's stores: the one cutter, fed from a file's blocks,
// from memory or from a connection. Command-9 frames set the reception time; every other frame is
// a packet, decoded when its header is a beacon's.
class KissDecoder : private KissFrameSink {
  public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    explicit KissDecoder(DecoderSession& session) : session_(session), cutter_(*this) {}
    KissDecoder(const KissDecoder&) = delete;
    KissDecoder& operator=(const KissDecoder&) = delete;

    // For live streams: a packet that no timestamp frame has preceded since the previous packet
    // is stamped with the clock's time (UTC) when it arrives. Without this (files), the last
    // timestamp carries over.
    void StampArrivals(Clock clock) { clock_ = std::move(clock); }

    void Feed(std::span<const std::uint8_t> bytes) { cutter_.Feed(bytes); }

    // A file ends: bytes after its last FEND belong to no frame and are not counted.
    void EndOfFile() { cutter_.DiscardPartialFrame(); }

    // A connection dropped: the half-received frame is discarded and counted as a dropped frame,
    // so nothing received goes uncounted. Returns whether there was one.
    bool Interrupt();

    const KissCounts& Counts() const { return counts_; }
    std::size_t HeldBytes() const { return cutter_.HeldBytes(); }

  private:
    void OnFrame(std::span<const std::uint8_t> frame) override;
    void OnOversizedFrame() override;

    DecoderSession& session_;
    KissFrameCutter cutter_;
    KissCounts counts_;
    Clock clock_;
    bool timestampSincePacket_ = false;
};

// Reads a KISS file into the session's stores. A file that cannot be read fails.
ReadResult ReadKissFile(DecoderSession& session, const std::string& path,
                        std::size_t blockSize = kDefaultBlockSize);

// ReadKissFile's work on bytes already in memory; adds the dropped frames to the result.
void ProcessKissBytes(DecoderSession& session, std::span<const std::uint8_t> bytes,
                      ReadResult& result);

// Sets the current timestamp from the timestamp frame in the buffer: 8 data bytes not starting
// with a digit are a big-endian count of milliseconds since 1970 (UTC); otherwise the frame's
// first 19 characters are the text.
void SetTimestampFromFrame(DecoderSession& session);

// "YYYY-MM-DD hh:mm:ss" in UTC of a count of milliseconds since 1970; false past year 9999.
bool FormatUtcMilliseconds(std::uint64_t ms, char (&text)[19]);

}  // namespace morvane
