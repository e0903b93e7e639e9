// morvane-cli --kiss-tcp against loopback servers, and "-" reading standard input.
#include <csignal>
#include <cstdio>
#include <sstream>

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include "cli/cli_run.h"
#include "cli/cli_runner.h"
#include "cli/live_run.h"
#include "input/kiss_reader.h"
#include "loopback_server.h"

namespace morvane {
namespace {

using testing::LoopbackServer;

using testing::CliRun;
using testing::RunWith;

// Builds the host:port text that --kiss-tcp takes, on the IPv4 loopback address where
// LoopbackServer listens.
QString At(quint16 port) {
    return QStringLiteral("127.0.0.1:%1").arg(port);
}

// Decodes the recording once as a file to get the reference CSV. It then serves the same bytes
// over TCP in pieces of 0 (all at once), 1 and 61 bytes. For each piece size, the live CSV must
// equal the reference, whether it goes to standard output or to a file. The --save-stream copy
// must equal the served bytes exactly.
TEST(LiveCli, StreamedCsvAndSavedStreamEqualTheRecordingAsAFile) {
    QTemporaryDir dir;
    const QByteArray bytes = testing::TestData("grsatellites-2026.kss");
    const CliRun fromFile = RunWith(
        {"--kiss", "--csv", "-", "--locale", "de_DE", MORVANE_TEST_DATA "/grsatellites-2026.kss"});
    ASSERT_EQ(fromFile.status, 0);
    for (qsizetype piece : {qsizetype{0}, qsizetype{1}, qsizetype{61}}) {
        SCOPED_TRACE(piece);
        LoopbackServer server({{bytes, piece, true}});
        const QString saved = dir.filePath(QStringLiteral("saved-%1.kss").arg(piece));
        const QString csv = dir.filePath(QStringLiteral("pass-%1.csv").arg(piece));
        for (const QString& to : {QStringLiteral("-"), csv}) {
            // The saved file is removed before each run, so the byte comparison checks what this
            // run wrote and not what the previous run left.
            QFile::remove(saved);
            const CliRun live = RunWith({"--kiss-tcp", At(server.Port()), "--csv", to, "--locale",
                                         "de_DE", "--save-stream", saved});
            EXPECT_EQ(live.status, 0) << live.err;
            EXPECT_NE(live.err.find("bytes received: 6712, frames: 62, EPS records: 36, UHF "
                                    "records: 19, frames dropped: 7"),
                      std::string::npos)
                << live.err;
            QFile file(to == "-" ? saved : csv);
            if (to == "-") {
                EXPECT_TRUE(live.out == fromFile.out);
            } else {
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                EXPECT_TRUE(file.readAll().toStdString() == fromFile.out);
            }
            QFile record(saved);
            ASSERT_TRUE(record.open(QIODevice::ReadOnly));
            EXPECT_TRUE(record.readAll() == bytes);
        }
    }
}

// Here the CSV, the UHF CSV and the JSONL all name "-". The live standard output must still match
// the file run byte for byte and must begin with the plain CSV header.
TEST(LiveCli, PlainCsvStreamedAndTheOtherFilesAtTheEndEqualTheRecordingAsAFile) {
    const QByteArray bytes = testing::TestData("grsatellites-2026.kss");
    LoopbackServer server({{bytes, 61, true}});
    const QStringList outputs{"--csv-format", "plain", "--csv",   "-",
                              "--csv-uhf",    "-",     "--jsonl", "-"};
    const CliRun fromFile = RunWith(QStringList{"--kiss"} + outputs +
                                    QStringList{MORVANE_TEST_DATA "/grsatellites-2026.kss"});
    ASSERT_EQ(fromFile.status, 0) << fromFile.err;
    const CliRun live = RunWith(QStringList{"--kiss-tcp", At(server.Port())} + outputs);
    EXPECT_EQ(live.status, 0) << live.err;
    EXPECT_TRUE(live.out == fromFile.out);
    EXPECT_TRUE(live.out.starts_with("time_utc,record,Timestamp,"));
}

// Both want to hear of every record as it is decoded.
TEST(LiveCli, AStreamedCsvAndTheLimitsCheckEachSeeEveryRecord) {
    QTemporaryDir dir;
    // A limits file that names one channel by its title and two by number, each with four bounds.
    const QString limits = dir.filePath(QStringLiteral("limits.ini"));
    QFile file(limits);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "Battery Volt = 6400, 6800, 8300, 8450\n"
        "22 = -20, -10, 40, 50\n"
        "56 = -30, -20, 60, 70\n");
    file.close();
    const QStringList outputs{"--csv", "-", "--limits", limits, "--violations", "-"};
    const CliRun fromFile = RunWith(QStringList{"--kiss"} + outputs +
                                    QStringList{MORVANE_TEST_DATA "/grsatellites-2026.kss"});
    // The file run must end in status 3 or 4, not 0 or a failure. The live run must then reach the
    // very same status and output.
    ASSERT_TRUE(fromFile.status == 3 || fromFile.status == 4) << fromFile.err;
    LoopbackServer server({{testing::TestData("grsatellites-2026.kss"), 61, true}});
    const CliRun live = RunWith(QStringList{"--kiss-tcp", At(server.Port())} + outputs);
    EXPECT_EQ(live.status, fromFile.status) << live.err;
    EXPECT_TRUE(live.out == fromFile.out);
}

TEST(LiveCli, AStreamedCsvLineComesAsItsRecordArrives) {
    // The server keeps the connection open: the lines are out before the run ends.
    const QByteArray bytes = testing::TestData("grsatellites-2026.kss");
    // The connection stays open, so only --duration 0.5 ends the run. A line count above zero
    // before that end shows lines written while data was still flowing.
    LoopbackServer server({{bytes, 0, false}});
    std::ostringstream out;
    std::ostringstream err;
    std::size_t linesSeenLive = 0;
    // Polled while the run's own event loop turns.
    QTimer poll;
    // Runs every 10 ms inside RunCli's loop and counts the newlines written to out so far.
    // linesSeenLive keeps the last count taken before RunCli returns.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        linesSeenLive =
            static_cast<std::size_t>(std::count(out.view().begin(), out.view().end(), '\n'));
    });
    poll.start(10);
    const int status =
        RunCli({"morvane-cli", "--kiss-tcp", At(server.Port()), "--csv", "-", "--duration", "0.5"},
               out, err);
    EXPECT_EQ(status, 0) << err.str();
    EXPECT_EQ(linesSeenLive, 37u);  // header and 36 EPS lines, before the duration ran out
}

