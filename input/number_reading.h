#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace morvane {

// The value of the number at the start of a text, as the recordings' numbers are read: spaces,
// tabs and line feeds are passed over wherever they stand; "&H" starts a hexadecimal number;
// otherwise a decimal number with "." as its point and an optional exponent. Reading stops at
// the first character that does not fit; with no digit read the value is 0. A magnitude beyond
// the range of a double reads as infinity, one too small for it as 0.
double ReadNumberPrefix(std::string_view text);

// A hexadecimal token of a dump line ("ff", "0x1F", "&h1f"); 0 wherever reading fails, including
// values beyond the 32-bit signed range.
std::int32_t ParseHexToken(std::string_view token);

// ReadNumberPrefix one character at a time, for a number that may run on for longer than can be
// held: only the first significant digits are kept, and whether any digit after them is not 0,
// which is all that rounding to the nearest double needs.
class NumberPrefixScanner {
  public:
    // Takes the next character of the text; false once the number has ended, after which
    // further characters are ignored.
    bool Feed(char c);
    bool Ended() const { return state_ == State::Ended; }
    // The value of what has been fed so far, as ReadNumberPrefix gives it.
    double Value() const;

  private:
    enum class State {
        Start,
        Ampersand,
        Hex,
        AfterSign,
        Integer,
        Fraction,
        ExponentStart,
        ExponentAfterSign,
        ExponentDigits,
        Ended
    };
    // A double halfway between two neighbours has at most 767 significant decimal digits.
    static constexpr std::size_t kKeptDigits = 800;
    // Decimal exponents are held saturated far beyond any that a double can take.
    static constexpr std::int64_t kExponentLimit = 1'000'000'000'000'000;

    void AddDigit(char c, bool beforePoint);
    void AddExponentDigit(char c);

    State state_ = State::Start;
    bool negative_ = false;
    bool anyDigit_ = false;
    bool hex_ = false;
    double hexValue_ = 0;
    // The decimal number is 0.<digits_> (with a 1 appended when sticky_) times 10^pointExponent_
    // times 10^(+-exponent_).
    std::array<char, kKeptDigits> digits_;
    std::size_t digitCount_ = 0;
    bool sticky_ = false;  // a digit that was not kept is not 0
    std::int64_t pointExponent_ = 0;
    bool exponentNegative_ = false;
    bool exponentDigit_ = false;
    std::int64_t exponent_ = 0;
};

// ParseHexToken one character at a time, in constant memory.
class HexTokenScanner {
  public:
    void Feed(char c);
    std::int32_t Value() const;
    // No further character can change the value.
    bool Ended() const { return stopped_ || value_ > 2147483647.0; }

  private:
    void Digit(char c);

    std::array<char, 2> first_{};  // held until they show whether the token has a prefix
    std::size_t fed_ = 0;
    double value_ = 0;
    bool stopped_ = false;
};

}  // namespace morvane
