/*
 * Tests three sheet helpers. ChartChannelSet keeps the channels charted together and a colour slot
 * for each as Toggle adds and removes them, and Follow resets the set when the selection moves
 * elsewhere. TabOrderOfChannels and CellOf fix the tab order over the sheet's cells.
 * NavigatorKeyTarget and RecordCounterText drive the record navigator.
 */
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <QString>

#include "sheet/chart_channel_set.h"
#include "sheet/record_navigator.h"
#include "sheet/sheet_layout.h"

namespace morvane {
namespace {

using Kind = ChartChannelSet::Change::Kind;

TEST(ChartChannelSet, CtrlClicksKeepEachChannelsColourAndHandTheSelectionOn) {
    ChartChannelSet set;
    EXPECT_EQ(set.Toggle(3).kind, Kind::First);  // nothing charted yet: the window selects it
    EXPECT_TRUE(set.Channels().empty());
    // ChartAlone(3) answers true only once after the change.
    EXPECT_TRUE(set.ChartAlone(3));
    EXPECT_FALSE(set.ChartAlone(3));  // the value axis may stay

    // Each step toggles one channel and gives the expected change kind, selected channel, charted
    // channels in order, and their colour slots in the same order.
    const struct {
        int channel;
        Kind kind;
        int selected;
        std::vector<int> channels;
        std::vector<int> colours;
    } steps[] = {
        {3, Kind::Stays, 3, {3}, {0}},
        {5, Kind::Added, 3, {3, 5}, {0, 1}},
        {7, Kind::Added, 3, {3, 5, 7}, {0, 1, 2}},
        {5, Kind::Removed, 3, {3, 7}, {0, 2}},
        {9, Kind::Added, 3, {3, 7, 9}, {0, 2, 1}},  // the first free colour
        {55, Kind::Refused, 3, {3, 7, 9}, {0, 2, 1}},
        {3, Kind::HandedOn, 7, {7, 9}, {2, 1}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.channel);
        const ChartChannelSet::Change change = set.Toggle(step.channel);
        EXPECT_EQ(change.kind, step.kind);
        EXPECT_EQ(change.selected, step.selected);
        // Stays and Refused carry a message; Added, Removed and HandedOn leave it empty.
        EXPECT_EQ(change.message.empty(), step.kind != Kind::Stays && step.kind != Kind::Refused);
        EXPECT_EQ(set.Channels(), step.channels);
        EXPECT_EQ(set.ColourSlots(), step.colours);
    }

    set.Follow(7);  // the selected channel leads: the set stays
    EXPECT_EQ(set.Channels(), (std::vector<int>{7, 9}));
    set.Follow(12);  // another selection: charted alone
    EXPECT_EQ(set.Channels(), std::vector<int>{12});
    // A channel charted alone takes colour slot 0 again.
    EXPECT_EQ(set.ColourSlots(), std::vector<int>{0});
}

// Tab reads the sheet as a page of columns: every channel once, the EPS frame first, each frame
// column by column and each column from the top.
TEST(SheetLayout, TabVisitsEveryChannelOnceFrameByFrameAndColumnByColumn) {
    // Every channel appears exactly once: the set of the order is as large as the order itself.
    const std::vector<int> order = TabOrderOfChannels();
    ASSERT_EQ(order.size(), static_cast<std::size_t>(kChannelCount));
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), order.size());
    auto place = [](int channel) {
        const CellPlace cell = CellOf(channel);
        // Tuples compare element by element, with EPS (false) before UHF, then column, then row,
        // so a strictly rising sequence means frame by frame, column by column, top to bottom.
        return std::tuple(cell.kind == BeaconKind::Uhf, cell.column, cell.row);
    };
    for (std::size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(place(order[i - 1]), place(order[i])) << order[i - 1] << " before " << order[i];
    EXPECT_EQ(order.front(), 0);
    EXPECT_EQ(order[1], 3);   // below channel 0
    EXPECT_EQ(order[17], 1);  // the top of the second column
}

TEST(RecordNavigator, KeysStepPageAndJumpWithinTheRecords) {
    // Left and Down step by one, PageDown and PageUp by ten, and Home and End jump to first and
    // last; from 5 in 1 to 10, PageDown is expected to give 6, and a key without a meaning gives
    // nullopt.
    const struct {
        int key;
        int value, first, last;
        std::optional<int> target;
    } cases[] = {
        {Qt::Key_Left, 50, 1, 1000, 49},     {Qt::Key_Down, 50, 1, 1000, 51},
        {Qt::Key_PageDown, 50, 1, 1000, 60}, {Qt::Key_PageUp, 50, 1, 1000, 40},
        {Qt::Key_PageDown, 5, 1, 10, 6},     {Qt::Key_Home, 50, 1, 1000, 1},
        {Qt::Key_End, 50, 1, 1000, 1000},    {Qt::Key_A, 50, 1, 1000, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(NavigatorKeyTarget(c.key, c.value, c.first, c.last), c.target);
    }
}

// No counter while no channel is selected (-1); channel 3 shows no total until epsCountSet is
// true, while channel 55 shows its count with that flag false.
TEST(RecordNavigator, TheCounterCountsTheSelectedChannelsStore) {
    DecoderSession session;
    session.selectedChannel = -1;
    EXPECT_EQ(RecordCounterText(session, 2), std::nullopt);
    session.selectedChannel = 3;
    EXPECT_EQ(RecordCounterText(session, 2), QStringLiteral("#2 / "));  // EPS count not yet set
    session.epsCountSet = true;
    EXPECT_EQ(RecordCounterText(session, 2), QStringLiteral("#2 / 0"));
    session.epsCountSet = false;
    session.selectedChannel = 55;
    EXPECT_EQ(RecordCounterText(session, 2), QStringLiteral("#2 / 0"));
}

}  // namespace
}  // namespace morvane