TEST(LiveCli, EndsOnAPeerClosingMidFrameOnSilenceWithADurationAndOnSigint) {
    const QByteArray bytes = testing::TestData("grsatellites-2026.kss");
    // The bytes up to 40 past the first 0xC0 frame delimiter at or after offset 200, so the peer's
    // close lands inside a frame.
    const QByteArray cut = bytes.left(bytes.indexOf('\xC0', 200) + 40);
    {
        LoopbackServer server({{cut, 0, true}});
        const CliRun run = RunWith({"--kiss-tcp", At(server.Port())});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(server.Connections(), 1);  // no reconnect on the command line
        // As the bytes read as a file, and the frame cut by the close counted as dropped.
        DecoderSession session;
        KissDecoder decoder(session);
        // Reference counts from feeding the same cut bytes straight to a KissDecoder. The live
        // summary must show the decoder's frame and dropped counts each plus one, with the EPS and
        // UHF record counts equal to the decoder's.
        decoder.Feed({reinterpret_cast<const std::uint8_t*>(cut.constData()),
                      static_cast<std::size_t>(cut.size())});
        const std::string expected =
            QStringLiteral("frames: %1, EPS records: %2, UHF records: %3, frames dropped: %4")
                .arg(decoder.Counts().frames + 1)
                .arg(session.epsStore.Count())
                .arg(session.uhfStore.Count())
                .arg(decoder.Counts().framesDropped + 1)
                .toStdString();
        EXPECT_NE(run.err.find(expected), std::string::npos) << run.err;
    }
    {
        // An empty serving kept open: nothing ever arrives, so only the 0.3 s duration ends the
        // run, with status 0 and zero counts.
        LoopbackServer server({{{}, 0, false}});
        const CliRun run = RunWith({"--kiss-tcp", At(server.Port()), "--duration", "0.3"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.err.find("bytes received: 0, frames: 0, EPS records: 0"), std::string::npos)
            << run.err;
    }
    {
        LoopbackServer server({{bytes, 0, false}});
        // SIGINT is raised 300 ms in, while the connection is still open. The run must still exit
        // with status 0, report all 36 EPS records and leave the CSV file on disk.
        QTimer::singleShot(300, [] { std::raise(SIGINT); });
        QTemporaryDir dir;
        const CliRun run =
            RunWith({"--kiss-tcp", At(server.Port()), "--csv", dir.filePath("x.csv")});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.err.find("EPS records: 36"), std::string::npos) << run.err;
        EXPECT_TRUE(QFile::exists(dir.filePath("x.csv")));
    }
}

TEST(LiveCli, ConnectionsThatCannotBeMadeExitWithTheReason) {
    // RefusingPort listens on a free loopback port and closes it again, so a connection there is
    // refused. The second case uses a name under the reserved .invalid domain, which does not
    // resolve.
    const quint16 refusing = testing::RefusingPort();
    const std::pair<QString, std::string> cases[] = {
        {At(refusing),
         "cannot connect to 127.0.0.1:" + std::to_string(refusing) + ": Connection refused"},
        {"morvane-test.invalid:8100",
         "cannot connect to morvane-test.invalid:8100: Host not found"},
    };
    QTemporaryDir dir;
    const QString saved = dir.filePath("live.kss");
    for (const auto& [endpoint, message] : cases) {
        const CliRun run = RunWith({"--kiss-tcp", endpoint, "--csv", "-", "--save-stream", saved});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
        EXPECT_FALSE(QFile::exists(saved));  // nothing arrived, so no record file
    }
}

