#include "core/beacon_decoders.h"
#include "core/field_readers.h"

namespace morvane {

void DecodeUhfBeacon(DecoderSession& session) {
    TelemetryRecord& record = session.AppendRecord(BeaconKind::Uhf);
    const FrameBuffer& f = session.frame;
    auto& v = record.values;
    v[50] = ReadU32(f, 7);   // CAN RX Count
    v[51] = ReadU32(f, 11);  // CAN TX Count
    v[52] = ReadU32(f, 15);  // CAN Err Count
    v[53] = ReadU32(f, 19);  // Boot Count
    v[54] = ReadU16(f, 23);  // Last Boot Reason (two bytes, unlike the EPS beacon's)
    v[55] = f[25];           // MEM Reset
    v[56] = ReadS16(f, 26);  // Internal Temp
    v[57] = ReadU32(f, 28);  // Cur CSP Packet
    v[58] = ReadU32(f, 32);  // allowed Relay Count
    v[59] = ReadU32(f, 36);  // RX CSP Frame Count
    v[60] = ReadU32(f, 40);  // RX Relay Count
    v[61] = ReadU32(f, 44);  // TX CSP Frame Count
    v[62] = ReadU32(f, 48);  // RX FIFO Error
    v[63] = ReadU32(f, 52);  // TX FIFO Error
}

}  // namespace morvane
