// The level rule and the checks over the records built on it.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "input/batch_load.h"
#include "limits/record_levels.h"
#include "limits/violations.h"

namespace morvane {
namespace {

// Infinite bounds stand for a side with no bound, and NaN stands for a channel with no value.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Bounds are ordered red low, yellow low, yellow high, red high, and each one is inclusive. -20 is
// Yellow and -20.001 is Red, while -10 is still Green. With the yellow bounds infinite, only red
// applies. A default ChannelLimits bounds nothing, so even 1e300 is Green.
TEST(LevelRule, RedBeyondTheRedBoundsYellowBeyondTheYellowOnesNaNIsNoValue) {
    const ChannelLimits full{-20, -10, 40, 50};
    const ChannelLimits redOnly{0, -kInf, kInf, 10};
    const ChannelLimits highYellowOnly{-kInf, -kInf, 40, kInf};
    const ChannelLimits none{};
    const struct {
        const ChannelLimits& limits;
        double value;
        LimitLevel level;
    } cases[] = {
        {full, -20.001, LimitLevel::Red},
        {full, -20, LimitLevel::Yellow},
        {full, -10.5, LimitLevel::Yellow},
        {full, -10, LimitLevel::Green},
        {full, 40, LimitLevel::Green},
        {full, 40.25, LimitLevel::Yellow},
        {full, 50, LimitLevel::Yellow},
        {full, 50.01, LimitLevel::Red},
        {full, kInf, LimitLevel::Red},
        {full, -kInf, LimitLevel::Red},
        {full, kNaN, LimitLevel::None},
        {redOnly, 5, LimitLevel::Green},
        {redOnly, -1, LimitLevel::Red},
        {redOnly, 11, LimitLevel::Red},
        {redOnly, 0, LimitLevel::Green},
        {highYellowOnly, -1e300, LimitLevel::Green},
        {highYellowOnly, 41, LimitLevel::Yellow},
        {none, 1e300, LimitLevel::Green},
        {none, kNaN, LimitLevel::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LevelOf(c.value, c.limits), c.level) << c.value;
    EXPECT_STREQ(LevelName(LimitLevel::Yellow), "yellow");
    EXPECT_STREQ(LevelName(LimitLevel::Red), "red");
}

// KindCheck::Outside must agree with IsViolation(LevelOf(...)) for every bound combination.
// Combinations whose bounds are out of order are included too.
TEST(LevelRule, TheChecksGreenBandsFindExactlyTheValuesTheRuleCallsViolations) {
    // Bounds from a small set, some missing, in every order the file allows; values on, between
    // and beyond them, and NaN.
    const double bounds[] = {-kInf, -2, -1, 0, 1, 2, kInf};
    const double values[] = {-3, -2, -1.5, -1, -0.5, 0, 0.5, 1, 1.5, 2, 3, kNaN, kInf, -kInf};
    // There are 7^4 bound tuples, less those skipped, times 14 values. The lower limit guards
    // against a loop that silently tests nothing.
    int tried = 0;
    for (double rl : bounds)
        for (double yl : bounds)
            for (double yh : bounds)
                for (double rh : bounds) {
                    if (rl == kInf || yl == kInf || yh == -kInf || rh == -kInf)
                        continue;  // not a bound a file can give
                    LimitTable table{};
                    table[7] = ChannelLimits{rl, yl, yh, rh};
                    // Channel 7 is given limits and checked as an EPS channel. The other values of
                    // the record stay at their defaults.
                    const KindCheck check(table, BeaconKind::Eps);
                    for (double v : values) {
                        TelemetryRecord record;
                        record.values[7] = v;
                        EXPECT_EQ(check.Outside(record) != 0, IsViolation(LevelOf(v, *table[7])))
                            << rl << " " << yl << " " << yh << " " << rh << " v " << v;
                        ++tried;
                    }
                }
    EXPECT_GT(tried, 1000);
}

// EPS records 1..5 and UHF records 1..3; channel 22 (EPS) and 56 (UHF) have limits.
struct Checked {
    // AppendRecord adds a record of the given kind and returns it, so record n of each store takes
    // the nth value of its array.
    Checked() {
        // Values of channel 22 by EPS record, of channel 56 by UHF record.
        const double eps[] = {0, 45, kNaN, -30, 0};
        const double uhf[] = {0, 0, 80};
        for (double v : eps)
            session.AppendRecord(BeaconKind::Eps).values[22] = v;
        for (double v : uhf)
            session.AppendRecord(BeaconKind::Uhf).values[56] = v;
        table[22] = ChannelLimits{-20, -10, 40, 50};
        table[56] = ChannelLimits{-30, -20, 60, 70};
    }
    DecoderSession session;
    LimitTable table{};
};

TEST(RecordLevels, TheRecordOnScreenTakesEachStoresRecordWithinItsCount) {
    Checked c;
    // ScreenRecordLevels takes record 2 of each store. EPS channel 22 holds 45, between 40 and 50,
    // which is Yellow. UHF channel 56 holds 0, inside -20..60, which is Green.
    RecordLevels levels = ScreenRecordLevels(c.session, c.table, 2);
    EXPECT_EQ(levels[22], LimitLevel::Yellow);
    EXPECT_EQ(levels[56], LimitLevel::Green);
    EXPECT_EQ(levels[23], LimitLevel::None);  // no limits
    EXPECT_EQ(ViolationCount(levels), 1);
    // In record 3, EPS NaN has no level and UHF 80 is above the red high bound of 70.
    levels = ScreenRecordLevels(c.session, c.table, 3);
    EXPECT_EQ(levels[22], LimitLevel::None);  // no value
    EXPECT_EQ(levels[56], LimitLevel::Red);
    // Record 4 of the UHF store is not part of the load, whatever the sheet shows for it.
    c.session.uhfStore.Append({}).values[56] = 1000;
    // ResetCount followed by three Appends brings the UHF count back to 3. The count alone limits
    // what is read, so the 1000 written to slot 4 is never seen.
    c.session.uhfStore.ResetCount();
    for (int i = 0; i < 3; ++i)
        c.session.uhfStore.Append({});
    levels = ScreenRecordLevels(c.session, c.table, 4);
    EXPECT_EQ(levels[22], LimitLevel::Red);
    EXPECT_EQ(levels[56], LimitLevel::None);
    // Record 0 matches nothing in either store, so no level counts as a violation.
    EXPECT_EQ(ViolationCount(ScreenRecordLevels(c.session, c.table, 0)), 0);
}

// Taking the worst channel per record: 1 Green, 2 Yellow (EPS 45), 3 Red (UHF 80), 4 Red (EPS
// -30), 5 Green. The search starts next to `from`, excluding it, and walks in `direction`. It
// stops at the first record at or above `atLeast`, so Yellow also matches Red.
TEST(RecordLevels, JumpsFindTheNearestRecordOutOfLimitsOrWithARedValue) {
    Checked c;
    const struct {
        int from, direction;
        LimitLevel atLeast;
        std::optional<int> found;
    } jumps[] = {
        {1, 1, LimitLevel::Yellow, 2},
        {2, 1, LimitLevel::Yellow, 3},
        {3, 1, LimitLevel::Yellow, 4},
        {4, 1, LimitLevel::Yellow, std::nullopt},
        {1, 1, LimitLevel::Red, 3},
        {3, 1, LimitLevel::Red, 4},
        {5, -1, LimitLevel::Yellow, 4},
        {4, -1, LimitLevel::Red, 3},
        {2, -1, LimitLevel::Yellow, std::nullopt},
        {1, -1, LimitLevel::Yellow, std::nullopt},
        {0, 1, LimitLevel::Yellow, 2},
    };
    for (const auto& jump : jumps) {
        EXPECT_EQ(
            FindRecordOutOfLimits(c.session, c.table, jump.from, jump.direction, jump.atLeast, 5),
            jump.found)
            << jump.from << " " << jump.direction;
    }
    // Not past the last record the navigator reaches.
    EXPECT_EQ(FindRecordOutOfLimits(c.session, c.table, 3, 1, LimitLevel::Yellow, 3), std::nullopt);
    EXPECT_EQ(FindRecordOutOfLimits(c.session, LimitTable{}, 0, 1, LimitLevel::Yellow, 5),
              std::nullopt);
}

TEST(Violations, EpsStoreFirstThenUhfRecordByRecordChannelsInOrder) {
    Checked c;
    // With yellow high at -1, each EPS value of 0 on channel 0 is Yellow. The default bounds given
    // to channel 23 never trigger anything.
    c.table[0] = ChannelLimits{-kInf, -kInf, -1, kInf};  // every EPS record's channel 0 is 0
    c.table[23] = ChannelLimits{};
    std::vector<std::tuple<BeaconKind, int, int, double, LimitLevel>> seen;
    const ViolationCounts counts = ForEachViolation(c.session, c.table, [&](const Violation& v) {
        // A violation's time points at the timestamp of the record it came from.
        EXPECT_EQ(*v.time, c.session.Store(v.kind).Record(v.record)->timestamp);
        seen.emplace_back(v.kind, v.record, v.channel, v.value, v.level);
    });
    const auto E = BeaconKind::Eps;
    const auto Y = LimitLevel::Yellow;
    const auto R = LimitLevel::Red;
    const decltype(seen) expected = {
        {E, 1, 0, 0, Y}, {E, 2, 0, 0, Y},    {E, 2, 22, 45, Y}, {E, 3, 0, 0, Y},
        {E, 4, 0, 0, Y}, {E, 4, 22, -30, R}, {E, 5, 0, 0, Y},   {BeaconKind::Uhf, 3, 56, 80, R},
    };
    EXPECT_EQ(seen, expected);
    // Six yellows are the five channel-0 hits plus EPS 45. Two reds are EPS -30 and UHF 80.
    EXPECT_EQ(counts.yellow, 6);
    EXPECT_EQ(counts.red, 2);
    EXPECT_EQ(counts.Worst(), LimitLevel::Red);
    // With no limits there are no violations, and Worst() falls back to Green.
    EXPECT_EQ(ForEachViolation(c.session, LimitTable{}, [](const Violation&) {}).Worst(),
              LimitLevel::Green);
}

TEST(Violations, ACheckAttachedToTheLoadFindsWhatACheckOfTheStoresFinds) {
    LimitTable table{};
    table[22] = ChannelLimits{-20, -10, 40, 50};
    table[30] = ChannelLimits{6400, 6800, 8300, 8450};
    table[56] = ChannelLimits{-30, -20, 60, 70};
    table[63] = ChannelLimits{-kInf, -kInf, 30, 1000};
    DecoderSession session;
    // The counts are reset so that the check fed during the load and CheckStores after it see the
    // same record numbers.
    session.ResetRecordCounts();
    ViolationCheck during(table);
    session.recordObserver = &during;
    SilentLoadObserver observer;
    LoadRecordings(
        session,
        {MORVANE_TEST_DATA "/legacy-gr37-2018.txt", MORVANE_TEST_DATA "/gnuradio310-2026.txt"},
        RecordingFormat::TextDump, observer);
    // Detached before the session is used further, so the session keeps no pointer to the check
    // past the load.
    session.recordObserver = nullptr;

    ViolationCheck after(table);
    after.CheckStores(session);
    using Seen = std::tuple<BeaconKind, int, int, double, LimitLevel>;
    auto list = [&](const ViolationCheck& check) {
        std::vector<Seen> seen;
        check.ForEach([&](const Violation& v) {
            seen.emplace_back(v.kind, v.record, v.channel, v.value, v.level);
        });
        return seen;
    };
    const std::vector<Seen> found = list(during);
    EXPECT_EQ(found, list(after));
    // More than 20 violations make the comparison of the two lists meaningful rather than empty
    // against empty.
    EXPECT_GT(found.size(), 20u);
    EXPECT_EQ(during.Counts().red, after.Counts().red);
    EXPECT_EQ(during.Counts().yellow, after.Counts().yellow);
    // ForEach reports in kind, record, channel order, whether the violations came in during the
    // load or from a pass over the stores afterwards.
    EXPECT_TRUE(std::is_sorted(found.begin(), found.end(), [](const Seen& a, const Seen& b) {
        return std::tuple(std::get<0>(a), std::get<1>(a), std::get<2>(a)) <
               std::tuple(std::get<0>(b), std::get<1>(b), std::get<2>(b));
    }));
}

}  // namespace
}  // namespace morvane
