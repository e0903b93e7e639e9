#include "input/text_dump_reader.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "input/hex_digit.h"
#include "input/long_text_line.h"
#include "input/number_reading.h"
#include "input/text_line_rules.h"

namespace morvane {

using namespace text_lines;

namespace {

bool HasAsteriskRun(std::string_view line, std::size_t firstAsterisk) {
    for (std::size_t start = firstAsterisk; start != std::string_view::npos;) {
        if (line.size() - start < kEndOfPacketRun)
            return false;
        const std::size_t end = line.find_first_not_of('*', start);
        if (end == std::string_view::npos ? line.size() - start >= kEndOfPacketRun
                                          : end - start >= kEndOfPacketRun)
            return true;
        start = line.find('*', end);
    }
    return false;
}

// Address token of a dump line: every ":" removed before it is read.
std::int32_t ParseAddressToken(std::string_view token) {
    // The usual form "0010:".
    if (token.size() == 5 && token[4] == ':') {
        const int a = HexDigitValue(token[0]), b = HexDigitValue(token[1]),
                  c = HexDigitValue(token[2]), d = HexDigitValue(token[3]);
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
    for (int j = 0; j < kDumpLineBytes && space != std::string_view::npos; ++j) {
        const std::size_t start = space + 1;
        std::int32_t value;
        int high, low;
        if (start + 2 < line.size() && line[start + 2] == ' ' &&
            (high = HexDigitValue(line[start])) >= 0 &&
            (low = HexDigitValue(line[start + 1])) >= 0) {
            // The usual two-digit item followed by a space.
            value = high << 4 | low;
            space = start + 2;
        } else {
            space = line.find(' ', start);
            const std::size_t length =
                space == std::string_view::npos ? line.size() - start : space - start;
            value = ParseHexToken(line.substr(start, length));
        }
        StoreDumpByte(session, address + j, value);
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
        if (from >= text_.size()) {
            next_ = std::string_view::npos;  // memchr must not see the null data of an empty text
            return;
        }
        const void* found = std::memchr(text_.data() + from, c_, text_.size() - from);
        next_ = found == nullptr
                    ? std::string_view::npos
                    : static_cast<std::size_t>(static_cast<const char*>(found) - text_.data());
    }

    std::string_view text_;
    char c_;
    std::size_t next_ = 0;
};

// A line with its hints: whether it holds a "p" (both length markers do) and where its first
// asterisk is.
void ProcessLine(DecoderSession& session, std::string_view line, bool holdsP,
                 std::size_t firstAsterisk, ReadResult& result) {
    if (holdsP) {
        if (line.find(kUnderscoreLengthMarker) != std::string_view::npos) {
            SetFrameLength(session, ReadNumberPrefix(line.size() > kUnderscoreLengthColumn
                                                         ? line.substr(kUnderscoreLengthColumn)
                                                         : std::string_view{}));
        }
        if (const auto at = line.find(kEqualsLengthMarker); at != std::string_view::npos) {
            SetFrameLength(session, ReadNumberPrefix(line.substr(at + kEqualsLengthMarker.size())));
        }
    }
    if (IsReceptionTimeLine(line)) {
        session.currentTimestamp.Assign(line.substr(0, TimestampText::kMaxSize));
    }
    if (line.size() >= 2 && line[0] == '0' && line[1] == '0') {
        StoreHexDumpLine(session, line);
    }
    if (firstAsterisk != std::string_view::npos && HasAsteriskRun(line, firstAsterisk)) {
        EndPacket(session, result);
    }
}

}  // namespace

TextDumpLineReader::TextDumpLineReader(DecoderSession& session, ReadResult& result,
                                       std::size_t longLine)
    : session_(session), result_(result), longLine_(longLine) {}

TextDumpLineReader::~TextDumpLineReader() = default;

std::size_t TextDumpLineReader::Consume(std::string_view text, bool atEnd) {
    std::size_t start = 0;
    if (inLongLine_) {
        const void* found = text.empty() ? nullptr : std::memchr(text.data(), '\n', text.size());
        const std::size_t end =
            found == nullptr
                ? text.size()
                : static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        longLineReader_->Feed(session_, text.substr(0, end));
        if (found == nullptr && !atEnd)
            return text.size();
        longLineReader_->Finish(session_, result_);
        inLongLine_ = false;
        start = end + 1;
    }
    CharacterTracker ps(text, 'p');
    CharacterTracker asterisks(text, '*');
    while (start < text.size()) {
        const void* found = std::memchr(text.data() + start, '\n', text.size() - start);
        if (found == nullptr && !atEnd) {
            if (text.size() - start > longLine_) {
                // Too long to wait for its end: take in what there is.
                StartLongLine(text.substr(start));
                inLongLine_ = true;
                return text.size();
            }
            break;  // the line goes on in the next block
        }
        const std::size_t end =
            found == nullptr
                ? text.size()
                : static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        const std::string_view line = text.substr(start, end - start);
        if (line.size() > longLine_) {
            StartLongLine(line);
            longLineReader_->Finish(session_, result_);
        } else {
            const bool holdsP = ps.FindIn(start, end) != std::string_view::npos;
            const std::size_t asterisk = asterisks.FindIn(start, end);
            ProcessLine(session_, line, holdsP,
                        asterisk == std::string_view::npos ? asterisk : asterisk - start, result_);
        }
        start = end + 1;
    }
    return std::min(start, text.size());
}

// Starts a long line with its first piece.
void TextDumpLineReader::StartLongLine(std::string_view piece) {
    if (longLineReader_) {
        *longLineReader_ = LongTextLine();
    } else {
        longLineReader_ = std::make_unique<LongTextLine>();
    }
    longLineReader_->Feed(session_, piece);
}

void ProcessTextDump(DecoderSession& session, std::string_view text, ReadResult& result,
                     std::size_t longLine) {
    TextDumpLineReader(session, result, longLine).Consume(text, true);
}

ReadResult ReadTextDump(DecoderSession& session, const std::string& path, std::size_t blockSize,
                        std::size_t longLine) {
    ReadResult result;
    std::error_code error;
    static_cast<void>(std::filesystem::file_size(path, error));
    if (error) {
        result.status = ReadResult::Status::Failed;
        result.reason = error.message();
        return result;
    }
    TextDumpLineReader reader(session, result, longLine);
    const BlockConsumer consume = [&reader](std::string_view data, bool atEnd) {
        return reader.Consume(data, atEnd);
    };
    if (!ReadInBlocks(path, consume, result.reason, blockSize)) {
        // The file exists but cannot be read: the load goes on without it.
        result.status = ReadResult::Status::Unreadable;
    }
    return result;
}

}  // namespace morvane
