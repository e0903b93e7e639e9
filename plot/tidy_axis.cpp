/*
 * Widens a value range to a tidy step and bounds for a value axis.
 */
#include "plot/tidy_axis.h"

#include <algorithm>
#include <cmath>

namespace morvane {

TidyAxis MakeTidyAxis(double low, double high, int ticks) {
    if (!(high > low)) {
        const double pad = low == 0 ? 1 : std::fabs(low) * 0.1;
        low -= pad;
        high += pad;
    }
    const double rough = (high - low) / std::max(ticks, 1);
    const double power = std::pow(10, std::floor(std::log10(rough)));
    double step = power * 10;
    // For range 0..7 with 5 ticks: rough is 1.4, power is 1, step is 2, and the bounds are 0 and
    // 8.
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (power * factor >= rough) {
            step = power * factor;
            break;
        }
    }
    return {std::floor(low / step) * step, std::ceil(high / step) * step, step};
}

}  // namespace morvane
