#pragma once

#include <vector>

#include <QProxyStyle>

class QMenuBar;
class QWidget;

namespace morvane {

// Menus in this style underline their access keys only while those are of use: while Alt is
// held, and while a menu bar has the keyboard (after F10, a tap of Alt or Alt and a letter).
// A tap of Alt gives the menu bar the keyboard in every base style, and the item the arrows
// reach there is marked as an open one is (some styles, Fusion among them, mark none).
class AccessKeyStyle : public QProxyStyle {
  public:
    AccessKeyStyle();

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

  protected:
    // Watches the whole application for Alt, which may go to any of its windows.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void SetAltHeld(bool held);

    bool altHeld_ = false;
};

// The menu bar takes the keyboard as after a tap of Alt (its first menu highlighted, the arrows
// and access keys move in it, Escape gives the keyboard back); in it, the same leaves it. The bar
// is to be in AccessKeyStyle.
void ToggleMenuBarKeyboard(QMenuBar& bar);

// Escape closes the window.
void CloseOnEscape(QWidget& window);

// Tab visits the widgets in this order.
void ChainTabOrder(const std::vector<QWidget*>& widgets);

}  // namespace morvane
