/*
 * Backs the export commands with a fixed table that pairs each save-dialog filter text with a
 * format and beacon kind. The table both builds the dialog's filter list and maps the chosen
 * filter back. ExportCommands writes the UHF sheet CSV named after the input. ExportRecords asks
 * for any path and kind, appends the format's extension when none was typed, and checks the path
 * before writing.
 */
#include "app/export_commands.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QStandardPaths>
#include <QStringList>

#include "app/dialogs.h"
#include "app/window_outputs.h"
#include "core/file_names.h"
#include "sheet/main_window.h"
#include "texts/qt_text.h"

namespace morvane {

const char* const kSatnogsFilter = "SatNOGS Exports (*.csv *.json);;All Files (*)";
const char* const kMergeBoxText = "Merge copies heard by several stations (within 30 s)";

namespace {

struct ExportType {
    const char* filter;
    ExportChoice choice;
};

// The order here is the order offered in the dialog. The texts must stay distinct, since
// ExportChoiceForFilter matches the whole text and returns the first equal entry.
const ExportType kExportTypes[] = {
    {"Plain CSV, EPS records (*.csv)", {ExportFormat::PlainCsv, BeaconKind::Eps}},
    {"Plain CSV, UHF records (*.csv)", {ExportFormat::PlainCsv, BeaconKind::Uhf}},
    {"JSON Lines, EPS and UHF records (*.jsonl)", {ExportFormat::JsonLines, BeaconKind::Eps}},
    {"Sheet CSV, EPS records (*.csv)", {ExportFormat::SheetCsv, BeaconKind::Eps}},
    {"Sheet CSV, UHF records (*.csv)", {ExportFormat::SheetCsv, BeaconKind::Uhf}},
};

}  // namespace

QCheckBox* AddMergeBox(QFileDialog& dialog, bool merge) {
    // This is switched to Qt's own dialog before the box is added, since the box goes into the
    // dialog's own layout.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    auto* box = new QCheckBox(QString::fromUtf8(kMergeBoxText), &dialog);
    box->setObjectName(QStringLiteral("MergeCopies"));
    box->setChecked(merge);
    // In a grid the box takes a new row spanning every column, below the existing controls.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(box, grid->rowCount(), 0, 1, grid->columnCount());
    else
        dialog.layout()->addWidget(box);
    return box;
}

QString ExportFilters() {
    QStringList filters;
    for (const ExportType& type : kExportTypes)
        filters << QString::fromUtf8(type.filter);
    return filters.join(QStringLiteral(";;"));
}

ExportChoice ExportChoiceForFilter(const QString& filter) {
    for (const ExportType& type : kExportTypes) {
        if (filter == QString::fromUtf8(type.filter))
            return type.choice;
    }
    // An unknown filter text, an empty one included, falls back to the first entry: plain CSV of
    // EPS records.
    return kExportTypes[0].choice;
}

QString NetworkLoadText(const LoadOutcome& outcome) {
    QStringList parts;
    if (outcome.copiesMerged > 0)
        parts << QStringLiteral("%1 copies merged").arg(outcome.copiesMerged);
    if (outcome.entriesUnreadable > 0) {
        // Example: 1 gives "1 unreadable entry", and 3 gives "3 unreadable entries".
        QString unreadable =
            QStringLiteral("%1 unreadable entr%2")
                .arg(outcome.entriesUnreadable)
                .arg(outcome.entriesUnreadable == 1 ? QStringLiteral("y") : QStringLiteral("ies"));
        if (!outcome.entryProblems.empty())
            unreadable += QStringLiteral(", first: ") +
                          ToQString(DescribeProblem(outcome.entryProblems.front()));
        parts << unreadable;
    }
    // With no merged copies and no unreadable entries the result is empty, which Commands::Load
    // takes as nothing to show.
    return parts.join(QStringLiteral("; "));
}

ExportCommands::ExportCommands(DecoderSession& session, MainWindow& window, ExportDialog& dialog)
    : session_(session), window_(window), dialog_(dialog) {}

void ExportCommands::WriteUhfCsvFile() {
    const WindowOutput output =
        OutputNamedAfterInput(session_, ExportPathFor(session_.inputPath, ""), kUhfCsvOutput);
    if (!output.refusal.isEmpty()) {
        window_.SetStatusText(output.refusal);
        return;
    }
    const WriteResult written = SaveExport(
        output.path, session_, {ExportFormat::SheetCsv, BeaconKind::Uhf}, window_.locale());
    window_.SetStatusText(WrittenText(output.path, written) + output.note);
}

void ExportCommands::ExportRecords() {
    // Offered as "Write CSV File" names its file.
    const WindowOutput named =
        OutputNamedAfterInput(session_, ExportPathFor(session_.inputPath, ""), kCsvOutput);
    // If the named output is refused, the dialog offers records.csv in the documents folder
    // instead.
    const QString suggested =
        named.refusal.isEmpty()
            ? named.path
            : QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                  .filePath(QStringLiteral("records.csv"));
    const std::optional<ExportRequest> request = dialog_.Ask(&window_, suggested);
    if (!request)
        return;
    QString path = request->path;
    // Example: "out" chosen with the JSON Lines kind gets that format's extension before the
    // check, so the check sees the final name.
    if (FileExtension(path.toStdString()).empty())
        path += QString::fromUtf8(ExportExtension(request->choice.format));
    if (const std::optional<QString> refusal = RefusalForChosenPath(session_, path)) {
        window_.SetStatusText(*refusal);
        return;
    }
    window_.SetStatusText(
        WrittenText(path, SaveExport(path, session_, request->choice, window_.locale())));
}

}  // namespace morvane
