#pragma once

#include <QPixmap>
#include <QWidget>

namespace morvane {

// The about box: name, version line, an illustration and the warranty disclaimer. Modeless and
// without an owner.
class InfoWindow : public QWidget {
  public:
    InfoWindow();

    static QString VersionLine();
    static QString Disclaimer();
    // The 300 x 215 pixel illustration: the satellite over the Earth's limb.
    static QPixmap Illustration();
};

}  // namespace morvane
