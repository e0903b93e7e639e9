#pragma once

#include <QProxyStyle>

namespace morvane {

// The style of the sheet's frames: an etched outline on the window's own background. Some
// styles (Fusion) fill a group box with a darker shade, which a snapshot would then show as a
// panel of its own instead of the window's grey.
class EtchedFrameStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace morvane
