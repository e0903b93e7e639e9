/*
 * Checks MakeTimeTicks and TimeLabel. MakeTimeTicks picks a label form from the visible time span,
 * plot width and label widths, then places ticks on whole units at least one label width apart.
 * TimeLabel writes one tick's seconds in a given form. The first test walks spans from seconds to
 * decades. The second checks that steps align, that dates appear under the first tick and the
 * first tick of a new day, and that day steps restart each month.
 */
#include <gtest/gtest.h>

#include "core/utc_time.h"
#include "plot/time_ticks.h"

namespace morvane {
namespace {

// Pixel widths of labels with room beside them: about 7 px a character.
const std::array<double, kTimeLabelForms> kWidths = {64, 44, 78, 58, 38};

// Every case text here is readable, so the parsed value is read straight out.
double Seconds(const char* utc) {
    return static_cast<double>(*ParseUtcText(utc));
}

TEST(TimeTicks, LabelsFollowTheVisibleSpanAndKeepApart) {
    const struct {
        const char* first;
        const char* last;
        TimeLabelForm form;
    } cases[] = {
        {"2026-11-01", "2026-11-22", TimeLabelForm::Days},                 // weeks of passes
        {"2026-11-28 09:40", "2026-11-28 09:52", TimeLabelForm::Minutes},  // one pass
        {"2026-11-28 09:41:00", "2026-11-28 09:41:40", TimeLabelForm::Seconds},
        {"2026-01-01", "2027-06-01", TimeLabelForm::Months},
        {"2000-01-01", "2030-01-01", TimeLabelForm::Years},
    };
    // The plot is 600 px wide, so the tick spacing in pixels is the time step scaled by 600 over
    // the span.
    const double pixels = 600;
    for (const auto& c : cases) {
        const double first = Seconds(c.first), last = Seconds(c.last);
        const TimeTicks ticks = MakeTimeTicks(first, last, pixels, kWidths);
        EXPECT_EQ(ticks.form, c.form) << c.first;
        ASSERT_GE(ticks.ticks.size(), 2u) << c.first;
        // kWidths is indexed by the form's integer value, so its entries follow the order of
        // TimeLabelForm.
        const double width = kWidths[static_cast<int>(ticks.form)];
        for (std::size_t i = 0; i < ticks.ticks.size(); ++i) {
            const TimeTick& tick = ticks.ticks[i];
            EXPECT_GE(tick.seconds, first);
            EXPECT_LE(tick.seconds, last);
            EXPECT_EQ(tick.label, TimeLabel(tick.seconds, ticks.form));
            if (i > 0) {
                // For one pass of 12 minutes, ticks one minute apart stand 600 / 12 = 50 px apart,
                // more than the 44 px of that form.
                const double apart =
                    (tick.seconds - ticks.ticks[i - 1].seconds) / (last - first) * pixels;
                EXPECT_GE(apart, width) << c.first << " " << tick.label;
            }
        }
    }
}

TEST(TimeTicks, StepsLandOnWholeUnitsAndDatesMarkNewDays) {
    // 20 hours over midnight: every second whole hour, the date under the first tick and the
    // first of the new day.
    const TimeTicks ticks =
        MakeTimeTicks(Seconds("2026-11-28 14:10"), Seconds("2026-11-29 10:05"), 600, kWidths);
    ASSERT_EQ(ticks.form, TimeLabelForm::Minutes);
    std::vector<std::string> dates;
    for (const TimeTick& tick : ticks.ticks) {
        // 7200 s is two hours, so ticks fall at even UTC hours; 14:00 lies before the start, so
        // the first tick is 16:00.
        EXPECT_EQ(static_cast<long long>(tick.seconds) % 7200, 0) << tick.label;
        if (!tick.date.empty())
            dates.push_back(tick.date + " " + tick.label);
    }
    // Only those two ticks carry a date, one under the first tick and one under the first tick of
    // the new day.
    EXPECT_EQ(dates, (std::vector<std::string>{"2026-11-28 16:00", "2026-11-29 00:00"}));

    // Days of the month from the 1st on, a whole step before the month ends.
    const TimeTicks days =
        MakeTimeTicks(Seconds("2026-01-20"), Seconds("2026-03-10"), 600, kWidths);
    ASSERT_EQ(days.form, TimeLabelForm::Days);
    for (const TimeTick& tick : days.ticks) {
        // Day steps of 10 restart at the 1st of each month, so the 31st never gets a tick.
        const int day = SplitUtc(static_cast<std::int64_t>(tick.seconds)).day;
        EXPECT_TRUE(day == 1 || day == 11 || day == 21) << tick.label;
    }
    // The Seconds form writes hh:mm:ss, and the Months form writes yyyy-mm.
    EXPECT_EQ(TimeLabel(Seconds("2026-11-28 09:41:23"), TimeLabelForm::Seconds), "09:41:23");
    EXPECT_EQ(TimeLabel(Seconds("2026-11-28 09:41:23"), TimeLabelForm::Months), "2026-11");
}

}  // namespace
}  // namespace morvane
