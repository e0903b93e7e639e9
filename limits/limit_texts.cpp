/*
 * Builds the English texts of the limits feature: status-line messages for out-of-limits counts,
 * failed jumps and limits-file reads, and a tooltip summary of a channel's statistics and bounds.
 * Numbers go through GeneralNumberText or ChannelValueText with the caller's locale. Counts and
 * record numbers are filled in by QString::arg, with the singular word chosen where a count is 1.
 */
#include "limits/limit_texts.h"

#include <cmath>

#include "texts/qt_text.h"
#include "texts/value_text.h"

namespace morvane {

QString OutOfLimitsText(int channels, int record) {
    // OutOfLimitsText(3, 17) gives "3 channels out of limits in record 17".
    return QStringLiteral("%1 %2 out of limits in record %3")
        .arg(channels)
        .arg(channels == 1 ? QStringLiteral("channel") : QStringLiteral("channels"))
        .arg(record);
}

QString LimitsText(const ChannelLimits& limits, const QLocale& locale) {
    // Sides are listed from the lowest bound to the highest, which fixes the order of the joined
    // text.
    const struct {
        double bound;
        const char* text;
    } sides[] = {{limits.redLow, "red below "},
                 {limits.yellowLow, "yellow below "},
                 {limits.yellowHigh, "yellow above "},
                 {limits.redHigh, "red above "}};
    QStringList parts;
    for (const auto& side : sides) {
        // A bound that is infinite or NaN counts as absent and its side is left out: with only
        // redHigh finite at 60 the text is "red above 60".
        if (std::isfinite(side.bound))
            parts << QString::fromLatin1(side.text) + GeneralNumberText(side.bound, locale);
    }
    return parts.isEmpty() ? QStringLiteral("no bounds") : parts.join(QStringLiteral(", "));
}

QString ChannelSummaryText(int channel, const ChannelStatistics& statistics,
                           const std::optional<ChannelLimits>& limits, const QLocale& locale) {
    QString text = QStringLiteral("over the load: ");
    if (statistics.count == 0) {
        text += QStringLiteral("no value");
    } else {
        // The mean to three decimals: enough for the sheet's units, and short.
        const double rounded = std::round(statistics.Mean() * 1000) / 1000;
        // Multiplying a very large mean by 1000 can overflow to infinity; the unrounded mean is
        // then shown. A mean of 2.34567 shows as 2.346.
        const double mean = std::isfinite(rounded) ? rounded : statistics.Mean();
        text +=
            QStringLiteral("min %1, max %2, mean %3 (%4 %5)")
                .arg(ChannelValueText(channel, statistics.minimum, locale),
                     ChannelValueText(channel, statistics.maximum, locale),
                     GeneralNumberText(mean, locale))
                .arg(statistics.count)
                .arg(statistics.count == 1 ? QStringLiteral("value") : QStringLiteral("values"));
    }
    if (limits)
        text += QStringLiteral("\nlimits: ") + LimitsText(*limits, locale);
    return text;
}

QString NoRecordFoundText(int direction, LimitLevel atLeast, int from) {
    // The two-string arg fills %1 and %2 and the last call fills the record number: Red, -1 and 5
    // give "no record with a red value before record 5". A direction of zero reads "after".
    return QStringLiteral("no record %1 %2 record %3")
        .arg(atLeast == LimitLevel::Red ? QStringLiteral("with a red value")
                                        : QStringLiteral("out of limits"),
             direction < 0 ? QStringLiteral("before") : QStringLiteral("after"))
        .arg(from);
}

QString LimitsReadText(const QString& path, const LimitsFileResult& result) {
    // A file that could not be read reports only its reason, nothing of what was parsed.
    if (!result.read)
        return QStringLiteral("Could not read ") + path + QStringLiteral(": ") +
               ToQString(result.reason);
    const auto& problems = result.parsed.problems;
    // Only the first problem is described; the remainder is counted from problemCount, not from
    // the list's size.
    if (!problems.empty()) {
        QString text = ToQString(DescribeLimitProblem(problems.front()));
        if (result.parsed.problemCount > 1)
            text += QStringLiteral(" (and %1 more)").arg(result.parsed.problemCount - 1);
        return text;
    }
    const int channels = LimitedChannelCount(result.parsed.limits);
    return QStringLiteral("limits for %1 %2 from %3")
        .arg(channels)
        .arg(channels == 1 ? QStringLiteral("channel") : QStringLiteral("channels"), path);
}

}  // namespace morvane
