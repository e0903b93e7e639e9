#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "input/kiss_frame_cutter.h"

namespace morvane::testing {

// A beacon-like packet: header 01 05 02, then bytes that vary with the seed.
inline std::vector<std::uint8_t> Packet(std::size_t length, std::uint8_t seed = 1) {
    std::vector<std::uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<std::uint8_t>(seed + i * 13);
    if (length >= 3) {
        bytes[0] = 0x01;
        bytes[1] = 0x05;
        bytes[2] = 0x02;
    }
    // Mid-scale thermistors, so EPS packets decode to finite values.
    if (length > 92) {
        bytes[89] = bytes[91] = 0x00;
        bytes[90] = bytes[92] = 0x08;
    }
    return bytes;
}

// The packet as GNU Radio's message-debug block prints it (the older pdu_length form).
inline std::string DumpLines(const std::vector<std::uint8_t>& packet, const std::string& eol) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < packet.size(); i += 16) {
        char address[24];
        std::snprintf(address, sizeof address, "%04zx:", i);
        out += address;
        for (std::size_t j = i; j < i + 16 && j < packet.size(); ++j) {
            out += ' ';
            out += hex[packet[j] >> 4];
            out += hex[packet[j] & 15];
        }
        out += " " + eol;
    }
    return out;
}

inline std::string LegacyPacket(const std::string& time, const std::vector<std::uint8_t>& packet,
                                const std::string& eol = "\r\n") {
    return time + eol + "******* MESSAGE DEBUG PRINT PDU VERBOSE ********" + eol + "()" + eol +
           "pdu_length = " + std::to_string(packet.size()) + eol + "contents = " + eol +
           DumpLines(packet, eol) + std::string(35, '*') + eol;
}

// One KISS frame, as the program writes one.
inline std::vector<std::uint8_t> KissFrame(std::uint8_t command,
                                           const std::vector<std::uint8_t>& data) {
    return morvane::KissFrame(command, data);
}

}  // namespace morvane::testing
