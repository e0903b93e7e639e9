/*
 * Picks tick marks for a time axis. MakeTimeTicks tries the steps of kSteps from finest to
 * coarsest and takes the first whose closest ticks, in pixels, leave room for a label of its form.
 * ForEachTick then lists that step's instants on UTC second, day, month or year boundaries. For
 * Seconds and Minutes labels, PlaceDates adds dates where the day changes. TimeLabel formats each
 * label from the UTC parts of an instant.
 */
#include "plot/time_ticks.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "core/utc_time.h"

namespace morvane {

namespace {

enum class Unit { Second, Day, Month, Year };

struct Step {
    Unit unit;
    int count;
    TimeLabelForm form;
    // The shortest distance between two ticks, in seconds.
    double Seconds() const {
        switch (unit) {
            case Unit::Second:
                return count;
            case Unit::Day:
                return count * 86400.0;
            case Unit::Month:
                return count * 28 * 86400.0;
            case Unit::Year:
                return count * 365 * 86400.0;
        }
        // This is reached only with a unit outside the enum.
        return count;
    }
};

// The steps are in order of Seconds(), so the first one that fits is the finest.
constexpr Step kSteps[] = {
    {Unit::Second, 1, TimeLabelForm::Seconds},     {Unit::Second, 2, TimeLabelForm::Seconds},
    {Unit::Second, 5, TimeLabelForm::Seconds},     {Unit::Second, 10, TimeLabelForm::Seconds},
    {Unit::Second, 15, TimeLabelForm::Seconds},    {Unit::Second, 30, TimeLabelForm::Seconds},
    {Unit::Second, 60, TimeLabelForm::Minutes},    {Unit::Second, 120, TimeLabelForm::Minutes},
    {Unit::Second, 300, TimeLabelForm::Minutes},   {Unit::Second, 600, TimeLabelForm::Minutes},
    {Unit::Second, 900, TimeLabelForm::Minutes},   {Unit::Second, 1800, TimeLabelForm::Minutes},
    {Unit::Second, 3600, TimeLabelForm::Minutes},  {Unit::Second, 7200, TimeLabelForm::Minutes},
    {Unit::Second, 10800, TimeLabelForm::Minutes}, {Unit::Second, 21600, TimeLabelForm::Minutes},
    {Unit::Second, 43200, TimeLabelForm::Minutes}, {Unit::Day, 1, TimeLabelForm::Days},
    {Unit::Day, 2, TimeLabelForm::Days},           {Unit::Day, 5, TimeLabelForm::Days},
    {Unit::Day, 10, TimeLabelForm::Days},          {Unit::Day, 15, TimeLabelForm::Days},
    {Unit::Month, 1, TimeLabelForm::Months},       {Unit::Month, 2, TimeLabelForm::Months},
    {Unit::Month, 3, TimeLabelForm::Months},       {Unit::Month, 6, TimeLabelForm::Months},
    {Unit::Year, 1, TimeLabelForm::Years},         {Unit::Year, 2, TimeLabelForm::Years},
    {Unit::Year, 5, TimeLabelForm::Years},         {Unit::Year, 10, TimeLabelForm::Years},
    {Unit::Year, 20, TimeLabelForm::Years},        {Unit::Year, 50, TimeLabelForm::Years},
    {Unit::Year, 100, TimeLabelForm::Years},       {Unit::Year, 200, TimeLabelForm::Years},
    {Unit::Year, 500, TimeLabelForm::Years},       {Unit::Year, 1000, TimeLabelForm::Years},
    {Unit::Year, 2000, TimeLabelForm::Years},      {Unit::Year, 5000, TimeLabelForm::Years},
};

// Every tick of the step from the one at or before `first` on, until past `last`; at most a
// few hundred, since the step was chosen to fit the width.
template <typename Visit>
void ForEachTick(const Step& step, double first, double last, Visit visit) {
    const auto start = static_cast<std::int64_t>(std::floor(first));
    const auto end = static_cast<std::int64_t>(std::ceil(last));
    switch (step.unit) {
        case Unit::Second: {
            const std::int64_t s = step.count;
            // Rounds down to a multiple of s for negative starts too: start −7 with s 5 gives −10,
            // and start 7 gives 5.
            std::int64_t t = start >= 0 ? start / s * s : -((-start + s - 1) / s) * s;
            for (; t <= end; t += s)
                visit(t);
            return;
        }
        case Unit::Day: {
            // Days 1, 1 + n, 1 + 2n, ... of each month, where a whole step still fits in it.
            UtcParts p = SplitUtc(start);
            // Starts at midnight of start's day and moves one day at a time. In a 28-day February,
            // a 10-day step ticks only days 1 and 11, because 21 + 9 passes the month's end.
            for (std::int64_t day = JoinUtc(p.year, p.month, p.day); day <= end; day += 86400) {
                p = SplitUtc(day);
                if ((p.day - 1) % step.count == 0 &&
                    (p.day == 1 || p.day + step.count - 1 <= DaysInMonth(p.year, p.month)))
                    visit(day);
            }
            return;
        }
        case Unit::Month: {
            const UtcParts p = SplitUtc(start);
            // Aligns to months 1, 1 + n, and so on. A start in May with a 3-month step begins at
            // April, which may come before first; MakeTimeTicks drops such ticks.
            for (int m = p.month - (p.month - 1) % step.count;; m += step.count) {
                const std::int64_t t = JoinUtc(p.year, m, 1);
                if (t > end)
                    return;
                visit(t);
            }
        }
        case Unit::Year: {
            const UtcParts p = SplitUtc(start);
            // Aligns to multiples of the step: 2023 with a 5-year step begins at 2020.
            for (int y = p.year - p.year % step.count;; y += step.count) {
                const std::int64_t t = JoinUtc(y, 1, 1);
                if (t > end)
                    return;
                visit(t);
            }
        }
    }
}

// Dates under the ticks where the day changes, and under the first tick unless a change follows
// within a date's width: the change tells more.
void PlaceDates(std::vector<TimeTick>& ticks, double first, double pixelsPerSecond,
                double dateWidth) {
    std::vector<std::size_t> candidates;
    // The candidates are the first tick and each tick whose date differs from the tick before it.
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        if (i == 0 || TimeLabel(ticks[i].seconds, TimeLabelForm::Days) !=
                          TimeLabel(ticks[i - 1].seconds, TimeLabelForm::Days))
            candidates.push_back(i);
    }
    auto at = [&](std::size_t i) { return (ticks[i].seconds - first) * pixelsPerSecond; };
    if (candidates.size() >= 2 && candidates[0] == 0 && at(candidates[1]) - at(0) < dateWidth)
        candidates.erase(candidates.begin());
    // This makes the first candidate kept always get its date. Later candidates nearer than
    // dateWidth to the last placed date are left without one.
    double lastAt = -1e300;
    for (std::size_t i : candidates) {
        if (at(i) - lastAt < dateWidth)
            continue;
        ticks[i].date = TimeLabel(ticks[i].seconds, TimeLabelForm::Days);
        lastAt = at(i);
    }
}

}  // namespace

