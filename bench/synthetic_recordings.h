#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/recordings.h"

namespace morvane::bench {

// Beacon-like packets cycling through EPS (113 and 112 bytes), UHF (62) and an unknown length.
inline std::vector<std::uint8_t> SyntheticPacket(std::uint64_t index) {
    static const std::size_t lengths[] = {113, 62, 112, 62, 20};
    std::vector<std::uint8_t> bytes(lengths[index % 5]);
    std::uint64_t state = index * 6364136223846793005ULL + 1442695040888963407ULL;
    for (auto& b : bytes) {
        state = state * 6364136223846793005ULL + 1;
        b = static_cast<std::uint8_t>(state >> 56);
    }
    bytes[0] = 0x01;
    bytes[1] = 0x05;
    bytes[2] = 0x02;
    return bytes;
}

// One packet as GNU Radio 3.10's message debug block prints it, after gr-satellites' time line.
inline void AppendTextPacket(std::string& out, std::uint64_t index) {
    char line[40];
    const std::uint64_t second = index * 7;
    std::snprintf(line, sizeof line, "2026-11-%02u %02u:%02u:%02u.%06u",
                  static_cast<unsigned>(1 + second / 86400 % 28),
                  static_cast<unsigned>(second / 3600 % 24),
                  static_cast<unsigned>(second / 60 % 60), static_cast<unsigned>(second % 60),
                  static_cast<unsigned>(index % 1000000));
    out += testing::VerbosePacket(line, SyntheticPacket(index));
}

// The packet with a timestamp frame before it, as a KISS file holds it.
inline void AppendKissPacket(std::string& out, std::uint64_t index) {
    testing::AppendKissPacket(out, 1795858873928ULL + index * 7000, SyntheticPacket(index));
}

}  // namespace morvane::bench
