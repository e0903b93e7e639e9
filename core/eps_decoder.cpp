#include <cmath>
#include <limits>

#include "core/beacon_decoders.h"
#include "core/field_readers.h"

namespace morvane {

namespace {

enum class Field { U8, U16, S16, U32 };
enum class Calibration { Raw, Linear, BatteryCurrent, Thermistor };

struct EpsChannel {
    int offset;
    Field field;
    Calibration calibration = Calibration::Raw;
    double factor = 1;
    double offsetValue = 0;  // subtracted after the factor
};

// Channels 0..49 in channel order; the fields lie back to back from byte 7 to byte 104.
constexpr EpsChannel kEpsChannels[50] = {
    {7, Field::U32},
    {11, Field::U32},
    {15, Field::U32},
    {19, Field::U32},
    {23, Field::U32},
    {27, Field::U16},
    {29, Field::U8},
    {30, Field::U8},
    {31, Field::U8},
    {32, Field::U8},
    {33, Field::U8},
    {34, Field::U8},
    {35, Field::U8},
    {36, Field::U8},
    {37, Field::U8},
    {38, Field::U8},
    {39, Field::U8},
    {40, Field::U8},
    {41, Field::U8},
    {42, Field::U32},
    {46, Field::U32},
    {50, Field::U8},
    {51, Field::S16},
    {53, Field::U16, Calibration::Linear, 0.95},           // 23 Solar X+ Curr
    {55, Field::U16, Calibration::Linear, 0.95},           // 24 Solar X- Curr
    {57, Field::U16, Calibration::Linear, 0.95},           // 25 Solar Y+ Curr
    {59, Field::U16, Calibration::Linear, 0.95},           // 26 Solar Y- Curr
    {61, Field::U16, Calibration::Linear, 3.13, 20},       // 27 Solar X Voltage
    {63, Field::U16, Calibration::Linear, 3.13, 20},       // 28 Solar Y Voltage
    {65, Field::U16, Calibration::BatteryCurrent},         // 29 Battery Curr
    {67, Field::U16, Calibration::Linear, 2},              // 30 Battery Volt
    {69, Field::U16, Calibration::Linear, 0.93},           // 31 3V3 Current
    {71, Field::U16},                                      // 32 5V Current (raw)
    {73, Field::U16, Calibration::Linear, 1.07, 146.5},    // 33 Payload Current
    {75, Field::U16, Calibration::Linear, 0.55, 90.278},   // 34 IACS Current
    {77, Field::U16, Calibration::Linear, 0.55, 90.278},   // 35 GPS Current
    {79, Field::U16, Calibration::Linear, 0.576, 136.87},  // 36 OBC Current
    {81, Field::U16},
    {83, Field::U16},
    {85, Field::U16},
    {87, Field::U16},
    {89, Field::U16, Calibration::Thermistor},             // 41 SNS #1 Temp
    {91, Field::U16, Calibration::Thermistor},             // 42 SNS #2 Temp
    {93, Field::U16, Calibration::Linear, 0.435, 234.14},  // 43 MPPT Curr #1
    {95, Field::U16, Calibration::Linear, 0.435},          // 44 MPPT Curr #2
    {97, Field::U16},
    {99, Field::U16},
    {101, Field::U8},
    {102, Field::U16},
    {104, Field::U8},
};

double ReadRaw(const FrameBuffer& frame, const EpsChannel& channel) {
    switch (channel.field) {
        case Field::U8:
            return frame[channel.offset];
        case Field::U16:
            return ReadU16(frame, channel.offset);
        case Field::S16:
            return ReadS16(frame, channel.offset);
        case Field::U32:
            return ReadU32(frame, channel.offset);
    }
    return 0;
}

double Calibrate(const EpsChannel& channel, double raw) {
    switch (channel.calibration) {
        case Calibration::Raw:
            return raw;
        case Calibration::Linear:
            return raw * channel.factor - channel.offsetValue;
        case Calibration::BatteryCurrent:
            return 0.95 * (raw - 2442.5) - 95;
        case Calibration::Thermistor:
            return ThermistorChannelValue(raw);
    }
    return raw;
}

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
    TelemetryRecord& record = session.AppendRecord(BeaconKind::Eps);
    for (int channel = 0; channel < 50; ++channel) {
        const EpsChannel& layout = kEpsChannels[channel];
        record.values[channel] = Calibrate(layout, ReadRaw(session.frame, layout));
    }
}

}  // namespace morvane
