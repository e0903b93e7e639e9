/*
 * Reads a limits file, gives the window its limits only when the file could be read, and puts a
 * report in the status line. The same report goes back to the caller, so start-up code can repeat
 * it elsewhere once a load has covered the status line.
 */
#include "app/limits_loading.h"

#include "input/limits_file.h"
#include "limits/limit_texts.h"
#include "sheet/main_window.h"
#include "texts/qt_text.h"

namespace morvane {

const char* const kLimitsFileName = "limits.ini";
const char* const kLimitsFilter = "Limits Files (*.ini);;All Files (*)";

LimitsReport ApplyLimitsFile(MainWindow& window, const QString& path) {
    const LimitsFileResult result = ReadLimitsFile(path.toStdString());
    if (result.read)
        window.SetLimits(result.parsed.limits);
    // Every bad line in the status line's tooltip, the first in the line itself.
    QStringList details;
    for (const LimitProblem& problem : result.parsed.problems)
        details << ToQString(DescribeLimitProblem(problem));
    if (const std::string more = MoreLimitProblemsText(result.parsed); !more.empty())
        details << ToQString(more);
    // problem is set when the file was unreadable or any line was bad; in the second case the good
    // lines have already been applied above.
    LimitsReport report{LimitsReadText(path, result), details.join(QLatin1Char('\n')),
                        !result.read || !result.parsed.problems.empty()};
    window.SetStatusText(report.text, report.details);
    return report;
}

}  // namespace morvane
