#include "export/violations_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/channel_catalogue.h"

namespace morvane {

const char* const kViolationsHeader = "kind;record;reception time;channel;caption;value;level";

namespace {

constexpr std::size_t kPieceSize = 1 << 20;

// A reception time is whatever text the recording carried: characters that would end the cell or
// the line become '?'.
char* PutReceptionTime(char* out, std::string_view time) {
    for (char c : time) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = byte < 0x20 || byte == 0x7f || c == ';' ? '?' : c;
    }
    return out;
}

// printf's %.15g in the C locale (which to_chars with a precision is); whole numbers below 1e15,
// the usual case, are their own 15-digit form and take the short way.
char* PutValue(char* out, char* end, double value) {
    if (value == std::trunc(value) && std::fabs(value) < 1e15 &&
        !(value == 0 && std::signbit(value)))
        return std::to_chars(out, end, static_cast<long long>(value)).ptr;
    return std::to_chars(out, end, value, std::chars_format::general, 15).ptr;
}

}  // namespace

void AppendViolationLine(std::string& out, const Violation& violation) {
    // The parts around the caption are built in place: a line is a few appends, not a dozen.
    char head[48];  // "UHF;" record ';' time ';' channel ';'
    char* p = std::copy_n(violation.kind == BeaconKind::Eps ? "EPS;" : "UHF;", 4, head);
    p = std::to_chars(p, head + sizeof head, violation.record).ptr;
    *p++ = ';';
    p = PutReceptionTime(p, violation.time->View());
    *p++ = ';';
    p = std::to_chars(p, head + sizeof head, violation.channel).ptr;
    *p++ = ';';
    out.append(head, p);
    out += ChannelCatalogue()[violation.channel].caption;

    char tail[48];  // ';' value ';' level CR LF
    p = tail;
    *p++ = ';';
    p = PutValue(p, tail + 32, violation.value);
    *p++ = ';';
    const std::string_view level = LevelName(violation.level);
    p = std::copy(level.begin(), level.end(), p);
    *p++ = '\r';
    *p++ = '\n';
    out.append(tail, p);
}

bool WriteViolations(const ViolationCheck& check, const PieceSink& sink) {
    std::string piece;
    piece.reserve(kPieceSize + 256);
    piece = kViolationsHeader;
    piece += "\r\n";
    bool ok = true;
    check.ForEach([&](const Violation& violation) {
        AppendViolationLine(piece, violation);
        if (piece.size() >= kPieceSize) {
            ok = ok && sink(piece);
            piece.clear();
        }
    });
    return ok && sink(piece);
}

WriteResult WriteViolationsFile(const QString& path, const ViolationCheck& check) {
    return SavePieces(path,
                      [&check](const PieceSink& sink) { return WriteViolations(check, sink); });
}

}  // namespace morvane
