#include "input/number_reading.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(NumberReading, HexTokens) {
    const std::pair<const char*, std::int32_t> cases[] = {
        {"FF", 255},  {"ff", 255},   {"0a", 10},    {"0x1F", 31},    {"&h1f", 31},
        {"1g", 1},    {"", 0},       {"\r", 0},     {"ff\r", 255},   {"zz", 0},
        {"1FF", 511}, {"0010:", 16}, {"f\tf", 255}, {"FFFFFFFF", 0}, {"7FFFFFFF", 2147483647},
    };
    for (const auto& [token, value] : cases) {
        EXPECT_EQ(ParseHexToken(token), value) << '"' << token << '"';
    }
}

TEST(NumberReading, NumberPrefixes) {
    const std::pair<const char*, double> cases[] = {
        {"113", 113},  {"113\r", 113},  {" = 113", 0},  {"       113 bytes", 113},
        {"1 13", 113}, {"-9.5x", -9.5}, {"+5", 5},      {"1.5e3", 1500},
        {"2E", 2},     {"&HFF", 255},   {"&h 1f", 31},  {"", 0},
        {".", 0},      {"-", 0},        {"1.2.3", 1.2}, {"\t\n7", 7},
        {"1,5", 1},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_DOUBLE_EQ(ReadNumberPrefix(text), value) << '"' << text << '"';
    }
}

// Beyond a double's range the magnitude decides: the decimal exponent of the first significant
// digit, counted from the digits before the point, the zeros after it and the exponent text.
TEST(NumberReading, MagnitudesBeyondADoubleReadAsInfinityOrZero) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::string zeros324(324, '0');
    const std::string zeros400(400, '0');
    const std::pair<std::string, double> cases[] = {
        {"." + zeros324 + "1", 0},
        {"-." + zeros324 + "1", 0},
        {"1" + zeros400 + "e-5", inf},
        {"-1" + zeros400 + "e-5", -inf},
        {"1e309", inf},
        {"1e-400", 0},
        {"2e-324", 0},
        {"1e99999999999999999999999999", inf},
        {"1e-99999999999999999999999999", 0},
        {"0." + zeros400 + "1e500", 1e99},
        {"123" + std::string(1000, '0') + "e-1000", 123},
        {"1.7976931348623157e308", 1.7976931348623157e308},
        {"4.9e-324", 4.9e-324},
        {std::string(5000, '0') + "7", 7},
        {"&H" + std::string(300, 'f'), inf},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(ReadNumberPrefix(text), value)
            << text.substr(0, 40) << "... (" << text.size() << " characters)";
    }
    EXPECT_TRUE(std::signbit(ReadNumberPrefix("-." + zeros324 + "1")));
}

// Only the first significant digits are kept; a nonzero digit after them still rounds up a value
// that lies exactly halfway between two doubles.
TEST(NumberReading, LongDigitTextsRoundToTheNearestDouble) {
    const std::string halfwayAboveOne = "1.00000000000000011102230246251565404236316680908203125";
    EXPECT_EQ(ReadNumberPrefix(halfwayAboveOne), 1.0);  // a tie goes to the even neighbour
    EXPECT_EQ(ReadNumberPrefix(halfwayAboveOne + std::string(2000, '0') + "1"),
              std::nextafter(1.0, 2.0));
    EXPECT_EQ(ReadNumberPrefix(halfwayAboveOne + std::string(2000, '0')), 1.0);
    // The tie between 0 and the smallest subnormal, 2^-1075, has 750 significant digits.
    std::string tie(1200, '\0');
    const auto written = std::to_chars(tie.data(), tie.data() + tie.size(), std::ldexp(1.0L, -1075),
                                       std::chars_format::fixed, 1080);
    tie.resize(static_cast<std::size_t>(written.ptr - tie.data()));
    EXPECT_EQ(ReadNumberPrefix(tie), 0.0);
    EXPECT_EQ(ReadNumberPrefix(tie + std::string(300, '0') + "1"),
              std::numeric_limits<double>::denorm_min());
}

// Random decimal texts within a double's range, with whitespace anywhere, read as the standard
// conversion of the same text without the whitespace.
TEST(NumberReading, DecimalTextsReadAsTheStandardConversion) {
    std::mt19937 random(42);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 3000; ++round) {
        std::string compact;
        if (pick(3) == 0)
            compact += "-";
        const int before = pick(4) == 0 ? pick(900) : pick(20);
        for (int i = 0; i < before; ++i)
            compact += static_cast<char>('0' + (pick(5) == 0 ? 0 : pick(10)));
        compact += ".";
        const int after = pick(4) == 0 ? pick(900) : pick(20);
        for (int i = 0; i < after; ++i)
            compact += static_cast<char>('0' + (pick(3) == 0 ? 0 : pick(10)));
        if (before + after == 0)
            compact += "5";
        if (pick(2) == 0)
            compact += "e" + std::to_string(pick(600) - 300);
        std::string spaced;
        for (char c : compact) {
            spaced += c;
            if (pick(10) == 0)
                spaced += " \t\n"[pick(3)];
        }
        double expected = 0;
        const auto converted =
            std::from_chars(compact.data(), compact.data() + compact.size(), expected);
        if (converted.ec != std::errc())
            continue;  // beyond the range: the test above
        EXPECT_EQ(ReadNumberPrefix(spaced + "x"), expected) << compact;
    }
}

}  // namespace
}  // namespace morvane
