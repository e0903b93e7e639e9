// Where morvane-cli writes: never onto a file it reads, in place onto devices and FIFOs, every
// write checked.
#include <thread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "cli/cli_run.h"
#include "cli/cli_runner.h"

namespace morvane {
namespace {

using testing::CliRun;
using testing::Data;
using testing::RunWith;

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString Copy(const QTemporaryDir& dir, const char* name, const QString& as) {
    const QString target = dir.filePath(as);
    QFile::copy(Data(name), target);
    return target;
}

bool IsCharacterDevice(const char* path) {
    struct stat status {};
    return ::stat(path, &status) == 0 && S_ISCHR(status.st_mode);
}

TEST(CliOutputs, AnOutputOntoAFileTheRunReadsIsRefusedBeforeAnythingIsRead) {
    QTemporaryDir dir;
    const QString pass = Copy(dir, "satnogs-2026.csv", "pass.csv");
    const QString json = Copy(dir, "satnogs-2026.json", "pass.json");
    const QString limits = dir.filePath("limits.ini");
    QFile::copy(pass, limits);  // any text: it is never read
    QFile::link(pass, dir.filePath("link.csv"));
    ::link(QFile::encodeName(json).constData(),
           QFile::encodeName(dir.filePath("hard")).constData());
    const QString record = Copy(dir, "grsatellites-2026.kss", "live.kss");
    QDir(dir.path()).mkdir("sub");
    struct Case {
        QStringList arguments;
        std::string said;
    };
    const Case cases[] = {
        {{"--satnogs", "--csv", pass, pass},
         "--csv " + pass.toStdString() + " would write onto the input " + pass.toStdString()},
        {{"--satnogs", "--csv", dir.path() + "/./sub/../pass.csv", json, pass},
         "onto the input " + pass.toStdString()},
        {{"--satnogs", "--jsonl", dir.filePath("link.csv"), pass, json},
         "--jsonl " + dir.filePath("link.csv").toStdString()},
        {{"--satnogs", "--tlm", dir.filePath("hard"), pass, json},
         "onto the input " + json.toStdString()},
        {{"--satnogs", "--csv-uhf", json, json}, "--csv-uhf"},
        {{"--satnogs", "--limits", limits, "--violations", limits, pass},
         "--violations " + limits.toStdString() + " would write onto the --limits file"},
        {{"--satnogs", "--plot", "5", "--png", pass, pass}, "--png"},
        // A live run: the record file and the limits file are what it reads and keeps.
        {{"--kiss-tcp", "127.0.0.1:9", "--save-stream", record, "--csv", record},
         "onto the --save-stream file"},
        {{"--kiss-tcp", "127.0.0.1:9", "--save-stream", limits, "--limits", limits},
         "--save-stream " + limits.toStdString() + " would write onto the --limits file"},
    };
    const QByteArray passBytes = Read(pass);
    const QByteArray jsonBytes = Read(json);
    for (const Case& c : cases) {
        const CliRun run = RunWith(c.arguments);
        const std::string arguments = c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << arguments << "\n" << run.err;
        EXPECT_EQ(run.err.find("files read"), std::string::npos) << run.err;  // nothing read
        EXPECT_EQ(run.err.find("connect"), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
    EXPECT_EQ(Read(pass), passBytes);
    EXPECT_EQ(Read(json), jsonBytes);
    EXPECT_EQ(Read(record), Read(Data("grsatellites-2026.kss")));

    // Another file beside the inputs is written as before.
    const CliRun beside = RunWith({"--satnogs", "--csv", dir.filePath("pass.eps.csv"), pass});
    EXPECT_EQ(beside.status, 0) << beside.err;
    EXPECT_EQ(Read(pass), passBytes);
}

// The device stays a device and the full one says so. (Before, the output was renamed over the
// path: run as root, /dev/null and /dev/full became regular files and the run exited 0.)
TEST(CliOutputs, DevicesAreWrittenInPlaceAndEveryWriteIsChecked) {
    const CliRun null =
        RunWith({"--csv", "/dev/null", "--jsonl", "/dev/null", Data("legacy-gr37-2018.txt")});
    EXPECT_EQ(null.status, 0) << null.err;
    EXPECT_TRUE(IsCharacterDevice("/dev/null"));

    QTemporaryDir dir;
    const QString csv = dir.filePath("out.csv");
    const CliRun full =
        RunWith({"--csv", csv, "--jsonl", "/dev/full", Data("legacy-gr37-2018.txt")});
    EXPECT_EQ(full.status, 1);
    EXPECT_NE(full.err.find("morvane-cli: cannot write /dev/full: No space left on device\n"),
              std::string::npos)
        << full.err;
    EXPECT_TRUE(IsCharacterDevice("/dev/full"));
    EXPECT_EQ(Read(csv).count("\r\n"), 25);  // the other output is whole
}

TEST(CliOutputs, AFifoIsWrittenInPlaceForItsReader) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("csv.fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A second name for the same FIFO: had the run replaced the first, the reader could still be
    // released through it.
    const QByteArray spare = QFile::encodeName(dir.filePath("spare.fifo"));
    ASSERT_EQ(::link(QFile::encodeName(fifo).constData(), spare.constData()), 0);
    QByteArray received;
    std::thread reader([&] {
        const int fd = ::open(spare.constData(), O_RDONLY);
        char buffer[4096];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            received.append(buffer, n);
        ::close(fd);
    });
    const CliRun run = RunWith({"--csv", fifo, "--locale", "C", Data("legacy-gr37-2018.txt")});
    // Releases a reader still waiting for a writer; none waits after a run that wrote.
    const int release = ::open(spare.constData(), O_WRONLY | O_NONBLOCK);
    if (release >= 0)
        ::close(release);
    reader.join();

    EXPECT_EQ(run.status, 0) << run.err;
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    const CliRun reference = RunWith({"--csv", "-", "--locale", "C", Data("legacy-gr37-2018.txt")});
    EXPECT_EQ(received.toStdString(), reference.out);
}

TEST(CliOutputs, ATlmSheetOfARecordTheLoadDoesNotHoldIsRefused) {
    QTemporaryDir dir;
    const QString csv = dir.filePath("out.csv");
    // 24 EPS and 12 UHF records: record 24 is the last that holds anything.
    const CliRun last = RunWith({"--tlm", "-", "--record", "24", Data("legacy-gr37-2018.txt")});
    EXPECT_EQ(last.status, 0) << last.err;
    for (const char* record : {"25", "1000000"}) {
        const CliRun run =
            RunWith({"--tlm", "-", "--record", record, "--csv", csv, Data("legacy-gr37-2018.txt")});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(std::string("morvane-cli: --tlm not written: there is no record ") +
                               record + " (EPS records: 24, UHF records: 12)\n"),
                  std::string::npos)
            << run.err;
        EXPECT_TRUE(run.out.empty());
        EXPECT_EQ(Read(csv).count("\r\n"), 25);  // the other outputs are still written
    }
    const CliRun empty = RunWith({"--tlm", "-", Data("satnogs-2026.json")});  // read as a text dump
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.err.find("there is no record 1 (EPS records: 0, UHF records: 0)"),
              std::string::npos)
        << empty.err;
}

}  // namespace
}  // namespace morvane
