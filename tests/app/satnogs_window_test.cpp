// The window's commands for SatNOGS DB exports and the records' files, through their seams.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QTemporaryDir>

#include "window_test_support.h"

namespace morvane {
namespace {

using testing::WindowFixture;

// Copies the test data file into dir under its own name and returns the path of the copy.
QString Copy(const QTemporaryDir& dir, const char* name) {
    const QString target = dir.filePath(QString::fromUtf8(name));
    QFile::copy(QStringLiteral(MORVANE_TEST_DATA "/") + name, target);
    return target;
}

// Looks up an action by its text, & mnemonic included, in the menu at position menu of the menu
// bar; these tests use 0 for the menu with Open SatNOGS Export and 1 for the TLM menu. It returns
// nullptr when no action matches.
QAction* MenuAction(MainWindow& window, int menu, const QString& text) {
    for (QAction* action : window.menuBar()->actions()[menu]->menu()->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(SatnogsWindow, OpenMergesByDefaultAndKeepsTheChoiceOfTheCheckBox) {
    QTemporaryDir dir;
    const QString csv = Copy(dir, "satnogs-2026.csv");
    const QString json = Copy(dir, "satnogs-2026.json");
    WindowFixture f;
    // Only the JSON export, read with merging on, which is the default.
    f.dialog.answer = {json};
    MenuAction(f.window, 0, "Open &SatNOGS Export")->trigger();
    EXPECT_EQ(f.dialog.filters, QStringList{"SatNOGS Exports (*.csv *.json);;All Files (*)"});
    // mergeShown holds the check box state each time the dialog was opened; the first time it is
    // checked.
    EXPECT_EQ(f.dialog.mergeShown, QList<bool>{true});
    EXPECT_EQ(f.session.epsStore.Count(), 36);
    EXPECT_EQ(f.session.uhfStore.Count(), 19);
    EXPECT_EQ(f.window.RecordCounter()->text(), "#1 / 36");
    EXPECT_EQ(f.window.StatusLine()->text(),
              "71 copies merged; 1 unreadable entry, first: " + json + ": line 116: no timestamp");
    // The record counter's tooltip lists the stations that heard the current EPS and UHF records.
    const QString tip = f.window.RecordCounter()->toolTip();
    EXPECT_TRUE(
        tip.startsWith("EPS #1: heard by 3 stations: DL4PD-JN58td, M0XYZ-IO91, VK5QI-PF95\n"
                       "UHF #1: heard by "))
        << tip.toStdString();
    // Record 36 exists only among the EPS records, so the tooltip gets no UHF line.
    f.window.Navigator()->setValue(36);
    EXPECT_TRUE(f.window.RecordCounter()->toolTip().startsWith("EPS #36: heard by "));
    EXPECT_FALSE(f.window.RecordCounter()->toolTip().contains("UHF"));  // only 19 UHF records

    // Unchecked: every copy is a record; the choice is kept, also for a cancelled dialog, which
    // reads the last selection again with this command's reader.
    f.dialog.answer = {json, csv};
    f.dialog.mergeAnswer = false;
    f.commands.OpenSatnogsExports();
    // The files are given JSON first, yet they are loaded CSV first.
    EXPECT_EQ(f.commands.OpenList(), (QStringList{csv, json}));
    const int unmerged = f.session.epsStore.Count();
    // Unmerged, each of the two exports gives 79 EPS copies.
    EXPECT_EQ(unmerged, 2 * 79);
    // Records that were not merged carry no stations tooltip.
    EXPECT_TRUE(f.window.RecordCounter()->toolTip().isEmpty());
    // The exports list the newest first: the time span still runs from earliest to latest.
    std::string earliest = "9999", latest;
    for (int n = 1; n <= unmerged; ++n) {
        const std::string time(f.session.epsStore.Record(n)->timestamp.View());
        earliest = std::min(earliest, time);
        latest = std::max(latest, time);
    }
    ASSERT_LT(earliest, latest);
    EXPECT_EQ(f.window.TimeSpanLabel()->text().toStdString(),
              "time span: " + earliest + " -> " + latest);
    // An empty answer is a cancelled dialog: the last selection is read again, with merging still
    // off.
    f.dialog.answer = {};
    f.commands.OpenSatnogsExports();
    EXPECT_EQ(f.dialog.mergeShown.last(), false);
    EXPECT_EQ(f.session.epsStore.Count(), unmerged);
    // With no records, the counter, time span and value boxes are all emptied.
    f.commands.OpenKissFiles();  // the same files, read as KISS: no FEND in them
    EXPECT_EQ(f.session.epsStore.Count(), 0);
    EXPECT_EQ(f.window.RecordCounter()->text(), "#0 / 0");
    EXPECT_EQ(f.window.TimeSpanLabel()->text(), "");
    EXPECT_EQ(f.window.ValueBox(30)->text(), "");

    // 300 paths that exist nowhere: one message is shown and the previous selection stays open.
    QStringList many;
    for (int i = 0; i < 300; ++i)
        many << dir.filePath(QStringLiteral("export-%1.json").arg(i));
    f.dialog.answer = many;
    f.commands.OpenSatnogsExports();
    EXPECT_EQ(f.messages.shown.size(), 1);
    EXPECT_EQ(f.commands.OpenList(), (QStringList{csv, json}));
}

TEST(SatnogsWindow, UhfCsvAndExportRecordsFromTheTlmMenu) {
    QTemporaryDir dir;
    WindowFixture f;
    QStringList items;
    for (QAction* action : f.window.menuBar()->actions()[1]->menu()->actions())
        items << action->text();
    // The fifth entry of the menu has no text.
    EXPECT_EQ(items.mid(0, 5), (QStringList{"Write &CSV File", "Write &UHF CSV File",
                                            "Write &TLM File", "&Export Records...", ""}));
    MenuAction(f.window, 1, "Write &UHF CSV File")->trigger();
    // With nothing loaded, the command only reports that there is no input file.
    EXPECT_EQ(f.window.StatusLine()->text(), "no input file");

    f.dialog.answer = {Copy(dir, "satnogs-2026.csv")};
    f.commands.OpenSatnogsExports();
    MenuAction(f.window, 1, "Write &UHF CSV File")->trigger();
    const QString uhf = dir.filePath("satnogs-2026.uhf.csv");
    EXPECT_EQ(f.window.StatusLine()->text(), uhf + " has been written");
    const QByteArray uhfText = Read(uhf);
    // A header line and one line for each of the 19 UHF records.
    EXPECT_EQ(uhfText.count("\r\n"), 1 + 19);
    EXPECT_TRUE(uhfText.startsWith("CAN RX Count;CAN TX Count;"));

    // A path without an extension gets the format's.
    f.exportDialog.answer = ExportRequest{dir.filePath("all"), {ExportFormat::JsonLines}};
    MenuAction(f.window, 1, "&Export Records...")->trigger();
    // Named as Write CSV File names it: the usual name is the file that was read.
    EXPECT_EQ(f.exportDialog.suggested, QStringList{dir.filePath("satnogs-2026.eps.csv")});
    EXPECT_EQ(f.window.StatusLine()->text(), dir.filePath("all.jsonl") + " has been written");
    // One JSON line for each EPS and each UHF record.
    EXPECT_EQ(Read(dir.filePath("all.jsonl")).count('\n'), 36 + 19);
    EXPECT_TRUE(Read(dir.filePath("all.jsonl")).contains("\"stations\":"));

    // The kind chosen in the request decides which records are exported: here only the UHF ones.
    f.exportDialog.answer =
        ExportRequest{dir.filePath("uhf-plain.csv"), {ExportFormat::PlainCsv, BeaconKind::Uhf}};
    f.commands.WriteTlmFile();
    f.exports.ExportRecords();
    EXPECT_TRUE(Read(dir.filePath("uhf-plain.csv")).startsWith("time_utc,record,CAN RX Count,"));

    // A cancelled export dialog writes nothing and leaves the previous status text in place.
    f.exportDialog.answer = std::nullopt;  // cancelled: nothing written, the status stays
    const QString status = f.window.StatusLine()->text();
    f.exports.ExportRecords();
    EXPECT_EQ(f.window.StatusLine()->text(), status);

    // The folder does not exist, so the write fails and the status line reports it.
    f.exportDialog.answer = ExportRequest{dir.filePath("no/such/dir/x.csv"), {}};
    f.exports.ExportRecords();
    EXPECT_TRUE(f.window.StatusLine()->text().startsWith("Could not write "));
}

TEST(SatnogsWindow, TheDialogsFileTypesAndCheckBox) {
    // Each filter of the export dialog must map back to the format and record kind its caption
    // names.
    for (const QString& filter : ExportFilters().split(QStringLiteral(";;"))) {
        const ExportChoice choice = ExportChoiceForFilter(filter);
        EXPECT_EQ(filter.contains("JSON Lines"), choice.format == ExportFormat::JsonLines);
        EXPECT_EQ(filter.startsWith("Plain CSV"), choice.format == ExportFormat::PlainCsv);
        EXPECT_EQ(filter.contains(", UHF records"), choice.kind == BeaconKind::Uhf);
    }
    QFileDialog dialog(nullptr, QString(), QString(), QString::fromUtf8(kSatnogsFilter));
    QCheckBox* box = AddMergeBox(dialog, false);
    // AddMergeBox switches the dialog to Qt's own widgets, so the added check box is shown in it.
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(box->text(), "Merge copies heard by several stations (within 30 s)");
    dialog.show();
    EXPECT_TRUE(box->isVisible());
    // The box can be found again under the object name MergeCopies.
    EXPECT_EQ(dialog.findChild<QCheckBox*>("MergeCopies"), box);
}

}  // namespace
}  // namespace morvane
