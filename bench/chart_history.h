#pragma once

// A long history of EPS beacons for the chart: passes of 80 beacons 7 s apart, 95 minutes from
// pass to pass, two days without a pass after every 15th; the board thermistor (channel 41) reads
// nothing for a stretch of every 7th pass, with one reading alone in the middle of it; battery
// and solar channels follow the orbit. The window's benchmarks and the screenshots use it.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/beacon_decoders.h"
#include "core/decoder_session.h"
#include "core/utc_time.h"

namespace morvane::bench {

constexpr int kBeaconsPerPass = 80;
constexpr std::int64_t kHistoryStart = 1795824000;  // 2026-11-28 00:00:00 UTC

inline std::int64_t ChartRecordTime(std::uint64_t index) {
    const auto pass = static_cast<std::int64_t>(index / kBeaconsPerPass);
    const auto beacon = static_cast<std::int64_t>(index % kBeaconsPerPass);
    return kHistoryStart + pass * 95 * 60 + pass / 15 * 2 * 86400 + beacon * 7;
}

inline void PutLE(FrameBuffer& frame, int offset, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        frame[static_cast<std::size_t>(offset + i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The EPS beacon of record `index` in the session's frame, its time in the current timestamp.
inline void SetChartBeacon(DecoderSession& session, std::uint64_t index) {
    FrameBuffer& f = session.frame;
    f.fill(0);
    f[0] = 0x01;
    f[1] = 0x05;
    f[2] = 0x02;
    const std::int64_t t = ChartRecordTime(index);
    const double orbit = static_cast<double>(t % 5700) / 5700 * 2 * 3.14159265358979;
    const auto pass = index / kBeaconsPerPass;
    const auto beacon = index % kBeaconsPerPass;
    PutLE(f, 7, static_cast<std::uint32_t>(t - 3), 4);                    // on-board clock
    PutLE(f, 23, static_cast<std::uint32_t>(pass / 15 + 100), 4);         // boot count
    f[38] = static_cast<std::uint8_t>(index % 13 == 0 ? 64 : index % 5);  // boot reason #10
    PutLE(f, 51, static_cast<std::uint32_t>(static_cast<std::int16_t>(12 + 9 * std::sin(orbit))),
          2);
    PutLE(f, 53, static_cast<std::uint32_t>(std::max(0.0, 300 * std::sin(orbit))), 2);
    PutLE(f, 67, static_cast<std::uint32_t>(3950 + 150 * std::sin(orbit)), 2);  // battery mV / 2
    // The thermistor: a reading of 0 is no value.
    const bool silent = pass % 7 == 3 && beacon >= 30 && beacon < 45 && beacon != 37;
    PutLE(f, 89, silent ? 0u : static_cast<std::uint32_t>(2000 + 400 * std::sin(orbit)), 2);
    PutLE(f, 91, static_cast<std::uint32_t>(2100 + 300 * std::cos(orbit)), 2);
    session.frameLength = 113;
    const std::string text = UtcText(t);
    session.currentTimestamp.Assign(text);
}

inline void AppendChartRecords(DecoderSession& session, std::uint64_t count) {
    for (std::uint64_t i = 0; i < count; ++i) {
        SetChartBeacon(session, i);
        DispatchFrame(session);
    }
}

// The beacon as a gr-satellites text dump prints it; every 500th time line unreadable
// (hour 24) when asked for.
inline void AppendChartTextPacket(std::string& out, DecoderSession& session, std::uint64_t index,
                                  bool someUnreadable) {
    static const char* hex = "0123456789abcdef";
    SetChartBeacon(session, index);
    std::string time(session.currentTimestamp.View());
    if (someUnreadable && index % 500 == 499)
        time.replace(11, 2, "24");
    out += time + ".000000\n***** VERBOSE PDU DEBUG PRINT ******\n()\n";
    char line[96];
    std::snprintf(line, sizeof line, "pdu length = %10d bytes\npdu vector contents = \n", 113);
    out += line;
    for (int i = 0; i < 113; i += 16) {
        std::snprintf(line, sizeof line, "%04x:", i);
        out += line;
        for (int j = i; j < i + 16 && j < 113; ++j) {
            out += ' ';
            out += hex[session.frame[static_cast<std::size_t>(j)] >> 4];
            out += hex[session.frame[static_cast<std::size_t>(j)] & 15];
        }
        out += " \n";
    }
    out += "************************************\n";
}

}  // namespace morvane::bench
