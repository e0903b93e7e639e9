#pragma once

#include <algorithm>
#include <array>
#include <string_view>

#include "core/telemetry_record.h"

namespace morvane {

// A row's category label: at most 8 characters (a time of day), kept inline so that handing over
// a hundred thousand rows allocates once.
class RowLabel {
  public:
    RowLabel() = default;
    explicit RowLabel(std::string_view text)
        : size_(static_cast<unsigned char>(std::min(text.size(), kCapacity))) {
        std::copy_n(text.data(), size_, chars_.data());
    }
    std::string_view View() const { return {chars_.data(), size_}; }
    bool operator==(const RowLabel& other) const = default;

  private:
    static constexpr std::size_t kCapacity = 8;
    std::array<char, kCapacity> chars_{};
    unsigned char size_ = 0;
};

// Characters 12..19 of a timestamp: the time of day of "YYYY-MM-DD hh:mm:ss".
inline RowLabel RowLabelOf(const TimestampText& timestamp) {
    const std::string_view text = timestamp.View();
    return RowLabel(text.size() > 11 ? text.substr(11, 8) : std::string_view{});
}

}  // namespace morvane
