#include "export/tlm_writer.h"

#include "core/version.h"

namespace morvane {

QString PadRight(const QString& text, int width) {
    if (text.size() >= width)
        return text;
    return text + QString(width - text.size(), QLatin1Char(' '));
}

QByteArray TlmContent(const SheetChannelTexts& channels) {
    const QString lineEnd = QStringLiteral("\r\n");
    QString out =
        QString::fromLatin1(kProgramName) + QStringLiteral(" - telemetry sheet") + lineEnd;
    out += QString(49, QLatin1Char('=')) + lineEnd;
    out += lineEnd;
    for (int i = 0; i < kChannelCount; i += 2) {
        const ChannelTexts& left = channels[i];
        const ChannelTexts& right = channels[i + 1];
        out += PadRight(left.caption, 20) + PadRight(left.value, 8) + PadRight(left.unit, 10) +
               QStringLiteral(" |  ") + PadRight(right.caption, 20) + PadRight(right.value, 8) +
               PadRight(right.unit, 8) + lineEnd;
    }
    return out.toUtf8();
}

WriteResult WriteTlmFile(const QString& path, const SheetChannelTexts& channels) {
    return SaveWholeFile(path, TlmContent(channels));
}

}  // namespace morvane
