// What the sheet shows must be readable: whole or plainly shortened texts, normal colours.
#include <cmath>

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>

#include "chart_test_records.h"
#include "sheet/sheet_font.h"
#include "texts/value_text.h"
#include "window_test_support.h"

namespace morvane {
namespace {

using testing::WindowFixture;

const QString kLegacy = QStringLiteral(MORVANE_TEST_DATA "/legacy-gr37-2018.txt");

// Values and counters are drawn no smaller than this.
constexpr double kReadablePoints = 7;

// The box's text fits it, in a readable font.
void ExpectFittingAndReadable(const QLineEdit& box) {
    EXPECT_LE(QFontMetrics(box.font()).horizontalAdvance(box.text()), LineEditTextRoom(box))
        << box.text().toStdString();
    EXPECT_GE(box.font().pointSizeF(), kReadablePoints) << box.text().toStdString();
}

// The darkest grey level among the widget's pixels.
int DarkestLevel(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    widget.render(&image);
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    }
    return darkest;
}

TEST(SheetDisplay, OnlyTheTwoFrameCaptionsAreGrey) {
    WindowFixture f;
    const QColor grey(128, 128, 128);
    EXPECT_EQ(f.window.EpsFrame()->palette().color(QPalette::WindowText), grey);
    EXPECT_EQ(f.window.UhfFrame()->palette().color(QPalette::WindowText), grey);
    // Captions and unit labels draw in the normal text colour: black text has pixels far
    // darker than the caption grey.
    for (QWidget* widget : {static_cast<QWidget*>(f.window.ChannelSelector(0)),
                            static_cast<QWidget*>(f.window.ChannelSelector(52)),
                            static_cast<QWidget*>(f.window.UnitLabel(23))}) {
        EXPECT_NE(widget->palette().color(QPalette::WindowText), grey);
        EXPECT_LT(DarkestLevel(*widget), 80) << widget->objectName().toStdString();
    }
}

TEST(SheetDisplay, TheChartTypeBoxShowsItsWholeCaption) {
    WindowFixture f;
    QCheckBox* box = f.window.ChartTypeBox();
    EXPECT_EQ(box->text(), "B");
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const QRect caption = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    EXPECT_LE(caption.left() + QFontMetrics(box->font()).horizontalAdvance("B"), box->width());
    EXPECT_EQ(box->font().pointSizeF(), f.window.ClientArea()->font().pointSizeF());
}

TEST(SheetDisplay, EveryValueIsReadableAndWholeInTheTooltip) {
    WindowFixture f;
    f.dialog.answer = {kLegacy};
    f.commands.OpenTextFiles();
    for (int channel = 0; channel < kChannelCount; ++channel) {
        QLineEdit* box = f.window.ValueBox(channel);
        ExpectFittingAndReadable(*box);
        const QString exact = f.window.SheetTexts()[channel].value;
        EXPECT_EQ(box->toolTip(), exact) << channel;
        // Shortened: plainly cut, or rounded to six or more significant digits.
        if (box->text() != exact && !box->text().endsWith(kOverflowMark)) {
            const double whole = QString(exact).replace(',', '.').toDouble();
            const double shown = QString(box->text()).replace(',', '.').toDouble();
            EXPECT_NEAR(shown, whole, 5e-6 * std::abs(whole)) << exact.toStdString();
        }
    }
    // A short value keeps the sheet's font.
    EXPECT_EQ(f.window.ValueBox(21)->font().pointSizeF(),
              f.window.ClientArea()->font().pointSizeF());
    // Emptied boxes have no tooltip left.
    f.window.ClearValueBoxes();
    EXPECT_EQ(f.window.ValueBox(0)->toolTip(), "");
}

TEST(SheetDisplay, ALongValueShowsRoundedWhileTheFilesKeepItWhole) {
    QTemporaryDir dir;
    WindowFixture f;
    f.session.ResetRecordCounts();
    testing::AppendTestRecord(f.session, BeaconKind::Eps, "2026-11-28 10:00:00",
                              {{36, 1.36999999999998}});
    f.session.inputPath = dir.filePath("pass.txt").toStdString();
    f.window.RefreshAfterLoad();
    const QString exact = QStringLiteral("1.36999999999998");
    ASSERT_EQ(f.window.SheetTexts()[36].value, exact);
    QLineEdit* box = f.window.ValueBox(36);
    ExpectFittingAndReadable(*box);
    EXPECT_EQ(box->toolTip(), exact);
    // As many digits as fit, at least six, rounded: 1.37000...
    EXPECT_TRUE(box->text().startsWith("1.37000")) << box->text().toStdString();
    EXPECT_LT(box->text().size(), exact.size());

    f.commands.WriteTlmFile();
    QFile tlm(dir.filePath("pass.tlm"));
    ASSERT_TRUE(tlm.open(QIODevice::ReadOnly));
    EXPECT_TRUE(tlm.readAll().contains("1.36999999999998"));

    // A box made wide enough shows the whole text again.
    f.window.show();
    box->resize(box->width() * 3, box->height());
    EXPECT_EQ(box->text(), exact);
    EXPECT_EQ(box->font().pointSizeF(), f.window.ClientArea()->font().pointSizeF());
}

TEST(SheetDisplay, TheRecordCounterStaysReadable) {
    WindowFixture f;
    f.session.ResetRecordCounts();
    for (int i = 0; i < 10008; ++i)
        f.session.AppendRecord(BeaconKind::Eps);
    f.window.RefreshAfterLoad();
    f.window.Navigator()->setValue(10008);
    EXPECT_EQ(f.window.RecordCounter()->text(), "#10008 / 10008");
    ExpectFittingAndReadable(*f.window.RecordCounter());

    // Too long for the box even in a narrower font: the record number stays.
    const QString counter = QStringLiteral("#543287 / 1000000");
    ShowCounterFitted(*f.window.RecordCounter(), counter, f.window.ClientArea()->font());
    ExpectFittingAndReadable(*f.window.RecordCounter());
    const QString shown = f.window.RecordCounter()->text();
    EXPECT_TRUE(shown == counter || shown == "#543287" + QString(kOverflowMark))
        << shown.toStdString();
}

TEST(SheetDisplay, TheFramesInteriorIsTheWindowsGrey) {
    WindowFixture f;
    f.window.show();
    const QImage picture = f.window.CaptureClientArea();
    // Inside the EPS frame where row 17 leaves its third cell empty, and between the UHF cells.
    for (const QPoint point : {QPoint(8 + 520, 8 + 280), QPoint(8 + 300, 312 + 95)})
        EXPECT_EQ(picture.pixelColor(point), QColor(240, 240, 240))
            << point.x() << "," << point.y();
}

}  // namespace
}  // namespace morvane
