#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/channel_limits.h"
#include "input/read_result.h"

namespace morvane {

// A line of a limits file that was not applied, and why.
struct LimitProblem {
    std::string file;
    int line = 0;
    std::string reason;
};

struct ParsedLimits {
    LimitTable limits;
    // Every bad line is counted; the first kReportedProblems are kept, as a network export's
    // unreadable entries are.
    int problemCount = 0;
    std::vector<LimitProblem> problems;
    static constexpr std::size_t kReportedProblems = ReadResult::kReportedEntries;
};

// Reads the text of a limits file, one line per channel:
//     <channel number or caption> = red_low, yellow_low, yellow_high, red_high
// Any bound may be empty (no bound on that side); the bounds present must not decrease from
// left to right. Numbers are in the C locale. A line whose first character (after blanks) is '#'
// is a comment, and so is the rest of a line after a '#' among the bounds; before the '=' a '#'
// belongs to the caption ("SNS #1 Temp"). Channels are named as FindChannel reads them. A bad
// line is a problem naming the file (as given) and the line; the good lines apply. The first
// line for a channel counts, a later one is a problem. Of a line longer than 4096 characters
// only the start is held: it is a problem unless it is a comment from there on.
ParsedLimits ParseLimits(std::string_view text, std::string_view fileName);

struct LimitsFileResult {
    bool read = false;
    std::string reason;  // why the file could not be read
    ParsedLimits parsed;
};

// Reads and parses the limits file at the path, in memory that does not grow with it. UTF-16
// and UTF-32 text is refused as unreadable (see WideTextRefusal).
LimitsFileResult ReadLimitsFile(const std::string& path);

// "and N more bad lines" where more were counted than kept; empty otherwise.
std::string MoreLimitProblemsText(const ParsedLimits& parsed);

// "<file>:<line>: <reason>", as compilers name a line.
std::string DescribeLimitProblem(const LimitProblem& problem);

}  // namespace morvane
