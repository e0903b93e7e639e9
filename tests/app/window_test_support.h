#pragma once

#include <QStringList>

#include "app/commands.h"
#include "app/seams.h"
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
    QStringList answer;
    QStringList filters;
};

class RecordedMessages : public MessageBoxes {
  public:
    void Show(QWidget*, const QString& title, const QString& text,
              QMessageBox::Icon icon) override {
        shown << title + "|" + text + "|" + QString::number(icon);
    }
    QStringList shown;
};

// A window with its commands, as the program wires them, with scripted dialogs.
struct WindowFixture {
    DecoderSession session;
    MainWindow window{session};
    ScriptedDialog dialog;
    RecordedMessages messages;
    QString programFolder = QStringLiteral("/nonexistent");
    Commands commands{session, window, dialog, messages, programFolder};
};

}  // namespace morvane::testing
