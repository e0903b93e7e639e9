/*
 * Checks the little-endian readers ReadU16, ReadS16 and ReadU32 on four bytes placed at offset 100
 * of a zeroed FrameBuffer, and how the general ReadFieldLE treats sign.
 */
#include "core/field_readers.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

struct FieldCase {
    std::uint8_t b0, b1, b2, b3;
    double u16, s16, u32;
};

TEST(FieldReaders, ReadLittleEndianFieldsAtAnOffset) {
    // Each row reads the same bytes three ways; 00 80 00 80 gives U16 0x8000 = 32768, S16 −32768
    // and U32 0x80008000 = 2147516416.
    const FieldCase cases[] = {
        {0xFF, 0xFF, 0xFF, 0xFF, 65535, -1, 4294967295.0},
        {0x00, 0x80, 0x00, 0x80, 32768, -32768, 2147516416.0},
        {0xFF, 0x7F, 0x00, 0x00, 32767, 32767, 32767},
        {0x80, 0x00, 0x00, 0x00, 128, 128, 128},
        {0x2A, 0x01, 0x00, 0x00, 298, 298, 298},
        {0x00, 0x00, 0x00, 0x80, 0, 0, 2147483648.0},
    };
    for (const FieldCase& c : cases) {
        FrameBuffer frame{};
        frame[100] = c.b0;
        frame[101] = c.b1;
        frame[102] = c.b2;
        frame[103] = c.b3;
        const FrameBuffer before = frame;
        EXPECT_EQ(ReadU16(frame, 100), c.u16);
        EXPECT_EQ(ReadS16(frame, 100), c.s16);
        EXPECT_EQ(ReadU32(frame, 100), c.u32);
        // Reading must leave the frame untouched.
        EXPECT_EQ(frame, before);
    }
}

TEST(FieldReaders, GeneralReaderAdjustsOnlyTheLastByteOfASignedField) {
    const std::uint8_t bytes[] = {0x00, 0xFF, 0xFF, 0xFF};
    // With false, the field's last byte counts as signed: FF FF FF from offset 1 is −1, and 00 FF
    // from offset 0 is 0 + (−1) × 256 = −256; with true the same three bytes read unsigned as
    // 16777215.
    EXPECT_EQ(ReadFieldLE(bytes, 1, 3, false), -1);
    EXPECT_EQ(ReadFieldLE(bytes, 0, 1, false), -256);
    EXPECT_EQ(ReadFieldLE(bytes, 1, 3, true), 16777215);
    EXPECT_EQ(ReadFieldLE(bytes, 2, 2, false), 255);  // a single byte is never adjusted
}

}  // namespace
}  // namespace morvane
