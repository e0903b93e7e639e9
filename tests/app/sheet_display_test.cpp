// What the sheet shows must be readable: whole texts, normal colours.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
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

#include "sheet/sheet_font.h"
#include "window_test_support.h"

namespace morvane {
namespace {

using testing::WindowFixture;

const QString kLegacy = QStringLiteral(MORVANE_TEST_DATA "/legacy-gr37-2018.txt");

// The box shows its whole text in a legible font.
void ExpectWholeAndLegible(const QLineEdit& box) {
    EXPECT_LE(QFontMetrics(box.font()).horizontalAdvance(box.text()), LineEditTextRoom(box))
        << box.text().toStdString();
    EXPECT_GE(box.font().pointSizeF(), kSmallestLegiblePoints) << box.text().toStdString();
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

TEST(SheetDisplay, LongValuesFitTheirBoxAndShowWholeInTheTooltip) {
    WindowFixture f;
    f.dialog.answer = {kLegacy};
    f.commands.OpenTextFiles();
    QLineEdit* clock = f.window.ValueBox(0);
    EXPECT_EQ(clock->text(), "1515964510");
    EXPECT_EQ(clock->toolTip(), "1515964510");
    ExpectWholeAndLegible(*clock);
    // A short value keeps the sheet's font.
    EXPECT_EQ(f.window.ValueBox(21)->font().pointSizeF(), f.window.ClientArea()->font().pointSizeF());
    for (int channel = 0; channel < kChannelCount; ++channel)
        ExpectWholeAndLegible(*f.window.ValueBox(channel));
    // Emptied boxes have no tooltip left.
    f.window.ClearValueBoxes();
    EXPECT_EQ(clock->toolTip(), "");
}

TEST(SheetDisplay, TheRecordCounterShowsItsWholeTextAtAnyCount) {
    WindowFixture f;
    f.session.ResetRecordCounts();
    for (int i = 0; i < 10008; ++i)
        f.session.AppendRecord(BeaconKind::Eps);
    f.window.RefreshAfterLoad();
    f.window.Navigator()->setValue(10008);
    EXPECT_EQ(f.window.RecordCounter()->text(), "#10008 / 10008");
    ExpectWholeAndLegible(*f.window.RecordCounter());

    // The widest text up to 9,999,999 records.
    f.window.RecordCounter()->setText("#9999999 / 9999999");
    FitLineEditFont(*f.window.RecordCounter(), f.window.ClientArea()->font());
    ExpectWholeAndLegible(*f.window.RecordCounter());
}

TEST(SheetDisplay, TheFramesInteriorIsTheWindowsGrey) {
    WindowFixture f;
    f.window.show();
    const QImage picture = f.window.CaptureClientArea();
    // Inside the EPS frame where row 17 leaves its third cell empty, and between the UHF cells.
    for (const QPoint point : {QPoint(8 + 520, 8 + 280), QPoint(8 + 300, 312 + 95)})
        EXPECT_EQ(picture.pixelColor(point), QColor(240, 240, 240)) << point.x() << "," << point.y();
}

}  // namespace
}  // namespace morvane
