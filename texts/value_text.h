#pragma once

#include <functional>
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

// Does this text fit where it is to be shown?
using TextFits = std::function<bool(const QString&)>;

// The mark that ends a text cut short.
extern const QChar kOverflowMark;

// What a box too narrow for a value's exact text shows: the whole text where it fits; else a
// number rounded (halves away from zero, on its decimal text) to the most significant digits
// that fit, never fewer than kFewestShownDigits; else the text's longest head that fits
// followed by kOverflowMark. Numbers are as the value texts write them: ASCII digits, an
// optional sign, `decimalPoint`, an optional exponent ("E-05").
QString ShortenedValueText(const QString& exact, const QString& decimalPoint, const TextFits& fits);

// A record counter "#n / total" where it does not fit: "#n" with kOverflowMark, else cut.
QString ShortenedCounterText(const QString& text, const TextFits& fits);

// The longest head of `text` that fits followed by kOverflowMark; the mark alone at the least.
QString ElidedText(const QString& text, const TextFits& fits);

constexpr int kFewestShownDigits = 6;

}  // namespace morvane