std::string TimeLabel(double seconds, TimeLabelForm form) {
    // floor puts fractions and times before 1970 in the second they fall in.
    const UtcParts p = SplitUtc(static_cast<std::int64_t>(std::floor(seconds)));
    char text[32];
    switch (form) {
        case TimeLabelForm::Seconds:
            std::snprintf(text, sizeof text, "%02d:%02d:%02d", p.hour, p.minute, p.second);
            break;
        case TimeLabelForm::Minutes:
            std::snprintf(text, sizeof text, "%02d:%02d", p.hour, p.minute);
            break;
        case TimeLabelForm::Days:
            std::snprintf(text, sizeof text, "%04d-%02d-%02d", p.year, p.month, p.day);
            break;
        case TimeLabelForm::Months:
            std::snprintf(text, sizeof text, "%04d-%02d", p.year, p.month);
            break;
        case TimeLabelForm::Years:
            std::snprintf(text, sizeof text, "%04d", p.year);
            break;
    }
    return text;
}

TimeTicks MakeTimeTicks(double first, double last, double pixels,
                        const std::array<double, kTimeLabelForms>& labelWidths) {
    TimeTicks result;
    // An empty, reversed or NaN range, or no pixels, gives no ticks.
    if (!(last > first) || !(pixels > 0))
        return result;
    const double pixelsPerSecond = pixels / (last - first);
    // The coarsest step is kept when none fits.
    const Step* chosen = &kSteps[std::size(kSteps) - 1];
    for (const Step& step : kSteps) {
        // Take 600 s over 300 px, which is 0.5 px/s, with label widths 60 for seconds and 40 for
        // minutes. Steps up to 30 s give at most 15 px, 60 s gives 30, and 120 s gives 60, so 120
        // s with minute labels is chosen.
        if (step.Seconds() * pixelsPerSecond >= labelWidths[static_cast<int>(step.form)]) {
            chosen = &step;
            break;
        }
    }
    result.form = chosen->form;
    ForEachTick(*chosen, first, last, [&](std::int64_t t) {
        // ForEachTick may begin before first, so only ticks within [first, last] are kept.
        if (t >= first && t <= last)
            result.ticks.push_back(
                {static_cast<double>(t), TimeLabel(static_cast<double>(t), chosen->form), {}});
    });
    // Coarser labels already carry the date.
    if (chosen->form == TimeLabelForm::Seconds || chosen->form == TimeLabelForm::Minutes)
        PlaceDates(result.ticks, first, pixelsPerSecond,
                   labelWidths[static_cast<int>(TimeLabelForm::Days)]);
    return result;
}

}  // namespace morvane
