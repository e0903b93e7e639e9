// morvane-cli --plot: the window's chart drawn into a picture, in this process (a GUI test
// application) and as the real program on a machine with no display.
#include <sstream>

#include <gtest/gtest.h>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "cli/cli_run.h"
#include "cli/cli_runner.h"
#include "cli/plot_command.h"
#include "input/batch_load.h"
#include "plot/record_lookup.h"
#include "sheet/channel_chart.h"
#include "sheet/history_chart.h"
#include "sheet/chart_texts.h"

namespace morvane {
namespace {

using testing::CliRun;
using testing::RunWith;

// The gr-satellites KISS recording that most tests here decode. MORVANE_TEST_DATA is a macro that
// string-literal concatenation puts in front of the file name.
const QString kKiss = QStringLiteral(MORVANE_TEST_DATA "/grsatellites-2026.kss");

// Counts the pixels whose colour equals `colour` exactly, over every row and column. Antialiased
// pixels of a nearby shade are not counted.
int CountColour(const QImage& image, QColor colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour;
    }
    return count;
}

TEST(Plot, ChannelsByNumberOrCaptionIntoAPngOfTheGivenSize) {
    QTemporaryDir dir;
    const QString path = dir.filePath("battery.png");
    // "battery volt,29" names two channels, separated by a comma: the first by a caption in
    // another letter case (it finds channel 30), the second by its number. The series take colours
    // 0 and 1 in that order.
    const CliRun run = RunWith({"--kiss", "--plot", "battery volt,29", "--png", path, "--size",
                                "800x400", "--time-axis", "--line", kKiss});
    EXPECT_EQ(run.status, 0) << run.err;
    const QImage image(path);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(800, 400));
    // More than 50 pixels in each series colour shows that both channels were drawn, each in its
    // own colour.
    EXPECT_GT(CountColour(image, HistoryChart::SeriesColour(0)), 50);
    EXPECT_GT(CountColour(image, HistoryChart::SeriesColour(1)), 50);

    // Only what was received in a time range; SVG on request.
    const QString svg = dir.filePath("boot.svg");
    // Without --size, and with --svg in place of --png; only records received between --from and
    // --to are drawn.
    const CliRun part = RunWith({"--kiss", "--plot", "15", "--svg", svg, "--from",
                                 "2026-11-28 09:45", "--to", "2026-11-28 09:55", kKiss});
    EXPECT_EQ(part.status, 0) << part.err;
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Only checks that an SVG element is present, not what it draws.
    EXPECT_NE(file.readAll().indexOf("<svg"), -1);
}

// Each row is run with the recording appended and must fail as an argument error (status 2), with
// `says` somewhere on standard error.
TEST(Plot, WhatCannotBeDrawnIsRefusedWithAReason) {
    const struct {
        QStringList arguments;
        const char* says;
    } refused[] = {
        {{"--plot", "CAN Err Count", "--png", "x.png"},
         "'CAN Err Count' is the caption of channels 3 and 52: name the channel by its number"},
        {{"--plot", "Battery Volts", "--png", "x.png"}, "unknown channel 'Battery Volts'"},
        {{"--plot", "64", "--png", "x.png"}, "there is no channel 64"},
        {{"--plot", "+5", "--png", "x.png"}, "unknown channel '+5'"},
        {{"--plot", "30,56", "--png", "x.png"}, "EPS and UHF records do not pair"},
        {{"--plot", "1,2,3,4,5", "--png", "x.png"}, "at most 4 channels"},
        {{"--plot", "30,30", "--png", "x.png"}, "channel 30 is charted already"},
        {{"--plot", "30"}, "--png PATH or --svg PATH"},
        {{"--plot", "30", "--png", "x.png", "--size", "80x60"}, "--size takes WIDTHxHEIGHT"},
        {{"--plot", "30", "--png", "x.png", "--from", "yesterday"}, "--from takes a UTC time"},
        {{"--plot", "30", "--png", "x.png", "--from", "2026-12-01", "--to", "2026-11-01"},
         "--from must lie before --to"},
        {{"--png", "x.png"}, "belong to --plot"},
    };
    for (const auto& c : refused) {
        const CliRun run = RunWith(c.arguments + QStringList{kKiss});
        EXPECT_EQ(run.status, 2) << c.says;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
    QTemporaryDir dir;
    // A valid request whose time range holds no record fails with status 1, not 2, so an empty
    // result is told apart from bad arguments.
    const CliRun empty = RunWith(
        {"--kiss", "--plot", "30", "--png", dir.filePath("x.png"), "--from", "2030-01-01", kKiss});
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.err.find("no record was received between --from and --to"), std::string::npos);
}

