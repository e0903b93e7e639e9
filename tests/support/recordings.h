#pragma once

// Recordings written as the decoders and KISS servers write them, for the tests, the benchmarks
// and the fuzz targets: plain C++.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "input/kiss_frame_cutter.h"
#include "input/kiss_reader.h"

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

// The packet's bytes as GNU Radio's message debug block prints them, 16 to a line.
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

// A packet as GNU Radio 3.7's message debug block prints it (the pdu_length form), after the
// reception time line.
inline std::string LegacyPacket(const std::string& time, const std::vector<std::uint8_t>& packet,
                                const std::string& eol = "\r\n") {
    return time + eol + "******* MESSAGE DEBUG PRINT PDU VERBOSE ********" + eol + "()" + eol +
           "pdu_length = " + std::to_string(packet.size()) + eol + "contents = " + eol +
           DumpLines(packet, eol) + std::string(35, '*') + eol;
}

// A packet as GNU Radio 3.10's message debug block prints it ("pdu length = N bytes"), after
// gr-satellites' reception time line.
inline std::string VerbosePacket(const std::string& timeLine,
                                 const std::vector<std::uint8_t>& packet) {
    char length[48];
    std::snprintf(length, sizeof length, "pdu length = %10zu bytes\n", packet.size());
    return timeLine + "\n***** VERBOSE PDU DEBUG PRINT ******\n()\n" + length +
           "pdu vector contents = \n" + DumpLines(packet, "\n") + std::string(36, '*') + "\n";
}

// One KISS frame, as the program writes one.
inline std::vector<std::uint8_t> KissFrame(std::uint8_t command,
                                           const std::vector<std::uint8_t>& data) {
    return morvane::KissFrame(command, data);
}

// A packet as gr-satellites' KISS files hold it: a timestamp frame of the reception time (UTC
// milliseconds), then the packet's frame.
inline void AppendKissPacket(std::string& out, std::uint64_t ms,
                             const std::vector<std::uint8_t>& packet) {
    const std::vector<std::uint8_t> stamp = TimestampFrame(ms);
    const std::vector<std::uint8_t> frame = KissFrame(0, packet);
    out.append(stamp.begin(), stamp.end());
    out.append(frame.begin(), frame.end());
}

}  // namespace morvane::testing
