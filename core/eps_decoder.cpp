#include <cmath>
#include <limits>

#include "core/beacon_decoders.h"
#include "core/beacon_layout.h"

namespace morvane {

namespace {

using enum FieldType;

// The EPS beacon: channels 0..49. Unlike channels do not share one calibration: the 5 V current
// (32) is stored raw while the other rail currents are scaled, and MPPT #2 (44) has no offset.
// clang-format off
constexpr BeaconField kEpsLayout[] = {
    {.channel = 0, .offset = 7, .type = U32},    // Timestamp (s since 1970)
    {.channel = 1, .offset = 11, .type = U32},   // CAN RX Count
    {.channel = 2, .offset = 15, .type = U32},   // CAN TX Count
    {.channel = 3, .offset = 19, .type = U32},   // CAN Err Count
    {.channel = 4, .offset = 23, .type = U32},   // Boot Count
    {.channel = 5, .offset = 27, .type = U16},   // Periodic Boot Count
    {.channel = 6, .offset = 29, .type = U8},    // Boot Reason #1
    {.channel = 7, .offset = 30, .type = U8},    // Boot Reason #2
    {.channel = 8, .offset = 31, .type = U8},    // Boot Reason #3
    {.channel = 9, .offset = 32, .type = U8},    // Boot Reason #4
    {.channel = 10, .offset = 33, .type = U8},   // Boot Reason #5
    {.channel = 11, .offset = 34, .type = U8},   // Boot Reason #6
    {.channel = 12, .offset = 35, .type = U8},   // Boot Reason #7
    {.channel = 13, .offset = 36, .type = U8},   // Boot Reason #8
    {.channel = 14, .offset = 37, .type = U8},   // Boot Reason #9
    {.channel = 15, .offset = 38, .type = U8},   // Boot Reason #10
    {.channel = 16, .offset = 39, .type = U8},   // Boot Reason #11
    {.channel = 17, .offset = 40, .type = U8},   // Boot Reason #12
    {.channel = 18, .offset = 41, .type = U8},   // Last Boot Reason
    {.channel = 19, .offset = 42, .type = U32},  // Total Uptime (s)
    {.channel = 20, .offset = 46, .type = U32},  // Uptime (s)
    {.channel = 21, .offset = 50, .type = U8},   // MEM Reset
    {.channel = 22, .offset = 51, .type = S16},  // Internal Temp (C)
    {.channel = 23, .offset = 53, .type = U16, .scale = 0.95},  // Solar X+ Curr (mA)
    {.channel = 24, .offset = 55, .type = U16, .scale = 0.95},  // Solar X- Curr (mA)
    {.channel = 25, .offset = 57, .type = U16, .scale = 0.95},  // Solar Y+ Curr (mA)
    {.channel = 26, .offset = 59, .type = U16, .scale = 0.95},  // Solar Y- Curr (mA)
    {.channel = 27, .offset = 61, .type = U16, .scale = 3.13, .offsetAfterScale = 20},  // Solar X Voltage (mV)
    {.channel = 28, .offset = 63, .type = U16, .scale = 3.13, .offsetAfterScale = 20},  // Solar Y Voltage (mV)
    {.channel = 29, .offset = 65, .type = U16, .offsetBeforeScale = 2442.5, .scale = 0.95, .offsetAfterScale = 95},  // Battery Curr (mA)
    {.channel = 30, .offset = 67, .type = U16, .scale = 2},     // Battery Volt (mV)
    {.channel = 31, .offset = 69, .type = U16, .scale = 0.93},  // 3V3 Current (mA)
    {.channel = 32, .offset = 71, .type = U16},                 // 5V Current (mA)
    {.channel = 33, .offset = 73, .type = U16, .scale = 1.07, .offsetAfterScale = 146.5},   // Payload Current (mA)
    {.channel = 34, .offset = 75, .type = U16, .scale = 0.55, .offsetAfterScale = 90.278},  // IACS Current (mA)
    {.channel = 35, .offset = 77, .type = U16, .scale = 0.55, .offsetAfterScale = 90.278},  // GPS Current (mA)
    {.channel = 36, .offset = 79, .type = U16, .scale = 0.576, .offsetAfterScale = 136.87},  // OBC Current (mA)
    {.channel = 37, .offset = 81, .type = U16},  // 3V3 SNS
    {.channel = 38, .offset = 83, .type = U16},  // 5V SNS
    {.channel = 39, .offset = 85, .type = U16},  // 12V SNS #1
    {.channel = 40, .offset = 87, .type = U16},  // 12V SNS #2
    {.channel = 41, .offset = 89, .type = U16, .conversion = Conversion::Thermistor},  // SNS #1 Temp (C)
    {.channel = 42, .offset = 91, .type = U16, .conversion = Conversion::Thermistor},  // SNS #2 Temp (C)
    {.channel = 43, .offset = 93, .type = U16, .scale = 0.435, .offsetAfterScale = 234.14},  // MPPT Curr #1 (mA)
    {.channel = 44, .offset = 95, .type = U16, .scale = 0.435},  // MPPT Curr #2 (mA)
    {.channel = 45, .offset = 97, .type = U16},   // Target Pow Level
    {.channel = 46, .offset = 99, .type = U16},   // Act Pow Level
    {.channel = 47, .offset = 101, .type = U8},   // Power State
    {.channel = 48, .offset = 102, .type = U16},  // UHF Failures
    {.channel = 49, .offset = 104, .type = U8},   // Antenna Deploy
};
// clang-format on
static_assert(IsBackToBack(kEpsLayout, 0, 7, 105));

}  // namespace

double ThermistorCelsius(double ohms) {
    constexpr double A = 0.003354016;
    constexpr double B = 0.0002460382;
    constexpr double C = 3.405377e-6;
    constexpr double D = 1.03424e-7;
    const double L = std::log(ohms / 100000);
    return 1 / (A + B * L + C * (L * L + D * (L * L * L))) - 273;
}

double ThermistorChannelValue(double raw) {
    if (raw <= 0 || raw >= 4095) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    const double x = raw / 4095;
    const double ohms = (99800 * x) / (1 - x);
    return ThermistorCelsius(ohms);
}

void DecodeEpsBeacon(DecoderSession& session) {
    DecodeFields(kEpsLayout, session.frame, session.AppendRecord(BeaconKind::Eps));
}

}  // namespace morvane