// A recording whose text stamps are of the year 0 (gr-satellites writes whatever clock it is
// given): such a stamp is no reception time for the exports, the chart, --from and Go to Record.
TEST(Plot, AStampOfTheYearZeroIsNoTimeOnAnyPath) {
    QTemporaryDir dir;
    QFile source(QStringLiteral(MORVANE_TEST_DATA "/text-timestamps-2018.kss"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray bytes = source.readAll();
    // More than one occurrence must exist, so that the replacement changes several stamps, not
    // only one.
    ASSERT_GT(bytes.count("2018-01-14"), 1);
    bytes.replace("2018-01-14", "0000-03-01");
    const QString path = dir.filePath("year0.kss");
    QFile copy(path);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(bytes);
    copy.close();

    const CliRun jsonl = RunWith({"--kiss", "--jsonl", "-", path});
    EXPECT_EQ(jsonl.status, 0) << jsonl.err;
    // The year-0 stamp becomes a JSON null, and no "0000-" text reaches the output.
    EXPECT_NE(jsonl.out.find(R"("record":1,"time_utc":null,)"), std::string::npos);
    EXPECT_EQ(jsonl.out.find("0000-"), std::string::npos);
    const CliRun csv = RunWith({"--kiss", "--csv-format", "plain", "--csv", "-", path});
    EXPECT_EQ(csv.status, 0) << csv.err;
    // In plain CSV, the row of record 1 begins with an empty time field.
    EXPECT_NE(csv.out.find("\n,1,"), std::string::npos) << csv.out.substr(0, 200);
    const CliRun from = RunWith({"--kiss", "--plot", "30", "--png", dir.filePath("x.png"), "--from",
                                 "0000-03-01 22:05", path});
    // A year-0 time given to --from is refused as an argument, like any other unreadable time.
    EXPECT_EQ(from.status, 2);
    EXPECT_NE(from.err.find("--from takes a UTC time"), std::string::npos) << from.err;

    DecoderSession session;
    SilentLoadObserver observer;
    // The same altered file is loaded in this process, with load messages silenced, to reach the
    // chart and the record lookup directly.
    LoadRecordings(session, {path.toStdString()}, RecordingFormat::Kiss, observer);
    const RecordStore& store = session.Store(BeaconKind::Eps);
    ASSERT_GT(store.Count(), 0);
    HistoryChart chart;
    ChannelChartDrawer().Draw(chart, session, 30, true);
    chart.SetXAxis(HistoryChart::XAxis::Time);
    // On a time axis with no readable stamps, the chart shows the placeholder text instead of a
    // plot.
    EXPECT_EQ(chart.Placeholder(), QString::fromLatin1(kNoReadableTimesText));
    RecordTimes times;
    times.Update(store);
    // Looking a record up by the year-0 stamp text gives record 0, and a problem that says it is
    // not a UTC time.
    const RecordLookup lookup = FindRecord("0000-03-01 22:05:51", store.Count(), times.Rows());
    EXPECT_EQ(lookup.record, 0);
    EXPECT_NE(lookup.problem.find("nor a UTC time"), std::string::npos) << lookup.problem;
}

TEST(Plot, TheProgramDrawsWithoutADisplay) {
    // ArgumentsAskForPlot reads raw argc/argv as main receives them, including the "--plot=VALUE"
    // form.
    char plot[] = "--plot=30";
    char other[] = "--csv";
    char* withPlot[] = {other, other, plot};
    char* without[] = {other, other};
    EXPECT_TRUE(ArgumentsAskForPlot(3, withPlot));
    EXPECT_FALSE(ArgumentsAskForPlot(2, without));

    QTemporaryDir dir;
    const QString path = dir.filePath("chart.png");
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With these variables removed, the child finds no display server and gets no platform chosen
    // for it by the environment.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    cli.setProcessEnvironment(environment);
    cli.start(QStringLiteral(MORVANE_CLI),
              {"--kiss", "--plot", "Boot Reason #10", "--png", path, kKiss});
    // Waits at most 60 s; waitForFinished returns false on a timeout.
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    const QImage image(path);
    ASSERT_FALSE(image.isNull());
    // With no --size, the picture is 1200 by 600.
    EXPECT_EQ(image.size(), QSize(1200, 600));
}

}  // namespace
}  // namespace morvane
