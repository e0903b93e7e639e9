#pragma once

#include <QLocale>
#include <QString>

#include "core/channel_catalogue.h"
#include "plot/series_summary.h"

namespace morvane {

// The chart's statistics line for what is visible of the selected channel, e.g.
// "n 34 (2 n/a)  min 0  max 129  mean 14.6  sd 30.1  first 3  last 10": min, max, first and last
// as the sheet shows values of the channel (by its rule), mean and sample standard deviation to
// three significant digits of the deviation; NaN values left out and counted as n/a.
QString StatisticsText(const SeriesStatistics& statistics, ValueTextRule rule,
                       const QLocale& locale);

// A value of the spread's own precision: decimals enough for three significant digits of
// `spread`, none for a spread of 100 and more; the value exactly where the spread is 0 or none.
QString RoundedToSpread(double value, double spread, const QLocale& locale);

// The note on a time axis that leaves records out: "3 records without a readable time not shown".
QString UnreadableTimesNote(int records);

extern const char* const kNoRecordsText;
extern const char* const kNoReadableTimesText;

}  // namespace morvane
