// The live client against loopback servers: recordings served in pieces decode as the files do,
// and drops, refusals, silence and unusable record files are each reported and counted.
#include "live/kiss_tcp_client.h"

#include <cstring>

#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "input/kiss_reader.h"
#include "loopback_server.h"
#include "support/same_records.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackServer;
using testing::RunUntil;
using testing::Serving;
using State = KissTcpClient::State;

// A local IPv4 endpoint for a loopback test server.
LiveEndpoint Loopback(quint16 port) {
    return {QStringLiteral("127.0.0.1"), port};
}

// The 50 ms retry delay keeps the retry tests short and shows up in status texts as "0.05 s".
KissTcpClient::Settings FastSettings() {
    KissTcpClient::Settings settings;
    settings.retryDelay = 50ms;
    return settings;
}

TEST(KissTcpClient, RecordingsServedInPiecesDecodeAsTheirFilesAndAreRecordedByteForByte) {
    QTemporaryDir dir;
    for (const char* name : {"grsatellites-2026.kss", "text-timestamps-2018.kss"}) {
        const QByteArray bytes = testing::TestData(name);
        DecoderSession file;
        const ReadResult read = ReadKissFile(file, std::string(MORVANE_TEST_DATA) + "/" + name);
        // The same recording is served in pieces of 0, 1 and 113 bytes. The decoded records,
        // counts and recorded bytes must not depend on how the stream is split.
        for (qsizetype piece : {qsizetype{0}, qsizetype{1}, qsizetype{113}}) {
            SCOPED_TRACE(std::string(name) + " in pieces of " + std::to_string(piece));
            LoopbackServer server({{bytes, piece, false}});
            DecoderSession session;
            KissTcpClient client(session, FastSettings());
            QStringList statuses;
            QObject::connect(&client, &KissTcpClient::StatusChanged,
                             [&](const QString& text) { statuses << text; });
            const QString record = dir.filePath(QStringLiteral("%1-%2").arg(name).arg(piece));
            client.Start(Loopback(server.Port()), record);
            EXPECT_FALSE(QFile::exists(record));  // made when the first byte arrives
            // Waits until every served byte has been counted, which is the only sign that the
            // stream has been fully consumed.
            ASSERT_TRUE(RunUntil([&] { return client.Counts().bytes == bytes.size(); }));
            EXPECT_TRUE(client.Recording());
            // No partial frame is left over once the whole recording has arrived.
            EXPECT_EQ(client.HeldBytes(), 0u);
            client.Stop();
            EXPECT_EQ(client.CurrentState(), State::Idle);
            EXPECT_EQ(testing::RecordsDifference(file, session), "");
            const LiveCounts& counts = client.Counts();
            EXPECT_EQ(counts.epsRecords, file.epsStore.Count());
            EXPECT_EQ(counts.uhfRecords, file.uhfStore.Count());
            EXPECT_EQ(counts.framesDropped, read.framesDropped);
            // Every frame ends up as exactly one EPS record, one UHF record or one drop.
            EXPECT_EQ(counts.frames, counts.epsRecords + counts.uhfRecords + counts.framesDropped);
            QFile recorded(record);
            ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
            EXPECT_TRUE(recorded.readAll() == bytes);

            const QString endpoint = QStringLiteral("127.0.0.1:%1").arg(server.Port());
            // At least three statuses are expected: "Connecting", "Connected" with the counts, and
            // a final "Disconnected" with the same counts.
            ASSERT_GE(statuses.size(), 3);
            EXPECT_EQ(statuses.first(), "Connecting to " + endpoint);
            EXPECT_TRUE(statuses.contains(ConnectedStatus(endpoint, counts)));
            EXPECT_EQ(statuses.last(), DisconnectedStatus(endpoint, counts));
        }
    }
}

