#include <gtest/gtest.h>
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "sheet/history_chart.h"
#include "sheet/messages_window.h"
#include "window_test_support.h"

namespace morvane {
namespace {

using testing::WindowFixture;

// Built by string-literal concatenation with the MORVANE_TEST_DATA macro, so the path is fixed at
// compile time; the load test shows this file holds 24 EPS and 12 UHF records.
const QString kLegacy = QStringLiteral(MORVANE_TEST_DATA "/legacy-gr37-2018.txt");

// The window marks selection through the Base palette role: (255,255,192) for the selected
// channel's box, white for the others, and (240,240,240) before any selection.
QColor BoxColour(QLineEdit* box) {
    return box->palette().color(QPalette::Base);
}

TEST(MainWindow, LayoutFollowsTheSheetsTwipsAtFifteenPerPixel) {
    WindowFixture f;
    struct Place {
        QWidget* widget;
        QRect expected;
    };
    // Each rectangle is relative to the widget's parent, which is why ChannelSelector(0) and
    // ChannelSelector(52) share (8,16): one sits in EpsFrame, the other in UhfFrame, as the parent
    // checks below confirm. Chart likewise is placed inside ChartFrame.
    const Place places[] = {
        {f.window.ClientArea(), QRect(0, 0, 711, 796)},
        {f.window.EpsFrame(), QRect(8, 8, 697, 297)},
        {f.window.UhfFrame(), QRect(8, 312, 697, 105)},
        {f.window.TimeSpanLabel(), QRect(16, 424, 369, 17)},
        {f.window.ObcTimeLabel(), QRect(456, 424, 241, 17)},
        {f.window.ChartFrame(), QRect(8, 448, 697, 313)},
        {f.window.Chart(), QRect(8, 16, 681, 289)},
        {f.window.ChartTypeBox(), QRect(656, 288, 25, 17)},
        {f.window.SnapshotButton(), QRect(8, 768, 33, 21)},
        {f.window.StatusLine(), QRect(48, 768, 481, 19)},
        {f.window.RecordCounter(), QRect(544, 768, 73, 19)},
        {f.window.Navigator(), QRect(624, 768, 81, 25)},
        {f.window.ChannelSelector(0), QRect(8, 16, 129, 17)},  // EPS row 1, left
        {f.window.ValueBox(0), QRect(144, 16, 49, 19)},
        {f.window.UnitLabel(0), QRect(200, 16, 25, 17)},
        {f.window.ChannelSelector(9), QRect(8, 96, 129, 17)},  // row 6 holds 9, 13, 28
        {f.window.ChannelSelector(28), QRect(472, 96, 129, 17)},
        {f.window.ValueBox(49), QRect(376, 272, 49, 19)},       // row 17, middle
        {f.window.ChannelSelector(52), QRect(8, 16, 129, 17)},  // UHF row 1 falls: 52, 51, 50
        {f.window.ChannelSelector(50), QRect(472, 16, 129, 17)},
        {f.window.UnitLabel(63), QRect(432, 80, 25, 17)},  // UHF row 5 rises: 62, 63
    };
    for (const Place& place : places) {
        // Streaming the object name makes a failing rectangle say which widget it belongs to.
        EXPECT_EQ(place.widget->geometry(), place.expected)
            << place.widget->objectName().toStdString();
    }
    EXPECT_EQ(f.window.ChannelSelector(52)->parentWidget(), f.window.UhfFrame());
    EXPECT_EQ(f.window.ChannelSelector(48)->parentWidget(), f.window.EpsFrame());
    // Every radio button's preferred width must fit its fixed width, so no channel label is
    // clipped by the fixed layout.
    for (int channel = 0; channel < kChannelCount; ++channel) {
        QRadioButton* option = f.window.ChannelSelector(channel);
        EXPECT_LE(option->sizeHint().width(), option->width()) << option->text().toStdString();
    }
}

TEST(MainWindow, TitleMenusAndInitialState) {
    WindowFixture f;
    EXPECT_EQ(f.window.windowTitle(), "Morvane Telemetry Decoder");
    QStringList menus;
    for (QAction* action : f.window.menuBar()->actions())
        menus << action->text();
    EXPECT_EQ(menus, (QStringList{"&File", "&TLM File", "&Messages", "&Info"}));
    QStringList items;
    for (QAction* action : f.window.menuBar()->actions()[0]->menu()->actions())
        items << action->text();
    EXPECT_EQ(items, (QStringList{"Open &KISS File", "Open &Text File (gr-satellites)",
                                  "Open &SatNOGS Export", "&Connect to KISS Server...",
                                  "&Disconnect", "E&xit"}));
    EXPECT_EQ(f.window.EpsFrame()->title(), "EPS beacon");
    EXPECT_EQ(f.window.ChannelSelector(58)->text(), "allowed Relay Count");
    EXPECT_EQ(f.window.UnitLabel(41)->text(), "C");
    // Channel 45's unit is a single space and channel 56's is empty, and the two are kept
    // distinct; the selection test shows the space producing "( )" in the chart title.
    EXPECT_EQ(f.window.UnitLabel(45)->text(), " ");
    EXPECT_EQ(f.window.UnitLabel(56)->text(), "");
    EXPECT_TRUE(f.window.ChartTypeBox()->isChecked());
    EXPECT_EQ(f.window.ChartTypeBox()->text(), "B");
    EXPECT_EQ(f.window.SnapshotButton()->text(), "S");
    // Before any selection every value box is grey, not the white used for unselected boxes once a
    // channel is chosen.
    EXPECT_EQ(BoxColour(f.window.ValueBox(3)), QColor(240, 240, 240));
    EXPECT_EQ(f.window.Navigator()->value(), 1);
    EXPECT_EQ(f.window.ChartFrame()->title(), "");
}

TEST(MainWindow, NavigatingBeforeAnyLoadShowsNoValuesAndAnEmptyTotal) {
    WindowFixture f;
    // Called directly with nothing loaded: the navigator's starting value 1 gives "#1 / ", with no
    // total because there is no record count yet.
    f.window.NavigatorChanged();
    EXPECT_EQ(f.window.RecordCounter()->text(), "#1 / ");
    for (int channel : {0, 21, 41, 49, 55})
        EXPECT_EQ(f.window.ValueBox(channel)->text(), "") << channel;
    EXPECT_EQ(f.window.ObcTimeLabel()->text(), "");
    EXPECT_EQ(f.window.TimeSpanLabel()->text(), "");
}

TEST(MainWindow, SelectionIsSingleAcrossBothFramesAndColoursTheBoxes) {
    WindowFixture f;
    // A click updates session.selectedChannel and titles the chart with the channel name followed
    // by its unit in brackets.
    f.window.ChannelSelector(42)->click();
    EXPECT_EQ(f.session.selectedChannel, 42);
    EXPECT_EQ(f.window.ChartFrame()->title(), "SNS #2 Temp (C)");
    EXPECT_EQ(BoxColour(f.window.ValueBox(42)), QColor(255, 255, 192));
    EXPECT_EQ(BoxColour(f.window.ValueBox(41)), QColor(Qt::white));
    f.window.ChannelSelector(55)->click();
    EXPECT_FALSE(f.window.ChannelSelector(42)->isChecked());
    EXPECT_TRUE(f.window.ChannelSelector(55)->isChecked());
    // The selectors act as one exclusive group across both frames, so clicking the checked one
    // cannot leave all of them unchecked.
    f.window.ChannelSelector(55)->click();  // clicking the selected one keeps it selected
    EXPECT_TRUE(f.window.ChannelSelector(55)->isChecked());
    f.window.ChannelSelector(45)->click();
    EXPECT_EQ(f.window.ChartFrame()->title(), "Target Pow Level ( )");
    EXPECT_FALSE(f.window.ChannelSelector(55)->isChecked());
    f.window.ChannelSelector(0)->click();
    EXPECT_EQ(f.window.ChartFrame()->title(), "Timestamp");
    // Counting yellow boxes over all channels proves that exactly one box is highlighted after
    // several changes of selection.
    int yellow = 0;
    for (int i = 0; i < kChannelCount; ++i)
        yellow += BoxColour(f.window.ValueBox(i)) == QColor(255, 255, 192);
    EXPECT_EQ(yellow, 1);
}

TEST(MainWindow, LoadNavigateAndCounterQuirks) {
    WindowFixture f;
    f.dialog.answer = {kLegacy};
    f.commands.OpenTextFiles();
    // After a load the navigator's maximum follows the EPS count, and channel 15 is selected
    // automatically.
    EXPECT_EQ(f.session.epsStore.Count(), 24);
    EXPECT_EQ(f.window.Navigator()->maximum(), 24);
    EXPECT_TRUE(f.window.ChannelSelector(15)->isChecked());
    EXPECT_EQ(f.window.ChartFrame()->title(), "Boot Reason #10");
    EXPECT_EQ(f.window.RecordCounter()->text(), "#1 / 24");
    EXPECT_EQ(f.window.StatusLine()->text(), kLegacy);
    EXPECT_EQ(f.window.Chart()->RowCount(), 24);
    EXPECT_EQ(f.window.SheetTexts()[0].value, "1515964510");
    EXPECT_EQ(f.window.TimeSpanLabel()->text(),
              "time span: 2018-01-14 21:19:13 -> 2018-01-14 21:35:11");
    EXPECT_TRUE(f.window.ObcTimeLabel()->text().startsWith("OBC Timestamp: 1/14/18 9:15:10"));

    f.window.Navigator()->setValue(20);
    EXPECT_EQ(f.window.RecordCounter()->text(), "#20 / 24");
    // The value is blank because UHF has only 12 records; a record index past a store's count
    // shows nothing rather than failing.
    EXPECT_EQ(f.window.ValueBox(50)->text(), "");  // UHF record 20 lies above the UHF count
    f.window.ChannelSelector(55)->click();
    // Selecting a channel does not recompute the counter; only a navigator move does.
    EXPECT_EQ(f.window.RecordCounter()->text(), "#20 / 24");  // unchanged until the navigator moves
    f.window.Navigator()->setValue(21);
    // With UHF channel 55 selected, the total becomes the UHF count of 12 while the index stays at
    // 21, above that total.
    EXPECT_EQ(f.window.RecordCounter()->text(), "#21 / 12");
    f.window.ChartTypeBox()->click();
    EXPECT_EQ(f.window.Chart()->Type(), HistoryChart::ChartType::Line2d);
    // The Line2d chart has 12 rows because it plots the selected UHF channel's store, not the EPS
    // store.
    EXPECT_EQ(f.window.Chart()->RowCount(), 12);
    EXPECT_EQ(f.window.RecordCounter()->text(), "#21 / 12");
}

TEST(MainWindow, TheChartFollowsAReloadOfFewerRecords) {
    WindowFixture f;
    // The 36-record recording is loaded first so the 24-record text load must shrink the chart;
    // rows are numbered from 1.
    f.commands.OpenPaths({QStringLiteral(MORVANE_TEST_DATA "/grsatellites-2026.kss")});
    EXPECT_EQ(f.window.Chart()->RowCount(), 36);
    EXPECT_EQ(f.window.ChartFrame()->title(), "Boot Reason #10");
    f.dialog.answer = {kLegacy};
    f.commands.OpenTextFiles();
    ASSERT_EQ(f.window.Chart()->RowCount(), 24);
    EXPECT_EQ(f.window.Chart()->RowLabelText(1), "21:19:13");
    EXPECT_EQ(f.window.Chart()->RowLabelText(24), "21:35:11");
    // Row values come from the selected channel, which is 15 after the load, read from the
    // matching EPS record.
    EXPECT_EQ(f.window.Chart()->RowValue(1), f.session.epsStore.Record(1)->values[15]);
}

// A load or a connection that brings no record shows nothing of the records before it.
TEST(MainWindow, ANewLoadWithoutRecordsLeavesNothingOfTheOldOnScreen) {
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("empty.txt"));
    QFile file(empty);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // SCOPED_TRACE attaches the step name to every failure inside this helper, because the helper
    // runs three times.
    const auto expectNothingShown = [](WindowFixture& f, const char* step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(f.window.RecordCounter()->text(), "#0 / 0");
        for (int channel = 0; channel < kChannelCount; ++channel)
            EXPECT_EQ(f.window.ValueBox(channel)->text(), "") << channel;
        EXPECT_EQ(f.window.TimeSpanLabel()->text(), "");
        EXPECT_EQ(f.window.ObcTimeLabel()->text(), "");
        EXPECT_EQ(f.window.Chart()->RowCount(), 0);
        EXPECT_EQ(f.window.Chart()->Placeholder(), "no records");
        // Where the old bars stood nothing answers a click.
        EXPECT_EQ(f.window.Chart()->RowAt(f.window.Chart()->rect().center()), 0);
    };
    // Moving the navigator to 18 leaves a visible, non-default state, so any stale value left
    // after the next load would show. An ASSERT in this lambda returns only from the lambda.
    const auto loadRecording = [](WindowFixture& f) {
        f.commands.OpenPaths({QStringLiteral(MORVANE_TEST_DATA "/grsatellites-2026.kss")});
        f.window.Navigator()->setValue(18);
        ASSERT_EQ(f.window.RecordCounter()->text(), "#18 / 36");
        ASSERT_FALSE(f.window.TimeSpanLabel()->text().isEmpty());
    };

