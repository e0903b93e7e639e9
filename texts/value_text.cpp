/*
 * Formats channel values and date-times as locale-aware text and shortens texts to fit a box.
 * Numbers are first reduced to a 15-significant-digit decimal form. They are then written either
 * in general form, which drops trailing zeros and uses exponent notation outside 1e-4 up to but
 * not including 1e15, or with a fixed count of decimals, rounding halves away from zero on those
 * 15 digits. RuleValueText picks the form from a channel's catalogue rule. The shortening side
 * parses a written number back into parts and rounds it to fewer places while enough digits
 * remain, or else cuts it with an ellipsis.
 */
#include "texts/value_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include <QTimeZone>

#include "core/channel_catalogue.h"
#include "texts/qt_text.h"

namespace morvane {

// Written by hand rather than with QLocale::toString: the texts round on the value's
// 15-significant-digit form, halves away from zero, which no Qt or standard formatter does.

const char* const kNoValueText = "n/a";

namespace {

constexpr int kSignificantDigits = 15;

// value = sign * d[0].d[1]...d[14] * 10^exponent, the value rounded to 15 significant digits.
struct Decimal15 {
    bool negative = false;
    // Always exactly 15 digits with no terminator, the first being the digit before the point.
    char digits[kSignificantDigits];
    int exponent = 0;
};

// to_chars in scientific form with precision 14 writes one digit, a point and 14 more, e.g.
// 6424.67 gives "6.42467000000000e+03". The digits are copied without the point, and the exponent
// is read after the 'e'.
Decimal15 ToDecimal15(double value) {
    Decimal15 d;
    // Room for a sign, 15 digits, the point and an exponent of up to three digits with its sign.
    char text[40];
    const auto result = std::to_chars(text, text + sizeof text, value,
                                      std::chars_format::scientific, kSignificantDigits - 1);
    const char* p = text;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    int n = 0;
    for (; p < result.ptr && *p != 'e'; ++p) {
        if (*p != '.')
            d.digits[n++] = *p;
    }
    ++p;  // 'e'
    if (*p == '+')
        ++p;
    // from_chars accepts a leading minus but not a plus, which is why the '+' was skipped above.
    std::from_chars(p, result.ptr, d.exponent);
    return d;
}

std::string ToStd(const QString& text) {
    return text.toStdString();
}

// Strips leading zeros but keeps one. When all digits are zero, find_first_not_of gives npos and
// the minimum with size-1 keeps the last one. For example, "013" with two places is reduced to
// "13", padded back to "013", and written as "0" plus the separator plus "13".
void AppendSeparatedFixed(std::string& out, const std::string& integerDigits, int places,
                          const std::string& separator) {
    // integerDigits holds the value times 10^places; at least one digit before the separator.
    std::string padded = integerDigits.substr(
        std::min(integerDigits.find_first_not_of('0'), integerDigits.size() - 1));
    if (static_cast<int>(padded.size()) < places + 1) {
        // Pads with zeros so there is at least one integer digit before the places.
        padded.insert(0, places + 1 - padded.size(), '0');
    }
    out.append(padded, 0, padded.size() - places);
    if (places > 0) {
        out += separator;
        out.append(padded, padded.size() - places, places);
    }
}

// Adds one to a string of decimal digits.
void Increment(std::string& digits) {
    // Carries right to left; "199" becomes "200", and all nines grow by a leading 1 ("999" becomes
    // "1000").
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

bool IsAllZero(const std::string& digits) {
    return digits.find_first_not_of('0') == std::string::npos;
}

std::string GeneralText(double value, const std::string& separator) {
    // Zero, including negative zero, is written as "0" before any digit work.
    if (value == 0)
        return "0";
    const Decimal15 d = ToDecimal15(value);
    int length = kSignificantDigits;
    // Trailing zeros are trimmed, keeping at least one digit.
    while (length > 1 && d.digits[length - 1] == '0')
        --length;
    const std::string digits(d.digits, length);
    std::string out = d.negative ? "-" : "";
    // Exponent form for exponents below -4 or from 15 up. For example, 1.5e-5 has digits "15" and
    // exponent -5, giving "1.5E-05" with the exponent padded to two digits.
    if (d.exponent < -4 || d.exponent >= 15) {
        out += digits[0];
        if (length > 1)
            out += separator + digits.substr(1);
        const int magnitude = std::abs(d.exponent);
        out += d.exponent < 0 ? "E-" : "E+";
        if (magnitude < 10)
            out += '0';
        out += std::to_string(magnitude);
    } else if (d.exponent >= 0) {
        const int integerLength = d.exponent + 1;
        if (length <= integerLength) {
            // A whole number with fewer significant digits than integer places is padded with
            // zeros: 4294967295 has exponent 9 and 10 digits.
            out += digits + std::string(integerLength - length, '0');
        } else {
            out += digits.substr(0, integerLength) + separator + digits.substr(integerLength);
        }
    } else {
        // Small numbers get exponent-1 zeros after "0.": 0.0001 has exponent -4 and becomes
        // "0.0001".
        out += "0" + separator + std::string(-d.exponent - 1, '0') + digits;
    }
    return out;
}

}  // namespace

void AppendFixedDecimals(std::string& out, double value, int places,
                         const std::string& decimalSeparator) {
    // Whole numbers below 1e15 are their own 15-digit form: the common case, done directly.
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        char text[24];
        const auto result = std::to_chars(text, text + sizeof text, static_cast<long long>(value));
        out.append(text, result.ptr);
        if (places > 0) {
            out += decimalSeparator;
            out.append(places, '0');
        }
        return;
    }
    const Decimal15 d = ToDecimal15(value);
    // Digit i of d stands for 10^(exponent - i); the last one kept stands for 10^-places.
    const int lastKept = d.exponent + places;
    // A leading 0 makes room for a carry and keeps at least one digit.
    std::string scaled(1, '0');
    // At or beyond the last significant digit, nothing is rounded: all 15 digits are kept and
    // zeros are added up to the last place.
    if (lastKept >= kSignificantDigits - 1) {
        scaled.append(d.digits, kSignificantDigits);
        scaled.append(lastKept - (kSignificantDigits - 1), '0');
    } else if (lastKept >= -1) {
        scaled.append(d.digits, lastKept + 1);
        if (d.digits[lastKept + 1] >= '5')
            Increment(scaled);  // halves away from zero
    }
    // A value that rounds to zero gets no minus sign, so -0.04 with one place gives "0.0".
    if (d.negative && !IsAllZero(scaled))
        out += '-';
    AppendSeparatedFixed(out, scaled, places, decimalSeparator);
}

QString GeneralNumberText(double value, const QLocale& locale) {
    // The locale's decimal point is carried as UTF-8 through the std::string formatters and read
    // back by ToQString.
    return ToQString(GeneralText(value, ToStd(locale.decimalPoint())));
}

QString FixedDecimalsText(double value, int places, const QLocale& locale) {
    std::string out;
    AppendFixedDecimals(out, value, places, ToStd(locale.decimalPoint()));
    return ToQString(out);
}

QString ChannelValueText(int channel, double value, const QLocale& locale) {
    return RuleValueText(ChannelCatalogue()[channel].rule, value, locale);
}

QString RuleValueText(ValueTextRule rule, double value, const QLocale& locale) {
    // NaN is checked first, so every rule shows the no-value text for it.
    if (std::isnan(value))
        return QString::fromLatin1(kNoValueText);
    switch (rule) {
        case ValueTextRule::General:
            return GeneralNumberText(value, locale);
        case ValueTextRule::TrueFalse:
            // Any nonzero value, negative or fractional, is True.
            return value != 0 ? QStringLiteral("True") : QStringLiteral("False");
        case ValueTextRule::OneDecimal:
            return FixedDecimalsText(value, 1, locale);
        case ValueTextRule::HexPrefixed: {
            // The value is rounded to a whole number in the current rounding mode. Outside
            // 0..4294967295 the general form is used instead of hex. For example, 171 gives "ab",
            // upper-cased to "0xAB".
            const double whole = std::nearbyint(value);
            if (whole < 0 || whole > 4294967295.0)
                return GeneralNumberText(value, locale);
            return QStringLiteral("0x") +
                   QString::number(static_cast<qulonglong>(whole), 16).toUpper();
        }
    }
    // Reached only for a rule value outside the listed enumerators.
    return {};
}

std::optional<QDateTime> UnixSecondsToDate(double seconds) {
    constexpr double kFirst = -62135596800.0;  // 0001-01-01 00:00:00
    constexpr double kLast = 253402300799.0;   // 9999-12-31 23:59:59
    // The negated form also rejects NaN, since every comparison with NaN is false.
    if (!(seconds >= kFirst && seconds <= kLast))
        return std::nullopt;
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    // Both branches build the same UTC midnight epoch.
    const QDateTime epoch(QDate(1970, 1, 1), QTime(0, 0), QTimeZone::UTC);
#else
    const QDateTime epoch(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC);
#endif
    // Seconds are rounded to whole milliseconds; 3600 becomes 3600000 ms, which is 01:00 UTC on
    // 1970-01-01.
    return epoch.addMSecs(static_cast<qint64>(std::llround(seconds * 1000)));
}

namespace {
// The locale's long time format without its time-zone field: the on-board clock has no zone.
QString LongTimeFormatWithoutZone(const QLocale& locale) {
    // Drops each unquoted 't', the format's time-zone field. Apostrophes toggle the quoted state,
    // so letters in quoted literal text stay. trimmed() then removes the space left where the zone
    // stood.
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('t'))
            continue;
        out += c;
    }
    return out.trimmed();
}
}  // namespace