TEST(KissTcpClient, RedrawsAreThrottledAndTheLastRecordsAreNotLeftBehind) {
    // Many small pieces arrive over ~half a second; a redraw comes at most every 100 ms.
    QByteArray bytes;
    // Forty copies in 97-byte pieces spread the stream over many reads.
    for (int i = 0; i < 40; ++i)
        bytes += testing::TestData("grsatellites-2026.kss");
    LoopbackServer server({{bytes, 97, false}});
    DecoderSession session;
    KissTcpClient client(session, FastSettings());
    int redraws = 0;
    int countAtLastRedraw = 0;
    QObject::connect(&client, &KissTcpClient::RecordsArrived, [&] {
        ++redraws;
        countAtLastRedraw = session.epsStore.Count();
    });
    QElapsedTimer elapsed;
    elapsed.start();
    client.Start(Loopback(server.Port()));
    ASSERT_TRUE(RunUntil([&] { return client.Counts().bytes == bytes.size(); }));
    const qint64 streaming = elapsed.elapsed();
    // Longer than the 100 ms throttle, so the redraw held back at the end of the stream has time
    // to fire.
    testing::RunFor(150ms);  // the trailing redraw
    EXPECT_EQ(countAtLastRedraw, session.epsStore.Count());
    // One redraw is allowed per 100 ms of streaming, plus a slack of 3 for timing at the edges.
    EXPECT_LE(redraws, streaming / 100 + 3) << streaming << " ms";
    EXPECT_GE(redraws, 1);
}

TEST(KissTcpClient, APeerClosingMidFrameIsReportedCountedAndReconnected) {
    const QByteArray bytes = testing::TestData("grsatellites-2026.kss");
    // Cuts 40 bytes past the first FEND at or after offset 200, which leaves the stream in the
    // middle of a frame. The first serving then closes the connection.
    const QByteArray cut = bytes.left(bytes.indexOf('\xC0', 200) + 40);  // inside a frame
    LoopbackServer server({{cut, 0, true}, {bytes, 0, false}});
    DecoderSession session;
    KissTcpClient client(session, FastSettings());
    client.Start(Loopback(server.Port()));
    ASSERT_TRUE(RunUntil([&] { return client.CurrentState() == State::Waiting; }));
    const QString endpoint = QStringLiteral("127.0.0.1:%1").arg(server.Port());
    EXPECT_EQ(client.StatusText(), "Connection to " + endpoint +
                                       " lost: The remote host closed the connection; retrying "
                                       "in 0.05 s");
    // The partial frame is discarded when the connection is lost and counted as dropped.
    EXPECT_EQ(client.HeldBytes(), 0u);
    const LiveCounts first = client.Counts();
    EXPECT_EQ(first.frames, first.epsRecords + first.uhfRecords + first.framesDropped);
    EXPECT_GE(first.framesDropped, 1);  // the cut frame

    // The retry gets the whole recording; the cut frame's rest never arrives.
    ASSERT_TRUE(RunUntil([&] { return client.Counts().bytes == cut.size() + bytes.size(); }));
    EXPECT_EQ(server.Connections(), 2);
    EXPECT_EQ(client.CurrentState(), State::Connected);
    DecoderSession file;
    ReadKissFile(file, MORVANE_TEST_DATA "/grsatellites-2026.kss");
    // The second connection adds a whole file's worth of records on top of those decoded before
    // the cut.
    EXPECT_EQ(session.epsStore.Count(), file.epsStore.Count() + first.epsRecords);
    client.Stop();
}

TEST(KissTcpClient, RefusedAndUnresolvedConnectsAreRetriedUntilStopped) {
    // The .invalid top-level domain is reserved and never resolves, so the lookup always fails.
    const std::pair<LiveEndpoint, const char*> cases[] = {
        {Loopback(testing::RefusingPort()), "Connection refused"},
        {{QStringLiteral("morvane-test.invalid"), 8100}, "Host not found"},
    };
    for (const auto& [endpoint, reason] : cases) {
        DecoderSession session;
        KissTcpClient client(session, FastSettings());
        int waits = 0;
        QObject::connect(&client, &KissTcpClient::StateChanged,
                         [&](State state) { waits += state == State::Waiting; });
        client.Start(endpoint);
        EXPECT_EQ(client.CurrentState(), State::Connecting);
        // Two failed tries: the first, and one after the retry delay.
        ASSERT_TRUE(RunUntil([&] { return waits >= 2; })) << reason;
        EXPECT_EQ(client.StatusText(),
                  QStringLiteral("Cannot connect to %1: %2; retrying in 0.05 s")
                      .arg(client.Endpoint(), reason));
        EXPECT_FALSE(client.EverConnected());
        client.Stop();
        EXPECT_EQ(client.CurrentState(), State::Idle);
        // Once stopped, the status switches to the past tense "Could not connect" and drops the
        // retry note.
        EXPECT_EQ(client.StatusText(),
                  QStringLiteral("Could not connect to %1: %2").arg(client.Endpoint(), reason));
        // Longer than two retry delays, so a timer left running would have moved the state away
        // from Idle.
        testing::RunFor(120ms);
        EXPECT_EQ(client.CurrentState(), State::Idle);  // no retry after a stop
    }
}

