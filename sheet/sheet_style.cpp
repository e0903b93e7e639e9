/*
 * A proxy style that draws group box frames as an etched outline with no fill and narrows the gap
 * before a check box's caption; every other element and metric goes to the base style.
 */
#include "sheet/sheet_style.h"

#include <QPainter>
#include <QStyleOption>

namespace morvane {

void SheetStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    if (element != PE_FrameGroupBox) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QRect r = option->rect;
    painter->save();
    painter->setPen(QColor(160, 160, 160));
    // A grey outline one pixel up and left of a white one gives the etched look, and nothing is
    // filled.
    painter->drawRect(r.adjusted(0, 0, -2, -2));
    painter->setPen(Qt::white);
    painter->drawRect(r.adjusted(1, 1, -1, -1));
    painter->restore();
}

int SheetStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                            const QWidget* widget) const {
    if (metric == PM_CheckBoxLabelSpacing)
        return 2;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

}  // namespace morvane
