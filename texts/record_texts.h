#pragma once

#include <array>
#include <optional>

#include <QLocale>
#include <QString>

#include "core/decoder_session.h"

namespace morvane {

using SheetTexts = std::array<QString, kChannelCount>;

// What the sheet shows for one channel: the selector's caption, the value box's text and the
// unit label. The TLM sheet is written from these.
struct ChannelTexts {
    QString caption;
    QString value;
    QString unit;
};
using SheetChannelTexts = std::array<ChannelTexts, kChannelCount>;

// The sheet after the catalogue is written into it: captions and units, no values.
SheetChannelTexts CatalogueSheetTexts();

// The sheet showing record n (see RecordValueTexts); values stay empty for n < 1.
SheetChannelTexts RecordSheetTexts(const DecoderSession& session, int n, const QLocale& locale);

// The value texts of the sheet for record n: channels 0..49 from EPS record n, 50..63 from UHF
// record n, whatever the counts; a record that was never filled shows zeros. No value for n < 1.
std::optional<SheetTexts> RecordValueTexts(const DecoderSession& session, int n,
                                           const QLocale& locale);

// "time span: <first EPS timestamp> -> <last EPS timestamp>"; no value with no EPS record.
std::optional<QString> TimeSpanText(const DecoderSession& session);

// "OBC Timestamp: <date-time of channel 0 of EPS record n>"; no value for n < 1.
std::optional<QString> ObcTimestampText(const DecoderSession& session, int n,
                                        const QLocale& locale);

}  // namespace morvane
