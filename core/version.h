#pragma once

namespace morvane {

constexpr const char* kProgramName = "Morvane Telemetry Decoder";
// The project's version, which CMake hands down, so that the program, its package and its man
// pages say the same.
extern const char* const kVersion;
constexpr const char* kVersionDate = "14 Jan 2018";

}  // namespace morvane
