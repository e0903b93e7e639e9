#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;

namespace morvane {

// The about box: name, version line, an illustration and the warranty disclaimer. Modeless,
// without an owner; Escape closes it. Historical control names (objectName): the window Info,
// TitleLabel() Label1, the version frame Frame1, VersionLabel() Label2, IllustrationLabel()
// Image1, DisclaimerLabel() Label11.
class InfoWindow : public QWidget {
  public:
    InfoWindow();

    QLabel* TitleLabel() const { return title_; }
    QLabel* VersionLabel() const { return version_; }
    QLabel* IllustrationLabel() const { return illustration_; }
    QLabel* DisclaimerLabel() const { return disclaimer_; }

    static QString VersionLine();
    static QString Disclaimer();
    // The 300 x 215 pixel illustration: the satellite over the Earth's limb.
    static QPixmap Illustration();

  private:
    QLabel* title_ = nullptr;
    QLabel* version_ = nullptr;
    QLabel* illustration_ = nullptr;
    QLabel* disclaimer_ = nullptr;
};

}  // namespace morvane
