#pragma once

#include <array>
#include <optional>

#include <QLocale>
#include <QString>

#include "core/decoder_session.h"

namespace morvane {

using SheetTexts = std::array<QString, kChannelCount>;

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
