#pragma once

#include <QString>

namespace morvane {

class MainWindow;

// The file name looked for in the program's folder, beside conf.ini.
extern const char* const kLimitsFileName;
extern const char* const kLimitsFilter;

// Reads the limits file and gives the window its limits; the status line tells how many
// channels have limits, or the first bad line (the good lines still apply). A file that cannot
// be read leaves the limits as they were and says why. Returns the status text.
QString ApplyLimitsFile(MainWindow& window, const QString& path);

}  // namespace morvane
