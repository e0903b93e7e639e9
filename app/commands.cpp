/*
 * Carries out the main window's menu commands: opening recordings, writing exports, loading
 * limits, the info window, snapshots and exit. Every open path calls StartNewLoad and fills
 * openList_ through LoadOrder. Load then reads openList_ synchronously through LoadRecordings,
 * while a WindowLoadObserver lets the window repaint and polls stopRequested_. The loadRunning_
 * and liveRunning_ flags keep a second load from starting. Exit and StopLoad set stopRequested_,
 * so a running load ends before its next file.
 */
#include "app/commands.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageWriter>
#include <QProcess>

#include "app/dialogs.h"
#include "app/export_commands.h"
#include "app/limits_loading.h"
#include "app/window_outputs.h"
#include "core/file_names.h"
#include "core/version.h"
#include "export/record_export.h"
#include "export/snapshot.h"
#include "export/tlm_writer.h"
#include "input/satnogs_reader.h"
#include "sheet/info_window.h"
#include "sheet/main_window.h"
#include "texts/load_order.h"
#include "texts/qt_text.h"

namespace morvane {

const char* const kTextFilter = "Text Files (*.txt);;All Files (*)";
const char* const kKissFilter = "KISS Files (*.kss);;All Files (*)";
const char* const kTooManyFiles = "Es wurden zu viele Dateien ausgewählt!";
const char* const kConverterNotFound = "nconvert.exe not found";

namespace {

// The largest selection text accepted, in characters as SelectionTextLength counts them; a longer
// selection is refused with a message.
constexpr int kSelectionTextRoom = 2048;

// Shows each file's path before it is read and refreshes the sheet after it, yielding to the
// window at both points.
class WindowLoadObserver : public LoadObserver {
  public:
    WindowLoadObserver(MainWindow& window, const bool& stop) : window_(window), stop_(stop) {}
    // processEvents lets the window paint the path and handle a stop or exit while the load still
    // runs inside the caller.
    void BeforeFile(const std::string& path) override {
        window_.ShowStatusOnly(ToQString(path));
        QCoreApplication::processEvents();
    }
    void AfterFile(const std::string&) override { window_.RefreshAfterLoad(); }
    void AfterLoadEnd() override { window_.RefreshAfterLoad(); }
    // The flag is read through a reference on every call, so stopRequested_ set during
    // processEvents takes effect before the next file.
    bool Continue() const override { return !stop_; }

