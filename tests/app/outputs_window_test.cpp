// The window's outputs never land on a file of the current load: the files read, or the live
// record file. Where the usual name would, the output gets its tag and the status line says why.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include "live/loopback_server.h"
#include "window_test_support.h"

namespace morvane {
namespace {

using testing::RunUntil;
using testing::WindowFixture;

// Returns the whole file, or an empty array when it cannot be opened, so a missing output only
// makes a comparison fail.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Puts a copy of the test data file name into dir under the name as, so each test picks the names
// that collide with an output's usual name while the content stays the test data.
QString Copy(const QTemporaryDir& dir, const char* name, const QString& as) {
    const QString target = dir.filePath(as);
    QFile::copy(QStringLiteral(MORVANE_TEST_DATA "/") + name, target);
    return target;
}

// The tail the status line gets when the usual name would have been a file of the load; for
// /tmp/x/pass.csv it reads " (/tmp/x/pass.csv is a file of the current load)".
QString KeptNote(const QString& path) {
    return QStringLiteral(" (") + path + QStringLiteral(" is a file of the current load)");
}

// Before, Write CSV File replaced pass.csv with the sheet's CSV and said "has been written".
TEST(WindowOutputs, AMergedSatnogsLoadKeepsItsFiles) {
    // The CSV and the JSON export of one pass are both named pass, so the usual CSV name pass.csv
    // is the loaded CSV itself.
    QTemporaryDir dir;
    const QString csv = Copy(dir, "satnogs-2026.csv", "pass.csv");
    const QString json = Copy(dir, "satnogs-2026.json", "pass.json");
    const QByteArray csvBytes = Read(csv);
    const QByteArray jsonBytes = Read(json);
    // A symbolic link to the JSON, to show that a refusal goes by the file and not by its name.
    QFile::link(json, dir.filePath("link.png"));
    WindowFixture f;
    f.dialog.answer = {json, csv};
    f.commands.OpenSatnogsExports();
    ASSERT_EQ(f.session.epsStore.Count(), 36);

    // pass.csv is a file of the load, so the sheet's CSV goes to pass.eps.csv and the note names
    // the kept file.
    f.commands.WriteCsvFile();
    EXPECT_EQ(f.window.StatusLine()->text(),
              dir.filePath("pass.eps.csv") + " has been written" + KeptNote(csv));
    // A header line and one line for each of the 36 EPS records, each ended by CRLF.
    EXPECT_EQ(Read(dir.filePath("pass.eps.csv")).count("\r\n"), 1 + 36);
    f.commands.WriteCsvFile();  // again: the same name, written over
    EXPECT_EQ(f.window.StatusLine()->text(),
              dir.filePath("pass.eps.csv") + " has been written" + KeptNote(csv));
    // The usual name pass.uhf.csv is no file of the load: it is kept and no note follows.
    f.exports.WriteUhfCsvFile();
    EXPECT_EQ(f.window.StatusLine()->text(), dir.filePath("pass.uhf.csv") + " has been written");

    // A path chosen in a dialog is refused where it is a file of the load, by any name.
    f.exportDialog.answer = ExportRequest{json, {ExportFormat::JsonLines}};
    f.exports.ExportRecords();
    // The dialog is offered the same tagged name that Write CSV File chose.
    EXPECT_EQ(f.exportDialog.suggested.last(), dir.filePath("pass.eps.csv"));
    EXPECT_EQ(f.window.StatusLine()->text(),
              "Not written: " + json + " is a file of the current load");
    // The link's name is new, but it leads to the loaded JSON.
    f.chartDialogs.picturePath = dir.filePath("link.png");
    f.chartCommands.SaveChart();
    EXPECT_EQ(f.window.StatusLine()->text(),
              "Not written: " + dir.filePath("link.png") + " is a file of the current load");

    EXPECT_EQ(Read(csv), csvBytes);
    EXPECT_EQ(Read(json), jsonBytes);
}

// Each case loads two copies of one text dump, one of them named as the command's output would
// usually be named.
TEST(WindowOutputs, EveryOutputNamedAfterTheInputGetsItsTagWhereItWouldHitOne) {
    struct Case {
        QStringList files;  // copies of a text dump, loaded together
        void (*command)(WindowFixture&);
        const char* written;
        const char* kept;
    };
    const Case cases[] = {
        {{"b.csv", "b.txt"},
         [](WindowFixture& f) { f.commands.WriteCsvFile(); },
         "b.eps.csv",
         "b.csv"},
        {{"pass.tlm", "pass.txt"},
         [](WindowFixture& f) { f.commands.WriteTlmFile(); },
         "pass.sheet.tlm",
         "pass.tlm"},
        {{"a.uhf.csv", "a.zzz"},
         [](WindowFixture& f) { f.exports.WriteUhfCsvFile(); },
         "a.uhf2.csv",
         "a.uhf.csv"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        QStringList paths;
        for (const QString& name : c.files)
            paths << Copy(dir, "legacy-gr37-2018.txt", name);
        WindowFixture f;
        f.commands.OpenPaths(paths);
        // The copies are not merged: each gives the dump's 24 EPS records.
        ASSERT_EQ(f.session.epsStore.Count(), 2 * 24);
        c.command(f);
        EXPECT_EQ(f.window.StatusLine()->text(),
                  dir.filePath(c.written) + " has been written" + KeptNote(dir.filePath(c.kept)));
        // The colliding input still holds the test data's bytes; the case's kept name is streamed
        // on failure.
        EXPECT_EQ(Read(dir.filePath(c.kept)), testing::TestData("legacy-gr37-2018.txt")) << c.kept;
    }
}

TEST(WindowOutputs, TheSnapshotAvoidsTheLoadToo) {
    QTemporaryDir dir;
    // The input takes the name the converted PNG would usually get.
    const QString input = Copy(dir, "legacy-gr37-2018.txt", "pass.png");
    WindowFixture f;
    f.window.show();
    f.commands.OpenPaths({input});
    // The trailing slash makes the prefix a folder, so the snapshot files go beside the input.
    f.session.imagePrefix = (dir.path() + "/").toStdString();
    f.commands.TakeSnapshot();  // the converter is missing: the BMP stays
    // Only the start is compared, since more text may follow the note.
    EXPECT_TRUE(f.window.StatusLine()->text().startsWith(dir.filePath("pass.snapshot.bmp") +
                                                         " saved" + KeptNote(input)))
        << f.window.StatusLine()->text().toStdString();
    EXPECT_EQ(Read(input), testing::TestData("legacy-gr37-2018.txt"));
}

TEST(WindowOutputs, TheLiveRecordFileIsKept) {
    QTemporaryDir dir;
    const QByteArray bytes = testing::TestData("grsatellites-2026.kss");
    testing::LoopbackServer server({{bytes, 0, false}});
    WindowFixture f;
    const QString record = dir.filePath("live.kss");
    f.connectDialog.answer = LiveRequest{{QStringLiteral("127.0.0.1"), server.Port()}, record};
    f.live.Connect();
    // Records come in from the server asynchronously; RunUntil waits until all 36 have arrived.
    ASSERT_TRUE(RunUntil([&] { return f.session.epsStore.Count() == 36; }));

    f.exportDialog.answer = ExportRequest{record, {ExportFormat::PlainCsv}};
    f.exports.ExportRecords();
    EXPECT_EQ(f.window.StatusLine()->text(),
              "Not written: " + record + " is a file of the current load");
    // After Disconnect the record file is still counted as a file of the load, so the export is
    // refused again.
    f.live.Disconnect();
    f.exports.ExportRecords();
    EXPECT_EQ(f.window.StatusLine()->text(),
              "Not written: " + record + " is a file of the current load");
    // The record file holds exactly the bytes the server sent.
    EXPECT_EQ(Read(record), bytes);
}

}  // namespace
}  // namespace morvane
