#include "core/beacon_decoders.h"
#include "core/beacon_layout.h"

namespace morvane {

namespace {

using enum FieldType;

// The UHF beacon: channels 50..63, every field stored as read.
// clang-format off
constexpr BeaconField kUhfLayout[] = {
    {.channel = 50, .offset = 7, .type = U32},   // CAN RX Count
    {.channel = 51, .offset = 11, .type = U32},  // CAN TX Count
    {.channel = 52, .offset = 15, .type = U32},  // CAN Err Count
    {.channel = 53, .offset = 19, .type = U32},  // Boot Count
    {.channel = 54, .offset = 23, .type = U16},  // Last Boot Reason (two bytes, unlike the EPS one)
    {.channel = 55, .offset = 25, .type = U8},   // MEM Reset
    {.channel = 56, .offset = 26, .type = S16},  // Internal Temp
    {.channel = 57, .offset = 28, .type = U32},  // Cur CSP Packet
    {.channel = 58, .offset = 32, .type = U32},  // allowed Relay Count
    {.channel = 59, .offset = 36, .type = U32},  // RX CSP Frame Count
    {.channel = 60, .offset = 40, .type = U32},  // RX Relay Count
    {.channel = 61, .offset = 44, .type = U32},  // TX CSP Frame Count
    {.channel = 62, .offset = 48, .type = U32},  // RX FIFO Error
    {.channel = 63, .offset = 52, .type = U32},  // TX FIFO Error
};
// clang-format on
static_assert(IsBackToBack(kUhfLayout, kFirstUhfChannel, 7, 56));

}  // namespace

void DecodeUhfBeacon(DecoderSession& session) {
    DecodeFields(kUhfLayout, session.frame, session.AppendRecord(BeaconKind::Uhf));
}

}  // namespace morvane
