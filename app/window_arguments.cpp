#include "app/window_arguments.h"

namespace morvane {

WindowArguments ParseWindowArguments(const QStringList& arguments) {
    const QString option = QStringLiteral("--limits");
    const QString withValue = option + QLatin1Char('=');
    WindowArguments parsed;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == option) {
            if (i + 1 == arguments.size()) {
                parsed.error = QStringLiteral("--limits needs a file");
                return parsed;
            }
            parsed.limitsPath = arguments[++i];
        } else if (argument.startsWith(withValue)) {
            parsed.limitsPath = argument.mid(withValue.size());
        } else {
            parsed.files << argument;
        }
    }
    return parsed;
}

}  // namespace morvane
