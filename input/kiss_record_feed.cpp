#include "input/kiss_record_feed.h"

#include <algorithm>

namespace morvane {

namespace {

// Escaped, a frame takes at most two bytes for each of its bytes: more raw bytes than this
// cannot fit the frame buffer, so they are no packet.
constexpr std::size_t kLongestRawFrame = 2 * KissFrameCutter::kLongestFrame;

}  // namespace

void KissRecordFeed::Feed(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const auto fend = std::find(bytes.begin(), bytes.end(), kKissFend);
        if (fend == bytes.end()) {
            decoder_.Feed(bytes);
            Hold(bytes);
            return;
        }
        const std::span<const std::uint8_t> frame =
            bytes.first(static_cast<std::size_t>(fend - bytes.begin()) + 1);
        decoder_.Feed(frame);
        if (const std::optional<std::uint64_t> stamp = decoder_.TakeArrivalStamp())
            sink_(TimestampFrame(*stamp));
        if (!held_.empty())
            sink_(held_);
        sink_(frame);
        held_.clear();
        passing_ = false;
        bytes = bytes.subspan(frame.size());
    }
}

void KissRecordFeed::Hold(std::span<const std::uint8_t> bytes) {
    if (!passing_ && held_.size() + bytes.size() > kLongestRawFrame) {
        if (!held_.empty())
            sink_(held_);
        held_.clear();
        passing_ = true;
    }
    if (passing_)
        sink_(bytes);
    else
        held_.insert(held_.end(), bytes.begin(), bytes.end());
}

bool KissRecordFeed::Interrupt() {
    const bool cut = decoder_.Interrupt();
    // What was passed of an overlong frame is ended where the cut was, as the decoder ended it.
    if (passing_)
        sink_(std::span<const std::uint8_t>(&kKissFend, 1));
    held_.clear();
    passing_ = false;
    return cut;
}

}  // namespace morvane
