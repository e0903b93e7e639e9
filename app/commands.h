#pragma once

#include <QPointer>
#include <QStringList>

#include "core/decoder_session.h"
#include "input/batch_load.h"
#include "sheet/info_window.h"

namespace morvane {

class MainWindow;
class MessageBoxes;
class OpenDialog;

// The dialog's filters, one per open command.
extern const char* const kTextFilter;
extern const char* const kKissFilter;
extern const char* const kTooManyFiles;
extern const char* const kConverterNotFound;

// The length of the dialog's result text for a selection: the path of a single file, or the
// folder followed by each name after a NUL.
int SelectionTextLength(const QStringList& paths);

// The menu commands of the main window.
class Commands {
  public:
    // programFolder: where the converter is looked for first.
    Commands(DecoderSession& session, MainWindow& window, OpenDialog& dialog,
             MessageBoxes& messages, const QString& programFolder);

    void OpenTextFiles();
    void OpenKissFiles();
    // SatNOGS DB exports, copies merged as the dialog's check box says (on at first; the choice
    // is kept for the next time and for a cancelled dialog).
    void OpenSatnogsExports();
    // Loads paths given on the command line or dropped on the window, each by its name's kind.
    void OpenPaths(const QStringList& paths);
    void WriteCsvFile();
    void WriteTlmFile();
    // Asks for a limits file and applies it; cancelling keeps the limits in force.
    void LoadLimits();
    void ShowInfo();
    // Saves the window as a BMP in the image folder and starts the converter on it.
    void TakeSnapshot();
    // Ends the program: a running load stops before its next file.
    void Exit();
    // The main window is closing: a running load stops before its next file.
    void StopLoad() { stopRequested_ = true; }
    // What an open command does before it reads: both counts reset, the catalogue written into
    // the sheet, and every view of the old records cleared (MainWindow::StartNewLoad). A live
    // connection starts its load so too.
    void StartNewLoad();
    // While a live connection runs, files are not opened (dropped or given at start either).
    void SetLiveRunning(bool running) { liveRunning_ = running; }

    const QStringList& OpenList() const { return openList_; }
    bool LoadRunning() const { return loadRunning_; }
    InfoWindow* Info() const { return info_; }

  private:
    void OpenCommand(RecordingFormat format, const char* filter);
    // A selection from the dialog: false where it does not fit (the message was shown).
    bool TakeSelection(const QStringList& chosen);
    void Load(RecordingFormat format);
    void Load(RecordingReader& reader);

    DecoderSession& session_;
    MainWindow& window_;
    OpenDialog& dialog_;
    MessageBoxes& messages_;
    QString programFolder_;
    QStringList openList_;
    bool loadRunning_ = false;
    bool liveRunning_ = false;
    bool stopRequested_ = false;
    bool mergeCopies_ = true;
    QPointer<InfoWindow> info_;
};

}  // namespace morvane
