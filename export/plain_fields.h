#pragma once

#include <string>
#include <string_view>

#include "core/telemetry_record.h"

namespace morvane {

// The rules that the exports for other tools (plain CSV, JSON Lines) share.

// A kind's own channels: EPS 0..49, UHF 50..63.
struct ChannelSpan {
    int first;
    int end;
};
ChannelSpan ChannelsOf(BeaconKind kind);
const char* KindName(BeaconKind kind);  // "EPS", "UHF"

// The shortest text that reads back as the same double, with "." ("0.1", "1e+21", "-0").
void AppendShortestNumber(std::string& out, double value);

// Whether a value is written as a number: NaN ("no value") and infinities are not.
bool HasNumber(double value);

// The reception time in ISO 8601 UTC, "2026-11-28T14:05:31Z"; empty where the record's time is
// not a time of the form YYYY-MM-DD hh:mm:ss (a KISS timestamp frame of other text, none at all).
std::string IsoUtcTime(const TimestampText& timestamp);

// A column's header: "caption [unit]", the caption alone where the unit is empty or a space.
std::string CaptionWithUnit(int channel);

// The text as a JSON string, quoted and escaped; bytes that are not UTF-8 become U+FFFD.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace morvane
