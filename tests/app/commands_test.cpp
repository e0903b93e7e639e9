/*
 * Exercises the commands object of a WindowFixture: opening text and KISS recordings, opening
 * paths given on the command line, writing CSV and TLM exports, and showing the info window. The
 * fixture's dialog returns whatever list a test puts in dialog.answer and records the filters it
 * was asked with. Its message sink collects each shown message as a title|text|buttons string.
 * Each test copies recordings from MORVANE_TEST_DATA into a temporary folder, runs one command,
 * then checks the session's record stores, the window's record counter and its status line.
 */
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>

#include "sheet/info_window.h"
#include "window_test_support.h"

namespace morvane {
namespace {

using testing::WindowFixture;

// Gives a test-data recording a new name inside dir, so a test controls both the order the files
// sort into and the extension a command filters on.
QString CopyRecording(const QTemporaryDir& dir, const char* name, const QString& as) {
    const QString target = dir.filePath(as);
    QFile::copy(QStringLiteral(MORVANE_TEST_DATA "/") + name, target);
    return target;
}

TEST(OpenCommands, SeveralFilesAreSortedAndReadIntoOneLoad) {
    QTemporaryDir dir;
    // The files are handed over as b, A, c, and the load must take them as A, b, c.
    const QString b = CopyRecording(dir, "legacy-gr37-2018.txt", "b.txt");
    const QString a = CopyRecording(dir, "gnuradio310-2026.txt", "A.txt");
    const QString c = CopyRecording(dir, "legacy-gr37-2018.txt", "c.txt");
    WindowFixture f;
    QStringList counters;
    // Every text the counter takes is kept, so the refreshes between files can be checked and not
    // only the final count.
    QObject::connect(f.window.RecordCounter(), &QLineEdit::textChanged,
                     [&counters](const QString& text) { counters << text; });
    f.dialog.answer = {b, a, c};
    f.commands.OpenTextFiles();
    EXPECT_EQ(f.commands.OpenList(), (QStringList{a, b, c}));
    // The sheet is refreshed after every file, with the counts so far.
    EXPECT_TRUE(counters.contains("#1 / 36"));
    // A.txt holds 36 EPS records and each legacy copy holds 24, so the counter reads 36 after the
    // first file, 60 after the second and 84 at the end.
    EXPECT_TRUE(counters.contains("#1 / 60"));
    EXPECT_EQ(f.dialog.filters, QStringList{"Text Files (*.txt);;All Files (*)"});
    EXPECT_EQ(f.session.epsStore.Count(), 36 + 24 + 24);
    EXPECT_EQ(f.window.RecordCounter()->text(), "#1 / 84");
    // The last file read is what the status line shows and what the session keeps as its input
    // path.
    EXPECT_EQ(f.window.StatusLine()->text(), c);
    EXPECT_EQ(f.session.inputPath, c.toStdString());
    EXPECT_FALSE(f.commands.LoadRunning());
}

TEST(OpenCommands, CancelReadsThePreviousSelectionAgainWithThisCommandsReader) {
    QTemporaryDir dir;
    const QString text = CopyRecording(dir, "legacy-gr37-2018.txt", "x.txt");
    WindowFixture f;
    f.dialog.answer = {};
    f.commands.OpenTextFiles();  // cancelled on first use: nothing read
    EXPECT_EQ(f.session.epsStore.Count(), 0);
    EXPECT_EQ(f.window.ValueBox(3)->text(), "");

    // Choosing x.txt loads its 24 records, and the cancel after it reads the same selection again.
    // The count stays 24, so a repeated load replaces the store rather than adding to it.
    f.dialog.answer = {text};
    f.commands.OpenTextFiles();
    f.dialog.answer = {};
    f.commands.OpenTextFiles();
    EXPECT_EQ(f.session.epsStore.Count(), 24);
    f.commands.OpenKissFiles();  // a text dump holds no FEND: no frame
    EXPECT_EQ(f.session.epsStore.Count(), 0);
    // The KISS command still asked the dialog, with its own filter, before falling back to the
    // earlier selection.
    EXPECT_EQ(f.dialog.filters.last(), "KISS Files (*.kss);;All Files (*)");
}

TEST(OpenCommands, TooManyFilesShowsTheMessageAndReadsNothing) {
    QTemporaryDir dir;
    const QString text = CopyRecording(dir, "legacy-gr37-2018.txt", "x.txt");
    WindowFixture f;
    f.dialog.answer = {text};
    f.commands.OpenTextFiles();
    QStringList many;
    for (int i = 0; i < 300; ++i)
        many << dir.filePath(QStringLiteral("recording-%1.txt").arg(i));
    // 300 paths whose selection text is longer than 2048 characters, which is more than the
    // command accepts; the files need not exist.
    EXPECT_GT(SelectionTextLength(many), 2048);
    f.dialog.answer = many;
    f.commands.OpenTextFiles();
    EXPECT_EQ(f.messages.shown,
              QStringList{"Morvane Telemetry Decoder|Es wurden zu viele Dateien ausgewählt!|0"});
    // The store ends empty while the open list keeps the earlier selection.
    EXPECT_EQ(f.session.epsStore.Count(), 0);
    EXPECT_EQ(f.commands.OpenList(), QStringList{text});
}

TEST(OpenCommands, AFailureEndsTheLoadAndSaysSoInTheStatusLine) {
    QTemporaryDir dir;
    const QString first = CopyRecording(dir, "legacy-gr37-2018.txt", "1.txt");
    const QString missing = dir.filePath("2.txt");
    const QString third = CopyRecording(dir, "legacy-gr37-2018.txt", "3.txt");
    WindowFixture f;
    f.dialog.answer = {first, missing, third};
    f.commands.OpenTextFiles();
    // Only 1.txt was read: the missing 2.txt stopped the load, so 3.txt never added its 24
    // records.
    EXPECT_EQ(f.session.epsStore.Count(), 24);
    EXPECT_EQ(f.window.RecordCounter()->text(), "#1 / 24");
    EXPECT_EQ(f.window.StatusLine()->text(),
              "Load ended at " + missing + ": No such file or directory");

    // broken.kss is never created, so the KISS reader fails the same way; only the start of the
    // message is fixed.
    f.dialog.answer = {dir.filePath("broken.kss")};
    f.commands.OpenKissFiles();
    EXPECT_TRUE(
        f.window.StatusLine()->text().startsWith("Load ended at " + dir.filePath("broken.kss")));
}

TEST(OpenCommands, PathsFromTheCommandLineUseTheReaderOfTheirKind) {
    WindowFixture f;
    f.commands.OpenPaths({QStringLiteral(MORVANE_TEST_DATA "/grsatellites-2026.kss"),
                          QStringLiteral(MORVANE_TEST_DATA "/gnuradio310-2026.txt")});
    // Each file went to the reader for its extension, and the 36 EPS records from each of the two
    // recordings make 72.
    EXPECT_EQ(f.session.epsStore.Count(), 72);
    EXPECT_EQ(f.session.uhfStore.Count(), 37);
}

TEST(Exports, CsvAndTlmFromTheMenu) {
    QTemporaryDir dir;
    WindowFixture f;
    f.commands.WriteCsvFile();
    // With nothing loaded, both exports stop at once and write no file.
    EXPECT_EQ(f.window.StatusLine()->text(), "no input file");
    f.commands.WriteTlmFile();
    EXPECT_EQ(f.window.StatusLine()->text(), "no input file");
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    // The recording is copied under a name with no extension, and the exports then appear as
    // pass.csv and pass.tlm in the same folder.
    f.dialog.answer = {CopyRecording(dir, "legacy-gr37-2018.txt", "pass")};
    f.commands.OpenTextFiles();
    // Record 2 is put on screen before writing.
    f.window.Navigator()->setValue(2);
    f.commands.WriteCsvFile();
    EXPECT_EQ(f.window.StatusLine()->text(), dir.filePath("pass.csv") + " has been written");
    f.commands.WriteTlmFile();
    EXPECT_EQ(f.window.StatusLine()->text(), dir.filePath("pass.tlm") + " has been written");
    QFile tlm(dir.filePath("pass.tlm"));
    ASSERT_TRUE(tlm.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = tlm.readAll().split('\n');
    // Lines end in CR LF, because splitting on LF leaves the CR at the end of each line.
    EXPECT_EQ(lines[3],
              "Timestamp           1515964737           |  CAN RX Count        2840571         \r");

    // The input path now points into a folder that does not exist, so the CSV cannot be created
    // and the status line gives the reason instead of the success text.
    f.session.inputPath = dir.filePath("no/such/folder/pass.txt").toStdString();
    f.commands.WriteCsvFile();
    EXPECT_TRUE(f.window.StatusLine()->text().startsWith(
        "Could not write " + dir.filePath("no/such/folder/pass.csv") + ": "));
    EXPECT_FALSE(f.window.StatusLine()->text().endsWith("has been written"));
}

TEST(InfoWindow, OneModelessInstanceWithItsTexts) {
    WindowFixture f;
    // However often ShowInfo runs, there is one window, and Info() hands back the same pointer.
    f.commands.ShowInfo();
    InfoWindow* info = f.commands.Info();
    f.commands.ShowInfo();
    f.commands.ShowInfo();
    EXPECT_EQ(f.commands.Info(), info);
    EXPECT_EQ(info->VersionLabel()->text(), "Version 0.3    (14 Jan 2018)");
    EXPECT_EQ(info->DisclaimerLabel()->text().size(), 485);
    EXPECT_EQ(info->IllustrationLabel()->pixmap().size(), QSize(300, 215));
    EXPECT_EQ(info->size(), QSize(571, 325));
    EXPECT_FALSE(info->isModal());
    info->close();
    // Closing schedules the window's deletion, and delivering the pending DeferredDelete events
    // carries it out; after that, Info() is null again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.commands.Info(), nullptr);
}

}  // namespace
}  // namespace morvane
