#include "input/text_dump_reader.h"

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "core/beacon_decoders.h"
#include "input/block_reader.h"
#include "input/number_reading.h"

namespace morvane {

namespace {

constexpr std::size_t kEndOfPacketRun = 33;

// Sets the frame length from a number text, rounded half to even, if it fits 16 bits.
void SetFrameLength(DecoderSession& session, std::string_view numberText) {
    const double rounded = std::nearbyint(ReadNumberPrefix(numberText));
    if (rounded >= -32768 && rounded <= 32767) {
        session.frameLength = static_cast<std::int16_t>(rounded);
    }
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsReceptionTimeLine(std::string_view line) {
    return line.size() >= 14 && line[0] == '2' && line[1] == '0' && IsDigit(line[2]) &&
           IsDigit(line[3]) && line[13] == ':';
}

bool HasAsteriskRun(std::string_view line, std::size_t firstAsterisk) {
    std::size_t run = 0;
    for (std::size_t i = firstAsterisk; i < line.size(); ++i) {
        run = line[i] == '*' ? run + 1 : 0;
        if (run == kEndOfPacketRun)
            return true;
    }
    return false;
}

// Value of a hexadecimal digit, or -1.
constexpr std::array<std::int8_t, 256> kHexValue = [] {
    std::array<std::int8_t, 256> table{};
    table.fill(-1);
    for (int c = 0; c < 10; ++c)
        table['0' + c] = static_cast<std::int8_t>(c);
    for (int c = 0; c < 6; ++c) {
        table['a' + c] = static_cast<std::int8_t>(10 + c);
        table['A' + c] = static_cast<std::int8_t>(10 + c);
    }
    return table;
}();

int HexValue(char c) {
    return kHexValue[static_cast<unsigned char>(c)];
}

// Address token of a dump line: every ":" removed before it is read.
std::int32_t ParseAddressToken(std::string_view token) {
    // The usual form "0010:".
    if (token.size() == 5 && token[4] == ':') {
        const int a = HexValue(token[0]), b = HexValue(token[1]), c = HexValue(token[2]),
                  d = HexValue(token[3]);
        if ((a | b | c | d) >= 0)
            return a << 12 | b << 8 | c << 4 | d;
    }
    if (token.find(':') == std::string_view::npos)
        return ParseHexToken(token);
    std::string cleaned;
    cleaned.reserve(token.size());
    for (char c : token) {
        if (c != ':')
            cleaned += c;
    }
    return ParseHexToken(cleaned);
}

// "0010: 0a 1b ..." stores up to 16 bytes at the line's address. Items are separated by single
// spaces, so two spaces in a row make an empty item that reads as 0.
void StoreHexDumpLine(DecoderSession& session, std::string_view line) {
    std::size_t space = line.find(' ');
    const std::int64_t address = ParseAddressToken(line.substr(0, space));
    for (int j = 0; j < 16 && space != std::string_view::npos; ++j) {
        const std::size_t start = space + 1;
        std::int32_t value;
        int high, low;
        if (start + 2 < line.size() && line[start + 2] == ' ' &&
            (high = HexValue(line[start])) >= 0 && (low = HexValue(line[start + 1])) >= 0) {
            // The usual two-digit item followed by a space.
            value = high << 4 | low;
            space = start + 2;
        } else {
            space = line.find(' ', start);
            const std::size_t length =
                space == std::string_view::npos ? line.size() - start : space - start;
            value = ParseHexToken(line.substr(start, length));
        }
        const std::int64_t index = address + j;
        if (value >= 0 && value <= 255 && index >= 0 && index < kFrameBufferSize) {
            session.frame[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(value);
        }
    }
}

// Finds the next occurrence of one character across the whole text, so that asking whether a
// line holds it costs nothing for the many lines that do not.
class CharacterTracker {
  public:
    CharacterTracker(std::string_view text, char c) : text_(text), c_(c) { Seek(0); }

    // Position of the character within [start, end), or npos.
    std::size_t FindIn(std::size_t start, std::size_t end) {
        if (next_ < start)
            Seek(start);
        return next_ < end ? next_ : std::string_view::npos;
    }

  private:
    void Seek(std::size_t from) {
        const void* found = std::memchr(text_.data() + from, c_, text_.size() - from);
        next_ = found == nullptr
                    ? std::string_view::npos
                    : static_cast<std::size_t>(static_cast<const char*>(found) - text_.data());
    }

    std::string_view text_;
    char c_;
    std::size_t next_ = 0;
};

// A line with its hints: whether it holds a "p" (both length-line forms do) and where its first
// asterisk is.
void ProcessLine(DecoderSession& session, std::string_view line, bool holdsP,
                 std::size_t firstAsterisk, ReadResult& result) {
    if (holdsP) {
        if (line.find("pdu_length") != std::string_view::npos) {
            SetFrameLength(session, line.size() > 13 ? line.substr(13) : std::string_view{});
        }
        // GNU Radio 3.10 prints "pdu length =        113 bytes".
        if (const auto at = line.find("pdu length ="); at != std::string_view::npos) {
            SetFrameLength(session, line.substr(at + 12));
        }
    }
    if (IsReceptionTimeLine(line)) {
        session.currentTimestamp.Assign(line.substr(0, 19));
    }
    if (line.size() >= 2 && line[0] == '0' && line[1] == '0') {
        StoreHexDumpLine(session, line);
    }
    if (firstAsterisk != std::string_view::npos && HasAsteriskRun(line, firstAsterisk)) {
        const FrameBuffer& f = session.frame;
        const bool accepted =
            f[0] == 0x01 && f[1] == 0x05 && f[2] == 0x02 && DispatchFrame(session);
        if (!accepted)
            ++result.framesDropped;
    }
}

}  // namespace

std::size_t ProcessTextLines(DecoderSession& session, std::string_view text, bool atEnd,
                             ReadResult& result) {
    CharacterTracker ps(text, 'p');
    CharacterTracker asterisks(text, '*');
    std::size_t start = 0;
    while (start < text.size()) {
        const void* found = std::memchr(text.data() + start, '\n', text.size() - start);
        if (found == nullptr && !atEnd)
            break;  // the line goes on in the next block
        const std::size_t end =
            found == nullptr
                ? text.size()
                : static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        const bool holdsP = ps.FindIn(start, end) != std::string_view::npos;
        const std::size_t asterisk = asterisks.FindIn(start, end);
        ProcessLine(session, text.substr(start, end - start), holdsP,
                    asterisk == std::string_view::npos ? asterisk : asterisk - start, result);
        start = end + 1;
    }
    return std::min(start, text.size());
}

void ProcessTextDump(DecoderSession& session, std::string_view text, ReadResult& result) {
    ProcessTextLines(session, text, true, result);
}

ReadResult ReadTextDump(DecoderSession& session, const std::string& path, std::size_t blockSize) {
    ReadResult result;
    std::error_code error;
    static_cast<void>(std::filesystem::file_size(path, error));
    if (error) {
        result.status = ReadResult::Status::Failed;
        result.reason = error.message();
        return result;
    }
    const BlockConsumer consume = [&](std::string_view data, bool atEnd) {
        return ProcessTextLines(session, data, atEnd, result);
    };
    if (!ReadInBlocks(path, consume, result.reason, blockSize)) {
        // The file exists but cannot be read: the load goes on without it.
        result.status = ReadResult::Status::Unreadable;
    }
    return result;
}

}  // namespace morvane
