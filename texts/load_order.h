#pragma once

#include <QLocale>
#include <QStringList>

namespace morvane {

// The order in which the files of one load are read, by the window and the command line alike:
// ascending in the collation of the locale, case ignored. Paths that differ only in case (or
// that the collation holds equal) follow in case-sensitive order, then code-point order, so the
// order never depends on the order the paths were given in.
QStringList LoadOrder(QStringList paths, const QLocale& locale);

}  // namespace morvane
