/*
 * Formats the chart's texts: the statistics line of a series, values rounded to the precision of
 * their spread, and the note on records left off the time axis. StatisticsText writes min, max,
 * first and last by the channel's rule and passes mean and deviation through RoundedToSpread.
 */
#include "sheet/chart_texts.h"

#include <algorithm>
#include <cmath>

#include "texts/value_text.h"

namespace morvane {

const char* const kNoRecordsText = "no records";
const char* const kNoReadableTimesText = "no record has a readable time";

QString RoundedToSpread(double value, double spread, const QLocale& locale) {
    if (std::isnan(value))
        return QString::fromLatin1(kNoValueText);
    // A zero, negative, NaN or infinite spread gives no precision to round to, so the value is
    // written in general form.
    if (!(spread > 0) || !std::isfinite(spread))
        return GeneralNumberText(value, locale);
    // Decimals for three significant digits of the spread, kept within 0..9: spread 30.1 has
    // floor(log10) 1, giving 1 decimal ("14.6"); 0.0123 gives 4; 150 gives 0; 5000 gives -1,
    // raised to 0.
    const int decimals = std::clamp(2 - static_cast<int>(std::floor(std::log10(spread))), 0, 9);
    return FixedDecimalsText(value, decimals, locale);
}

QString StatisticsText(const SeriesStatistics& s, ValueTextRule rule, const QLocale& locale) {
    // The count of NaN values follows n, even when no value is left.
    const QString missing =
        s.missing > 0 ? QStringLiteral(" (%1 %2)").arg(s.missing).arg(QLatin1String(kNoValueText))
                      : QString();
    // With no values only n and the missing count are written; min, max and the rest have nothing
    // to show.
    if (s.count == 0)
        return QStringLiteral("n 0") + missing;
    auto stored = [&](double v) { return RuleValueText(rule, v, locale); };
    // The deviation is rounded by its own size, and so is the mean.
    const double spread = s.standardDeviation;
    return QStringLiteral("n %1%2  min %3  max %4  mean %5  sd %6  first %7  last %8")
        .arg(QString::number(s.count), missing, stored(s.min), stored(s.max),
             RoundedToSpread(s.mean, spread, locale), RoundedToSpread(spread, spread, locale),
             stored(s.first), stored(s.last));
}

QString UnreadableTimesNote(int records) {
    return records == 1
               ? QStringLiteral("1 record without a readable time not shown")
               : QStringLiteral("%1 records without a readable time not shown").arg(records);
}

}  // namespace morvane
