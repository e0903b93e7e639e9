#pragma once

#include <span>

#include "core/frame_buffer.h"
#include "core/telemetry_record.h"

namespace morvane {

// The field types of the beacon layouts: a byte, or little-endian unsigned/signed 16-bit and
// unsigned 32-bit numbers.
enum class FieldType { U8, U16, S16, U32 };

constexpr int FieldSize(FieldType type) {
    switch (type) {
        case FieldType::U8:
            return 1;
        case FieldType::U16:
        case FieldType::S16:
            return 2;
        case FieldType::U32:
            return 4;
    }
    return 0;
}

enum class Conversion {
    Linear,      // (raw - offsetBeforeScale) * scale - offsetAfterScale, in that order
    Thermistor,  // the EPS thermistors' temperature of the raw reading
};

// One row of a beacon layout: the channel a field fills, where it lies in the frame, its type,
// and how its raw value becomes the stored one. The defaults store the raw value.
struct BeaconField {
    int channel;
    int offset;
    FieldType type;
    double offsetBeforeScale = 0;
    double scale = 1;
    double offsetAfterScale = 0;
    Conversion conversion = Conversion::Linear;
};

// Whether the rows fill consecutive channels from firstChannel on and their fields lie back to
// back, without gap or overlap, from firstOffset up to (not including) endOffset.
constexpr bool IsBackToBack(std::span<const BeaconField> layout, int firstChannel, int firstOffset,
                            int endOffset) {
    int offset = firstOffset;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        if (layout[i].channel != firstChannel + static_cast<int>(i) || layout[i].offset != offset)
            return false;
        offset += FieldSize(layout[i].type);
    }
    return offset == endOffset;
}

// Reads every field of the layout from the frame into its channel of the record, in row order.
void DecodeFields(std::span<const BeaconField> layout, const FrameBuffer& frame,
                  TelemetryRecord& record);

}  // namespace morvane
