#include "input/number_reading.h"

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

}  // namespace
}  // namespace morvane
