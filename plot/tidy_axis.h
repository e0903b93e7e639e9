#pragma once

namespace morvane {

// Tidy numbers for a value axis over [low, high]: a step of 1, 2 or 5 times a power of ten and
// bounds on multiples of it, about `ticks` divisions.
struct TidyAxis {
    double low, high, step;
};
TidyAxis MakeTidyAxis(double low, double high, int ticks);

}  // namespace morvane
