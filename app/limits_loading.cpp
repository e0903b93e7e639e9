#include "app/limits_loading.h"

#include "limits/limit_texts.h"
#include "limits/limits_file.h"
#include "sheet/main_window.h"
#include "texts/qt_text.h"

namespace morvane {

const char* const kLimitsFileName = "limits.ini";
const char* const kLimitsFilter = "Limits Files (*.ini);;All Files (*)";

QString ApplyLimitsFile(MainWindow& window, const QString& path) {
    const LimitsFileResult result = ReadLimitsFile(path.toStdString());
    if (result.read)
        window.SetLimits(result.parsed.limits);
    // Every bad line in the status line's tooltip, the first in the line itself.
    QStringList details;
    for (const LimitProblem& problem : result.parsed.problems)
        details << ToQString(DescribeLimitProblem(problem));
    if (const std::string more = MoreLimitProblemsText(result.parsed); !more.empty())
        details << ToQString(more);
    const QString text = LimitsReadText(path, result);
    window.SetStatusText(text, details.join(QLatin1Char('\n')));
    return text;
}

}  // namespace morvane
