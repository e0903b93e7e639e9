/*
 * Reads what a user typed as either a record number or a UTC time, and returns the 1-based record
 * it names, or 0 with a problem text. The text is trimmed first. A number is tried before a time,
 * and a time is matched against the time-ordered records by binary search.
 */
#include "plot/record_lookup.h"

#include <optional>

#include "core/text_excerpt.h"
#include "core/typed_number.h"
#include "core/utc_time.h"

namespace morvane {

namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

RecordLookup FindRecord(std::string_view text, int count, const TimeAxisRows& times) {
    text = Trimmed(text);
    std::string_view number = text;
    if (number.starts_with('#'))
        number.remove_prefix(1);
    // A number outside 1..count gives record 0 and a message; when there are no records at all,
    // the message says so instead.
    if (const std::optional<int> n = ReadTypedNumber(number)) {
        if (*n < 1 || *n > count) {
            if (count == 0)
                return {0, "there are no records"};
            return {0, "there is no record " + Excerpt(number) + ": records run from 1 to " +
                           std::to_string(count)};
        }
        return {*n, {}};
    }

    const auto time = ParseUtcText(text);
    if (!time)
        return {0, Quoted(text) +
                       " is neither a record number nor a UTC time like 2026-11-28 09:41:23"};
    if (times.order.empty())
        return {0, "no record has a readable time"};
    const double t = static_cast<double>(*time);
    const auto at = [&](std::size_t i) {
        return times.seconds[static_cast<std::size_t>(times.order[i])];
    };
    // The first record in time order at or after t, and the one before it.
    std::size_t low = 0, high = times.order.size();
    // This is a lower bound: low ends at the first position whose time is not before t. Times 10,
    // 20, 30 with t 25 give low 2.
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        if (at(middle) < t) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    std::size_t best = low;
    // The earlier neighbour wins past the end or on a tie. For t 25, 25 − 20 ≤ 30 − 25, so best is
    // 1. A low kept as is is already the first of its time, so only low − 1 needs walking back.
    if (low == times.order.size() || (low > 0 && t - at(low - 1) <= at(low) - t)) {
        best = low - 1;
        // The earliest record of that time.
        while (best > 0 && at(best - 1) == at(best))
            --best;
    }
    return {times.order[best] + 1, {}};
}

}  // namespace morvane
