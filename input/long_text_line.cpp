/*
 * Reads one dump line that is too long to hold, in fixed memory. It keeps the line's first
 * characters, two marker matchers and the number scanners that follow them, a hex-dump item reader
 * and an asterisk-run counter. Feed passes each character to FeedCharacter. Once
 * WaitingForMarkersOrAsterisks holds, Feed jumps ahead with memchr and adds the skipped characters
 * to length_. Finish must come after the last piece: it sets the frame lengths (underscore number
 * first, equals number second), the reception time, the last dump item and the end of the packet.
 */
#include "input/long_text_line.h"

#include <algorithm>
#include <cstring>

#include "input/text_line_rules.h"

namespace morvane {

using namespace text_lines;

LongTextLine::LongTextLine()
    : underscoreMarker_(kUnderscoreLengthMarker), equalsMarker_(kEqualsLengthMarker) {}

void LongTextLine::Feed(DecoderSession& session, std::string_view piece) {
    std::size_t i = 0;
    while (i < piece.size()) {
        if (WaitingForMarkersOrAsterisks()) {
            // Skip to the next character that can matter, at memchr's speed.
            std::size_t next = piece.size();
            const auto nextOf = [&](char c) {
                // The search is bounded by next, so the second search can only find an earlier
                // character, and next ends at the nearer of the two.
                if (const void* found = std::memchr(piece.data() + i, c, next - i))
                    next = static_cast<std::size_t>(static_cast<const char*>(found) - piece.data());
            };
            // While either marker is unseen, only the underscore marker's first character is
            // looked for.
            if (!sawUnderscoreMarker_ || !sawEqualsMarker_)
                nextOf(kUnderscoreLengthMarker[0]);
            if (!endsPacket_)
                nextOf('*');
            // Skipped characters still count, so the index of every later character stays its true
            // column.
            length_ += next - i;
            i = next;
            if (i == piece.size())
                break;
        }
        FeedCharacter(session, piece[i]);
        ++i;
    }
}

bool LongTextLine::WaitingForMarkersOrAsterisks() const {
    // Each condition rules out a state that a skipped character could change. A partial marker
    // match would need its mismatch seen, and a running asterisk run would need its reset seen.
    return length_ >= head_.size() && length_ > kUnderscoreLengthColumn && columnNumber_.Ended() &&
           (!sawEqualsMarker_ || equalsNumber_.Ended()) && dump_ == Dump::Done &&
           !underscoreMarker_.PartlyMatched() && !equalsMarker_.PartlyMatched() &&
           asteriskRun_ == 0;
}

void LongTextLine::FeedCharacter(DecoderSession& session, char c) {
    // Index counts from 0. It grows past head_ without limit, which the 64-bit counter allows.
    const std::uint64_t index = length_++;
    if (index < head_.size())
        head_[index] = c;

    if (!sawUnderscoreMarker_ && underscoreMarker_.Feed(c))
        sawUnderscoreMarker_ = true;
    // Fed from that column whether or not the marker has come; Finish uses the number only if the
    // marker was seen.
    if (index >= kUnderscoreLengthColumn)
        columnNumber_.Feed(c);
    if (sawEqualsMarker_) {
        equalsNumber_.Feed(c);
    } else if (equalsMarker_.Feed(c)) {
        sawEqualsMarker_ = true;  // the number starts with the next character
    }

    if (dump_ != Dump::Done) {
        // Only the first two characters can end the dump here: a line starting "0x" is not a dump
        // line, while "00..." goes on being read as one.
        if (index < 2 && c != '0') {
            dump_ = Dump::Done;  // not a dump line: those start "00"
        } else {
            FeedDump(session, c);
        }
    }

    if (c == '*') {
        if (++asteriskRun_ >= kEndOfPacketRun)
            endsPacket_ = true;
    } else {
        asteriskRun_ = 0;
    }
}

// Items are separated by single spaces. The address is the first item with every ":" removed.
void LongTextLine::FeedDump(DecoderSession& session, char c) {
    // Under the single-space rule, every space after the address ends exactly one item.
    if (c == ' ') {
        if (dump_ == Dump::Address) {
            address_ = token_.Value();
            token_ = HexTokenScanner();
            dump_ = Dump::Items;
        } else {
            EndDumpItem(session);
        }
        return;
    }
    // Dropping colons joins the address: "12:34" reads as the token 1234. An ended token ignores
    // the rest of its characters.
    if ((dump_ == Dump::Address && c == ':') || token_.Ended())
        return;
    token_.Feed(c);
}

void LongTextLine::EndDumpItem(DecoderSession& session) {
    // The item count is the byte's offset: with address 0x10, the third item (item_ 2) goes to
    // 0x12.
    StoreDumpByte(session, address_ + item_, token_.Value());
    token_ = HexTokenScanner();
    // After kDumpLineBytes items the rest of the line is not read as dump.
    if (++item_ == kDumpLineBytes)
        dump_ = Dump::Done;
}

void LongTextLine::Finish(DecoderSession& session, ReadResult& result) {
    if (sawUnderscoreMarker_)
        SetFrameLength(session, columnNumber_.Value());
    if (sawEqualsMarker_)
        SetFrameLength(session, equalsNumber_.Value());
    // The head is at most head_.size() characters, fewer when the line was shorter.
    const std::string_view head(head_.data(), std::min<std::uint64_t>(length_, head_.size()));
    if (IsReceptionTimeLine(head))
        session.currentTimestamp.Assign(head);
    // Items means the address has ended, so at least one item was begun; the last has no space
    // after it.
    if (dump_ == Dump::Items)
        EndDumpItem(session);  // the last item runs to the line's end
    if (endsPacket_)
        EndPacket(session, result);
}

}  // namespace morvane
