/*
 * Writes one kind's records as RFC 4180 comma-separated text. WritePlainCsv sends the header and
 * the lines through a PieceWriter, flushing after each record, while PlainCsvHeader and
 * PlainCsvLine build the same text one line at a time. Header and lines both take their columns
 * from ChannelsOf, so they stay aligned.
 */
#include "export/plain_csv_writer.h"

#include "export/plain_fields.h"

namespace morvane {

namespace {

void AppendCell(std::string& out, std::string_view cell) {
    // Only the header's captions go through this: a cell with a comma, quote or line end is put in
    // quotes with each quote doubled, so a"b becomes "a""b".
    if (cell.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += cell;
        return;
    }
    out += '"';
    for (char c : cell) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void AppendHeader(std::string& out, BeaconKind kind) {
    out += "time_utc,record";
    const ChannelSpan channels = ChannelsOf(kind);
    for (int channel = channels.first; channel < channels.end; ++channel) {
        out += ',';
        AppendCell(out, CaptionWithUnit(channel));
    }
    out += "\r\n";
}

void AppendLine(std::string& out, const TelemetryRecord& record, int number, BeaconKind kind) {
    // The time and the numbers are written without quoting; an unreadable time leaves an empty
    // first cell.
    out += IsoUtcTime(record.timestamp);
    out += ',';
    out += std::to_string(number);
    const ChannelSpan channels = ChannelsOf(kind);
    for (int channel = channels.first; channel < channels.end; ++channel) {
        out += ',';
        // Any value that is not finite leaves an empty cell, but its comma is still written.
        if (HasNumber(record.values[channel]))
            AppendShortestNumber(out, record.values[channel]);
    }
    out += "\r\n";
}

QByteArray ToBytes(const std::string& text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

bool WritePlainCsv(const DecoderSession& session, BeaconKind kind, const PieceSink& sink) {
    PieceWriter writer(sink);
    AppendHeader(writer.Text(), kind);
    const RecordStore& store = session.Store(kind);
    const int count = store.Count();
    for (int n = 1; n <= count; ++n) {
        AppendLine(writer.Text(), *store.Record(n), n, kind);
        if (!writer.Flush())
            return false;
    }
    return writer.Flush(true);
}

QByteArray PlainCsvHeader(BeaconKind kind) {
    std::string out;
    AppendHeader(out, kind);
    return ToBytes(out);
}

QByteArray PlainCsvLine(const TelemetryRecord& record, int number, BeaconKind kind) {
    std::string out;
    AppendLine(out, record, number, kind);
    return ToBytes(out);
}

}  // namespace morvane
