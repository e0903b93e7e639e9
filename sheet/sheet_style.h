#pragma once

#include <QColor>
#include <QProxyStyle>

#include "texts/sheet_background.h"

namespace morvane {

// The window's grey, behind the sheet and in its read-only boxes.
inline constexpr QColor kSheetBackground(kSheetBackgroundGrey, kSheetBackgroundGrey,
                                          kSheetBackgroundGrey);

// The sheet's changes to the platform style, for the controls that use it:
// - frames are an etched outline on the window's own background (some styles, Fusion among
//   them, fill a group box with a darker shade, which a snapshot would show as a panel of its
//   own instead of the window's grey);
// - a check box keeps a narrow gap before its caption, so that the chart-type box's "B" fits
//   beside its box.
class SheetStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

}  // namespace morvane
