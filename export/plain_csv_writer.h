#pragma once

#include <QByteArray>

#include "core/decoder_session.h"
#include "export/piece_output.h"

namespace morvane {

// Records of one kind as comma-separated values for other tools (RFC 4180): a header line, then
// one line per record, every line ending in CR LF. The columns: "time_utc" (ISO 8601, empty
// where the record's time is none), "record" (its number), then the kind's own channels as
// "caption [unit]" (EPS 0..49, UHF 50..63). Values are the shortest text that reads back as the
// same double, with "."; a value without a number is an empty cell. Cells are quoted only where
// they hold a comma, a quote or a line end.
bool WritePlainCsv(const DecoderSession& session, BeaconKind kind, const PieceSink& sink);

// The header and one record's line, for writing records out as they arrive.
QByteArray PlainCsvHeader(BeaconKind kind);
QByteArray PlainCsvLine(const TelemetryRecord& record, int number, BeaconKind kind);

}  // namespace morvane
