#pragma once

#include <functional>

#include <QFont>
#include <QStringList>

class QLineEdit;
class QWidget;

namespace morvane {

// The sheet's font: MS Sans Serif 8.25 pt where the system has it, otherwise the closest sans
// font, made smaller where needed so that every text fits the given width.
QFont SheetFont(double pointSize, const QStringList& texts, int width, bool bold = false);

// The font made smaller in 0.25 pt steps down to `smallest` points, then narrower down to 75 %,
// until `fits` holds; the smallest and narrowest one where nothing fits.
QFont ShrinkToFit(QFont font, double smallest, const std::function<bool(const QFont&)>& fits);

// The smallest point size at which sheet texts stay legible.
constexpr double kSmallestLegiblePoints = 6;

// The width a line edit has for its text: inside its frame and text margins, less the two
// pixels QLineEdit keeps clear on either side.
int LineEditTextRoom(const QLineEdit& box);

// Gives the line edit the largest font, from `font` down, with which its text fits the box;
// the text is cut only where even the smallest legible font is too wide.
void FitLineEditFont(QLineEdit& box, const QFont& font);

}  // namespace morvane
