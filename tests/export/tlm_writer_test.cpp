/*
 * Checks the text layout of TlmContent: SampleTexts fills each channel's caption, value and unit
 * boxes, the test changes a few boxes, then splits the output on '\n' to check the header lines,
 * the CRLF line endings and the fixed column offsets of the two-channel rows.
 */
#include "export/tlm_writer.h"

#include <gtest/gtest.h>
#include <QList>

namespace morvane {
namespace {

// Each channel i gets caption "Channel i", value i*10 and unit "mA", so channel 4 carries "40",
// the value read back at offset 20 of row 5.
SheetChannelTexts SampleTexts() {
    SheetChannelTexts texts;
    for (int i = 0; i < kChannelCount; ++i) {
        texts[i] = {QStringLiteral("Channel %1").arg(i), QString::number(i * 10),
                    QStringLiteral("mA")};
    }
    return texts;
}

TEST(TlmWriter, ThirtyFiveLinesOfFixedWidthColumns) {
    SheetChannelTexts texts = SampleTexts();
    texts[5].value = "";            // an empty value box
    texts[8].value = "1515964510";  // longer than its field
    texts[9].unit = " ";
    // The text ends with '\n', so splitting gives 35 lines plus an empty last piece, which is why
    // 36 pieces are expected and the last one is "".
    const QList<QByteArray> lines = TlmContent(texts).split('\n');
    ASSERT_EQ(lines.size(), 36);
    EXPECT_EQ(lines[35], "");
    for (int i = 0; i < 35; ++i)
        EXPECT_TRUE(lines[i].endsWith('\r')) << i;
    EXPECT_TRUE(lines[0].startsWith("Morvane Telemetry Decoder"));
    EXPECT_EQ(lines[1], QByteArray(49, '=') + "\r");
    EXPECT_EQ(lines[2], "\r");
    // Row 3 holds channels 0 and 1: caption padded to 20, value to 8, then unit and padding up to
    // the bar at 39, two spaces, and the right channel's caption at 42, value at 62 and an 8-wide
    // unit: 78 characters plus '\r' makes 79.
    EXPECT_EQ(lines[3],
              "Channel 0           0       mA         |  Channel 1           10      mA      \r");
    EXPECT_EQ(lines[3].size(), 79);
    EXPECT_EQ(lines[3].indexOf('|'), 39);
    EXPECT_EQ(lines[5].mid(20, 8), "40      ");
    // Row 5 holds channels 4 and 5, and offset 62 is the right channel's value field, so the
    // emptied box of channel 5 leaves eight spaces.
    EXPECT_EQ(lines[5].mid(62, 8), "        ");  // channel 5: an empty box
    // The ten-digit value is written whole rather than cut to its 8-wide field, so "mA" follows it
    // directly and the rest of the row moves right; channel 9's blank unit leaves only spaces.
    EXPECT_EQ(lines[7],
              "Channel 8           1515964510mA         |  Channel 9           90              \r");
    // The last row, 34, holds channels 62 and 63, at offsets 0 and 42 like every other row.
    EXPECT_EQ(lines[34].left(20), "Channel 62          ");
    EXPECT_EQ(lines[34].mid(42, 20), "Channel 63          ");
}

}  // namespace
}  // namespace morvane
