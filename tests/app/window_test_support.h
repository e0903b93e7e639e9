#pragma once

#include <QStringList>

#include "app/chart_commands.h"
#include "app/commands.h"
#include "app/dialogs.h"
#include "app/export_commands.h"
#include "app/live_commands.h"
#include "app/start_up.h"
#include "app/wiring.h"
#include "core/decoder_session.h"
#include "sheet/main_window.h"

#include <ostream>

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace morvane::testing {

// Answers the open dialog with a prepared selection (empty: cancelled) and records messages.
class ScriptedDialog : public OpenDialog {
  public:
    QStringList Ask(QWidget*, const QString& filter) override {
        filters << filter;
        return answer;
    }
    // The merge box: shown as `merge` came, answered with mergeAnswer (when set) unless cancelled.
    QStringList AskWithMerge(QWidget* parent, const QString& filter, bool& merge) override {
        mergeShown << merge;
        if (!answer.isEmpty() && mergeAnswer)
            merge = *mergeAnswer;
        return Ask(parent, filter);
    }
    QStringList answer;
    QStringList filters;
    std::optional<bool> mergeAnswer;
    QList<bool> mergeShown;
};

// Answers "Export Records..." with a prepared request (none: cancelled).
class ScriptedExportDialog : public ExportDialog {
  public:
    std::optional<ExportRequest> Ask(QWidget*, const QString& suggestedPath) override {
        suggested << suggestedPath;
        return answer;
    }
    std::optional<ExportRequest> answer;
    QStringList suggested;
};

// Answers the connect dialog with a prepared request (none: cancelled).
class ScriptedConnectDialog : public ConnectDialog {
  public:
    std::optional<LiveRequest> Ask(QWidget*) override {
        ++asked;
        return answer;
    }
    std::optional<LiveRequest> answer;
    int asked = 0;
};

// Answers the chart's dialogs with prepared texts (no value or empty: cancelled).
class ScriptedChartDialogs : public ChartDialogs {
  public:
    std::optional<QString> AskRecord(QWidget*) override { return record; }
    QString AskPicturePath(QWidget*, const QString& offered) override {
        suggestion = offered;
        return picturePath;
    }
    std::optional<QString> record;
    QString picturePath;
    QString suggestion;
};

class RecordedMessages : public MessageBoxes {
  public:
    void Show(QWidget*, const QString& title, const QString& text,
              QMessageBox::Icon icon) override {
        shown << title + "|" + text + "|" + QString::number(icon);
    }
    QStringList shown;
};

// A window with its commands, started and wired as the program does it, with scripted dialogs.
// The program folder is where conf.ini and the converter are looked for.
struct WindowFixture {
    explicit WindowFixture(const QString& folder = QStringLiteral("/nonexistent"),
                           KissTcpClient::Settings liveSettings = LiveSettings())
        : programFolder(folder),
          live(session, window, commands, connectDialog, std::move(liveSettings)) {
        StartUp(session, window, programFolder);
        ConnectCommands(window, commands, live, exports);
        ConnectChartCommands(window, chartCommands);
    }
    // Live connections retry quickly in tests.
    static KissTcpClient::Settings LiveSettings() {
        KissTcpClient::Settings settings;
        settings.retryDelay = std::chrono::milliseconds(100);
        return settings;
    }
    DecoderSession session;
    MainWindow window{session};
    ScriptedDialog dialog;
    RecordedMessages messages;
    QString programFolder;
    Commands commands{session, window, dialog, messages, programFolder};
    ScriptedConnectDialog connectDialog;
    LiveCommands live;
    ScriptedChartDialogs chartDialogs;
    ChartCommands chartCommands{session, window, chartDialogs};
    ScriptedExportDialog exportDialog;
    ExportCommands exports{session, window, exportDialog};
};

}  // namespace morvane::testing
