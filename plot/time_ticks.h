#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

namespace morvane {

// The forms a time label takes, from the finest to the coarsest.
enum class TimeLabelForm { Seconds, Minutes, Days, Months, Years };
constexpr int kTimeLabelForms = 5;

// "hh:mm:ss", "hh:mm", "YYYY-MM-DD", "YYYY-MM", "YYYY" of an instant (seconds since 1970 UTC).
std::string TimeLabel(double seconds, TimeLabelForm form);

struct TimeTick {
    double seconds = 0;
    std::string label;
    // For labels finer than a day: the date, under the first tick and wherever the day changes;
    // empty elsewhere, and where it would run into the date before it.
    std::string date;
};

struct TimeTicks {
    TimeLabelForm form = TimeLabelForm::Seconds;
    std::vector<TimeTick> ticks;
};

// Ticks on whole UTC seconds, minutes, hours, days, months or years over [first, last], which
// spans `pixels`: the finest step whose labels keep apart. labelWidths[form] is the width in
// pixels that a label of that form takes with the room it wants beside it.
TimeTicks MakeTimeTicks(double first, double last, double pixels,
                        const std::array<double, kTimeLabelForms>& labelWidths);

}  // namespace morvane
