#pragma once

#include <optional>
#include <string>

#include <QDateTime>
#include <QLocale>
#include <QString>

#include "core/channel_catalogue.h"

namespace morvane {

// Number texts in the user's locale. All of them work on the value's 15-significant-digit
// decimal form, so a computed 3 * 0.95 reads 2.85.

// Shortest form, no grouping; exponent form ("1E+15", "1.5E-05") below 1e-4 and from 1e15 on.
QString GeneralNumberText(double value, const QLocale& locale);

// Exactly `places` decimals, halves rounded away from zero: the patterns "0.0" and "0.00".
QString FixedDecimalsText(double value, int places, const QLocale& locale);

// Same as FixedDecimalsText, appended as UTF-8 to out; the CSV writer's fast path.
void AppendFixedDecimals(std::string& out, double value, int places,
                         const std::string& decimalSeparator);

// The sheet's text of a channel value by the channel's rule; "n/a" for "no value" (NaN).
QString ChannelValueText(int channel, double value, const QLocale& locale);
// The same by a rule of the catalogue.
QString RuleValueText(ValueTextRule rule, double value, const QLocale& locale);

// The instant that many seconds after 1970-01-01 00:00:00, with no time zone applied; no value
// outside the years 1..9999 or for a value that is no number.
std::optional<QDateTime> UnixSecondsToDate(double seconds);

// Short date, a space and the long time (without a zone) of the locale; the date alone at
// midnight; empty for no value.
QString DateTimeText(const std::optional<QDateTime>& dateTime, const QLocale& locale);

extern const char* const kNoValueText;

}  // namespace morvane
