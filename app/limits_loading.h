#pragma once

#include <QString>

namespace morvane {

class MainWindow;

// The file name looked for in the program's folder, beside conf.ini.
extern const char* const kLimitsFileName;
extern const char* const kLimitsFilter;

// What reading a limits file says: the status line's text, the tooltip's lines (every bad line),
// and whether anything was wrong (the file could not be read, or lines were bad).
struct LimitsReport {
    QString text;
    QString details;
    bool problem = false;
};

// Reads the limits file and gives the window its limits; the status line tells how many
// channels have limits, or the first bad line (the good lines still apply). A file that cannot
// be read leaves the limits as they were and says why.
LimitsReport ApplyLimitsFile(MainWindow& window, const QString& path);

}  // namespace morvane
