#pragma once

#include <string>
#include <vector>

#include "core/utc_time.h"
#include "input/network_frames.h"

namespace morvane::testing {

// Writes down what a network export reader reports, one text per entry:
// "<line> <time> <observer> <hex>", "<line> oversized" or "<line> unreadable: <reason>".
class NoteTaker : public NetworkFrameSink {
  public:
    void OnFrame(const NetworkFrame& frame) override {
        static const char* hex = "0123456789abcdef";
        char time[19];
        std::string text = std::to_string(frame.line) + " ";
        text += FormatReceptionTime(frame.time, time) ? std::string(time, 19) : "?";
        if (const UtcMicroseconds fraction = frame.time % kMicrosecondsPerSecond; fraction != 0)
            text += "+" + std::to_string(fraction) + "us";
        text += " " + std::string(frame.observer) + " ";
        for (std::uint8_t b : frame.bytes) {
            text += hex[b >> 4];
            text += hex[b & 15];
        }
        notes.push_back(text);
    }
    void OnOversizedFrame(long line) override {
        notes.push_back(std::to_string(line) + " oversized");
    }
    void OnUnreadable(long line, std::string_view reason) override {
        notes.push_back(std::to_string(line) + " unreadable: " + std::string(reason));
    }
    std::vector<std::string> notes;
};

}  // namespace morvane::testing
