#pragma once

#include <array>

#include <QByteArray>
#include <QString>

#include "core/telemetry_record.h"
#include "export/save_file.h"

namespace morvane {

// What the sheet shows for one channel: the selector's caption, the value box's text and the
// unit label.
struct ChannelTexts {
    QString caption;
    QString value;
    QString unit;
};
using SheetChannelTexts = std::array<ChannelTexts, kChannelCount>;

// The text followed by spaces up to the width; never shortened.
QString PadRight(const QString& text, int width);

// The 35-line TLM sheet: a title, 49 "=", an empty line, then channels 0..63 two to a line.
QByteArray TlmContent(const SheetChannelTexts& channels);

WriteResult WriteTlmFile(const QString& path, const SheetChannelTexts& channels);

}  // namespace morvane
