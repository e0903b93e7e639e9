/*
 * Builds KISS frames and cuts a KISS stream back into frames. Feed uses memchr to split each chunk
 * at FEND bytes. Append un-escapes each piece between FENDs into frame_, and each FEND calls
 * EndFrame, which reports the frame to the sink and resets the state. That state carries across
 * chunks: the held size, whether the frame has started, an FESC that ended a chunk, and whether
 * the frame has outgrown the buffer.
 */
#include "input/kiss_frame_cutter.h"

#include <cstring>

namespace morvane {

namespace {

constexpr std::uint8_t kFend = kKissFend;
constexpr std::uint8_t kFesc = 0xDB;
constexpr std::uint8_t kTfend = 0xDC;
constexpr std::uint8_t kTfesc = 0xDD;

std::size_t Find(std::span<const std::uint8_t> bytes, std::size_t from, std::uint8_t byte) {
    const void* found = std::memchr(bytes.data() + from, byte, bytes.size() - from);
    return found == nullptr
               ? bytes.size()
               : static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - bytes.data());
}

}  // namespace

std::vector<std::uint8_t> KissFrame(std::uint8_t command, std::span<const std::uint8_t> data) {
    // The command byte is pushed as it is, without escaping.
    std::vector<std::uint8_t> frame{kFend, command};
    for (const std::uint8_t byte : data) {
        if (byte == kFend || byte == kFesc) {
            frame.push_back(kFesc);
            frame.push_back(byte == kFend ? kTfend : kTfesc);
        } else {
            frame.push_back(byte);
        }
    }
    frame.push_back(kFend);
    return frame;
}

void KissFrameCutter::Feed(std::span<const std::uint8_t> bytes) {
    std::size_t start = 0;
    while (start < bytes.size()) {
        // A chunk C0 01 02 C0 03: the empty piece before the first FEND reports nothing; 01 02
        // goes to the sink as a frame; 03 is held for the next chunk.
        const std::size_t end = Find(bytes, start, kFend);
        Append(bytes.subspan(start, end - start));
        if (end == bytes.size())
            return;
        EndFrame();
        start = end + 1;
    }
}

bool KissFrameCutter::DiscardPartialFrame() {
    const bool had = started_;
    size_ = 0;
    started_ = pendingEscape_ = oversized_ = false;
    return had;
}

void KissFrameCutter::Put(std::uint8_t byte) {
    // The size drops to zero so that held bytes stay bounded; the rest of the frame is thrown
    // away.
    if (size_ == frame_.size()) {
        oversized_ = true;
        size_ = 0;
        return;
    }
    frame_[size_++] = byte;
}

void KissFrameCutter::PutRun(std::span<const std::uint8_t> run) {
    // The whole run is refused before any copy, so frame_ never overflows.
    if (size_ + run.size() > frame_.size()) {
        oversized_ = true;
        size_ = 0;
        return;
    }
    std::memcpy(frame_.data() + size_, run.data(), run.size());
    size_ += run.size();
}

// Un-escapes raw bytes of the frame being received (no FEND among them) onto what it holds.
void KissFrameCutter::Append(std::span<const std::uint8_t> raw) {
    if (raw.empty())
        return;
    started_ = true;
    std::size_t i = 0;
    // Resolves an FESC that was last in the previous chunk. If the next byte is not TFEND or
    // TFESC, the FESC is kept as it is and that byte goes through the loop, because i stays 0.
    if (pendingEscape_) {
        pendingEscape_ = false;
        if (raw[0] == kTfend || raw[0] == kTfesc) {
            if (!oversized_)
                Put(raw[0] == kTfend ? kFend : kFesc);
            i = 1;
        } else if (!oversized_) {
            Put(kFesc);
        }
    }
    while (i < raw.size()) {
        if (oversized_) {
            // Nothing more of this piece is kept; only whether it ends in an FESC is left to
            // know, and that no longer matters.
            return;
        }
        // Each stretch without an FESC is copied in one memcpy.
        const std::size_t runEnd = Find(raw, i, kFesc);
        PutRun(raw.subspan(i, runEnd - i));
        i = runEnd;
        if (i == raw.size())
            return;
        if (i + 1 == raw.size()) {
            // The partner of this FESC is in a later chunk, or there is none.
            pendingEscape_ = true;
            return;
        }
        // DB DC gives C0, while DB 41 gives DB. There, i moves past the FESC alone, so 41 is read
        // again as the start of the next run.
        std::uint8_t byte = kFesc;
        if (raw[i + 1] == kTfend) {
            byte = kFend;
            ++i;
        } else if (raw[i + 1] == kTfesc) {
            ++i;
        }
        ++i;
        if (!oversized_)
            Put(byte);
    }
}

void KissFrameCutter::EndFrame() {
    if (pendingEscape_ && !oversized_)
        Put(kFesc);  // an FESC last in a frame stays as it is
    // The state is copied before DiscardPartialFrame clears it. The reset clears only the size and
    // flags, not frame_, so the span handed to the sink still holds the frame's bytes.
    const bool started = started_;
    const bool oversized = oversized_;
    const std::size_t size = size_;
    DiscardPartialFrame();
    // Two FENDs in a row send nothing to the sink.
    if (!started)
        return;
    if (oversized) {
        sink_.OnOversizedFrame();
    } else {
        sink_.OnFrame({frame_.data(), size});
    }
}

}  // namespace morvane
