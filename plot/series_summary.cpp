/*
 * Holds a series of doubles with a summary of every kFine block and every kCoarse block; each
 * summary is a range and moments over the values that are not NaN. Assign and AppendFrom end in
 * Summarise, which rebuilds the fine blocks from a given value on and then builds the coarse
 * blocks from them, so the fine level must be current first. Extent and Statistics go through
 * Walk, which hands over single values at the ends and the largest aligned blocks between. A query
 * therefore adds a few summaries instead of every value.
 */
#include "plot/series_summary.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace morvane {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

// NaN is left out; the first value sets both bounds.
void ValueExtent::Include(double value) {
    if (std::isnan(value))
        return;
    if (empty) {
        low = high = value;
        empty = false;
        return;
    }
    low = std::min(low, value);
    high = std::max(high, value);
}

void ValueExtent::Include(const ValueExtent& other) {
    if (other.empty)
        return;
    if (empty) {
        *this = other;
        return;
    }
    low = std::min(low, other.low);
    high = std::max(high, other.high);
}

// This is Welford's update. Values 2 then 4 give mean 3 and m2 = 0 + 2 × (4 − 3) = 2, a sample
// variance of 2.
void SummarisedValues::Moments::Add(double value) {
    count += 1;
    const double delta = value - mean;
    mean += delta / count;
    m2 += delta * (value - mean);
}

void SummarisedValues::Moments::Add(const Moments& other) {
    if (other.count == 0)
        return;
    if (count == 0) {
        *this = other;
        return;
    }
    // Merging {2} and {4} gives total 2, delta 2, mean 3, and m2 = 4 × 1 × 1 / 2 = 2, the same
    // result as adding the values one by one.
    const double total = count + other.count;
    const double delta = other.mean - mean;
    mean += delta * other.count / total;
    m2 += other.m2 + delta * delta * count * other.count / total;
    count = total;
}

void SummarisedValues::Assign(std::span<const double> values) {
    values_.assign(values.begin(), values.end());
    Summarise();
}

// Blocks before the one holding `from` keep their summaries, because resize keeps them. Appending
// to 20 values rebuilds only fine block 1 and coarse block 0.
void SummarisedValues::Summarise(std::size_t from) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const std::size_t fineBlocks = (values_.size() + kFine - 1) / kFine;
    fine_.ranges.resize(fineBlocks);
    fine_.moments.resize(fineBlocks);
    const std::size_t firstFine = from / kFine;
    for (std::size_t b = firstFine; b < fineBlocks; ++b) {
        // Two passes over a block's few values: one division, not one per value.
        Range range{kInfinity, -kInfinity};
        Moments moments;
        const std::size_t begin = b * kFine;
        const std::size_t end = std::min(values_.size(), begin + kFine);
        double sum = 0;
        for (std::size_t i = begin; i < end; ++i) {
            const double v = values_[i];
            if (std::isnan(v))
                continue;
            range.low = std::min(range.low, v);
            range.high = std::max(range.high, v);
            sum += v;
            moments.count += 1;
        }
        // A block without values keeps the range {inf, −inf}, which Empty reports, and zero
        // moments.
        if (moments.count > 0) {
            moments.mean = sum / moments.count;
            for (std::size_t i = begin; i < end; ++i) {
                if (!std::isnan(values_[i]))
                    moments.m2 += (values_[i] - moments.mean) * (values_[i] - moments.mean);
            }
        }
        fine_.ranges[b] = range;
        fine_.moments[b] = moments;
    }
    constexpr std::size_t kFinePerCoarse = kCoarse / kFine;
    const std::size_t coarseBlocks = (fineBlocks + kFinePerCoarse - 1) / kFinePerCoarse;
    coarse_.ranges.resize(coarseBlocks);
    coarse_.moments.resize(coarseBlocks);
    for (std::size_t b = firstFine / kFinePerCoarse; b < coarseBlocks; ++b) {
        Range range{kInfinity, -kInfinity};
        Moments moments;
        const std::size_t end = std::min(fineBlocks, (b + 1) * kFinePerCoarse);
        for (std::size_t f = b * kFinePerCoarse; f < end; ++f) {
            // Empty fine ranges are infinities that min and max pass over, and Moments::Add skips
            // a zero count. So a coarse block is empty only when all its fine blocks are.
            range.low = std::min(range.low, fine_.ranges[f].low);
            range.high = std::max(range.high, fine_.ranges[f].high);
            moments.Add(fine_.moments[f]);
        }
        coarse_.ranges[b] = range;
        coarse_.moments[b] = moments;
    }
}