    WindowFixture f;
    loadRecording(f);
    // A file with no records must reset the counter to "#0 / 0" and clear all boxes, labels and
    // chart rows.
    f.commands.OpenPaths({empty});
    expectNothingShown(f, "a file without records");

    // A connection that has brought nothing yet (nothing listens on the port).
    loadRecording(f);
    // Connecting clears the display at once, before any record has arrived.
    f.connectDialog.answer = LiveRequest{{QStringLiteral("127.0.0.1"), 9}, QString()};
    f.live.Connect();
    expectNothingShown(f, "a connection without records");
    // Disconnecting without any records leaves the cleared state as it is.
    f.live.Disconnect();
    expectNothingShown(f, "after the connection");
}

TEST(MainWindow, TheWholeStatusTextIsReachableAndTheSessionsMessagesAreLogged) {
    WindowFixture f;
    const QString longText =
        QStringLiteral("Could not read /a/rather/long/path/to/a/satnogs/export.csv: line 7: ") +
        QString(200, QLatin1Char('x'));
    // With one argument the whole text, however long, becomes the status line's tooltip and a log
    // entry.
    f.window.SetStatusText(longText);
    EXPECT_EQ(f.window.StatusLine()->toolTip(), longText);
    // With two arguments the first is shown and the second becomes the tooltip and the logged
    // text.
    f.window.SetStatusText(QStringLiteral("first of two"),
                           QStringLiteral("first of two\nsecond of two"));
    EXPECT_EQ(f.window.StatusLine()->toolTip(), "first of two\nsecond of two");
    // What only shows for the moment (the file a load reads) stays out of the log.
    f.window.ShowStatusOnly(QStringLiteral("/data/pass.kss"));

    // Two entries, from the two SetStatusText calls; the ShowStatusOnly text is not logged.
    ASSERT_EQ(f.window.Messages().Entries().size(), 2u);
    EXPECT_EQ(f.window.Messages().Entries()[0].text, longText);
    // The messages view does not exist until the MnuMessages action first opens it.
    EXPECT_EQ(f.window.MessagesView(), nullptr);
    QAction* messages = f.window.findChild<QAction*>(QStringLiteral("MnuMessages"));
    ASSERT_NE(messages, nullptr);
    messages->trigger();
    ASSERT_NE(f.window.MessagesView(), nullptr);
    EXPECT_TRUE(f.window.MessagesView()->isVisible());
    const QString shown = f.window.MessagesView()->Text()->toPlainText();
    EXPECT_TRUE(shown.contains(longText));
    // The continuation lines of a multi-line entry are indented by four spaces in the view.
    EXPECT_TRUE(shown.contains("\n    second of two"));
    EXPECT_FALSE(shown.contains("pass.kss"));
    // Open, it follows the messages; a click on the status line brings it up again.
    f.window.SetStatusText(QStringLiteral("third"));
    // While open, the view appends each new entry as it is logged.
    EXPECT_TRUE(f.window.MessagesView()->Text()->toPlainText().endsWith("  third"));
    f.window.MessagesView()->close();
    // A left click on the status line shows the closed view again.
    QTest::mouseClick(f.window.StatusLine(), Qt::LeftButton);
    EXPECT_TRUE(f.window.MessagesView()->isVisible());
}

}  // namespace
}  // namespace morvane
