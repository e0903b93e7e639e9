#pragma once

#include <optional>

#include "core/decoder_session.h"

namespace morvane {

// Append one record to the EPS (channels 0..49) or UHF (channels 50..63) store and fill it from
// the frame in the session's buffer. Neither can fail.
void DecodeEpsBeacon(DecoderSession& session);
void DecodeUhfBeacon(DecoderSession& session);

// Temperature in degrees Celsius of the EPS thermistors at a resistance in ohms.
double ThermistorCelsius(double ohms);

// Channel value of a thermistor reading 0..65535; NaN ("no value") where the reading gives no
// finite resistance (0, and 4095 and above).
double ThermistorChannelValue(double raw);

// Routes the frame in the buffer by the session's frame length: 112 or 113 bytes to the EPS
// decoder, 62 to the UHF decoder. Returns the record added, none for any other length. The
// session's record observer is told of it first.
std::optional<RecordRef> DispatchFrame(DecoderSession& session);

}  // namespace morvane
