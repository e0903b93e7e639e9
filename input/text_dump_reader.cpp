#include "input/text_dump_reader.h"

#include <cmath>
#include <cstring>
#include <filesystem>

#include "core/beacon_decoders.h"
#include "input/file_bytes.h"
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

bool HasAsteriskRun(std::string_view line) {
    std::size_t run = 0;
    for (char c : line) {
        run = c == '*' ? run + 1 : 0;
        if (run == kEndOfPacketRun)
            return true;
    }
    return false;
}

// Address token of a dump line: every ":" removed before it is read.
std::int32_t ParseAddressToken(std::string_view token) {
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
    std::size_t pos = line.find(' ');
    const std::int64_t address = ParseAddressToken(line.substr(0, pos));
    for (int j = 0; j < 16 && pos != std::string_view::npos; ++j) {
        const std::size_t start = pos + 1;
        pos = line.find(' ', start);
        const std::string_view token = line.substr(
            start, pos == std::string_view::npos ? std::string_view::npos : pos - start);
        const std::int32_t value = ParseHexToken(token);
        const std::int64_t index = address + j;
        if (value >= 0 && value <= 255 && index >= 0 && index < kFrameBufferSize) {
            session.frame[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(value);
        }
    }
}

void ProcessLine(DecoderSession& session, std::string_view line, ReadResult& result) {
    if (line.find("pdu_length") != std::string_view::npos) {
        SetFrameLength(session, line.size() > 13 ? line.substr(13) : std::string_view{});
    }
    // GNU Radio 3.10 prints "pdu length =        113 bytes".
    if (const auto at = line.find("pdu length ="); at != std::string_view::npos) {
        SetFrameLength(session, line.substr(at + 12));
    }
    if (IsReceptionTimeLine(line)) {
        session.currentTimestamp.Assign(line.substr(0, 19));
    }
    if (line.size() >= 2 && line[0] == '0' && line[1] == '0') {
        StoreHexDumpLine(session, line);
    }
    if (HasAsteriskRun(line)) {
        const FrameBuffer& f = session.frame;
        const bool accepted =
            f[0] == 0x01 && f[1] == 0x05 && f[2] == 0x02 && DispatchFrame(session);
        if (!accepted)
            ++result.framesDropped;
    }
}

}  // namespace

void ProcessTextDump(DecoderSession& session, std::string_view text, ReadResult& result) {
    if (text.empty())
        return;  // no line at all
    std::size_t start = 0;
    while (true) {
        const void* found = std::memchr(text.data() + start, '\n', text.size() - start);
        if (found == nullptr) {
            ProcessLine(session, text.substr(start), result);
            return;
        }
        const std::size_t end =
            static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        ProcessLine(session, text.substr(start, end - start), result);
        start = end + 1;
    }
}

ReadResult ReadTextDump(DecoderSession& session, const std::string& path) {
    ReadResult result;
    std::error_code error;
    static_cast<void>(std::filesystem::file_size(path, error));
    if (error) {
        result.status = ReadResult::Status::Failed;
        result.reason = error.message();
        return result;
    }
    FileBytes bytes;
    if (!ReadWholeFile(path, bytes, result.reason)) {
        result.status = ReadResult::Status::Unreadable;
        return result;
    }
    ProcessTextDump(session, bytes.View(), result);
    return result;
}

}  // namespace morvane
