// The chart in the window: with the navigator, Go to Record, several channels, zoom across the
// files of a load, and pictures of the chart.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "chart_test_records.h"
#include "sheet/history_chart.h"
#include "window_test_support.h"

namespace morvane {
namespace {

using testing::WindowFixture;

// Both paths lie in the directory the build passes as MORVANE_TEST_DATA.
const QString kLegacy = QStringLiteral(MORVANE_TEST_DATA "/legacy-gr37-2018.txt");
const QString kKiss = QStringLiteral(MORVANE_TEST_DATA "/grsatellites-2026.kss");

// A thousand EPS records a minute apart, shown as after a load.
void LoadThousand(WindowFixture& f) {
    // Record i + 1 is stamped i minutes after midnight, so record 601 is at 10:00 and record 201
    // at 03:20; channel 15 cycles through 0..6.
    f.session.ResetRecordCounts();
    for (int i = 0; i < 1000; ++i) {
        const std::string time = QStringLiteral("2026-11-28 %1:%2:00")
                                     .arg(i / 60, 2, 10, QChar('0'))
                                     .arg(i % 60, 2, 10, QChar('0'))
                                     .toStdString();
        testing::AppendTestRecord(f.session, BeaconKind::Eps, time.c_str(), {{15, i % 7}});
    }
    f.window.RefreshAfterLoad();
}

TEST(ChartWindow, ClickingABarShowsItsRecordAndTheNavigatorsRecordIsMarked) {
    WindowFixture f;
    f.dialog.answer = {kLegacy};
    f.commands.OpenTextFiles();
    HistoryChart* chart = f.window.Chart();
    // Right after a load the chart marks record 1, where the navigator stands.
    EXPECT_EQ(chart->MarkedRow(), 1);
    // A click at record 10's x moves the navigator, the counter, the sheet and the mark together.
    QTest::mouseClick(chart, Qt::LeftButton, {}, QPoint(static_cast<int>(chart->XOfRow(10)), 150));
    EXPECT_EQ(f.window.Navigator()->value(), 10);
    EXPECT_EQ(f.window.RecordCounter()->text(), "#10 / 24");
    // Channel 0's value shows here as a whole number.
    EXPECT_EQ(f.window.SheetTexts()[0].value,
              QString::number(static_cast<qint64>(f.session.epsStore.Record(10)->values[0])));
    EXPECT_EQ(chart->MarkedRow(), 10);
    // Moving the navigator alone also moves the chart's mark.
    f.window.Navigator()->setValue(3);
    EXPECT_EQ(chart->MarkedRow(), 3);
}

TEST(ChartWindow, TheNavigatorTakesTheKeyboard) {
    WindowFixture f;
    LoadThousand(f);
    QScrollBar* navigator = f.window.Navigator();
    EXPECT_EQ(navigator->focusPolicy(), Qt::StrongFocus);
    // With 1000 records a page is 10. From 1, Right gives 2, Page Down gives 12 and then 22, Page
    // Up gives 12, Left gives 11 and End gives 1000. Page Down on the last record and Page Up on
    // the first stay put.
    const struct {
        Qt::Key key;
        int value;
    } steps[] = {
        {Qt::Key_Right, 2},       {Qt::Key_PageDown, 12}, {Qt::Key_PageDown, 22},
        {Qt::Key_PageUp, 12},     {Qt::Key_Left, 11},     {Qt::Key_End, 1000},
        {Qt::Key_PageDown, 1000}, {Qt::Key_Home, 1},      {Qt::Key_PageUp, 1},
    };
    for (const auto& step : steps) {
        QTest::keyClick(navigator, step.key);
        EXPECT_EQ(navigator->value(), step.value) << step.key;
    }
    EXPECT_EQ(f.window.RecordCounter()->text(), "#1 / 1000");
    // A click in the track still steps by one record.
    EXPECT_EQ(navigator->pageStep(), 1);
}

TEST(ChartWindow, GoToRecordTakesANumberOrAUtcTime) {
    WindowFixture f;
    LoadThousand(f);
    HistoryChart* chart = f.window.Chart();
    // A zoom with a span of 100, which GoToRecord must keep.
    chart->SetVisibleXRange({0, 100});
    const struct {
        const char* typed;
        int record;
    } found[] = {{"500", 500}, {"#7", 7}, {"2026-11-28 10:00", 601}, {"2026-11-28 03:20:29", 201}};
    for (const auto& c : found) {
        f.chartDialogs.record = QString::fromLatin1(c.typed);
        f.chartCommands.GoToRecord();
        EXPECT_EQ(f.window.Navigator()->value(), c.record) << c.typed;
        EXPECT_EQ(chart->MarkedRow(), c.record);
        // The record comes into view, the zoom kept.
        EXPECT_GE(c.record - 0.5, chart->VisibleXRange().low) << c.typed;
        EXPECT_LE(c.record - 0.5, chart->VisibleXRange().high) << c.typed;
        EXPECT_NEAR(chart->VisibleXRange().Span(), 100, 1e-9);
    }
    // Past the last record, the navigator stays on 201 and the status line gives the valid range.
    f.chartDialogs.record = QStringLiteral("1001");
    f.chartCommands.GoToRecord();
    EXPECT_EQ(f.window.Navigator()->value(), 201);
    EXPECT_EQ(f.window.StatusLine()->text(),
              "Go to record: there is no record 1001: records run from 1 to 1000");
    f.chartDialogs.record = std::nullopt;  // cancelled
    f.chartCommands.GoToRecord();
    EXPECT_EQ(f.window.Navigator()->value(), 201);
}

// Two copies of the 24-record legacy file make one load of 48 records.
TEST(ChartWindow, ZoomStaysForTheNextFileOfALoadAndEndsWithANewLoad) {
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("a.txt"));
    const QString second = dir.filePath(QStringLiteral("b.txt"));
    QFile::copy(kLegacy, first);
    QFile::copy(kLegacy, second);
    WindowFixture f;
    HistoryChart* chart = f.window.Chart();
    // The user zooms while the load yields before its second file.
    bool zoomed = false;
    // The status line shows the second file's path when the load reaches it, so the zoom is set
    // between the two files.
    QObject::connect(f.window.StatusLine(), &QLineEdit::textChanged, [&](const QString& text) {
        if (!zoomed && text == second) {
            chart->SetVisibleXRange({5, 15});
            zoomed = true;
        }
    });
    f.dialog.answer = {first, second};
    f.commands.OpenTextFiles();
    ASSERT_TRUE(zoomed);
    // Both files' rows are charted, and the 5..15 zoom set mid-load survives.
    EXPECT_EQ(chart->RowCount(), 48);
    EXPECT_TRUE(chart->XZoomed());
    EXPECT_EQ(chart->VisibleXRange(), (AxisRange{5, 15}));