  private:
    MainWindow& window_;
    const bool& stop_;
};

QString Describe(const FileProblem& problem) {
    return ToQString(DescribeProblem(problem));
}

// Writes the picture as a BMP file, as every output is saved.
WriteResult SaveBmp(const QString& path, const QImage& picture) {
    // The image is encoded into memory first, so an encoding failure writes nothing, and the file
    // write reports its result as other outputs do.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    if (!writer.write(picture))
        return {false, writer.errorString()};
    return SaveWholeFile(path, bytes);
}

}  // namespace

// Example: "/d/a.txt" and "/d/bb.txt" give 2 for "/d", plus 1+5 and 1+6, which is 15. A single
// path counts only its own length, and an empty list counts 0.
int SelectionTextLength(const QStringList& paths) {
    if (paths.size() == 1)
        return static_cast<int>(paths.front().size());
    qsizetype length = paths.isEmpty() ? 0 : QFileInfo(paths.front()).absolutePath().size();
    for (const QString& path : paths)
        length += 1 + QFileInfo(path).fileName().size();
    return static_cast<int>(length);
}

Commands::Commands(DecoderSession& session, MainWindow& window, OpenDialog& dialog,
                   MessageBoxes& messages, const QString& programFolder)
    : session_(session),
      window_(window),
      dialog_(dialog),
      messages_(messages),
      programFolder_(programFolder) {}

void Commands::OpenTextFiles() {
    OpenCommand(RecordingFormat::TextDump, kTextFilter);
}

void Commands::OpenKissFiles() {
    OpenCommand(RecordingFormat::Kiss, kKissFilter);
}

void Commands::StartNewLoad() {
    // The stores first: the window then shows them empty.
    session_.ResetRecordCounts();
    window_.InitChannels();
    window_.StartNewLoad();
}

void Commands::OpenCommand(RecordingFormat format, const char* filter) {
    if (loadRunning_ || liveRunning_)
        return;  // one load at a time
    StartNewLoad();
    // The new load is started before the dialog, so a refused selection leaves the views emptied
    // with nothing loaded.
    if (!TakeSelection(dialog_.Ask(&window_, ToQString(filter))))
        return;
    // A cancelled dialog reads the last selection again.
    Load(format);
}

void Commands::OpenSatnogsExports() {
    if (loadRunning_ || liveRunning_)
        return;
    StartNewLoad();
    // The dialog edits a copy, and only a non-empty, accepted selection stores it back, so
    // cancelling keeps the remembered merge choice.
    bool merge = mergeCopies_;
    const QStringList chosen = dialog_.AskWithMerge(&window_, ToQString(kSatnogsFilter), merge);
    if (!TakeSelection(chosen))
        return;
    if (!chosen.isEmpty())
        mergeCopies_ = merge;
    MergeSettings settings;
    settings.merge = mergeCopies_;
    SatnogsReader reader(settings);
    Load(reader);
}

bool Commands::TakeSelection(const QStringList& chosen) {
    if (chosen.isEmpty())
        return true;  // cancelled: the list stays
    // This is checked before openList_ changes, so a refused selection keeps the previous list.
    if (SelectionTextLength(chosen) > kSelectionTextRoom) {
        messages_.Show(&window_, ToQString(kProgramName), ToQString(kTooManyFiles),
                       QMessageBox::NoIcon);
        return false;
    }
    openList_ = LoadOrder(chosen, window_.locale());
    return true;
}

void Commands::OpenPaths(const QStringList& paths) {
    if (loadRunning_ || liveRunning_ || paths.isEmpty())
        return;
    StartNewLoad();
    openList_ = LoadOrder(paths, window_.locale());
    // ByFileName lets the reader take each file's kind from its name, since dropped files can mix
    // kinds.
    Load(RecordingFormat::ByFileName);
}

void Commands::Load(RecordingFormat format) {
    StationRecordingReader reader(format);
    Load(reader);
}

void Commands::Load(RecordingReader& reader) {
    std::vector<std::string> paths;
    for (const QString& path : openList_)
        paths.push_back(path.toStdString());
    // The flag and the disabled open commands span the whole synchronous load. Without them the
    // observer's processEvents could deliver a second open or a drop in the middle of the load.
    loadRunning_ = true;
    window_.SetOpenCommandsEnabled(false);
    WindowLoadObserver observer(window_, stopRequested_);
    const LoadOutcome outcome = LoadRecordings(session_, paths, reader, observer);
    window_.SetOpenCommandsEnabled(true);
    loadRunning_ = false;
    // Only one message is shown, in this order of priority: a failure that ended the load, then
    // the last unreadable file, then the merge and entry counts.
    if (outcome.failure) {
        window_.SetStatusText(QStringLiteral("Load ended at ") + Describe(*outcome.failure));
    } else if (!outcome.unreadable.empty()) {
        window_.SetStatusText(QStringLiteral("Could not read ") +
                              Describe(outcome.unreadable.back()));
    } else if (const QString network = NetworkLoadText(outcome); !network.isEmpty()) {
        window_.SetStatusText(network);
    }
}

void Commands::WriteCsvFile() {
    const WindowOutput output =
        OutputNamedAfterInput(session_, ExportPathFor(session_.inputPath, ""), kCsvOutput);
    if (!output.refusal.isEmpty()) {
        window_.SetStatusText(output.refusal);
        return;
    }
    const WriteResult written = SaveExport(
        output.path, session_, {ExportFormat::SheetCsv, BeaconKind::Eps}, window_.locale());
    window_.SetStatusText(WrittenText(output.path, written) + output.note);
}

void Commands::WriteTlmFile() {
    const WindowOutput output =
        OutputNamedAfterInput(session_, ExportPathFor(session_.inputPath, ""), kTlmOutput);
    if (!output.refusal.isEmpty()) {
        window_.SetStatusText(output.refusal);
        return;
    }
    // The TLM file is written from the sheet's displayed texts, not from the session's records.
    const WriteResult written = morvane::WriteTlmFile(output.path, window_.SheetTexts());
    window_.SetStatusText(WrittenText(output.path, written) + output.note);
}

void Commands::LoadLimits() {
    const QStringList chosen = dialog_.Ask(&window_, ToQString(kLimitsFilter));
    if (chosen.isEmpty())
        return;
    if (chosen.size() > 1) {
        window_.SetStatusText(QStringLiteral("Choose one limits file"));
        return;
    }
    ApplyLimitsFile(window_, chosen.front());
}

void Commands::ShowInfo() {
    // info_ is a QPointer, so it becomes null once the window is deleted and a new window is made;
    // otherwise the existing window is reused and brought forward.
    if (!info_) {
        info_ = new InfoWindow();
    }
    info_->show();
    info_->raise();
    info_->activateWindow();
}

void Commands::TakeSnapshot() {
    const WindowOutput output = OutputNamedAfterInput(
        session_, SnapshotStem(session_.imagePrefix, session_.inputPath), kSnapshotOutput);
    if (!output.refusal.isEmpty()) {
        window_.SetStatusText(output.refusal);
        return;
    }
    const QImage picture = window_.CaptureClientArea();
    const SnapshotPaths paths = SnapshotPathsFor(output.stem);
    // The converter runs only after the BMP is written, since it is given that file's path.
    const WriteResult saved = SaveBmp(paths.bmp, picture);
    window_.SetStatusText((saved.ok ? paths.bmp + QStringLiteral(" saved")
                                    : QStringLiteral("Could not save ") + paths.bmp +
                                          QStringLiteral(": ") + saved.reason) +
                          output.note);
    if (!saved.ok)
        return;

    // An argument list, no shell: no character of a path can become a command.
    const QString converter = FindConverter(programFolder_);
    // A missing converter and a failed start show the same message, and the status line keeps
    // reporting the BMP as saved.
    if (converter.isEmpty() || !QProcess::startDetached(converter, ConverterArguments(paths.bmp))) {
        messages_.Show(&window_, QStringLiteral("Error"), ToQString(kConverterNotFound),
                       QMessageBox::Information);
        return;
    }
    window_.SetStatusText(paths.png + QStringLiteral(" converted and saved") + output.note);
}

void Commands::Exit() {
    // This is set first, so a load running beneath this call through the observer's processEvents
    // stops before its next file.
    stopRequested_ = true;
    if (info_)
        info_->close();
    window_.close();
    QCoreApplication::exit(0);
}

}  // namespace morvane
