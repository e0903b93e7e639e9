#include "input/number_reading.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace morvane {

namespace {

bool IsSkipped(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Hexadecimal digits from pos on; whitespace between them is passed over.
double ReadHexDigits(std::string_view text, std::size_t pos) {
    double value = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (IsSkipped(c))
            continue;
        const int digit = HexDigit(c);
        if (digit < 0)
            break;
        value = value * 16 + digit;
    }
    return value;
}

std::size_t SkipWhitespace(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsSkipped(text[pos]))
        ++pos;
    return pos;
}

bool StartsHexPrefix(std::string_view text, std::size_t& pos) {
    std::size_t p = SkipWhitespace(text, pos);
    if (p >= text.size() || text[p] != '&')
        return false;
    p = SkipWhitespace(text, p + 1);
    if (p >= text.size() || (text[p] != 'H' && text[p] != 'h'))
        return false;
    pos = p + 1;
    return true;
}

// Collects sign, digits, point and exponent, dropping whitespace, then converts the collected
// text independently of the C library's locale.
double ReadDecimal(std::string_view text, std::size_t pos) {
    std::string number;
    auto next = [&](std::size_t p) { return SkipWhitespace(text, p); };
    pos = next(pos);
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        if (text[pos] == '-')
            number += '-';
        pos = next(pos + 1);
    }
    bool anyDigit = false;
    while (pos < text.size() && IsDigit(text[pos])) {
        number += text[pos];
        anyDigit = true;
        pos = next(pos + 1);
    }
    if (pos < text.size() && text[pos] == '.') {
        number += '.';
        pos = next(pos + 1);
        while (pos < text.size() && IsDigit(text[pos])) {
            number += text[pos];
            anyDigit = true;
            pos = next(pos + 1);
        }
    }
    if (!anyDigit)
        return 0;
    if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
        std::size_t p = next(pos + 1);
        std::string exponent = "e";
        if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
            exponent += text[p];
            p = next(p + 1);
        }
        bool expDigit = false;
        while (p < text.size() && IsDigit(text[p])) {
            exponent += text[p];
            expDigit = true;
            p = next(p + 1);
        }
        if (expDigit)
            number += exponent;
    }
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large a magnitude reads as infinity, too small as zero; callers range-check.
        const bool tiny = number.find("e-") != std::string::npos;
        const double magnitude = tiny ? 0.0 : HUGE_VAL;
        return number[0] == '-' ? -magnitude : magnitude;
    }
    return value;
}

}  // namespace

double ReadNumberPrefix(std::string_view text) {
    std::size_t pos = 0;
    if (StartsHexPrefix(text, pos)) {
        return ReadHexDigits(text, pos);
    }
    return ReadDecimal(text, 0);
}

std::int32_t ParseHexToken(std::string_view token) {
    std::size_t start = 0;
    if (token.size() >= 2) {
        const char a = token[0];
        const char b = token[1];
        if ((a == '0' && (b == 'x' || b == 'X')) || (a == '&' && (b == 'h' || b == 'H'))) {
            start = 2;
        }
    }
    const double value = ReadHexDigits(token, start);
    if (value > 2147483647.0) {
        return 0;
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace morvane
