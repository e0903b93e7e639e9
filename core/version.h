#pragma once

namespace morvane {

constexpr const char* kProgramName = "Morvane Telemetry Decoder";
constexpr const char* kVersion = "0.3";
constexpr const char* kVersionDate = "14 Jan 2018";

}  // namespace morvane
