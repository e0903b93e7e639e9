/*
 * Maps limit levels to value-box colours. Provides a frame widget that outlines the selected value
 * box while leaving its colour visible.
 */
#include "sheet/limit_marks.h"

#include <QPainter>

namespace morvane {

const QColor SelectionFrame::kColour(0, 84, 200);

QColor LevelColour(LimitLevel level) {
    switch (level) {
        case LimitLevel::Green:
            return QColor(170, 230, 170);
        case LimitLevel::Yellow:
            return QColor(255, 225, 90);
        case LimitLevel::Red:
            return QColor(255, 130, 130);
        case LimitLevel::None:
            break;
    }
    // Any level without a colour of its own, None included, gives white.
    return Qt::white;
}

SelectionFrame::SelectionFrame(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SelectionFrame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void SelectionFrame::Mark(QWidget* box) {
    // Reparents only when needed, because the box's geometry is in its parent's coordinates; raise
    // then keeps the frame above the box.
    if (parentWidget() != box->parentWidget())
        setParent(box->parentWidget());
    setGeometry(box->geometry());
    show();
    raise();
}

void SelectionFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(kColour, kWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // The rectangle is inset by half the pen width, so the 2-pixel line lies wholly inside the
    // widget instead of being half clipped.
    painter.drawRect(
        QRectF(rect()).adjusted(kWidth / 2.0, kWidth / 2.0, -kWidth / 2.0, -kWidth / 2.0));
}

}  // namespace morvane
