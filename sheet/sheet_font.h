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

// The font made smaller in 0.25 pt steps down to `smallest` points, then narrower down to
// `narrowest` % in 5 % steps, until `fits` holds; the smallest and narrowest one where nothing
// fits.
QFont ShrinkToFit(QFont font, double smallest, const std::function<bool(const QFont&)>& fits,
                  int narrowest = 75);

// The smallest point size at which values and counters stay readable.
constexpr double kSmallestLegiblePoints = 7;

// The width a line edit has for its text: inside its frame and text margins, less the two
// pixels QLineEdit keeps clear on either side.
int LineEditTextRoom(const QLineEdit& box);

// Shows a value's exact text in the box, in the largest font from `font` down to the smallest
// legible size (then slightly narrower) with which it fits; where it does not fit even then, the
// box shows it shortened (ShortenedValueText) in that font. The box's text is for display only.
void ShowValueFitted(QLineEdit& box, const QString& exact, const QFont& font,
                     const QString& decimalPoint);

// The same for a record counter, shortened to its record number (ShortenedCounterText).
void ShowCounterFitted(QLineEdit& box, const QString& text, const QFont& font);

}  // namespace morvane
