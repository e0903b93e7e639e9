/*
 * Checks SummarisedValues against a plain two-pass computation. Assign takes a whole series, and
 * Statistics and Extent then answer for a half-open row range [a, b), where NaN rows count as
 * missing. The first test compares many ranges over two series that differ only by a large offset.
 * The ranges start and end inside, on and across NaN runs and blocks. The second test pins exact
 * results for a single value, a known sample deviation, an all-NaN series and an empty one.
 */
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "plot/series_summary.h"

namespace morvane {
namespace {

// NaN marks a missing value, both in the series and in results that have no value.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The textbook way, two passes over the numbers: what the summary must agree with.
SeriesStatistics TwoPass(const std::vector<double>& values, std::size_t first, std::size_t last) {
    SeriesStatistics s;
    std::vector<double> numbers;
    for (std::size_t i = first; i < last; ++i) {
        if (std::isnan(values[i])) {
            ++s.missing;
        } else {
            numbers.push_back(values[i]);
        }
    }
    s.count = static_cast<std::int64_t>(numbers.size());
    // With no numbers, only count and missing are set; the caller checks the other fields apart.
    if (numbers.empty())
        return s;
    double sum = 0;
    s.min = s.max = numbers.front();
    for (double v : numbers) {
        sum += v;
        s.min = std::min(s.min, v);
        s.max = std::max(s.max, v);
    }
    // The mean is taken first so the squares are of deviations from it. The offset then cancels
    // before squaring, which keeps the spread exact even at 1.5e9.
    s.mean = sum / static_cast<double>(numbers.size());
    double squares = 0;
    for (double v : numbers)
        squares += (v - s.mean) * (v - s.mean);
    // Sample deviation divides by n - 1, so fewer than two values give NaN.
    s.standardDeviation =
        numbers.size() >= 2 ? std::sqrt(squares / static_cast<double>(numbers.size() - 1)) : kNaN;
    // First and last are the first and last non-NaN values in the range, not values[first] and
    // values[last - 1].
    s.first = numbers.front();
    s.last = numbers.back();
    return s;
}

// The tolerance is relative, 1e-9 of |expected|, but never below 1e-9 absolute; for 1.5e9 it is
// 1.5. An expected NaN demands a NaN.
void ExpectNear(double actual, double expected, const char* what, std::size_t a, std::size_t b) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << what << " [" << a << ", " << b << ")";
        return;
    }
    EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected)))
        << what << " [" << a << ", " << b << ")";
}

// Thermistor-like values: a slow curve, noise, runs of NaN of every length (also longer than a
// block, one over a whole coarse block), and a large offset so that a naive sum of squares would
// lose the spread.
std::vector<double> MakeSeries(std::size_t size, double offset) {
    // A fixed seed gives the same series on every run.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> noise(-0.5, 0.5);
    std::vector<double> values(size);
    for (std::size_t i = 0; i < size; ++i)
        values[i] = offset + 20 * std::sin(static_cast<double>(i) / 300) + noise(random);
    for (std::size_t start : {5u, 130u, 700u, 2000u, 3000u}) {
        // Runs start at 5, 130, 700 and 2000 and are 2, 27, 141 and 401 rows long. The run from
        // 3000 is 1100 rows long and ends at row 4099.
        const std::size_t run = start == 3000 ? 1100 : start / 5 + 1;
        for (std::size_t i = start; i < start + run && i < size; ++i)
            values[i] = kNaN;
    }
    return values;
}

TEST(SeriesSummary, RangesAgreeWithATwoPassComputation) {
    // The second pass repeats every range with every value raised by 1.5e9.
    for (double offset : {0.0, 1.5e9}) {
        const std::vector<double> values = MakeSeries(5000, offset);
        SummarisedValues summary;
        summary.Assign(values);
        // [130, 157) and [5, 6) lie wholly in NaN runs. [100, 100) is empty. [4000, 9000) runs
        // past the end, so the reference is cut at 5000 on the next line.
        const std::pair<std::size_t, std::size_t> ranges[] = {
            {0, 5000},    {0, 1},     {5, 6},      {3, 70},     {64, 128},
            {63, 129},    {130, 157}, {130, 300},  {699, 2500}, {1999, 2401},
            {4990, 5000}, {100, 100}, {4000, 9000}};
        for (const auto& [a, b] : ranges) {
            const SeriesStatistics got = summary.Statistics(a, b);
            const SeriesStatistics want = TwoPass(values, a, std::min<std::size_t>(b, 5000));
            EXPECT_EQ(got.count, want.count) << a << ", " << b;
            EXPECT_EQ(got.missing, want.missing) << a << ", " << b;
            // With no numbers, only the NaN fields of the result are checked.
            if (want.count == 0) {
                EXPECT_TRUE(std::isnan(got.mean) && std::isnan(got.min) && std::isnan(got.first));
                continue;
            }
            ExpectNear(got.min, want.min, "min", a, b);
            ExpectNear(got.max, want.max, "max", a, b);
            ExpectNear(got.mean, want.mean, "mean", a, b);
            // The spread is small beside a large offset: compare it on its own scale.
            if (std::isnan(want.standardDeviation)) {
                EXPECT_TRUE(std::isnan(got.standardDeviation)) << a << ", " << b;
            } else {
                // The tolerance is on the spread's own scale, 1e-6 × (1 + sd), since the mean's
                // scale at 1.5e9 would hide any error in the spread.
                EXPECT_NEAR(got.standardDeviation, want.standardDeviation,
                            1e-6 * (1 + want.standardDeviation))
                    << a << ", " << b;
            }
            // First and last are copies of stored values, so they must match exactly.
            EXPECT_EQ(got.first, want.first) << a << ", " << b;
            EXPECT_EQ(got.last, want.last) << a << ", " << b;
            // Extent must report exactly the minimum and maximum that Statistics finds.
            const ValueExtent extent = summary.Extent(a, b);
            EXPECT_EQ(extent.low, want.min);
            EXPECT_EQ(extent.high, want.max);
        }
    }
}

TEST(SeriesSummary, SmallCases) {
    SummarisedValues summary;
    // One number between two NaNs: count 1, missing 2.
    summary.Assign(std::vector<double>{kNaN, 4, kNaN});
    SeriesStatistics one = summary.Statistics(0, 3);
    EXPECT_EQ(one.count, 1);
    EXPECT_EQ(one.missing, 2);
    EXPECT_EQ(one.mean, 4);
    EXPECT_EQ(one.first, 4);
    EXPECT_EQ(one.last, 4);
    EXPECT_TRUE(std::isnan(one.standardDeviation));  // the sample deviation needs two values

    // The mean is 40 / 8 = 5. The squared deviations sum to 9+1+1+1+0+0+4+16 = 32, so sd = sqrt(32
    // / 7).
    summary.Assign(std::vector<double>{2, 4, 4, 4, 5, 5, 7, 9});
    const SeriesStatistics s = summary.Statistics(0, 8);
    EXPECT_EQ(s.mean, 5);
    EXPECT_DOUBLE_EQ(s.standardDeviation, std::sqrt(32.0 / 7));

    // A range of only NaN has no extent at all.
    summary.Assign(std::vector<double>(200, kNaN));
    EXPECT_EQ(summary.Statistics(0, 200).missing, 200);
    EXPECT_TRUE(summary.Extent(0, 200).empty);

    // On an empty series, rows past the end count neither as values nor as missing.
    summary.Assign(std::vector<double>{});
    EXPECT_EQ(summary.Statistics(0, 10).count, 0);
    EXPECT_EQ(summary.Statistics(0, 10).missing, 0);
}

}  // namespace
}  // namespace morvane
