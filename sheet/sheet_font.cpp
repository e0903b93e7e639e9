#include "sheet/sheet_font.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>

namespace morvane {

namespace {

QFont PreferredFont(double pointSize, bool bold) {
    // Metric-compatible stand-ins first: they keep the layout's proportions.
    for (const char* family :
         {"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arimo", "Arial"}) {
        QFont font(QString::fromLatin1(family));
        font.setPointSizeF(pointSize);
        font.setBold(bold);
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
    return box.width() - 2 * frame - margins.left() - margins.right() - 4;
}

QFont SheetFont(double pointSize, const QStringList& texts, int width, bool bold) {
    QFont font = PreferredFont(pointSize, bold);
    while (font.pointSizeF() > 5 && WidestText(font, texts) > width) {
        font.setPointSizeF(font.pointSizeF() - 0.25);
    }
    return font;
}

QFont ShrinkToFit(QFont font, double smallest, const std::function<bool(const QFont&)>& fits) {
    while (!fits(font) && font.pointSizeF() - 0.25 >= smallest)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    for (int stretch = 95; !fits(font) && stretch >= 75; stretch -= 5)
        font.setStretch(stretch);
    return font;
}

void FitLineEditFont(QLineEdit& box, const QFont& font) {
    const int room = LineEditTextRoom(box);
    const QString text = box.text();
    const QFont fitted = ShrinkToFit(font, kSmallestLegiblePoints, [&](const QFont& candidate) {
        return QFontMetrics(candidate).horizontalAdvance(text) <= room;
    });
    if (box.font() != fitted)
        box.setFont(fitted);
}

}  // namespace morvane
