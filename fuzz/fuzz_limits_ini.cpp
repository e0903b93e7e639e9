// limits.ini on any text: every bad line is reported with its line number and the good lines
// apply, with bounds that never decrease and no NaN among them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "input/limits_file.h"

using namespace morvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ParsedLimits parsed = ParseLimits(text, "limits.ini");

    // Lines end with LF, CR LF or a lone CR; a last line needs no end.
    const long lines =
        std::count(text.begin(), text.end(), '\n') + std::count(text.begin(), text.end(), '\r') + 1;
    for (const LimitProblem& problem : parsed.problems) {
        fuzz::Check(problem.file == "limits.ini", "a problem names the file");
        fuzz::Check(problem.line >= 1 && problem.line <= lines, "a problem names a line of it");
        fuzz::Check(!problem.reason.empty(), "a problem says why");
    }
    for (const std::optional<ChannelLimits>& limits : parsed.limits) {
        if (!limits)
            continue;
        const double bounds[] = {limits->redLow, limits->yellowLow, limits->yellowHigh,
                                 limits->redHigh};
        for (double bound : bounds)
            fuzz::Check(!std::isnan(bound), "no bound is NaN");
        // The bounds given never decrease; a missing one is infinite on its side.
        double last = -INFINITY;
        for (double bound : bounds) {
            if (std::isinf(bound))
                continue;
            fuzz::Check(bound >= last, "the bounds never decrease");
            last = bound;
        }
        fuzz::Check(LevelOf(NAN, *limits) == LimitLevel::None, "no value is never a violation");
    }
    return 0;
}