TEST(KissTcpClient, WithoutReconnectAFailedConnectEndsTheSession) {
    DecoderSession session;
    KissTcpClient::Settings settings = FastSettings();
    // Without reconnect the client goes to Idle after the first failure and keeps the error in
    // LastError.
    settings.reconnect = false;
    KissTcpClient client(session, settings);
    client.Start(Loopback(testing::RefusingPort()));
    ASSERT_TRUE(RunUntil([&] { return client.CurrentState() == State::Idle; }));
    EXPECT_EQ(client.LastError(), "Connection refused");
    EXPECT_EQ(client.StatusText(),
              QStringLiteral("Cannot connect to %1: Connection refused").arg(client.Endpoint()));
}

TEST(KissTcpClient, ASilentPeerLeavesTheClientConnectedWithNothingCounted) {
    // Serves nothing and keeps the connection open.
    LoopbackServer server({{{}, 0, false}});
    DecoderSession session;
    KissTcpClient client(session, FastSettings());
    client.Start(Loopback(server.Port()));
    ASSERT_TRUE(RunUntil([&] { return client.CurrentState() == State::Connected; }));
    testing::RunFor(200ms);
    EXPECT_EQ(client.CurrentState(), State::Connected);
    EXPECT_EQ(client.StatusText(),
              QStringLiteral("Connected to %1: 0 frames, 0 EPS, 0 UHF").arg(client.Endpoint()));
    client.Stop();
}

TEST(KissTcpClient, TenMegabytesWithoutFendKeepHeldBytesBounded) {
    // Ten MiB of bytes with no FEND, followed by a normal recording.
    QByteArray bytes(10 * 1024 * 1024, '\x41');
    bytes += testing::TestData("grsatellites-2026.kss");
    LoopbackServer server({{bytes, 256 * 1024, false}});
    DecoderSession session;
    KissTcpClient client(session, FastSettings());
    std::size_t mostHeld = 0;
    client.Start(Loopback(server.Port()));
    ASSERT_TRUE(RunUntil([&] {
        mostHeld = std::max(mostHeld, client.HeldBytes());
        return client.Counts().bytes == bytes.size();
    }));
    // The client never holds more than one longest frame, however long the run without a FEND.
    EXPECT_LE(mostHeld, KissFrameCutter::kLongestFrame);
    DecoderSession file;
    const ReadResult read = ReadKissFile(file, MORVANE_TEST_DATA "/grsatellites-2026.kss");
    EXPECT_EQ(client.Counts().epsRecords, file.epsStore.Count());
    // The whole run without a FEND is dropped as a single frame, on top of the file's own drops.
    EXPECT_EQ(client.Counts().framesDropped, read.framesDropped + 1);  // the long piece
    client.Stop();
}

