#pragma once

#include <optional>

#include <QMessageBox>
#include <QStringList>

#include "export/record_export.h"
#include "live/live_status.h"

class QWidget;

namespace morvane {

// The file-open dialog: the chosen paths, or none when the user cancelled.
class OpenDialog {
  public:
    virtual ~OpenDialog() = default;
    // filter in the dialog's form, e.g. "Text Files (*.txt);;All Files (*)".
    virtual QStringList Ask(QWidget* parent, const QString& filter) = 0;
    // The same dialog with a check box "merge copies" that starts as `merge` and gives back the
    // user's choice (unchanged when cancelled). A dialog without the box asks as above.
    virtual QStringList AskWithMerge(QWidget* parent, const QString& filter, bool& merge) {
        static_cast<void>(merge);
        return Ask(parent, filter);
    }
};

// Where and how "Export Records..." writes: the path and the file's format and kind.
struct ExportRequest {
    QString path;
    ExportChoice choice;
};

// The save dialog of "Export Records...": the user's answer, or none when cancelled.
// suggestedPath: the file it offers first.
class ExportDialog {
  public:
    virtual ~ExportDialog() = default;
    virtual std::optional<ExportRequest> Ask(QWidget* parent, const QString& suggestedPath) = 0;
};

// What the connect dialog asks for: where the KISS server is, and the file that records the
// stream (empty: nothing is recorded). makeFolder: the file is the one offered by default, whose
// folder (the documents folder) is made where it does not exist yet.
struct LiveRequest {
    LiveEndpoint endpoint;
    QString recordPath;
    bool makeFolder = false;
};

// The dialog of "Connect to KISS Server...": the user's answer, or none when cancelled.
class ConnectDialog {
  public:
    virtual ~ConnectDialog() = default;
    virtual std::optional<LiveRequest> Ask(QWidget* parent) = 0;
};

// A message box that waits until the user closes it.
class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;
    virtual void Show(QWidget* parent, const QString& title, const QString& text,
                      QMessageBox::Icon icon) = 0;
};

// The chart's dialogs: the record to go to, and where to save a picture of the chart.
class ChartDialogs {
  public:
    virtual ~ChartDialogs() = default;
    // A record number or a UTC time as typed; no value when the user cancelled.
    virtual std::optional<QString> AskRecord(QWidget* parent) = 0;
    // The path of a PNG or SVG picture, starting from the suggestion; empty when cancelled.
    virtual QString AskPicturePath(QWidget* parent, const QString& suggestion) = 0;
};

class QtOpenDialog : public OpenDialog {
  public:
    QStringList Ask(QWidget* parent, const QString& filter) override;
    // Qt's own dialog (not the platform's), which can hold the check box.
    QStringList AskWithMerge(QWidget* parent, const QString& filter, bool& merge) override;
};

// A save dialog whose file types are those of ExportFilters(), one per export choice.
class QtExportDialog : public ExportDialog {
  public:
    std::optional<ExportRequest> Ask(QWidget* parent, const QString& suggestedPath) override;
};

class QtMessageBoxes : public MessageBoxes {
  public:
    void Show(QWidget* parent, const QString& title, const QString& text,
              QMessageBox::Icon icon) override;
};

class QtChartDialogs : public ChartDialogs {
  public:
    std::optional<QString> AskRecord(QWidget* parent) override;
    QString AskPicturePath(QWidget* parent, const QString& suggestion) override;
};

}  // namespace morvane