    f.dialog.answer = {kLegacy};
    f.commands.OpenTextFiles();
    // A new one-file load drops the zoom and shows its 24 records in full.
    EXPECT_FALSE(chart->XZoomed());
    EXPECT_EQ(chart->VisibleXRange(), (AxisRange{0, 24}));
}

TEST(ChartWindow, CtrlClickAddsChannelsOfOneBeaconAndAPlainClickReturnsToOne) {
    WindowFixture f;
    HistoryChart* chart = f.window.Chart();
    auto ctrlClick = [&](int channel) {
        QTest::mouseClick(f.window.ChannelSelector(channel), Qt::LeftButton, Qt::ControlModifier,
                          QPoint(5, 8));
    };
    ctrlClick(41);  // with nothing selected yet, Ctrl+click selects
    EXPECT_EQ(f.session.selectedChannel, 41);
    EXPECT_EQ(f.window.ChartChannels(), (std::vector<int>{41}));
    // After this load channel 15 is selected, so the Ctrl+clicks add 30, 29 and 23 behind it.
    f.commands.OpenPaths({kKiss});
    ctrlClick(30);
    ctrlClick(29);
    ctrlClick(23);
    EXPECT_EQ(f.window.ChartChannels(), (std::vector<int>{15, 30, 29, 23}));
    ASSERT_EQ(chart->SeriesCount(), 4);
    EXPECT_EQ(chart->SeriesCaption(2), "Battery Curr");
    // Series 1 is channel 30, and its value at record 3 is that record's stored value.
    EXPECT_EQ(chart->SeriesValue(1, 3), f.session.epsStore.Record(3)->values[30]);
    EXPECT_TRUE(f.window.ChannelSelector(29)->isChecked());
    EXPECT_EQ(f.window.ChartFrame()->title(), "Boot Reason #10");

    ctrlClick(24);  // a fifth
    // A fifth channel is refused and its selector is left unchecked.
    EXPECT_EQ(f.window.StatusLine()->text(), "a chart shows at most 4 channels");
    EXPECT_FALSE(f.window.ChannelSelector(24)->isChecked());
    ctrlClick(29);  // off again
    EXPECT_EQ(f.window.ChartChannels(), (std::vector<int>{15, 30, 23}));
    EXPECT_FALSE(f.window.ChannelSelector(29)->isChecked());
    // Channel 56 is a UHF channel while the charted ones are EPS, so it is refused and three
    // series remain.
    ctrlClick(56);
    EXPECT_EQ(f.window.StatusLine()->text(),
              "EPS and UHF records do not pair: a chart shows channels of one beacon only");
    EXPECT_EQ(chart->SeriesCount(), 3);

    // The chart type keeps the channels; a plain click returns to one.
    f.window.ChartTypeBox()->click();
    EXPECT_EQ(chart->SeriesCount(), 3);
    // A plain click ends the multi-channel chart and unchecks the channels that had been added.
    f.window.ChannelSelector(41)->click();
    EXPECT_EQ(f.window.ChartChannels(), (std::vector<int>{41}));
    EXPECT_EQ(chart->SeriesCount(), 1);
    EXPECT_FALSE(f.window.ChannelSelector(30)->isChecked());
    EXPECT_FALSE(f.window.ChannelSelector(23)->isChecked());
}

TEST(ChartWindow, AChannelKeepsItsColourAndCtrlClickOnTheSelectedOneHandsTheSelectionOn) {
    WindowFixture f;
    HistoryChart* chart = f.window.Chart();
    auto ctrlClick = [&](int channel) {
        QTest::mouseClick(f.window.ChannelSelector(channel), Qt::LeftButton, Qt::ControlModifier,
                          QPoint(5, 8));
    };
    auto colours = [&] {
        std::vector<QColor> shown;
        for (int s = 0; s < chart->SeriesCount(); ++s)
            shown.push_back(chart->ColourOf(s));
        return shown;
    };
    f.commands.OpenPaths({kKiss});
    ctrlClick(30);
    ctrlClick(29);
    ctrlClick(23);
    // Colours are in chart order, so before[1] belongs to channel 30.
    const std::vector<QColor> before = colours();  // 15, 30, 29, 23
    ctrlClick(30);
    EXPECT_EQ(colours(), (std::vector<QColor>{before[0], before[2], before[3]}));
    // Removing 30 freed before[1], so channel 24 takes it while the others keep theirs.
    ctrlClick(24);  // takes the colour that is free
    EXPECT_EQ(colours(), (std::vector<QColor>{before[0], before[2], before[3], before[1]}));

    // On the selected channel: the next charted one is selected, each keeps its colour.
    ctrlClick(15);
    EXPECT_EQ(f.window.ChartChannels(), (std::vector<int>{29, 23, 24}));
    EXPECT_EQ(f.session.selectedChannel, 29);
    EXPECT_TRUE(f.window.ChartFrame()->title().startsWith("Battery Curr"));
    EXPECT_FALSE(f.window.ChannelSelector(15)->isChecked());
    for (int channel : {29, 23, 24})
        EXPECT_TRUE(f.window.ChannelSelector(channel)->isChecked()) << channel;
    EXPECT_EQ(colours(), (std::vector<QColor>{before[2], before[3], before[1]}));
    EXPECT_EQ(chart->SeriesCaption(0), "Battery Curr");

    // Charted alone, it stays, and the status line says why.
    ctrlClick(23);
    ctrlClick(24);
    // 29 is now the only charted channel and also the selected one, so Ctrl+click leaves it in the
    // chart.
    ctrlClick(29);
    EXPECT_EQ(f.window.ChartChannels(), (std::vector<int>{29}));
    EXPECT_TRUE(f.window.ChannelSelector(29)->isChecked());
    EXPECT_EQ(f.window.StatusLine()->text(),
              "channel 29 is the selected channel and stays charted: Ctrl+click other channels "
              "to add them, click one to select it");
}

TEST(ChartWindow, SaveChartWritesAPngOrAnSvgPicture) {
    QTemporaryDir dir;
    WindowFixture f;
    f.commands.OpenPaths({kKiss});

    f.chartDialogs.picturePath = dir.filePath(QStringLiteral("chart.png"));
    f.chartCommands.SaveChart();
    // The suggested name is the loaded file's base name followed by -chart.png.
    EXPECT_TRUE(f.chartDialogs.suggestion.endsWith("grsatellites-2026-chart.png"));
    const QImage png(f.chartDialogs.picturePath);
    ASSERT_FALSE(png.isNull());
    // The picture has the chart's own width.
    EXPECT_EQ(png.width(), f.window.Chart()->width());
    EXPECT_GT(png.height(), f.window.Chart()->height());  // the title above it
    EXPECT_EQ(f.window.StatusLine()->text(), f.chartDialogs.picturePath + " has been written");

    // An upper-case .SVG extension still writes SVG text, with the chart's title in it.
    f.chartDialogs.picturePath = dir.filePath(QStringLiteral("chart.SVG"));
    f.chartCommands.SaveChart();
    QFile svg(f.chartDialogs.picturePath);
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    EXPECT_NE(text.indexOf("<svg"), -1);
    EXPECT_NE(text.indexOf("Boot Reason #10"), -1);

    // A path whose folders do not exist fails, and the status line says so.
    f.chartDialogs.picturePath = dir.filePath(QStringLiteral("missing/folder/chart.png"));
    f.chartCommands.SaveChart();
    EXPECT_TRUE(f.window.StatusLine()->text().startsWith("Could not write "));
}

}  // namespace
}  // namespace morvane
