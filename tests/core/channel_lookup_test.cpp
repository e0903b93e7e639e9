// The one reading of a channel's name, for limits files, --plot and whatever names channels.
#include <gtest/gtest.h>

#include "core/channel_catalogue.h"

namespace morvane {
namespace {

TEST(FindChannel, ANumberOfDigitsAloneOrAnUnsharedCaption) {
    const std::pair<const char*, int> found[] = {
        {"5", 5}, {" 30\t", 30}, {"05", 5}, {"63", 63}, {"battery VOLT", 30}, {"SNS #1 Temp", 41},
        {"0", 0},
    };
    for (const auto& [name, channel] : found) {
        const ChannelFound result = FindChannel(name);
        EXPECT_EQ(result.channel, channel) << name;
        EXPECT_TRUE(result.problem.empty()) << name << ": " << result.problem;
    }
    const std::pair<const char*, const char*> refused[] = {
        {"+5", "unknown channel '+5'"},  // a sign is no part of a number here
        {"-0", "unknown channel '-0'"},
        {"5.0", "unknown channel '5.0'"},
        {"64", "there is no channel 64: channels run from 0 to 63"},
        {"99999999999999999999", "there is no channel 99999999999999999999"},
        {"CAN Err Count",
         "'CAN Err Count' is the caption of channels 3 and 52: name the channel by "
         "its number"},
        {"", "unknown channel ''"},
    };
    for (const auto& [name, problem] : refused) {
        const ChannelFound result = FindChannel(name);
        EXPECT_EQ(result.channel, -1) << name;
        EXPECT_NE(result.problem.find(problem), std::string::npos)
            << name << ": " << result.problem;
    }
}

}  // namespace
}  // namespace morvane
