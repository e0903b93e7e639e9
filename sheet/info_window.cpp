/*
 * Builds the fixed-size about window from four labels and a framed version line, all at fixed
 * places, and centres it on the primary screen. The labels are a title, the version line, a
 * painted illustration and a grey disclaimer. Three static helpers supply the version text, the
 * disclaimer and the pixmap; the constructor uses them, but they need no window. Closing deletes
 * the window, and Escape closes it.
 */
#include "sheet/info_window.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScreen>

#include "core/version.h"
#include "sheet/keyboard_access.h"
#include "sheet/sheet_font.h"
#include "sheet/sheet_layout.h"
#include "texts/qt_text.h"

namespace morvane {

// With no parent the window is top level. The flags leave only a title and a close button, and on
// Windows they fix the size.
InfoWindow::InfoWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Info"));
    setWindowTitle(QStringLiteral("Info"));
    // Closing deletes the window and its labels with it, so pointers from the label accessors are
    // not to be used after close.
    setAttribute(Qt::WA_DeleteOnClose);
    CloseOnEscape(*this);
    setFixedSize(Px(8565), Px(4875));
    // The white palette shows only because the background is filled automatically.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    auto* title = title_ = new QLabel(ToQString(kProgramName), this);
    title->setObjectName(QStringLiteral("Label1"));
    title->setGeometry(TwipsRect(120, 120, 3615, 375));
    title->setFont(SheetFont(13.5, {title->text()}, Px(3615)));

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(TwipsRect(120, 1440, 3375, 615));
    auto* version = version_ = new QLabel(frame);
    version->setObjectName(QStringLiteral("Label2"));
    version->setGeometry(TwipsRect(120, 240, 3135, 255));
    version->setAlignment(Qt::AlignCenter);
    // The version font is chosen for the same text the label receives at the end of the
    // constructor.
    version->setFont(SheetFont(8.25, {VersionLine()}, Px(3135)));

    auto* image = illustration_ = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(TwipsRect(3960, 120, 4500, 3225));
    image->setPixmap(Illustration());
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* disclaimer = disclaimer_ = new QLabel(this);
    disclaimer->setObjectName(QStringLiteral("Label11"));
    disclaimer->setGeometry(TwipsRect(120, 3480, 8295, 1215));
    disclaimer->setWordWrap(true);
    disclaimer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    disclaimer->setFont(arial);
    QPalette grey = disclaimer->palette();
    grey.setColor(QPalette::WindowText, QColor(128, 128, 128));
    disclaimer->setPalette(grey);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // rect() is in the window's own coordinates, so subtracting its centre puts the window's
        // centre on the middle of the available screen area. Without a primary screen, the window
        // keeps its default position.
        move(screen->availableGeometry().center() - rect().center());
    }

    // What the window sets when it loads.
    version->setText(VersionLine());
    disclaimer->setText(Disclaimer());
}

QString InfoWindow::VersionLine() {
    return QStringLiteral("Version ") + ToQString(kVersion) + QStringLiteral("    (") +
           ToQString(kVersionDate) + QStringLiteral(")");
}

QString InfoWindow::Disclaimer() {
    return QStringLiteral(
        "THE SOFTWARE IS PROVIDED \"AS IS\" AND THE AUTHOR DISCLAIMS ALL WARRANTIES WITH REGARD "
        "TO THIS SOFTWARE INCLUDING ALL IMPLIED WARRANTIES OF MERCHANTABILITY AND FITNESS. IN NO "
        "EVENT SHALL THE AUTHOR BE LIABLE FOR ANY SPECIAL, DIRECT, INDIRECT, OR CONSEQUENTIAL "
        "DAMAGES OR ANY DAMAGES WHATSOEVER RESULTING FROM LOSS OF USE, DATA OR PROFITS, WHETHER "
        "IN AN ACTION OF CONTRACT, NEGLIGENCE OR OTHER TORTIOUS ACTION, ARISING OUT OF OR IN "
        "CONNECTION WITH THE USE OR PERFORMANCE OF THIS SOFTWARE.");
}

QPixmap InfoWindow::Illustration() {
    // Every shape uses fixed numbers, so each call paints the same picture.
    QPixmap pixmap(300, 215);
    pixmap.fill(QColor(8, 12, 40));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Stars.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 230, 255));
    for (int i = 0; i < 60; ++i) {
        // Stars step through the width and the top 130 rows by fixed multipliers: star 0 is at
        // (13, 29) and star 1 at (110, 82). Every fifth star, star 0 among them, is drawn larger.
        const int x = (i * 97 + 13) % 300;
        const int y = (i * 53 + 29) % 130;
        const double r = (i % 5 == 0) ? 1.4 : 0.8;
        p.drawEllipse(QPointF(x, y), r, r);
    }
    // The Earth's limb with its glow.
    QRadialGradient earth(QPointF(150, 560), 420);
    earth.setColorAt(0.0, QColor(40, 110, 200));
    earth.setColorAt(0.88, QColor(30, 80, 160));
    earth.setColorAt(0.95, QColor(120, 190, 255));
    earth.setColorAt(1.0, QColor(8, 12, 40, 0));
    p.setBrush(earth);
    p.drawEllipse(QPointF(150, 560), 420, 420);
    // The satellite: a cube with two solar wings and an antenna.
    p.translate(150, 80);
    p.rotate(-12);
    p.setBrush(QColor(30, 50, 110));
    p.setPen(QPen(QColor(170, 190, 230), 1));
    for (int side : {-1, 1}) {
        // Each wing is 70 pixels wide, from 22 to 92 on its side. Four inner lines at 14-pixel
        // steps split it into five cells. The short line joins the body's edge at 16 to the wing
        // at 22.
        const QRectF wing(side < 0 ? -92 : 22, -12, 70, 24);
        p.drawRect(wing);
        for (int cell = 1; cell < 5; ++cell) {
            p.drawLine(QPointF(wing.left() + cell * 14, wing.top()),
                       QPointF(wing.left() + cell * 14, wing.bottom()));
        }
        p.drawLine(QPointF(side * 16, 0), QPointF(side * 22, 0));
    }
    p.setBrush(QColor(200, 200, 205));
    p.setPen(QPen(QColor(90, 90, 100), 1));
    p.drawRect(QRectF(-16, -16, 32, 32));
    p.setBrush(QColor(220, 170, 60));
    p.drawRect(QRectF(-10, -10, 20, 20));
    p.setPen(QPen(QColor(220, 220, 220), 1.5));
    p.drawLine(QPointF(0, -16), QPointF(-6, -44));
    p.drawLine(QPointF(0, 16), QPointF(8, 40));
    // Radio waves towards the ground station.
    p.resetTransform();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 220, 120, 180), 1.5));
    for (int ring = 1; ring <= 3; ++ring) {
        // Qt arc angles are in sixteenths of a degree, so each arc runs from 200 to 340 degrees,
        // along the lower side. Each ring grows by 14 pixels in half-width and 10 in half-height.
        p.drawArc(QRectF(150 - 14 * ring, 120 - 10 * ring, 28 * ring, 20 * ring), 200 * 16,
                  140 * 16);
    }
    return pixmap;
}

}  // namespace morvane
