#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace morvane {

constexpr int kChannelCount = 64;
constexpr int kFirstUhfChannel = 50;

enum class BeaconKind { Eps, Uhf };

// A record by its store and number (1-based).
struct RecordRef {
    BeaconKind kind;
    int number;
    bool operator==(const RecordRef&) const = default;
};

inline BeaconKind ChannelKind(int channel) {
    return channel < kFirstUhfChannel ? BeaconKind::Eps : BeaconKind::Uhf;
}

// A reception timestamp is at most 19 characters ("YYYY-MM-DD hh:mm:ss"), so it is kept inline:
// appending a record then allocates nothing.
class TimestampText {
  public:
    static constexpr std::size_t kMaxSize = 19;

    TimestampText() = default;
    explicit TimestampText(std::string_view text) { Assign(text); }

    // Keeps the first kMaxSize characters of the text.
    void Assign(std::string_view text) {
        size_ = static_cast<unsigned char>(std::min(text.size(), kMaxSize));
        std::copy_n(text.data(), size_, chars_.data());
    }
    std::string_view View() const { return {chars_.data(), size_}; }
    bool operator==(const TimestampText& other) const { return View() == other.View(); }

  private:
    std::array<char, kMaxSize> chars_{};
    unsigned char size_ = 0;
};

struct TelemetryRecord {
    TimestampText timestamp;
    std::array<double, kChannelCount> values{};
};

}  // namespace morvane
