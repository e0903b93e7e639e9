/*
 * Builds beacon frames byte by byte in a fresh DecoderSession, runs the EPS and UHF decoders or
 * DispatchFrame on them, and checks the channel values of the record each run appends. PutU16
 * places little-endian values at frame offsets, and DecodeEps decodes and hands back the EPS
 * record just appended. The tests treat an untouched frame as all zeros, so each case sets only
 * the bytes it checks. Dispatch is driven by frameLength alone, and the RecordRef returned and the
 * observer's notice must name the same kind and per-store record number.
 */
#include <cmath>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "core/beacon_decoders.h"

namespace morvane {
namespace {

// Low byte first: 2048 becomes 0x00 at offset and 0x08 at offset + 1; values are expected to fit
// in 16 bits.
void PutU16(FrameBuffer& frame, int offset, int value) {
    frame[offset] = static_cast<std::uint8_t>(value & 0xFF);
    frame[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Records are numbered from 1, so the record at Count() is the one this decode just appended.
const TelemetryRecord& DecodeEps(DecoderSession& session) {
    DecodeEpsBeacon(session);
    return *session.epsStore.Record(session.epsStore.Count());
}

// Both thermistor words are set to mid-scale because a raw 0 decodes to NaN (see the NaN test),
// while 2048 gives the finite 25.2 checked below.
TEST(EpsDecoder, ZeroFrameWithMidScaleThermistorsGivesTheCalibrationOffsets) {
    DecoderSession session;
    PutU16(session.frame, 89, 2048);
    PutU16(session.frame, 91, 2048);
    const TelemetryRecord& r = DecodeEps(session);
    for (int ch : {0, 1, 5, 18, 21, 22, 26, 30, 31, 32, 37, 40, 44, 45, 49}) {
        EXPECT_EQ(r.values[ch], 0) << "channel " << ch;
    }
    EXPECT_DOUBLE_EQ(r.values[27], -20);
    EXPECT_DOUBLE_EQ(r.values[28], -20);
    // With raw 0, channel 29's linear calibration leaves only its offsets: 0.95 × (0 − 2442.5) −
    // 95.
    EXPECT_DOUBLE_EQ(r.values[29], 0.95 * (0 - 2442.5) - 95);
    EXPECT_DOUBLE_EQ(r.values[33], -146.5);
    EXPECT_DOUBLE_EQ(r.values[34], -90.278);
    EXPECT_DOUBLE_EQ(r.values[35], -90.278);
    EXPECT_DOUBLE_EQ(r.values[36], -136.87);
    EXPECT_NEAR(r.values[41], 25.2, 0.05);
    EXPECT_NEAR(r.values[42], 25.2, 0.05);
    EXPECT_DOUBLE_EQ(r.values[43], -234.14);
    // Channels 50 to 63 belong to UHF records, so an EPS decode leaves them at zero.
    for (int ch = 50; ch < 64; ++ch)
        EXPECT_EQ(r.values[ch], 0);
}

// Each comment names the channel the offset feeds; channel 29 at raw 2542 traces as 0.95 × (2542 −
// 2442.5) − 95 = 94.525 − 95 = −0.475.
TEST(EpsDecoder, CalibrationsAndFieldTypes) {
    DecoderSession session;
    PutU16(session.frame, 53, 100);   // 23
    PutU16(session.frame, 61, 100);   // 27
    PutU16(session.frame, 65, 2542);  // 29
    PutU16(session.frame, 69, 100);   // 31
    PutU16(session.frame, 73, 100);   // 33
    PutU16(session.frame, 95, 100);   // 44
    // F6 FF read little-endian and signed is 0xFFF6, that is −10.
    session.frame[51] = 0xF6;         // 22, S16 F6 FF
    session.frame[52] = 0xFF;
    session.frame[50] = 200;   // 21, a byte, not a truth value
    session.frame[104] = 171;  // 49
    // Raw 1 is the lowest reading that still has a value (0 gives NaN) and decodes to about 375;
    // 4000 decodes to about −41.6, so the curve falls as the reading rises.
    PutU16(session.frame, 89, 1);
    PutU16(session.frame, 91, 4000);
    const TelemetryRecord& r = DecodeEps(session);
    EXPECT_DOUBLE_EQ(r.values[23], 95);
    EXPECT_DOUBLE_EQ(r.values[27], 293);
    EXPECT_NEAR(r.values[29], -0.475, 1e-9);
    EXPECT_DOUBLE_EQ(r.values[31], 93);
    EXPECT_DOUBLE_EQ(r.values[33], -39.5);
    EXPECT_DOUBLE_EQ(r.values[44], 43.5);
    EXPECT_EQ(r.values[22], -10);
    EXPECT_EQ(r.values[21], 200);
    EXPECT_EQ(r.values[49], 171);
    EXPECT_NEAR(r.values[41], 375, 1);
    EXPECT_NEAR(r.values[42], -41.6, 0.05);
}

TEST(EpsDecoder, ThermistorCurve) {
    EXPECT_DOUBLE_EQ(ThermistorCelsius(100000), 1 / 0.003354016 - 273);
    // ThermistorChannelValue takes the raw word as stored at offsets 89 and 91; its mid-scale 2048
    // reproduces the 25.2 expected in the first test.
    EXPECT_NEAR(ThermistorChannelValue(4094), -95.5, 0.05);
    EXPECT_NEAR(ThermistorChannelValue(2048), 25.2, 0.05);
}

// Raw 0, 4095 and 65535 each leave channel 41 NaN, while channel 42 and the word at offset 102
// (channel 48) still decode, so one unreadable thermistor does not abort the record.
TEST(EpsDecoder, ThermistorWithoutValueIsNaNAndTheRestOfTheRecordIsDecoded) {
    for (int raw : {0, 4095, 65535}) {
        DecoderSession session;
        PutU16(session.frame, 89, raw);
        PutU16(session.frame, 91, 2048);
        PutU16(session.frame, 102, 77);
        const TelemetryRecord& r = DecodeEps(session);
        EXPECT_TRUE(std::isnan(r.values[41])) << raw;
        EXPECT_NEAR(r.values[42], 25.2, 0.05);
        EXPECT_EQ(r.values[48], 77);
    }
}

// Both thermistor words get readable raw values because NaN never compares equal: had the byte
// pattern left a NaN in channel 41 or 42, identical frames would still fail the comparison of the
// value arrays.
TEST(EpsDecoder, BytesFrom105OnAreNotRead) {
    DecoderSession a;
    DecoderSession b;
    for (int i = 0; i < 105; ++i)
        a.frame[i] = b.frame[i] = static_cast<std::uint8_t>(i * 7 + 3);
    PutU16(a.frame, 89, 1000);
    PutU16(b.frame, 89, 1000);
    PutU16(a.frame, 91, 3000);
    PutU16(b.frame, 91, 3000);
    b.frame[105] = 0xAA;
    b.frame[112] = 0x55;
    EXPECT_EQ(DecodeEps(a).values, DecodeEps(b).values);
}

// UHF fields are checked as their raw integers, with no calibration applied.
TEST(UhfDecoder, FieldsAreStoredAsRead) {
    DecoderSession session;
    // 00 80 as signed 16-bit is 0x8000, the most negative value, −32768.
    session.frame[26] = 0x00;  // 56: S16 00 80
    session.frame[27] = 0x80;
    // Only the top byte of the four at 28 to 31 is set, so unsigned 32-bit gives 0x80000000 =
    // 2147483648, which must stay positive.
    session.frame[31] = 0x80;  // 57: U32 00 00 00 80
    session.frame[25] = 9;     // 55
    session.frame[23] = 0x34;  // 54: U16
    session.frame[24] = 0x12;
    session.frame[52] = 1;     // 63
    // Offset 60 lies past the last UHF field read, so this byte must not show up in any channel.
    session.frame[60] = 0xEE;  // not read
    DecodeUhfBeacon(session);
    const TelemetryRecord& r = *session.uhfStore.Record(1);
    EXPECT_EQ(r.values[56], -32768);
    EXPECT_EQ(r.values[57], 2147483648.0);
    EXPECT_EQ(r.values[55], 9);
    EXPECT_EQ(r.values[54], 0x1234);
    EXPECT_EQ(r.values[63], 1);
    // The EPS channels of a UHF record stay zero.
    for (int ch = 0; ch < 50; ++ch)
        EXPECT_EQ(r.values[ch], 0);
    // A second decode appends record 2 rather than overwriting record 1; 19 00 reads as 25.
    session.frame[26] = 0x19;
    session.frame[27] = 0x00;
    DecodeUhfBeacon(session);
    EXPECT_EQ(session.uhfStore.Record(2)->values[56], 25);
}

// Only lengths 112 and 113 make an EPS record and only 62 a UHF one; their neighbours and 0 make
// nothing, leave both stores empty and return no reference. The zeroed frame decodes either way.
TEST(Dispatch, RoutesByLengthAloneAndNamesTheRecordMade) {
    struct Case {
        std::int16_t length;
        int eps, uhf;
    };
    for (const Case& c : {Case{112, 1, 0}, Case{113, 1, 0}, Case{62, 0, 1}, Case{111, 0, 0},
                          Case{114, 0, 0}, Case{61, 0, 0}, Case{63, 0, 0}, Case{0, 0, 0}}) {
        DecoderSession session;
        session.frameLength = c.length;
        const std::optional<RecordRef> made = DispatchFrame(session);
        EXPECT_EQ(session.epsStore.Count(), c.eps) << c.length;
        EXPECT_EQ(session.uhfStore.Count(), c.uhf) << c.length;
        if (c.eps + c.uhf == 0) {
            EXPECT_FALSE(made) << c.length;
            continue;
        }
        ASSERT_TRUE(made) << c.length;
        EXPECT_EQ(*made, (RecordRef{c.eps > 0 ? BeaconKind::Eps : BeaconKind::Uhf, 1})) << c.length;
    }
}

// The number is the record's place in its own store, whatever the other store holds, and the
// observer hears of the same record the caller gets back.
TEST(Dispatch, TheRecordMadeIsTheOneTheObserverIsToldOf) {
    // Keeps every RecordDecoded notice as a RecordRef, so the notices can be compared with what
    // DispatchFrame returns.
    struct Heard : RecordObserver {
        std::vector<RecordRef> refs;
        void RecordDecoded(BeaconKind kind, int n, const TelemetryRecord&) override {
            refs.push_back({kind, n});
        }
    } heard;
    DecoderSession session;
    session.ResetRecordCounts();
    session.recordObserver = &heard;
    std::vector<RecordRef> made;
    // Trace: 113 gives EPS 1, 62 gives UHF 1 and then UHF 2, 50 matches no kind and yields
    // nothing, 112 gives EPS 2, and the last 62 gives UHF 3, so the numbers run per store.
    for (const std::int16_t length : {113, 62, 62, 50, 112, 62}) {
        session.frameLength = length;
        if (const std::optional<RecordRef> ref = DispatchFrame(session))
            made.push_back(*ref);
    }
    const std::vector<RecordRef> expected{{BeaconKind::Eps, 1},
                                          {BeaconKind::Uhf, 1},
                                          {BeaconKind::Uhf, 2},
                                          {BeaconKind::Eps, 2},
                                          {BeaconKind::Uhf, 3}};
    EXPECT_EQ(made, expected);
    EXPECT_EQ(heard.refs, expected);
}

}  // namespace
}  // namespace morvane
