/*
 * Chooses the sheet's font and fits texts into line edits. PreferredFont takes the first listed
 * family the system really provides, and SheetFont and ShrinkToFit then step a font down until
 * texts fit. ShowValueFitted and ShowCounterFitted both go through ShowFitted. ShowFitted measures
 * the box's free width, shrinks the font down to the legible size and 85 % stretch, and passes a
 * fit test for that final font to the shortening function, which picks what to show.
 */
#include "sheet/sheet_font.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>

#include "texts/value_text.h"

namespace morvane {

namespace {

QFont PreferredFont(double pointSize, bool bold) {
    // Metric-compatible stand-ins first: they keep the layout's proportions.
    for (const char* family :
         {"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arimo", "Arial"}) {
        QFont font(QString::fromLatin1(family));
        font.setPointSizeF(pointSize);
        font.setBold(bold);
        // QFontInfo names the family actually matched; where the system substitutes another, the
        // names differ and the next family is tried.
        if (QFontInfo(font).family().compare(QString::fromLatin1(family), Qt::CaseInsensitive) ==
            0) {
            return font;
        }
    }
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

int WidestText(const QFont& font, const QStringList& texts) {
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest;
}

}  // namespace

int LineEditTextRoom(const QLineEdit& box) {
    const int frame =
        box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &box) : 0;
    const QMargins margins = box.textMargins();
    // For example, the counter is frameless, has no margins and is 73 pixels wide, so it has 73 -
    // 4 = 69 pixels of room.
    return box.width() - 2 * frame - margins.left() - margins.right() - 4;
}

QFont SheetFont(double pointSize, const QStringList& texts, int width, bool bold) {
    QFont font = PreferredFont(pointSize, bold);
    // Stops at 5 points even if a text is still too wide.
    while (font.pointSizeF() > 5 && WidestText(font, texts) > width) {
        font.setPointSizeF(font.pointSizeF() - 0.25);
    }
    return font;
}

QFont ShrinkToFit(QFont font, double smallest, const std::function<bool(const QFont&)>& fits,
                  int narrowest) {
    // The size never drops below `smallest`. From 8.25 with smallest 7 it tries 8.0, 7.75, 7.5,
    // 7.25 and 7.0, then stops because 6.75 < 7. Stretch then goes 95, 90, 85 and on down to
    // `narrowest`, with each step checked.
    while (!fits(font) && font.pointSizeF() - 0.25 >= smallest)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    for (int stretch = 95; !fits(font) && stretch >= narrowest; stretch -= 5)
        font.setStretch(stretch);
    return font;
}

namespace {

// Values and counters may be drawn this much narrower (in %), no more: still readable.
constexpr int kNarrowestText = 85;

// Shows `text` in the largest fitting font down to the legible size (and `narrowest`); where
// it still does not fit, what `shorten` makes of it with that font.
void ShowFitted(QLineEdit& box, const QString& text, const QFont& font, int narrowest,
                const std::function<QString(const TextFits&)>& shorten) {
    const int room = LineEditTextRoom(box);
    // For one font, makes a test of whether a text fits the room; the metrics are built once per
    // font, not once per text.
    const auto fitsIn = [room](const QFont& candidate) {
        return [room, metrics = QFontMetrics(candidate)](const QString& shown) {
            return metrics.horizontalAdvance(shown) <= room;
        };
    };
    // Fitting judges the exact text only; shortening comes after, in whatever font this ends on.
    const QFont fitted = ShrinkToFit(
        font, kSmallestLegiblePoints,
        [&](const QFont& candidate) { return fitsIn(candidate)(text); }, narrowest);
    if (box.font() != fitted)
        box.setFont(fitted);
    const QString shown = shorten(fitsIn(fitted));
    if (box.text() != shown)
        box.setText(shown);
    // setText leaves the cursor at the end, which would scroll a long text to its tail; position 0
    // shows its start.
    box.setCursorPosition(0);
}

}  // namespace

void ShowValueFitted(QLineEdit& box, const QString& exact, const QFont& font,
                     const QString& decimalPoint) {
    ShowFitted(box, exact, font, kNarrowestText,
               [&](const TextFits& fits) { return ShortenedValueText(exact, decimalPoint, fits); });
}

void ShowCounterFitted(QLineEdit& box, const QString& text, const QFont& font) {
    ShowFitted(box, text, font, kNarrowestText,
               [&](const TextFits& fits) { return ShortenedCounterText(text, fits); });
}

}  // namespace morvane
