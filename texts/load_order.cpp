#include "texts/load_order.h"

#include <algorithm>

#include <QCollator>

namespace morvane {

QStringList LoadOrder(QStringList paths, const QLocale& locale) {
    QCollator ignoringCase(locale);
    ignoringCase.setCaseSensitivity(Qt::CaseInsensitive);
    QCollator withCase(locale);
    withCase.setCaseSensitivity(Qt::CaseSensitive);
    std::sort(paths.begin(), paths.end(), [&](const QString& a, const QString& b) {
        if (const int order = ignoringCase.compare(a, b); order != 0)
            return order < 0;
        if (const int order = withCase.compare(a, b); order != 0)
            return order < 0;
        // Collators can hold distinct strings equal; the final code-point comparison makes every
        // pair of distinct paths ordered, so the result is the same whatever the input order.
        return a < b;
    });
    return paths;
}

}  // namespace morvane
