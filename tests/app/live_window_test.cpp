// A live pass in the window: served over loopback, decoded as it arrives, recorded to a file
// that opens later with the same records.
#include <algorithm>

#include <gtest/gtest.h>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimeZone>

#include "app/live_settings.h"
#include "live/loopback_server.h"
#include "sheet/history_chart.h"
#include "window_test_support.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackServer;
using testing::RunUntil;
using testing::WindowFixture;

QAction* FileAction(MainWindow& window, const QString& text) {
    for (QAction* action : window.menuBar()->actions()[0]->menu()->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

LiveRequest Request(quint16 port, const QString& recordPath) {
    return {{QStringLiteral("127.0.0.1"), port}, recordPath};
}

TEST(LiveWindow, FileMenuOffersConnectAndDisconnectBeforeExit) {
    WindowFixture f;
    QStringList items;
    for (QAction* action : f.window.menuBar()->actions()[0]->menu()->actions())
        items << action->text();
    EXPECT_EQ(items, (QStringList{"Open &KISS File", "Open &Text File (gr-satellites)",
                                  "Open &SatNOGS Export", "&Connect to KISS Server...",
                                  "&Disconnect", "E&xit"}));
    EXPECT_FALSE(FileAction(f.window, "&Disconnect")->isEnabled());
    // A cancelled dialog changes nothing.
    FileAction(f.window, "&Connect to KISS Server...")->trigger();
    EXPECT_EQ(f.connectDialog.asked, 1);
    EXPECT_FALSE(f.live.Running());
}

TEST(LiveWindow, APassIsShownAsItArrivesAndItsRecordFileReadsTheSame) {
    QTemporaryDir dir;
    const QByteArray bytes = testing::TestData("grsatellites-2026.kss");
    LoopbackServer server({{bytes, 97, false}});  // small pieces, connection kept open
    WindowFixture f;
    const QString recordPath = dir.filePath("live-20261128-094000.kss");
    f.connectDialog.answer = Request(server.Port(), recordPath);
    FileAction(f.window, "&Connect to KISS Server...")->trigger();

    EXPECT_TRUE(f.live.Running());
    EXPECT_FALSE(FileAction(f.window, "Open &KISS File")->isEnabled());
    EXPECT_FALSE(FileAction(f.window, "Open &Text File (gr-satellites)")->isEnabled());
    EXPECT_TRUE(FileAction(f.window, "&Disconnect")->isEnabled());
    EXPECT_EQ(f.session.inputPath, recordPath.toStdString());

    // The first records select channel 15; then the user picks another, which stays.
    ASSERT_TRUE(RunUntil([&] { return f.session.epsStore.Count() >= 3; }));
    ASSERT_TRUE(RunUntil([&] { return f.window.ChannelSelector(15)->isChecked(); }));
    f.window.ChannelSelector(30)->click();
    ASSERT_TRUE(RunUntil([&] { return f.session.epsStore.Count() == 36; }));
    RunUntil([&] { return f.window.Navigator()->maximum() == 36; }, 2s);
    EXPECT_TRUE(f.window.ChannelSelector(30)->isChecked());
    EXPECT_EQ(f.window.ChartFrame()->title(), "Battery Volt (mV)");
    // The navigator stood on the newest record, so it followed it.
    EXPECT_EQ(f.window.Navigator()->value(), 36);
    EXPECT_EQ(f.window.RecordCounter()->text(), "#36 / 36");
    EXPECT_EQ(f.window.Chart()->RowCount(), 36);
    EXPECT_TRUE(f.window.StatusLine()->text().startsWith(
        QStringLiteral("Connected to 127.0.0.1:%1: ").arg(server.Port())))
        << f.window.StatusLine()->text().toStdString();

    FileAction(f.window, "&Disconnect")->trigger();
    EXPECT_FALSE(f.live.Running());
    EXPECT_TRUE(FileAction(f.window, "Open &KISS File")->isEnabled());
    EXPECT_FALSE(FileAction(f.window, "&Disconnect")->isEnabled());

    // The record file holds the stream; opened as a KISS file it gives the same records.
    QFile record(recordPath);
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    EXPECT_EQ(record.readAll(), bytes);
    const QString liveSheet = f.window.ValueBox(0)->text();
    f.commands.WriteCsvFile();
    const QByteArray liveCsv = [&] {
        QFile csv(dir.filePath("live-20261128-094000.csv"));
        return csv.open(QIODevice::ReadOnly) ? csv.readAll() : QByteArray();
    }();
    EXPECT_FALSE(liveCsv.isEmpty());
    f.dialog.answer = {recordPath};
    f.commands.OpenKissFiles();
    EXPECT_EQ(f.session.epsStore.Count(), 36);
    EXPECT_EQ(f.session.uhfStore.Count(), 19);
    f.commands.WriteCsvFile();
    QFile fileCsv(dir.filePath("live-20261128-094000.csv"));
    ASSERT_TRUE(fileCsv.open(QIODevice::ReadOnly));
    EXPECT_EQ(fileCsv.readAll(), liveCsv);
}

TEST(LiveWindow, TheNavigatorStaysWhereTheUserPutIt) {
    // The first connection serves the records up to a frame's end and drops; the second, a
    // second later, the rest.
    const QByteArray bytes = testing::TestData("grsatellites-2026.kss");
    const qsizetype cut = bytes.indexOf('\xC0', bytes.size() / 2) + 1;
    LoopbackServer server({{bytes.left(cut), 0, true}, {bytes.mid(cut), 0, false}});
    KissTcpClient::Settings settings;
    settings.retryDelay = 1s;
    WindowFixture f(QStringLiteral("/nonexistent"), settings);
    f.connectDialog.answer = Request(server.Port(), QString());
    f.live.Connect();
    ASSERT_TRUE(RunUntil([&] { return f.window.Navigator()->maximum() > 5; }));
    ASSERT_LT(f.session.epsStore.Count(), 36);
    f.window.Navigator()->setValue(2);
    ASSERT_TRUE(RunUntil([&] { return f.window.Navigator()->maximum() == 36; }));
    EXPECT_EQ(f.window.Navigator()->value(), 2);
    EXPECT_EQ(f.window.RecordCounter()->text(), "#2 / 36");
    f.live.Disconnect();
    // Without a record file the exports have nothing to be named after.
    f.commands.WriteCsvFile();
    EXPECT_EQ(f.window.StatusLine()->text(), "no input file");
}

TEST(LiveWindow, FailuresAreShownAndTheViewGoesOn) {
    QTemporaryDir dir;
    const QByteArray bytes = testing::TestData("grsatellites-2026.kss");
    LoopbackServer server({{bytes, 0, false}});
    WindowFixture f;
    // A record file in a folder that does not exist: said in the status line, with no box that
    // would hold the connection up; not recorded, decoded all the same.
    const QString missing = dir.filePath("missing/live.kss");
    f.connectDialog.answer = Request(server.Port(), missing);
    f.live.Connect();
    ASSERT_TRUE(RunUntil([&] { return f.session.epsStore.Count() == 36; }));
    EXPECT_TRUE(f.messages.shown.isEmpty());
    RunUntil([&] { return f.window.StatusLine()->text().contains("36 EPS"); }, 2s);
    EXPECT_TRUE(f.window.StatusLine()->text().endsWith(
        "36 EPS, 19 UHF, 7 dropped; not recording: cannot write " + missing +
        ": No such file or directory"))
        << f.window.StatusLine()->text().toStdString();
    EXPECT_TRUE(f.session.inputPath.empty());
    // The message log keeps why, however often the counts change the line after it.
    EXPECT_TRUE(std::any_of(
        f.window.Messages().Entries().begin(), f.window.Messages().Entries().end(),
        [&](const auto& entry) { return entry.text.contains("cannot write " + missing); }));
    f.live.Disconnect();

    // The record file offered by default gets its folder (the documents folder) made.
    const QString offered = dir.filePath("Documents/live-20261213-100000.kss");
    f.connectDialog.answer =
        LiveRequest{{QStringLiteral("127.0.0.1"), server.Port()}, offered, true};
    f.live.Connect();
    ASSERT_TRUE(RunUntil([&] { return f.session.epsStore.Count() == 36; }));
    EXPECT_FALSE(f.window.StatusLine()->text().contains("not recording"));
    f.live.Disconnect();
    EXPECT_EQ(f.session.inputPath, offered.toStdString());
    EXPECT_TRUE(QFile::exists(offered));

    // A refused connection is retried until the user disconnects.
    const quint16 refusing = testing::RefusingPort();
    f.connectDialog.answer = Request(refusing, QString());
    f.live.Connect();
    ASSERT_TRUE(RunUntil([&] {
        return f.window.StatusLine()->text().startsWith(
            QStringLiteral("Cannot connect to 127.0.0.1:%1: ").arg(refusing));
    }));
    EXPECT_TRUE(f.window.StatusLine()->text().contains("retrying in"));
    EXPECT_TRUE(f.live.Running());
    f.live.Disconnect();
    EXPECT_FALSE(f.live.Running());
    EXPECT_EQ(
        f.window.StatusLine()->text(),
        QStringLiteral("Could not connect to 127.0.0.1:%1: Connection refused").arg(refusing));
}

TEST(LiveWindow, ClosingTheWindowEndsTheConnectionAndClosesTheRecordFile) {
    QTemporaryDir dir;
    const QByteArray bytes = testing::TestData("grsatellites-2026.kss");
    LoopbackServer server({{bytes, 0, false}});
    WindowFixture f;
    f.window.show();
    f.connectDialog.answer = Request(server.Port(), dir.filePath("rec.kss"));
    f.live.Connect();
    ASSERT_TRUE(RunUntil([&] { return f.session.epsStore.Count() == 36; }));
    f.window.close();
    EXPECT_FALSE(f.live.Running());
    EXPECT_FALSE(f.live.Client().Recording());
}

TEST(LiveSettings, TheLastServerIsRememberedAndTheRecordFileNamedByUtcTime) {
    QTemporaryDir dir;
    QSettings settings(dir.filePath("settings.ini"), QSettings::IniFormat);
    const LiveDefaults first = LoadLiveDefaults(settings);
    EXPECT_EQ(first.host, "127.0.0.1");
    EXPECT_EQ(first.port, 8100);
    EXPECT_TRUE(first.record);
    SaveLiveDefaults(settings, {"10.1.2.3", 8001, false});
    const LiveDefaults again = LoadLiveDefaults(settings);
    EXPECT_EQ(again.host, "10.1.2.3");
    EXPECT_EQ(again.port, 8001);
    EXPECT_FALSE(again.record);

    const QDateTime utc(QDate(2026, 11, 28), QTime(9, 40, 5), Qt::UTC);
    EXPECT_EQ(DefaultRecordPath("/home/op/Documents", utc),
              "/home/op/Documents/live-20261128-094005.kss");
    // The name is in UTC whatever zone the time comes in.
    EXPECT_EQ(DefaultRecordPath("/d", utc.toTimeZone(QTimeZone("Europe/Berlin"))),
              "/d/live-20261128-094005.kss");
}

}  // namespace
}  // namespace morvane
