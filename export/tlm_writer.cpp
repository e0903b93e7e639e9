/*
 * Lays out the channel texts as a fixed-width sheet with CR LF line ends, then encodes it as
 * UTF-8. WriteTlmFile saves it whole through SaveWholeFile.
 */
#include "export/tlm_writer.h"

#include "core/version.h"
#include "texts/qt_text.h"

namespace morvane {

QByteArray TlmContent(const SheetChannelTexts& channels) {
    const QString lineEnd = QStringLiteral("\r\n");
    QString out = ToQString(kProgramName) + QStringLiteral(" - telemetry sheet") + lineEnd;
    out += QString(49, QLatin1Char('=')) + lineEnd;
    out += lineEnd;
    // Steps by two, pairing channel i with i + 1. With channels 0..63 this gives 32 lines, from 0
    // beside 1 to 62 beside 63.
    for (int i = 0; i < kChannelCount; i += 2) {
        const ChannelTexts& left = channels[i];
        const ChannelTexts& right = channels[i + 1];
        // Each field filled with spaces to its width; a longer text is written whole.
        out += left.caption.leftJustified(20) + left.value.leftJustified(8) +
               left.unit.leftJustified(10) + QStringLiteral(" |  ") +
               right.caption.leftJustified(20) + right.value.leftJustified(8) +
               right.unit.leftJustified(8) + lineEnd;
    }
    return out.toUtf8();
}

WriteResult WriteTlmFile(const QString& path, const SheetChannelTexts& channels) {
    return SaveWholeFile(path, TlmContent(channels));
}

}  // namespace morvane
