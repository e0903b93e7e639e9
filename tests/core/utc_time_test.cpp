#include "core/utc_time.h"

#include <gtest/gtest.h>

#include "core/station_table.h"

namespace morvane {
namespace {

std::string Formatted(UtcMicroseconds instant) {
    char text[19];
    return FormatReceptionTime(instant, text) ? std::string(text, 19) : "none";
}

TEST(UtcTime, ReceptionTimesAndIsoTimes) {
    constexpr UtcMicroseconds k2021 = 1609885689LL * kMicrosecondsPerSecond;  // 2021-01-05 22:28:09
    EXPECT_EQ(ReadReceptionTime("2021-01-05 22:28:09"), k2021);
    EXPECT_EQ(ReadReceptionTime("2021-01-05T22:28:09"), k2021);
    EXPECT_EQ(ReadReceptionTime("1970-01-01 00:00:00"), 0);
    EXPECT_EQ(ReadReceptionTime("1969-12-31 23:59:59"), -kMicrosecondsPerSecond);
    for (const char* bad : {"2021-01-05 22:28:0", "2021-01-05 22:28:09Z", "2021-13-05 22:28:09",
                            "2021-02-29 00:00:00", "2021-01-05 22:60:09", "2021-01-05 22:28:60",
                            "0000-01-01 00:00:00", "2021/01/05 22:28:09", "2021-01-05_22:28:09",
                            "202a-01-05 22:28:09", "", "2021-01-05 +2:28:09"}) {
        EXPECT_FALSE(ReadReceptionTime(bad)) << bad;
    }
    EXPECT_TRUE(ReadReceptionTime("2024-02-29 23:59:59"));

    struct Iso {
        const char* text;
        std::optional<UtcMicroseconds> instant;
    };
    const Iso isos[] = {
        {"2021-01-05T22:28:09Z", k2021},
        {"2021-01-05T22:28:09z", k2021},
        {"2021-01-05T22:28:09", k2021},
        {"2021-01-05 22:28:09Z", k2021},
        {"2021-01-05T22:28:09.5Z", k2021 + 500000},
        {"2021-01-05T22:28:09,123456789Z", k2021 + 123456},
        {"2021-01-05T23:28:09+01:00", k2021},
        {"2021-01-05T23:28:09+0100", k2021},
        {"2021-01-05T21:28:09-01", k2021},
        {"2021-01-05T22:28:09+00:00", k2021},
        {"2021-01-05T22:28:09.Z", std::nullopt},
        {"2021-01-05T22:28:09+1:00", std::nullopt},
        {"2021-01-05T22:28:09+01:60", std::nullopt},
        {"2021-01-05T22:28:09 Z", std::nullopt},
        {"2021-01-05T22:28", std::nullopt},
        {"0001-01-01T00:30:00+01:00", std::nullopt},  // before the year 1
        {"9999-12-31T23:30:00-01:00", std::nullopt},  // after 9999
    };
    for (const Iso& iso : isos)
        EXPECT_EQ(ReadIsoUtcTime(iso.text), iso.instant) << iso.text;

    EXPECT_EQ(Formatted(k2021 + 999999), "2021-01-05 22:28:09");
    EXPECT_EQ(Formatted(-1), "1969-12-31 23:59:59");
    EXPECT_EQ(Formatted(*ReadReceptionTime("0001-01-01 00:00:00")), "0001-01-01 00:00:00");
    EXPECT_EQ(Formatted(*ReadReceptionTime("9999-12-31 23:59:59") + 999999), "9999-12-31 23:59:59");
    EXPECT_EQ(Formatted(*ReadReceptionTime("9999-12-31 23:59:59") + kMicrosecondsPerSecond),
              "none");
    EXPECT_EQ(Formatted(INT64_MIN), "none");
    EXPECT_EQ(Formatted(INT64_MAX), "none");
}

TEST(StationTable, NotesByKindAndRecordUntilCleared) {
    StationTable table;
    const std::string_view both[] = {"DL4PD-JN58td", "M0XYZ"};
    table.Note(BeaconKind::Eps, 2, 3, both);
    table.Note(BeaconKind::Uhf, 1, 1, {});
    EXPECT_FALSE(table.Of(BeaconKind::Eps, 1));
    EXPECT_FALSE(table.Of(BeaconKind::Eps, 3));
    EXPECT_FALSE(table.Of(BeaconKind::Uhf, 2));
    const auto eps = table.Of(BeaconKind::Eps, 2);
    ASSERT_TRUE(eps);
    EXPECT_EQ(eps->stations, 3);
    EXPECT_EQ(eps->observers, (std::vector<std::string_view>{"DL4PD-JN58td", "M0XYZ"}));
    EXPECT_EQ(table.Of(BeaconKind::Uhf, 1)->stations, 1);
    EXPECT_TRUE(table.Of(BeaconKind::Uhf, 1)->observers.empty());
    table.Clear();
    EXPECT_FALSE(table.Of(BeaconKind::Eps, 2));
}

}  // namespace
}  // namespace morvane
