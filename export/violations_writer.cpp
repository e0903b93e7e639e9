#include "export/violations_writer.h"

#include <charconv>

#include <QSaveFile>

#include "texts/channel_catalogue.h"

namespace morvane {

const char* const kViolationsHeader = "kind;record;reception time;channel;caption;value;level";

namespace {

constexpr std::size_t kPieceSize = 1 << 20;

void AppendNumber(std::string& out, int number) {
    char text[16];
    out.append(text, std::to_chars(text, text + sizeof text, number).ptr);
}

// A reception time is whatever text the recording carried: characters that would end the cell or
// the line become '?'.
void AppendReceptionTime(std::string& out, std::string_view time) {
    for (char c : time) {
        const auto byte = static_cast<unsigned char>(c);
        out += byte < 0x20 || byte == 0x7f || c == ';' ? '?' : c;
    }
}

}  // namespace

void AppendViolationLine(std::string& out, const Violation& violation) {
    out += violation.kind == BeaconKind::Eps ? "EPS;" : "UHF;";
    AppendNumber(out, violation.record);
    out += ';';
    AppendReceptionTime(out, violation.source->timestamp.View());
    out += ';';
    AppendNumber(out, violation.channel);
    out += ';';
    out += ChannelCatalogue()[violation.channel].caption;
    out += ';';
    // to_chars with a precision is printf's %.*g in the C locale.
    char value[32];
    out.append(value, std::to_chars(value, value + sizeof value, violation.value,
                                    std::chars_format::general, 15)
                          .ptr);
    out += ';';
    out += LevelName(violation.level);
    out += "\r\n";
}

bool WriteViolations(const DecoderSession& session, const LimitTable& table, const TextSink& sink,
                     ViolationCounts& counts) {
    std::string piece = kViolationsHeader;
    piece += "\r\n";
    bool ok = true;
    counts = ForEachViolation(session, table, [&](const Violation& violation) {
        AppendViolationLine(piece, violation);
        if (piece.size() >= kPieceSize) {
            ok = ok && sink(piece);
            piece.clear();
        }
    });
    return ok && sink(piece);
}

WriteResult WriteViolationsFile(const QString& path, const DecoderSession& session,
                                const LimitTable& table, ViolationCounts& counts) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {false, file.errorString()};
    const bool written = WriteViolations(
        session, table,
        [&file](std::string_view piece) {
            const auto size = static_cast<qint64>(piece.size());
            return file.write(piece.data(), size) == size;
        },
        counts);
    if (!written) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return {false, reason};
    }
    if (!file.commit())
        return {false, file.errorString()};
    return {};
}

}  // namespace morvane
