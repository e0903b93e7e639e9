/*
 * Checks the helpers behind chart axes. These cover zooming and panning a view range inside the
 * full range, scaling a value range freely, deciding whether a chart may take another channel, and
 * picking tidy axis bounds and steps.
 */
#include <gtest/gtest.h>

#include "plot/chart_channels.h"
#include "plot/tidy_axis.h"
#include "plot/view_range.h"

namespace morvane {
namespace {

TEST(ViewRange, ZoomKeepsTheAnchorAndStaysInside) {
    const AxisRange full{0, 1000};
    // Factor 4 on a width of 1000 gives 250. Anchor 250 sits a quarter in, so low = 250 - 0.25 *
    // 250 = 187.5.
    const AxisRange zoomed = ZoomedRange(full, 250, 4, full, 2);
    EXPECT_EQ(zoomed, (AxisRange{187.5, 437.5}));  // 250 keeps its quarter of the range
    EXPECT_EQ(ZoomedRange(zoomed, 300, 0.25, full, 2), full);
    // Width 100, and anchor 990 sits 0.99 in, so low = 990 - 99 = 891.
    EXPECT_EQ(ZoomedRange(full, 990, 10, full, 2), (AxisRange{891, 991}));
    EXPECT_EQ(ZoomedRange({995, 1000}, 999, 1, full, 20), (AxisRange{980, 1000}));  // moved inside
    // Factor 100 would give width 0.04; the last argument holds it at 2, so the range is 11 to 13.
    EXPECT_EQ(ZoomedRange({10, 14}, 12, 100, full, 2), (AxisRange{11, 13}));        // not below 2
    EXPECT_EQ(PannedRange({100, 200}, 50, full), (AxisRange{150, 250}));
    // A pan past the bounds stops at the edge, keeping the width.
    EXPECT_EQ(PannedRange({100, 200}, -500, full), (AxisRange{0, 100}));
    EXPECT_EQ(PannedRange({900, 1000}, 5, full), (AxisRange{900, 1000}));
    // Value ranges scale freely.
    EXPECT_EQ(ScaledRange({0, 100}, 100, 2, 0), (AxisRange{50, 100}));
}

TEST(ChartChannels, OneBeaconKindAtMostFourEachOnce) {
    const int eps[] = {23, 24, 30};
    // Refusals come back as text; an empty string means the channel may be added.
    EXPECT_EQ(ChartChannelRefusal(eps, 41), "");
    EXPECT_EQ(ChartChannelRefusal(eps, 24), "channel 24 is charted already");
    EXPECT_EQ(ChartChannelRefusal(eps, 55),
              "EPS and UHF records do not pair: a chart shows channels of one beacon only");
    const int four[] = {23, 24, 30, 41};
    EXPECT_EQ(ChartChannelRefusal(four, 42), "a chart shows at most 4 channels");
    const int uhf[] = {56};
    EXPECT_EQ(ChartChannelRefusal(uhf, 63), "");
    EXPECT_EQ(ChartChannelRefusal(uhf, 64), "there is no channel 64");
}

TEST(HistoryChart, TidyAxis) {
    // With 5 as the last argument, the step comes out as 500 and the low end rounds down from
    // -143.93 to -500. A flat range of 5 to 5 is widened on both sides.
    const TidyAxis axis = MakeTidyAxis(-143.93, 1000, 5);
    EXPECT_EQ(axis.step, 500);
    EXPECT_EQ(axis.low, -500);
    EXPECT_EQ(axis.high, 1000);
    const TidyAxis flat = MakeTidyAxis(5, 5, 5);
    EXPECT_LT(flat.low, 5);
    EXPECT_GT(flat.high, 5);
}

}  // namespace
}  // namespace morvane
