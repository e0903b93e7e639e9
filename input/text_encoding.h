#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace morvane {

// How many of a text's first bytes WideTextEncoding looks at.
inline constexpr std::size_t kEncodingSniffBytes = 4;

// The encoding of text that is UTF-16 or UTF-32 rather than ASCII or UTF-8, which every text
// reader here takes: named by its byte order mark or, without one, by where NUL bytes (which
// such text never holds) fall among its first kEncodingSniffBytes bytes. Empty for anything
// else, also for fewer bytes than that without a NUL.
std::string_view WideTextEncoding(std::string_view start);

// Why a text file that starts so is not read, for the user; empty where it may be read.
std::string WideTextRefusal(std::string_view start);

}  // namespace morvane
