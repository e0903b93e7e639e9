/*
 * Holds the fixed table of channels and resolves a user's channel name against it. FindChannel
 * trims blanks, then tries the text as a channel number and, failing that, as a caption compared
 * by ASCII case alone. Each path returns either a channel or a reason for refusing the name.
 */
#include "core/channel_catalogue.h"

#include <optional>
#include <vector>

#include "core/ascii_case.h"
#include "core/text_excerpt.h"
#include "core/typed_number.h"

namespace morvane {

namespace {

// Short aliases, defined here, keep each table row on one line.
constexpr BeaconKind E = BeaconKind::Eps;
constexpr BeaconKind U = BeaconKind::Uhf;
constexpr ValueTextRule G = ValueTextRule::General;

// Channels 45..49 carry a one-space unit: invisible on the sheet, but it shows in chart titles.
constexpr std::array<ChannelEntry, kChannelCount> kCatalogue = {{
    {0, E, "Timestamp", "", G},
    {1, E, "CAN RX Count", "", G},
    {2, E, "CAN TX Count", "", G},
    {3, E, "CAN Err Count", "", G},
    {4, E, "Boot Count", "", G},
    {5, E, "Periodic Boot Count", "", G},
    {6, E, "Boot Reason #1", "", G},
    {7, E, "Boot Reason #2", "", G},
    {8, E, "Boot Reason #3", "", G},
    {9, E, "Boot Reason #4", "", G},
    {10, E, "Boot Reason #5", "", G},
    {11, E, "Boot Reason #6", "", G},
    {12, E, "Boot Reason #7", "", G},
    {13, E, "Boot Reason #8", "", G},
    {14, E, "Boot Reason #9", "", G},
    {15, E, "Boot Reason #10", "", G},
    {16, E, "Boot Reason #11", "", G},
    {17, E, "Boot Reason #12", "", G},
    {18, E, "Last Boot Reason", "", G},
    {19, E, "Total Uptime", "s", G},
    {20, E, "Uptime", "s", G},
    {21, E, "MEM Reset", "", ValueTextRule::TrueFalse},
    {22, E, "Internal Temp", "C", G},
    {23, E, "Solar X+ Curr", "mA", G},
    {24, E, "Solar X- Curr", "mA", G},
    {25, E, "Solar Y+ Curr", "mA", G},
    {26, E, "Solar Y- Curr", "mA", G},
    {27, E, "Solar X Voltage", "mV", G},
    {28, E, "Solar Y Voltage", "mV", G},
    {29, E, "Battery Curr", "mA", G},
    {30, E, "Battery Volt", "mV", G},
    {31, E, "3V3 Current", "mA", G},
    {32, E, "5V Current", "mA", G},
    {33, E, "Payload Current", "mA", G},
    {34, E, "IACS Current", "mA", G},
    {35, E, "GPS Current", "mA", G},
    {36, E, "OBC Current", "mA", G},
    {37, E, "3V3 SNS", "", G},
    {38, E, "5V SNS", "", G},
    {39, E, "12V SNS #1", "", G},
    {40, E, "12V SNS #2", "", G},
    {41, E, "SNS #1 Temp", "C", ValueTextRule::OneDecimal},
    {42, E, "SNS #2 Temp", "C", ValueTextRule::OneDecimal},
    {43, E, "MPPT Curr #1", "mA", G},
    {44, E, "MPPT Curr #2", "mA", G},
    {45, E, "Target Pow Level", " ", G},
    {46, E, "Act Pow Level", " ", G},
    {47, E, "Power State", " ", G},
    {48, E, "UHF Failures", " ", G},
    {49, E, "Antenna Deploy", " ", ValueTextRule::HexPrefixed},
    {50, U, "CAN RX Count", "", G},
    {51, U, "CAN TX Count", "", G},
    {52, U, "CAN Err Count", "", G},
    {53, U, "Boot Count", "", G},
    {54, U, "Last Boot Reason", "", G},
    {55, U, "MEM Reset", "", ValueTextRule::TrueFalse},
    {56, U, "Internal Temp", "", G},
    {57, U, "Cur CSP Packet", "", G},
    {58, U, "allowed Relay Count", "", G},
    {59, U, "RX CSP Frame Count", "", G},
    {60, U, "RX Relay Count", "", G},
    {61, U, "TX CSP Frame Count", "", G},
    {62, U, "RX FIFO Error", "", G},
    {63, U, "TX FIFO Error", "", G},
}};

}  // namespace

const std::array<ChannelEntry, kChannelCount>& ChannelCatalogue() {
    return kCatalogue;
}

ChannelFound FindChannel(std::string_view name) {
    constexpr std::string_view kBlanks = " \t";
    const std::size_t first = name.find_first_not_of(kBlanks);
    // Only spaces and tabs are trimmed. An all-blank name becomes empty, and since no caption is
    // empty, it cannot match one.
    name = first == std::string_view::npos
               ? std::string_view()
               : name.substr(first, name.find_last_not_of(kBlanks) - first + 1);
    const std::string range = "0 to " + std::to_string(kChannelCount - 1);
    if (const std::optional<int> number = ReadTypedNumber(name)) {
        // A number read by ReadTypedNumber is checked here only against the top of the range: "64"
        // is refused with channels running from 0 to 63.
        if (*number < kChannelCount)
            return {*number, {}};
        return {-1, "there is no channel " + Excerpt(name) + ": channels run from " + range};
    }
    std::vector<int> matches;
    // Every row is checked rather than stopping at the first hit, so that a shared caption is
    // detected.
    for (const ChannelEntry& entry : kCatalogue) {
        if (EqualIgnoringAsciiCase(entry.caption, name))
            matches.push_back(entry.number);
    }
    if (matches.size() == 1)
        return {matches.front(), {}};
    if (matches.empty())
        return {-1, "unknown channel " + Quoted(name)};
    std::string problem = Quoted(name) + " is the caption of channels";
    // Joins the numbers as a spoken list: two matches give " 3 and 52", and three would give " a,
    // b and c". So "can err count" is refused with a text naming channels 3 and 52.
    for (std::size_t i = 0; i < matches.size(); ++i)
        problem += (i == 0                    ? " "
                    : i + 1 == matches.size() ? " and "
                                              : ", ") +
                   std::to_string(matches[i]);
    return {-1, problem + ": name the channel by its number"};
}

}  // namespace morvane
