/*
 * Decodes a frame written as hexadecimal text that may arrive in several pieces. Two digits make
 * one byte of a fixed buffer, and every digit is counted, stored or not. Two flags carry state
 * from piece to piece: one for a character that rules the entry out, one for white space that has
 * begun. Reset clears the state before an entry, Put takes its pieces in order, and Finish
 * classifies the whole from the flags and the digit count.
 */
#include "input/hex_frame.h"

#include "input/hex_digit.h"

namespace morvane {

namespace {

// Value of a hexadecimal digit; -1 for white space at a frame's end; -2 for anything else.
constexpr std::array<std::int8_t, 256> kHexValue = [] {
    std::array<std::int8_t, 256> table{};
    for (int c = 0; c < 256; ++c) {
        const int digit = HexDigitValue(static_cast<char>(c));
        // Every non-digit starts as -2, so a single sign test rejects white space and other
        // characters alike.
        table[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(digit >= 0 ? digit : -2);
    }
    // Set after the loop so that these three overwrite the -2 they were given there.
    table[' '] = table['\t'] = table['\r'] = -1;
    return table;
}();

constexpr std::size_t kMaxDigits = 2 * kFrameBufferSize;

}  // namespace

void HexFrameCollector::Reset() {
    digits_ = 0;
    notHex_ = trailingSpace_ = false;
}

void HexFrameCollector::Put(std::string_view characters) {
    if (notHex_)
        return;
    std::size_t i = 0;
    // Two digits to a byte while the frame is whole and fits; anything else one by one below.
    if (!trailingSpace_ && digits_ % 2 == 0) {
        // The pair loop needs an even count so that each pair fills exactly one byte. It stops at
        // capacity so that the loop below still counts the digits that are not stored.
        while (i + 1 < characters.size() && digits_ + 2 <= kMaxDigits) {
            const int high = kHexValue[static_cast<unsigned char>(characters[i])];
            const int low = kHexValue[static_cast<unsigned char>(characters[i + 1])];
            // The OR of two ints is negative if either one is: a high of 3 and a low of -1 give
            // -1. Breaking leaves i on that pair, and the loop below then sorts out white space
            // from other characters.
            if ((high | low) < 0)
                break;
            bytes_[digits_ / 2] = static_cast<std::uint8_t>(high << 4 | low);
            digits_ += 2;
            i += 2;
        }
    }
    for (char c : characters.substr(i)) {
        const int value = kHexValue[static_cast<unsigned char>(c)];
        if (value == -1) {
            trailingSpace_ = true;
            continue;
        }
        // A digit after white space ends any frame: for "A1 B2", the space sets trailingSpace_ and
        // the B then sets notHex_.
        if (value < 0 || trailingSpace_) {
            notHex_ = true;
            return;
        }
        if (digits_ < kMaxDigits) {
            std::uint8_t& byte = bytes_[digits_ / 2];
            // An even count starts a new byte, overwriting whatever an earlier entry left there.
            // An odd count ORs the low nibble into it.
            byte = digits_ % 2 == 0 ? static_cast<std::uint8_t>(value << 4)
                                    : static_cast<std::uint8_t>(byte | value);
        }
        ++digits_;
    }
}

HexFrameCollector::Outcome HexFrameCollector::Finish() const {
    if (notHex_)
        return Outcome::NotHex;
    if (digits_ == 0)
        return Outcome::Empty;
    // With an odd count, the last byte holds only a high nibble, so Bytes would leave it out.
    if (digits_ % 2 != 0)
        return Outcome::OddDigits;
    return digits_ > kMaxDigits ? Outcome::Oversized : Outcome::Frame;
}

std::string_view HexFrameCollector::Reason(Outcome outcome) {
    switch (outcome) {
        case Outcome::Empty:
            return "no frame";
        case Outcome::OddDigits:
            return "frame has an odd number of hex digits";
        case Outcome::NotHex:
            return "frame holds a character that is not a hex digit";
        default:
            return {};
    }
}

}  // namespace morvane
