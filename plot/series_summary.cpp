#include "plot/series_summary.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace morvane {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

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
    Include(other.low);
    Include(other.high);
}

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

void SummarisedValues::Summarise() {
    blocks_.resize((values_.size() + kBlock - 1) / kBlock);
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        Block block;
        const std::size_t end = std::min(values_.size(), (b + 1) * kBlock);
        for (std::size_t i = b * kBlock; i < end; ++i) {
            if (std::isnan(values_[i]))
                continue;
            block.extent.Include(values_[i]);
            block.moments.Add(values_[i]);
        }
        blocks_[b] = block;
    }
}

ValueExtent SummarisedValues::Extent(std::size_t first, std::size_t last) const {
    last = std::min(last, values_.size());
    ValueExtent extent;
    std::size_t i = first;
    for (; i < last && i % kBlock != 0; ++i)
        extent.Include(values_[i]);
    for (; i + kBlock <= last; i += kBlock)
        extent.Include(blocks_[i / kBlock].extent);
    for (; i < last; ++i)
        extent.Include(values_[i]);
    return extent;
}

double SummarisedValues::FirstValue(std::size_t first, std::size_t last) const {
    std::size_t i = first;
    while (i < last) {
        if (i % kBlock == 0 && i + kBlock <= last && blocks_[i / kBlock].extent.empty) {
            i += kBlock;  // a block of NaNs
            continue;
        }
        if (!std::isnan(values_[i]))
            return values_[i];
        ++i;
    }
    return kNaN;
}

double SummarisedValues::LastValue(std::size_t first, std::size_t last) const {
    std::size_t i = last;
    while (i > first) {
        if (i % kBlock == 0 && i - kBlock >= first && blocks_[i / kBlock - 1].extent.empty) {
            i -= kBlock;
            continue;
        }
        --i;
        if (!std::isnan(values_[i]))
            return values_[i];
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
    std::size_t i = first;
    for (; i < last && i % kBlock != 0; ++i)
        addOne(values_[i]);
    for (; i + kBlock <= last; i += kBlock) {
        extent.Include(blocks_[i / kBlock].extent);
        moments.Add(blocks_[i / kBlock].moments);
    }
    for (; i < last; ++i)
        addOne(values_[i]);

    SeriesStatistics statistics;
    statistics.count = static_cast<std::int64_t>(moments.count);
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
    statistics.first = FirstValue(first, last);
    statistics.last = LastValue(first, last);
    return statistics;
}

}  // namespace morvane
