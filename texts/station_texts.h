#pragma once

#include <QString>

#include "core/decoder_session.h"

namespace morvane {

// Who heard the records the sheet shows for navigator value n (EPS record n and UHF record n),
// for the record counter's tooltip: a line per kind whose record was merged from a network
// export, e.g. "EPS #3: heard by 3 stations: DL4PD-JN58td, M0XYZ (1 not named)". Empty where
// neither has stations noted.
QString StationsText(const DecoderSession& session, int n);

}  // namespace morvane
