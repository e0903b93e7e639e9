#include "sheet/sheet_font.h"

#include <QFontInfo>
#include <QFontMetrics>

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

QFont SheetFont(double pointSize, const QStringList& texts, int width, bool bold) {
    QFont font = PreferredFont(pointSize, bold);
    while (font.pointSizeF() > 5 && WidestText(font, texts) > width) {
        font.setPointSizeF(font.pointSizeF() - 0.25);
    }
    return font;
}

}  // namespace morvane
