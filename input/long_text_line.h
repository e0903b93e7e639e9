#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/decoder_session.h"
#include "input/number_reading.h"
#include "input/read_result.h"

namespace morvane {

// Finds a marker in text that arrives piece by piece. The marker's first character must not occur
// in it again, so that a mismatch never hides the start of a match.
class MarkerMatcher {
  public:
    explicit MarkerMatcher(std::string_view marker) : marker_(marker) {}
    // True when this character completes the marker.
    bool Feed(char c) {
        if (c == marker_[matched_]) {
            if (++matched_ < marker_.size())
                return false;
            matched_ = 0;
            return true;
        }
        matched_ = c == marker_[0] ? 1 : 0;
        return false;
    }
    bool PartlyMatched() const { return matched_ != 0; }

  private:
    std::string_view marker_;
    std::size_t matched_ = 0;
};

// One line of a text dump too long to hold, read piece by piece in constant memory with the
// effect the line would have if it were held whole. It keeps the line's first characters (they
// decide a reception-time line), reads the length numbers as they go by, stores a dump line's
// items as they end, and counts the current asterisk run.
class LongTextLine {
  public:
    LongTextLine();
    void Feed(DecoderSession& session, std::string_view piece);
    // The line has ended: applies what it sets and ends a packet if it holds the asterisk run.
    void Finish(DecoderSession& session, ReadResult& result);

  private:
    enum class Dump { Address, Items, Done };

    void FeedCharacter(DecoderSession& session, char c);
    void FeedDump(DecoderSession& session, char c);
    void EndDumpItem(DecoderSession& session);
    // Nothing but a marker's first character or an asterisk can change the outcome from here on.
    bool WaitingForMarkersOrAsterisks() const;

    std::uint64_t length_ = 0;
    std::array<char, TimestampText::kMaxSize> head_{};

    MarkerMatcher underscoreMarker_;
    MarkerMatcher equalsMarker_;
    bool sawUnderscoreMarker_ = false;
    bool sawEqualsMarker_ = false;
    NumberPrefixScanner columnNumber_;  // from the underscore marker's column on
    NumberPrefixScanner equalsNumber_;  // after the first equals marker

    Dump dump_ = Dump::Address;
    HexTokenScanner token_;
    std::int64_t address_ = 0;
    int item_ = 0;

    std::uint64_t asteriskRun_ = 0;
    bool endsPacket_ = false;
};

}  // namespace morvane