TEST(LiveCli, AnUnusableSaveStreamIsReportedAndDecodingGoesOn) {
    LoopbackServer server({{testing::TestData("grsatellites-2026.kss"), 0, true}});
    const CliRun run =
        RunWith({"--kiss-tcp", At(server.Port()), "--save-stream", "/nonexistent/folder/x.kss"});
    // Status 1 even though decoding went on to the end: the failed recording shows in the exit
    // status as well as on standard error.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("morvane-cli: not recording: cannot write /nonexistent/folder/x.kss: "),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("EPS records: 36"), std::string::npos) << run.err;
}

TEST(LiveCli, BadLiveArguments) {
    // Each list must be refused with status 2 and the usage text. The lists are: an endpoint
    // without a port, port 0, a file together with --kiss-tcp, a zero or non-numeric duration, and
    // --duration without --kiss-tcp.
    for (const QStringList& bad :
         {QStringList{"--kiss-tcp", "127.0.0.1"}, QStringList{"--kiss-tcp", "127.0.0.1:0"},
          QStringList{"--kiss-tcp", "127.0.0.1:8100", "file.kss"},
          QStringList{"--kiss-tcp", "127.0.0.1:8100", "--duration", "0"},
          QStringList{"--kiss-tcp", "127.0.0.1:8100", "--duration", "soon"},
          QStringList{"--duration", "5", "file.kss"}}) {
        const CliRun run = RunWith(bad);
        EXPECT_EQ(run.status, 2) << bad.join(' ').toStdString();
        EXPECT_NE(run.err.find("Usage:"), std::string::npos);
    }
}

TEST(LiveCli, DurationsAreTakenAsGivenOrRefusedWithTheReason) {
    // Numbers out of range and non-numbers get different messages. "inf" is refused as out of
    // range, while "nan" is refused as not a number.
    const std::pair<QString, const char*> refused[] = {
        {"-5", "--duration takes seconds above 0 and up to 1000000000, not '-5'"},
        {"0", "--duration takes seconds above 0 and up to 1000000000, not '0'"},
        {"1e10", "--duration takes seconds above 0 and up to 1000000000, not '1e10'"},
        {"inf", "--duration takes seconds above 0 and up to 1000000000, not 'inf'"},
        {"nan", "--duration takes a number of seconds, not 'nan'"},
        {"soon", "--duration takes a number of seconds, not 'soon'"},
    };
    for (const auto& [value, message] : refused) {
        const CliRun run = RunWith({"--kiss-tcp", "127.0.0.1:8100", "--duration", value});
        EXPECT_EQ(run.status, 2) << value.toStdString();
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    }
    QString error;
    // 0.0001 s is 0.1 ms and comes out as 1 ms, not 0. 5000000 s comes out as 5000000000 ms, a
    // count beyond a 32-bit int.
    EXPECT_EQ(ParseDuration("0.0001", error), std::chrono::milliseconds(1));
    EXPECT_EQ(ParseDuration("5000000", error), std::chrono::milliseconds(5000000000));

    // Past the millisecond timer's range the run still goes on until the server closes, with
    // every record (such durations used to end the run at once or never).
    const QByteArray bytes = testing::TestData("grsatellites-2026.kss");
    // 4294967.297 s is 2^32 + 1 ms and 2147483.648 s is 2^31 ms. Served in 97-byte pieces and then
    // closed, each run must end on the close with all 36 EPS records.
    for (const char* duration : {"4294967.297", "2147483.648", "5000000"}) {
        LoopbackServer server({{bytes, 97, true}});
        const CliRun run = RunWith({"--kiss-tcp", At(server.Port()), "--duration", duration});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.err.find("EPS records: 36"), std::string::npos) << duration << run.err;
    }
}

// For a KISS recording and a text one, runs the same arguments once on the path and once on "-"
// with stdin reopened on that file. Status, output and error text must match; --kiss is what makes
// "-" read as KISS.
TEST(LiveCli, DashReadsStandardInputAsTheFormatSays) {
    for (const char* name : {"grsatellites-2026.kss", "legacy-gr37-2018.txt"}) {
        const bool kiss = std::string(name).ends_with(".kss");
        const QString path = QStringLiteral(MORVANE_TEST_DATA "/") + name;
        QStringList arguments{"--csv", "-", "--locale", "en_US"};
        if (kiss)
            arguments << "--kiss";
        const CliRun fromFile = RunWith(arguments + QStringList{path});
        ASSERT_TRUE(std::freopen(path.toLocal8Bit().constData(), "rb", stdin));
        const CliRun fromInput = RunWith(arguments + QStringList{"-"});
        // Puts stdin back on /dev/null so the recording is not left as standard input for the next
        // run.
        std::freopen("/dev/null", "rb", stdin);
        EXPECT_EQ(fromInput.status, 0) << fromInput.err;
        EXPECT_TRUE(fromInput.out == fromFile.out) << name;
        EXPECT_EQ(fromInput.err, fromFile.err);
    }
}

}  // namespace
}  // namespace morvane
