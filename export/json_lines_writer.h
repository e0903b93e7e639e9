#pragma once

#include "core/decoder_session.h"
#include "export/piece_output.h"

namespace morvane {

// Every record as one JSON object on a line of its own (JSON Lines), the EPS records first, then
// the UHF records, each kind in the order of its numbers:
//   {"kind":"EPS","record":1,"time_utc":"2026-11-28T14:05:31Z","values":{"Timestamp":1795...,...}}
// "time_utc" is null where the record's time is none; "values" holds the kind's own channels
// (EPS 0..49, UHF 50..63) in channel order under their captions, each the shortest number that
// reads back as the same double, or null for no value. Records of a merged network load add
// "stations" (how many heard the transmission) and "observers" (the names the export gave).
bool WriteJsonLines(const DecoderSession& session, const PieceSink& sink);

}  // namespace morvane
