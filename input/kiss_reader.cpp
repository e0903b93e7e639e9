#include "input/kiss_reader.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>

#include "core/beacon_decoders.h"
#include "input/block_reader.h"

namespace morvane {

namespace {

constexpr std::uint8_t kFend = 0xC0;
constexpr std::uint8_t kFesc = 0xDB;
constexpr std::uint8_t kTfend = 0xDC;
constexpr std::uint8_t kTfesc = 0xDD;
constexpr std::uint8_t kTimestampCommand = 9;

// Milliseconds of 9999-12-31 23:59:59.999: later instants have no four-digit year.
constexpr std::uint64_t kLastFourDigitYearMs = 253402300799999ULL;

// A frame un-escaped: command byte, then at most one buffer's worth of data.
struct UnescapedFrame {
    std::array<std::uint8_t, 1 + kFrameBufferSize> bytes;
    std::size_t size = 0;
    bool oversized = false;
};

// One left-to-right pass: FESC TFEND is C0, FESC TFESC is DB, an FESC before anything else
// stays as it is.
void Unescape(std::span<const std::uint8_t> piece, UnescapedFrame& out) {
    out.size = 0;
    out.oversized = false;
    const std::size_t capacity = out.bytes.size();
    std::size_t i = 0;
    while (i < piece.size()) {
        // Copy the run up to the next FESC at once.
        const void* found = std::memchr(piece.data() + i, kFesc, piece.size() - i);
        const std::size_t runEnd =
            found == nullptr
                ? piece.size()
                : static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - piece.data());
        const std::size_t run = runEnd - i;
        if (out.size + run > capacity) {
            out.oversized = true;
            return;
        }
        std::memcpy(out.bytes.data() + out.size, piece.data() + i, run);
        out.size += run;
        i = runEnd;
        if (i == piece.size())
            break;
        std::uint8_t byte = kFesc;
        if (i + 1 < piece.size() && piece[i + 1] == kTfend) {
            byte = kFend;
            ++i;
        } else if (i + 1 < piece.size() && piece[i + 1] == kTfesc) {
            ++i;
        }
        ++i;
        if (out.size == capacity) {
            out.oversized = true;
            return;
        }
        out.bytes[out.size++] = byte;
    }
}

void ProcessFrame(DecoderSession& session, const UnescapedFrame& frame, ReadResult& result) {
    if (frame.oversized) {
        // More data than the buffer holds: no beacon, and the file goes on.
        ++result.framesDropped;
        return;
    }
    const std::size_t dataSize = frame.size - 1;
    session.frameLength = static_cast<std::int16_t>(dataSize);
    std::memcpy(session.frame.data(), frame.bytes.data() + 1, dataSize);
    if (frame.bytes[0] == kTimestampCommand) {
        SetTimestampFromFrame(session);
        return;
    }
    const bool accepted =
        session.frame[1] == 0x05 && session.frame[2] == 0x02 && DispatchFrame(session);
    if (!accepted)
        ++result.framesDropped;
}

void PutDigits(char* at, unsigned value, int digits) {
    for (int i = digits - 1; i >= 0; --i) {
        at[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

// "YYYY-MM-DD hh:mm:ss" of a count of milliseconds since 1970 in UTC; false past year 9999.
bool FormatUtcMilliseconds(std::uint64_t ms, char (&text)[19]) {
    using namespace std::chrono;
    if (ms > kLastFourDigitYearMs)
        return false;
    const sys_time<milliseconds> instant{milliseconds{static_cast<std::int64_t>(ms)}};
    const sys_days day = floor<days>(instant);
    const year_month_day date{day};
    const auto secondOfDay = static_cast<unsigned>(floor<seconds>(instant - day).count());
    PutDigits(text, static_cast<unsigned>(static_cast<int>(date.year())), 4);
    text[4] = '-';
    PutDigits(text + 5, static_cast<unsigned>(date.month()), 2);
    text[7] = '-';
    PutDigits(text + 8, static_cast<unsigned>(date.day()), 2);
    text[10] = ' ';
    PutDigits(text + 11, secondOfDay / 3600, 2);
    text[13] = ':';
    PutDigits(text + 14, secondOfDay / 60 % 60, 2);
    text[16] = ':';
    PutDigits(text + 17, secondOfDay % 60, 2);
    return true;
}

}  // namespace

void SetTimestampFromFrame(DecoderSession& session) {
    const FrameBuffer& f = session.frame;
    const int length = session.frameLength;
    if (length == 8 && !(f[0] >= '0' && f[0] <= '9')) {
        std::uint64_t ms = 0;
        for (int i = 0; i < 8; ++i)
            ms = ms << 8 | f[i];
        char text[19];
        if (FormatUtcMilliseconds(ms, text)) {
            session.currentTimestamp.Assign({text, sizeof text});
        }
        return;
    }
    const std::size_t size = static_cast<std::size_t>(std::max(0, std::min(length, 19)));
    session.currentTimestamp.Assign({reinterpret_cast<const char*>(f.data()), size});
}

namespace {

// A piece longer than this un-escapes to more than a frame can hold, even if it were all escape
// pairs.
constexpr std::size_t kLongestRawFrame = 2 * (1 + kFrameBufferSize);

// Cuts blocks of a KISS file into frames. Carries across blocks only the fact that the piece
// being read is already too long to be a frame, so no piece is ever held whole.
class KissFrameCutter {
  public:
    KissFrameCutter(DecoderSession& session, ReadResult& result)
        : session_(session), result_(result) {}

    std::size_t Consume(std::span<const std::uint8_t> bytes, bool atEnd) {
        std::size_t start = 0;
        while (start < bytes.size()) {
            const void* found = std::memchr(bytes.data() + start, kFend, bytes.size() - start);
            if (found == nullptr) {
                // Bytes after the last FEND belong to no frame unless a FEND follows.
                if (atEnd)
                    return bytes.size();
                if (bytes.size() - start > kLongestRawFrame) {
                    skippingLongPiece_ = true;
                    return bytes.size();
                }
                return start;
            }
            const std::size_t end =
                static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - bytes.data());
            if (skippingLongPiece_) {
                skippingLongPiece_ = false;
                ++result_.framesDropped;
            } else if (end > start) {
                Unescape(bytes.subspan(start, end - start), frame_);
                ProcessFrame(session_, frame_, result_);
            }
            start = end + 1;
        }
        return start;
    }

  private:
    DecoderSession& session_;
    ReadResult& result_;
    UnescapedFrame frame_;
    bool skippingLongPiece_ = false;
};

std::span<const std::uint8_t> AsBytes(std::string_view data) {
    return {reinterpret_cast<const std::uint8_t*>(data.data()), data.size()};
}

}  // namespace

void ProcessKissBytes(DecoderSession& session, std::span<const std::uint8_t> bytes,
                      ReadResult& result) {
    KissFrameCutter(session, result).Consume(bytes, true);
}

ReadResult ReadKissFile(DecoderSession& session, const std::string& path, std::size_t blockSize) {
    ReadResult result;
    KissFrameCutter cutter(session, result);
    const BlockConsumer consume = [&cutter](std::string_view data, bool atEnd) {
        return cutter.Consume(AsBytes(data), atEnd);
    };
    if (!ReadInBlocks(path, consume, result.reason, blockSize)) {
        result.status = ReadResult::Status::Failed;
    }
    return result;
}

}  // namespace morvane
