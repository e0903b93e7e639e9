#pragma once

#include <QByteArray>
#include <QString>

#include "export/save_file.h"
#include "texts/record_texts.h"

namespace morvane {

// The 35-line TLM sheet: a title, 49 "=", an empty line, then channels 0..63 two to a line.
QByteArray TlmContent(const SheetChannelTexts& channels);

WriteResult WriteTlmFile(const QString& path, const SheetChannelTexts& channels);

}  // namespace morvane
