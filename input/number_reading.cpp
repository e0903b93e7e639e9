/*
 * Reads decimal and hexadecimal numbers from text under one set of rules. NumberPrefixScanner is a
 * state machine fed a character at a time. It keeps at most kKeptDigits significant digits, a
 * sticky flag for any nonzero digit dropped, and a saturated exponent. Value builds the double by
 * handing a normalized "0.<digits>e<exp>" string to std::from_chars. ReadNumberPrefix feeds it a
 * whole text. HexTokenScanner and ParseHexToken read dump tokens into a double, so that
 * HexTokenValue can turn anything above the 32-bit signed range into 0.
 */
#include "input/number_reading.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "input/hex_digit.h"

namespace morvane {

namespace {

bool IsSkipped(char c) {
    // Blanks are passed over even between digits: "1 2" reads as 12.
    return c == ' ' || c == '\t' || c == '\n';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "0x" and "&h" (either case) start a hexadecimal token.
bool IsHexPrefix(char a, char b) {
    return (a == '0' && (b == 'x' || b == 'X')) || (a == '&' && (b == 'h' || b == 'H'));
}

// Adds a hexadecimal digit to a value, passing over whitespace; false at any other character,
// where reading stops.
bool AddHexDigit(double& value, char c) {
    if (IsSkipped(c))
        return true;
    const int digit = HexDigitValue(c);
    if (digit < 0)
        return false;
    value = value * 16 + digit;
    return true;
}

std::int32_t HexTokenValue(double value) {
    // The accumulated value is never negative, so only the upper bound is tested: "80000000" is
    // 2147483648 and gives 0.
    return value > 2147483647.0 ? 0 : static_cast<std::int32_t>(value);
}

// Beyond these decimal exponents of 0.d (d a nonzero digit first) every value is out of a
// double's range: above 1.8e308 or below the smallest subnormal, 4.9e-324.
constexpr std::int64_t kSurelyHuge = 400;
constexpr std::int64_t kSurelyTiny = -400;

}  // namespace

bool NumberPrefixScanner::Feed(char c) {
    const bool skipped = IsSkipped(c);
    switch (state_) {
        // "&" starts hex only as the first non-blank character. After a sign, "&" ends the number
        // with no digit read.
        case State::Start:
            if (skipped)
                return true;
            if (c == '&') {
                state_ = State::Ampersand;
                return true;
            }
            if (c == '+' || c == '-') {
                negative_ = c == '-';
                state_ = State::AfterSign;
                return true;
            }
            // A character that is not blank, "&" or a sign is tried as the first digit or the
            // point.
            [[fallthrough]];
        case State::AfterSign:
            if (skipped)
                return true;
            if (IsDigit(c)) {
                AddDigit(c, true);
                state_ = State::Integer;
                return true;
            }
            // A point may come first: ".5" reads 0.5. A lone "." has no digit and reads 0.
            if (c == '.') {
                state_ = State::Fraction;
                return true;
            }
            break;
        case State::Integer:
            if (skipped)
                return true;
            if (IsDigit(c)) {
                AddDigit(c, true);
                return true;
            }
            if (c == '.') {
                state_ = State::Fraction;
                return true;
            }
            if (c == 'e' || c == 'E') {
                state_ = State::ExponentStart;
                return true;
            }
            break;
        case State::Fraction:
            if (skipped)
                return true;
            if (IsDigit(c)) {
                AddDigit(c, false);
                return true;
            }
            // An exponent needs a digit before it: ".e5" ends at the "e".
            if ((c == 'e' || c == 'E') && anyDigit_) {
                state_ = State::ExponentStart;
                return true;
            }
            break;
        case State::ExponentStart:
            if (skipped)
                return true;
            if (c == '+' || c == '-') {
                exponentNegative_ = c == '-';
                state_ = State::ExponentAfterSign;
                return true;
            }
            // Without a sign the character is tried as the first exponent digit.
            [[fallthrough]];
        case State::ExponentAfterSign:
        case State::ExponentDigits:
            if (skipped)
                return true;
            if (IsDigit(c)) {
                AddExponentDigit(c);
                state_ = State::ExponentDigits;
                return true;
            }
            // An "e" with no digit after it adds nothing: "1e" reads 1, because Value uses the
            // exponent only when exponentDigit_ is set.
            break;
        case State::Ampersand:
            if (skipped)
                return true;
            // "&" not followed by "H" reads 0. "&H" with no digit reads 0, since hex_ is set.
            if (c == 'H' || c == 'h') {
                hex_ = true;
                state_ = State::Hex;
                return true;
            }
            break;
        case State::Hex: {
            if (skipped)
                return true;
            const int digit = HexDigitValue(c);
            if (digit >= 0) {
                hexValue_ = hexValue_ * 16 + digit;
                return true;
            }
            break;
        }
        case State::Ended:
            return false;
    }
    // Every break lands here. The character that broke is not part of the number, and state Ended
    // makes later calls return false.
    state_ = State::Ended;
    return false;
}

void NumberPrefixScanner::AddDigit(char c, bool beforePoint) {
    anyDigit_ = true;
    // Leading zeros are never stored. Before the point they also leave the exponent unchanged, so
    // "007" reads the same as "7".
    if (digitCount_ == 0 && c == '0') {
        // A leading zero: after the point it moves the first significant digit one place down.
        if (!beforePoint)
            pointExponent_ = std::max(pointExponent_ - 1, -kExponentLimit);
        return;
    }
    // Zeros after the first kept digit are stored. For "120", digits "120" with pointExponent_ 3
    // give 0.120e3 = 120.
    if (digitCount_ < kKeptDigits) {
        digits_[digitCount_++] = c;
    } else if (c != '0') {
        sticky_ = true;
    }
    // A digit before the point that is not kept still raises the exponent, so a very long integer
    // keeps its magnitude.
    if (beforePoint)
        pointExponent_ = std::min(pointExponent_ + 1, kExponentLimit);
}

void NumberPrefixScanner::AddExponentDigit(char c) {
    exponentDigit_ = true;
    // With exponent_ at most kExponentLimit, exponent_ * 10 + 9 stays far inside int64 before the
    // cap.
    exponent_ = std::min(exponent_ * 10 + (c - '0'), kExponentLimit);
}

double NumberPrefixScanner::Value() const {
    if (hex_)
        return hexValue_;
    // No digit at all gives +0 even after "-". "-0" has a digit and gives -0.0 below.
    if (!anyDigit_)
        return 0;
    const double zero = negative_ ? -0.0 : 0.0;
    if (digitCount_ == 0)
        return zero;
    // Both parts are capped at kExponentLimit, so the sum cannot overflow. For "12.5e-3": digits
    // 125, pointExponent_ 2, exponent -3, total -1, so 0.125e-1 = 0.0125.
    const std::int64_t exponent =
        pointExponent_ + (exponentDigit_ ? (exponentNegative_ ? -exponent_ : exponent_) : 0);
    const double huge = negative_ ? -HUGE_VAL : HUGE_VAL;
    // These cut-offs keep the exponent between -400 and 400, which fits the eight characters left
    // for it in text.
    if (exponent > kSurelyHuge)
        return huge;
    if (exponent < kSurelyTiny)
        return zero;
    // "0.<digits>[1]e<exponent>": converted independently of the C library's locale.
    std::array<char, 2 + kKeptDigits + 1 + 1 + 8> text;
    char* at = text.data();
    *at++ = '0';
    *at++ = '.';
    at = std::copy_n(digits_.data(), digitCount_, at);
    // The appended 1 makes the string just greater than its kept digits, so a value just above a
    // halfway point rounds as the full text would.
    if (sticky_)
        *at++ = '1';
    *at++ = 'e';
    at = std::to_chars(at, text.data() + text.size(), exponent).ptr;
    double value = 0;
    const auto result = std::from_chars(text.data(), at, value);
    if (result.ec == std::errc::result_out_of_range) {
        // 0.d times 10^exponent lies beyond the range above 1 and below it under 1.
        return exponent > 0 ? huge : zero;
    }
    return negative_ ? -value : value;
}

void HexTokenScanner::Feed(char c) {
    // The first two characters are held until they show whether the token has a prefix. A prefix
    // is dropped; otherwise both are replayed as digits.
    if (fed_ < 2) {
        first_[fed_++] = c;
        if (fed_ == 2 && !IsHexPrefix(first_[0], first_[1])) {
            Digit(first_[0]);
            Digit(first_[1]);
        }
        return;
    }
    Digit(c);
}

void HexTokenScanner::Digit(char c) {
    // After the first character that is neither hex nor blank, later digits are ignored, as
    // ParseHexToken's loop stops there.
    if (!stopped_)
        stopped_ = !AddHexDigit(value_, c);
}

std::int32_t HexTokenScanner::Value() const {
    double value = value_;
    // A token of one character has not been replayed yet. A token of none reads 0.
    if (fed_ == 1)
        AddHexDigit(value, first_[0]);
    return HexTokenValue(value);
}

double ReadNumberPrefix(std::string_view text) {
    NumberPrefixScanner scanner;
    for (const char c : text) {
        if (!scanner.Feed(c))
            break;
    }
    return scanner.Value();
}

std::int32_t ParseHexToken(std::string_view token) {
    std::size_t start = 0;
    if (token.size() >= 2 && IsHexPrefix(token[0], token[1]))
        start = 2;
    double value = 0;
    // The work is done in the condition: AddHexDigit adds each digit and stops the loop at the
    // first other character.
    for (std::size_t i = start; i < token.size() && AddHexDigit(value, token[i]); ++i) {
    }
    return HexTokenValue(value);
}

}  // namespace morvane
