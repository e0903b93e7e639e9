#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace morvane {

// What a run of values holds: NaN values (no value) are left out of everything and counted apart.
// The standard deviation is the sample one (divided by count - 1); it is NaN below two values,
// and min, max, mean, first and last are NaN when there is no value at all.
struct SeriesStatistics {
    std::int64_t count = 0;
    std::int64_t missing = 0;
    double min = 0;
    double max = 0;
    double mean = 0;
    double standardDeviation = 0;
    double first = 0;
    double last = 0;
};

// The lowest and highest value of a run; empty when it holds no value.
struct ValueExtent {
    double low = 0;
    double high = 0;
    bool empty = true;

    void Include(double value);
    void Include(const ValueExtent& other);
};

// A series of values with a summary of every block of kFine values and of every kCoarse, so that
// the extent and the statistics of any range cost a few blocks plus the values at its ends, not
// the length of the range: a chart of a million records redraws in the time of one of a few
// thousand.
class SummarisedValues {
  public:
    static constexpr std::size_t kFine = 16;
    static constexpr std::size_t kCoarse = 1024;

    // Takes the values and summarises them; keeps its buffers' capacity.
    void Assign(std::span<const double> values);
    // Fills the values with a function of the index, then summarises them.
    template <typename Function>
    void AssignFrom(std::size_t size, Function valueAt) {
        values_.clear();
        AppendFrom(size, valueAt);
    }
    // Adds `count` values, valueAt(i) for the i-th new one, and summarises only the blocks they
    // touch: a series that grows costs the new values, not the whole series again.
    template <typename Function>
    void AppendFrom(std::size_t count, Function valueAt) {
        const std::size_t from = values_.size();
        values_.resize(from + count);
        for (std::size_t i = 0; i < count; ++i)
            values_[from + i] = valueAt(i);
        Summarise(from);
    }

    std::span<const double> Values() const { return values_; }
    std::size_t Size() const { return values_.size(); }
    double operator[](std::size_t i) const { return values_[i]; }

    // Over the values [first, last); the range is cut to the values held.
    ValueExtent Extent(std::size_t first, std::size_t last) const;
    SeriesStatistics Statistics(std::size_t first, std::size_t last) const;

  private:
    // Count, mean and sum of squared deviations combine exactly between blocks (Chan et al.), so
    // the result does not depend on where the blocks fall.
    struct Moments {
        double count = 0;
        double mean = 0;
        double m2 = 0;
        void Add(double value);
        void Add(const Moments& other);
    };
    // Lowest and highest value of a block; low > high where it holds none. Kept apart from the
    // moments: drawing reads only these, and they are a byte per value.
    struct Range {
        double low;
        double high;
        bool Empty() const { return low > high; }
    };
    struct Level {
        std::vector<Range> ranges;
        std::vector<Moments> moments;
    };
    // Summarises the blocks from the one that holds value `from` on.
    void Summarise(std::size_t from = 0);
    // Visits [first, last) as single values at its ends and whole blocks between, the largest
    // that fit: onValue(value), onBlock(level, block index).
    template <typename OnValue, typename OnBlock>
    void Walk(std::size_t first, std::size_t last, OnValue onValue, OnBlock onBlock) const;
    // The first and last value of [first, last), or NaN.
    double FirstValue(std::size_t first, std::size_t last) const;
    double LastValue(std::size_t first, std::size_t last) const;

    std::vector<double> values_;
    Level fine_;
    Level coarse_;
};

}  // namespace morvane
