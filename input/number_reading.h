#pragma once

#include <cstdint>
#include <string_view>

namespace morvane {

// The value of the number at the start of a text, as the recordings' numbers are read: spaces,
// tabs and line feeds are passed over wherever they stand; "&H" starts a hexadecimal number;
// otherwise a decimal number with "." as its point and an optional exponent. Reading stops at
// the first character that does not fit; with no digit read the value is 0.
double ReadNumberPrefix(std::string_view text);

// A hexadecimal token of a dump line ("ff", "0x1F", "&h1f"); 0 wherever reading fails, including
// values beyond the 32-bit signed range.
std::int32_t ParseHexToken(std::string_view token);

}  // namespace morvane
