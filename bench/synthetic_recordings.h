#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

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
    static const char* hex = "0123456789abcdef";
    const std::vector<std::uint8_t> packet = SyntheticPacket(index);
    char line[96];
    const std::uint64_t second = index * 7;
    std::snprintf(line, sizeof line, "2026-11-%02u %02u:%02u:%02u.%06u\n",
                  static_cast<unsigned>(1 + second / 86400 % 28),
                  static_cast<unsigned>(second / 3600 % 24),
                  static_cast<unsigned>(second / 60 % 60), static_cast<unsigned>(second % 60),
                  static_cast<unsigned>(index % 1000000));
    out += line;
    out += "***** VERBOSE PDU DEBUG PRINT ******\n()\n";
    std::snprintf(line, sizeof line, "pdu length = %10zu bytes\n", packet.size());
    out += line;
    out += "pdu vector contents = \n";
    for (std::size_t i = 0; i < packet.size(); i += 16) {
        std::snprintf(line, sizeof line, "%04zx:", i);
        out += line;
        for (std::size_t j = i; j < i + 16 && j < packet.size(); ++j) {
            out += ' ';
            out += hex[packet[j] >> 4];
            out += hex[packet[j] & 15];
        }
        out += " \n";
    }
    out += "************************************\n";
}

// A timestamp frame (8-byte big-endian milliseconds) and the packet, KISS-framed and escaped.
inline void AppendKissPacket(std::string& out, std::uint64_t index) {
    auto put = [&out](std::uint8_t b) {
        if (b == 0xC0) {
            out += "\xDB\xDC";
        } else if (b == 0xDB) {
            out += "\xDB\xDD";
        } else {
            out += static_cast<char>(b);
        }
    };
    const std::uint64_t ms = 1795858873928ULL + index * 7000;
    out += '\xC0';
    out += '\x09';
    for (int shift = 56; shift >= 0; shift -= 8)
        put(static_cast<std::uint8_t>(ms >> shift));
    out += "\xC0\xC0";
    out += '\x00';
    for (std::uint8_t b : SyntheticPacket(index))
        put(b);
    out += '\xC0';
}

}  // namespace morvane::bench