QString DateTimeText(const std::optional<QDateTime>& dateTime, const QLocale& locale) {
    if (!dateTime)
        return {};
    const QString date = locale.toString(dateTime->date(), QLocale::ShortFormat);
    // A time of exactly midnight is taken as a bare date, and only the date is written.
    if (dateTime->time() == QTime(0, 0))
        return date;
    return date + QLatin1Char(' ') +
           locale.toString(dateTime->time(), LongTimeFormatWithoutZone(locale));
}

const QChar kOverflowMark(0x2026);  // …

namespace {

bool IsAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A number's text taken apart: sign, integer digits, fraction digits, exponent.
struct NumberText {
    // The sign and exponent sign are kept as written; the digit strings hold ASCII digits only.
    QString sign;
    std::string integer;
    std::string fraction;
    QString exponentLetter;  // empty: no exponent
    QString exponentSign;
    int exponent = 0;
    int exponentWidth = 0;
};

// Accepts an optional sign (ASCII plus or minus, or U+2212), then one or more digits, then an
// optional decimal point followed by at least one digit. An optional E or e may follow, with an
// optional sign and one to six digits. Anything else left over, such as "13.01.2018 21:15:10" with
// its second point, gives no value.
std::optional<NumberText> SplitNumber(const QString& text, const QString& decimalPoint) {
    NumberText number;
    qsizetype i = 0;
    const auto isSign = [](QChar c) {
        return c == QLatin1Char('-') || c == QLatin1Char('+') || c == QChar(0x2212);
    };
    const auto takeDigits = [&](std::string& out) {
        while (i < text.size() && IsAsciiDigit(text[i]))
            out += static_cast<char>(text[i++].unicode());
        return !out.empty();
    };
    if (i < text.size() && isSign(text[i]))
        number.sign = text[i++];
    if (!takeDigits(number.integer))
        return std::nullopt;
    // The decimal point may be longer than one character and is matched whole.
    if (!decimalPoint.isEmpty() && QStringView(text).mid(i).startsWith(decimalPoint)) {
        i += decimalPoint.size();
        if (!takeDigits(number.fraction))
            return std::nullopt;
    }
    if (i < text.size() && (text[i] == QLatin1Char('E') || text[i] == QLatin1Char('e'))) {
        number.exponentLetter = text[i++];
        if (i < text.size() && isSign(text[i]))
            number.exponentSign = text[i++];
        std::string digits;
        // At most six exponent digits keep stoi within int range.
        if (!takeDigits(digits) || digits.size() > 6)
            return std::nullopt;
        number.exponentWidth = static_cast<int>(digits.size());
        number.exponent = std::stoi(digits);
        if (number.exponentSign == QLatin1String("-") || number.exponentSign == QChar(0x2212))
            number.exponent = -number.exponent;
    }
    if (i != text.size())
        return std::nullopt;
    return number;
}

int SignificantDigits(const std::string& digits) {
    // Counts from the first nonzero digit: "01235" has 4, and all zeros have 0.
    const auto first = digits.find_first_not_of('0');
    return first == std::string::npos ? 0 : static_cast<int>(digits.size() - first);
}

// The number with `places` fraction digits, halves away from zero; nothing where that leaves
// fewer than kFewestShownDigits significant digits.
std::optional<QString> RoundedNumberText(const NumberText& number, int places,
                                         const QString& decimalPoint) {
    // The caller keeps places below the fraction's length, so fraction[places] is the first
    // dropped digit, which decides the round-up.
    std::string digits = number.integer + number.fraction.substr(0, places);
    if (number.fraction[places] >= '5')
        Increment(digits);
    int exponent = number.exponent;
    const bool carried = digits.size() > number.integer.size() + static_cast<std::size_t>(places);
    // With an exponent, the mantissa stays below 10. For example, "-9.99999999E+20" at five places
    // rounds to "1000000"; the exponent becomes 21, and the last zero is dropped to give
    // "-1.00000E+21".
    if (carried && !number.exponentLetter.isEmpty()) {
        // 9.99E-05 became 10.0E-05: the point moves left, the last (zero) digit goes.
        ++exponent;
        digits.pop_back();
    }
    if (SignificantDigits(digits) < kFewestShownDigits)
        return std::nullopt;
    // Without an exponent, a carry lengthens the integer part instead: "9.9999996" gives
    // "10.0000".
    const std::size_t integerLength = digits.size() - places;
    QString out = number.sign + QString::fromLatin1(digits.substr(0, integerLength));
    if (places > 0)
        out += decimalPoint + QString::fromLatin1(digits.substr(integerLength));
    if (!number.exponentLetter.isEmpty()) {
        // A negative exponent is written with an ASCII '-'. A '+' is written only where the
        // original had a sign. The digits are zero-padded to the original width, so E-05 carried
        // to -4 gives "E-04".
        out += number.exponentLetter;
        if (exponent < 0)
            out += QLatin1Char('-');
        else if (!number.exponentSign.isEmpty())
            out += QLatin1Char('+');
        out += QStringLiteral("%1").arg(std::abs(exponent), number.exponentWidth, 10,
                                        QLatin1Char('0'));
    }
    return out;
}

}  // namespace

