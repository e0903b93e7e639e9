/*
 * Writes every record of a session as one JSON object per line through a PieceWriter, which passes
 * the text to the sink in pieces. WriteJsonLines loops over both kinds and their record numbers.
 * AppendRecord builds each line from the record, its kind's channel captions and, when the
 * session's station table has an entry for that record, the station count and observer names.
 */
#include "export/json_lines_writer.h"

#include "core/channel_catalogue.h"
#include "export/plain_fields.h"

namespace morvane {

namespace {

void AppendRecord(std::string& out, const DecoderSession& session, BeaconKind kind, int n) {
    const TelemetryRecord& record = *session.Store(kind).Record(n);
    out += "{\"kind\":\"";
    out += KindName(kind);
    out += "\",\"record\":";
    out += std::to_string(n);
    out += ",\"time_utc\":";
    // IsoUtcTime gives an empty string for a time that does not read, and that becomes JSON null.
    if (const std::string time = IsoUtcTime(record.timestamp); !time.empty())
        AppendJsonString(out, time);
    else
        out += "null";
    out += ",\"values\":{";
    const ChannelSpan channels = ChannelsOf(kind);
    for (int channel = channels.first; channel < channels.end; ++channel) {
        if (channel != channels.first)
            out += ',';
        AppendJsonString(out, ChannelCatalogue()[channel].caption);
        out += ':';
        if (HasNumber(record.values[channel]))
            AppendShortestNumber(out, record.values[channel]);
        else
            out += "null";
    }
    out += '}';
    if (const auto heard = session.stations.Of(kind, n)) {
        out += ",\"stations\":";
        out += std::to_string(heard->stations);
        out += ",\"observers\":[";
        for (std::size_t i = 0; i < heard->observers.size(); ++i) {
            if (i > 0)
                out += ',';
            AppendJsonString(out, heard->observers[i]);
        }
        out += ']';
    }
    out += "}\n";
}

}  // namespace

bool WriteJsonLines(const DecoderSession& session, const PieceSink& sink) {
    PieceWriter writer(sink);
    for (const BeaconKind kind : {BeaconKind::Eps, BeaconKind::Uhf}) {
        const int count = session.Store(kind).Count();
        for (int n = 1; n <= count; ++n) {
            AppendRecord(writer.Text(), session, kind, n);
            // The text is handed on only once a piece has gathered; a false from the sink ends the
            // export at once.
            if (!writer.Flush())
                return false;
        }
    }
    // Forced, so the last partial piece is written too.
    return writer.Flush(true);
}

}  // namespace morvane