// For first 5 and last 2100, Walk visits values 5..15, fine blocks from 16 up to 1024, the coarse
// block 1024..2047, fine blocks 2048..2095, then values 2096..2099. Nothing is visited when first
// ≥ last.
template <typename OnValue, typename OnBlock>
void SummarisedValues::Walk(std::size_t first, std::size_t last, OnValue onValue,
                            OnBlock onBlock) const {
    std::size_t i = first;
    for (; i < last && i % kFine != 0; ++i)
        onValue(values_[i]);
    for (; i + kFine <= last && i % kCoarse != 0; i += kFine)
        onBlock(fine_, i / kFine);
    for (; i + kCoarse <= last; i += kCoarse)
        onBlock(coarse_, i / kCoarse);
    for (; i + kFine <= last; i += kFine)
        onBlock(fine_, i / kFine);
    for (; i < last; ++i)
        onValue(values_[i]);
}

ValueExtent SummarisedValues::Extent(std::size_t first, std::size_t last) const {
    last = std::min(last, values_.size());
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    Range range{kInfinity, -kInfinity};
    Walk(
        first, last,
        [&](double v) {
            if (!std::isnan(v)) {
                range.low = std::min(range.low, v);
                range.high = std::max(range.high, v);
            }
        },
        [&](const Level& level, std::size_t b) {
            range.low = std::min(range.low, level.ranges[b].low);
            range.high = std::max(range.high, level.ranges[b].high);
        });
    ValueExtent extent;
    // The range is empty only when no value was met, and the extent then stays empty.
    if (!range.Empty()) {
        extent.Include(range.low);
        extent.Include(range.high);
    }
    return extent;
}

double SummarisedValues::FirstValue(std::size_t first, std::size_t last) const {
    // Only aligned blocks lying wholly inside [first, last) are skipped; elsewhere values are read
    // one by one.
    std::size_t i = first;
    while (i < last) {
        // Whole blocks without a value are passed over.
        if (i % kCoarse == 0 && i + kCoarse <= last && coarse_.ranges[i / kCoarse].Empty()) {
            i += kCoarse;
        } else if (i % kFine == 0 && i + kFine <= last && fine_.ranges[i / kFine].Empty()) {
            i += kFine;
        } else if (std::isnan(values_[i])) {
            ++i;
        } else {
            return values_[i];
        }
    }
    return kNaN;
}

double SummarisedValues::LastValue(std::size_t first, std::size_t last) const {
    std::size_t i = last;
    // i is one past the value being looked at, so the block ending at i has index i / k − 1.
    // Because i is a positive multiple of the block size there, i − k cannot wrap below zero.
    while (i > first) {
        if (i % kCoarse == 0 && i - kCoarse >= first && coarse_.ranges[i / kCoarse - 1].Empty()) {
            i -= kCoarse;
        } else if (i % kFine == 0 && i - kFine >= first && fine_.ranges[i / kFine - 1].Empty()) {
            i -= kFine;
        } else if (std::isnan(values_[--i])) {
            continue;
        } else {
            return values_[i];
        }
    }
    return kNaN;
}

SeriesStatistics SummarisedValues::Statistics(std::size_t first, std::size_t last) const {
    last = std::min(last, values_.size());
    first = std::min(first, last);
    ValueExtent extent;
    Moments moments;
    auto addOne = [&](double v) {
        if (std::isnan(v))
            return;
        extent.Include(v);
        moments.Add(v);
    };
    Walk(first, last, addOne, [&](const Level& level, std::size_t b) {
        if (level.ranges[b].Empty())
            return;
        extent.Include(level.ranges[b].low);
        extent.Include(level.ranges[b].high);
        moments.Add(level.moments[b]);
    });

    SeriesStatistics statistics;
    statistics.count = static_cast<std::int64_t>(moments.count);
    // Missing counts the NaN values in the cut range.
    statistics.missing = static_cast<std::int64_t>(last - first) - statistics.count;
    if (statistics.count == 0) {
        statistics.min = statistics.max = statistics.mean = kNaN;
        statistics.standardDeviation = statistics.first = statistics.last = kNaN;
        return statistics;
    }
    statistics.min = extent.low;
    statistics.max = extent.high;
    statistics.mean = moments.mean;
    statistics.standardDeviation =
        moments.count >= 2 ? std::sqrt(moments.m2 / (moments.count - 1)) : kNaN;
    // This is reached only with a count above 0, so both searches find a value.
    statistics.first = FirstValue(first, last);
    statistics.last = LastValue(first, last);
    return statistics;
}

}  // namespace morvane