QString ElidedText(const QString& text, const TextFits& fits) {
    // Tries the longest prefix first, one character shorter each time, each followed by the
    // ellipsis. Text of one character or fewer skips the loop and gives the ellipsis alone.
    for (qsizetype length = text.size() - 1; length > 0; --length) {
        const QString head = text.left(length) + kOverflowMark;
        if (fits(head))
            return head;
    }
    return QString(kOverflowMark);
}

QString ShortenedValueText(const QString& exact, const QString& decimalPoint,
                           const TextFits& fits) {
    // The order of attempts is the exact text, then the number rounded to one fewer place, then
    // fewer still, then a cut.
    if (fits(exact))
        return exact;
    if (const std::optional<NumberText> number = SplitNumber(exact, decimalPoint)) {
        // Starts one place short of the exact fraction; a number without a fraction skips straight
        // to the cut, so "1515964510" is only cut.
        for (int places = static_cast<int>(number->fraction.size()) - 1; places >= 0; --places) {
            const std::optional<QString> rounded = RoundedNumberText(*number, places, decimalPoint);
            if (!rounded)
                break;  // fewer places keep fewer digits still
            if (fits(*rounded))
                return *rounded;
        }
    }
    return ElidedText(exact, fits);
}

QString ShortenedCounterText(const QString& text, const TextFits& fits) {
    if (fits(text))
        return text;
    // The first space-separated piece is the record number: "#543287 / 1000000" gives "#543287".
    const QString record = text.section(QLatin1Char(' '), 0, 0);
    if (fits(record + kOverflowMark))
        return record + kOverflowMark;
    // When even the record number with the ellipsis is too wide, the record number itself is cut.
    return ElidedText(record, fits);
}

}  // namespace morvane