TEST(KissTcpClient, AnUnusableRecordFileIsReportedAndDecodingGoesOn) {
    QTemporaryDir dir;
    QFile(dir.filePath("plain")).open(QIODevice::WriteOnly);
    QDir(dir.path()).mkdir("read-only");
    QFile::setPermissions(dir.filePath("read-only"), QFile::ReadOwner | QFile::ExeOwner);
    // Probes whether the read-only folder really refuses writes. Under elevated rights it does
    // not, and that case is then skipped.
    const bool permissionsHold = !QFile(dir.filePath("read-only/probe")).open(QIODevice::WriteOnly);
    const QByteArray bytes = testing::TestData("grsatellites-2026.kss");
    for (const char* path : {"missing/live.kss", "plain/live.kss", "read-only/live.kss", ""}) {
        if (std::string(path) == "read-only/live.kss" && !permissionsHold)
            continue;  // running with rights that ignore folder permissions
        SCOPED_TRACE(path);
        LoopbackServer server({{bytes, 0, true}});
        DecoderSession session;
        KissTcpClient client(session, FastSettings());
        QStringList failures;
        QObject::connect(&client, &KissTcpClient::RecordingFailed,
                         [&](const QString& text) { failures << text; });
        // The empty entry stands for the temporary folder itself, a path that cannot be opened as
        // a file.
        const QString record = *path ? dir.filePath(path) : dir.path();  // "": the folder itself
        client.Start(Loopback(server.Port()), record);
        ASSERT_TRUE(RunUntil([&] { return client.Counts().bytes == bytes.size(); }));
        // Decoding goes on without the record file: all 36 EPS records still arrive.
        EXPECT_EQ(client.Counts().epsRecords, 36);
        // The failure is reported once only, not once for each piece that arrives.
        ASSERT_EQ(failures.size(), 1);
        const QString text = failures.first();
        EXPECT_TRUE(text.startsWith("not recording: cannot write " + record + ": "))
            << text.toStdString();
        EXPECT_GT(text.size(), ("not recording: cannot write " + record + ": ").size());
        EXPECT_FALSE(client.Recording());
        // The status line keeps saying it, whatever else it says.
        EXPECT_TRUE(client.StatusText().endsWith("; " + text)) << client.StatusText().toStdString();
        client.Stop();
        EXPECT_TRUE(client.StatusText().startsWith("Disconnected from "));
        EXPECT_TRUE(client.StatusText().endsWith("; " + text)) << client.StatusText().toStdString();
    }
    // Gives back write permission so QTemporaryDir can delete the folder.
    QFile::setPermissions(dir.filePath("read-only"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The recording with a run of garbage after every FEND: frames that no decoder takes.
QByteArray WithNoise(const QByteArray& bytes) {
    // n cycles the garbage length through 1 to 7 bytes, and each run is closed by its own FEND.
    QByteArray noisy;
    int n = 0;
    for (const char byte : bytes) {
        noisy += byte;
        if (byte == '\xC0')
            noisy += QByteArray("\x33\xDB\x00\xFF\x12\x7E\x99", 1 + n++ % 7) + '\xC0';
    }
    return noisy;
}

QByteArray WithoutTimestamps(const QByteArray& bytes) {
    // Drops every FEND-separated piece that starts with byte 0x09. Joining again with FEND leaves
    // the other frames delimited as before.
    QList<QByteArray> pieces = bytes.split('\xC0');
    pieces.removeIf([](const QByteArray& piece) { return piece.startsWith('\x09'); });
    return pieces.join('\xC0');
}

// The frames of a stream, without the empty pieces between FENDs.
QList<QByteArray> Frames(const QByteArray& bytes) {
    // Empty pieces come from adjacent FENDs, so comparing these lists ignores how many FENDs
    // separate the frames.
    QList<QByteArray> pieces = bytes.split('\xC0');
    pieces.removeIf([](const QByteArray& piece) { return piece.isEmpty(); });
    return pieces;
}

TEST(KissTcpClient, RecordFilesReadBackAsTheLivePassWhateverTheStreamHolds) {
    QTemporaryDir dir;
    const QByteArray bytes = testing::TestData("grsatellites-2026.kss");
    DecoderSession fromFile;
    ReadKissFile(fromFile, MORVANE_TEST_DATA "/grsatellites-2026.kss");
    const std::pair<QByteArray, bool> streams[] = {
        {WithNoise(bytes), true},  // its own timestamp frames
        {WithoutTimestamps(bytes), false},
        {WithNoise(WithoutTimestamps(bytes)), false},
    };
    int n = 0;
    for (const auto& entry : streams) {
        // Named copies: lambdas cannot capture structured bindings on every compiler here.
        const QByteArray& stream = entry.first;
        const bool stamped = entry.second;
        SCOPED_TRACE(n);
        LoopbackServer server({{stream, 61, false}});
        DecoderSession session;
        KissTcpClient::Settings settings = FastSettings();
        // Captured by reference and advanced 1 s on every call, so each stamp the client makes
        // differs from the last.
        auto now = std::chrono::system_clock::time_point{} + 1797156000123ms;
        settings.clock = [&] { return now += 1s; };
        KissTcpClient client(session, settings);
        const QString record = dir.filePath(QStringLiteral("live-%1.kss").arg(n++));
        client.Start(Loopback(server.Port()), record);
        ASSERT_TRUE(RunUntil([&] { return client.Counts().bytes == stream.size(); }));
        client.Stop();
        ASSERT_EQ(session.epsStore.Count(), 36);
        // A stream carrying its own timestamp frames decodes exactly as the file does. Without
        // them, records take the client's clock time.
        if (stamped)
            EXPECT_EQ(testing::RecordsDifference(session, fromFile), "");
        else
            EXPECT_EQ(session.epsStore.Record(1)->timestamp.View().substr(0, 13), "2026-12-13 10");
        DecoderSession reopened;
        ReadKissFile(reopened, record.toStdString());
        // Whatever the stream held, reading the record file back gives the records of the live
        // pass.
        EXPECT_EQ(testing::RecordsDifference(reopened, session), "");
        QFile file(record);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray recorded = file.readAll();
        // The record file equals the stream byte for byte only when the stream was stamped.
        // Otherwise it differs only by timestamp frames, as the next check shows.
        EXPECT_EQ(recorded == stream, stamped);
        EXPECT_TRUE(Frames(WithoutTimestamps(recorded)) == Frames(WithoutTimestamps(stream)));
    }
}

TEST(KissTcpClient, ConnectsThatBringNothingLeaveNoRecordFile) {
    QTemporaryDir dir;
    LoopbackServer silent({{{}, 0, false}});
    const quint16 refusing = testing::RefusingPort();
    for (quint16 port : {silent.Port(), refusing}) {
        DecoderSession session;
        KissTcpClient client(session, FastSettings());
        const QString record = dir.filePath(QStringLiteral("live-%1.kss").arg(port));
        client.Start(Loopback(port), record);
        // A refused port ends up Waiting and the silent server ends up Connected, and neither ever
        // delivers a byte.
        ASSERT_TRUE(RunUntil([&] {
            return client.CurrentState() == (port == refusing ? State::Waiting : State::Connected);
        }));
        testing::RunFor(100ms);
        client.Stop();
        // No bytes, no record file, and nothing reported as a recording problem.
        EXPECT_FALSE(QFile::exists(record)) << port;
        EXPECT_TRUE(client.RecordingProblem().isEmpty());
    }
}

TEST(KissTcpClient, TheOfferedRecordFileGetsItsMissingFolderMade) {
    QTemporaryDir dir;
    const QByteArray bytes = testing::TestData("grsatellites-2026.kss");
    for (bool makeFolder : {false, true}) {
        LoopbackServer server({{bytes, 0, false}});
        DecoderSession session;
        KissTcpClient client(session, FastSettings());
        const QString record =
            dir.filePath(QStringLiteral("home-%1/Documents/live.kss").arg(makeFolder));
        // The third argument lets the client create the missing folders. Without it the record
        // file cannot be opened, and decoding goes on without recording.
        client.Start(Loopback(server.Port()), record, makeFolder);
        ASSERT_TRUE(RunUntil([&] { return client.Counts().bytes == bytes.size(); }));
        EXPECT_EQ(session.epsStore.Count(), 36);
        EXPECT_EQ(client.Recording(), makeFolder);
        EXPECT_EQ(client.RecordingProblem().isEmpty(), makeFolder);
        client.Stop();
        QFile file(record);
        EXPECT_EQ(file.open(QIODevice::ReadOnly) && file.readAll() == bytes, makeFolder);
    }
}

}  // namespace
}  // namespace morvane
