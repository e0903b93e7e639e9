#pragma once

namespace morvane {

constexpr const char* kProgramName = "Morvane Telemetry Decoder";
// The project's version, which CMake hands down, so that the program, its package and its man
// pages say the same.
constexpr const char* kVersion = MORVANE_VERSION;
constexpr const char* kVersionDate = "14 Jan 2018";

}  // namespace morvane
