#pragma once

#include <QFont>
#include <QStringList>

namespace morvane {

// The sheet's font: MS Sans Serif 8.25 pt where the system has it, otherwise the closest sans
// font, made smaller where needed so that every text fits the given width.
QFont SheetFont(double pointSize, const QStringList& texts, int width, bool bold = false);

}  // namespace morvane
