/*
 * Decodes a beacon frame into a record by walking a layout's rows. Each field's raw number is read
 * at its offset according to its type, then converted linearly or through the thermistor curve,
 * and stored in its channel.
 */
#include "core/beacon_layout.h"

#include "core/beacon_decoders.h"
#include "core/field_readers.h"

namespace morvane {

namespace {

double ReadRaw(const FrameBuffer& frame, const BeaconField& field) {
    switch (field.type) {
        case FieldType::U8:
            return frame[field.offset];
        case FieldType::U16:
            return ReadU16(frame, field.offset);
        case FieldType::S16:
            return ReadS16(frame, field.offset);
        case FieldType::U32:
            return ReadU32(frame, field.offset);
    }
    return 0;
}

double Convert(const BeaconField& field, double raw) {
    if (field.conversion == Conversion::Thermistor)
        return ThermistorChannelValue(raw);
    // With offsetBeforeScale 10, scale 0.5 and offsetAfterScale 3, a raw 30 gives (30-10)*0.5-3 =
    // 7.
    return (raw - field.offsetBeforeScale) * field.scale - field.offsetAfterScale;
}

}  // namespace

void DecodeFields(std::span<const BeaconField> layout, const FrameBuffer& frame,
                  TelemetryRecord& record) {
    for (const BeaconField& field : layout)
        record.values[field.channel] = Convert(field, ReadRaw(frame, field));
}

}  // namespace morvane
