#pragma once

#include <optional>

#include <QMessageBox>
#include <QStringList>

#include "live/live_status.h"

class QWidget;

namespace morvane {

// The file-open dialog: the chosen paths, or none when the user cancelled.
class OpenDialog {
  public:
    virtual ~OpenDialog() = default;
    // filter in the dialog's form, e.g. "Text Files (*.txt);;All Files (*)".
    virtual QStringList Ask(QWidget* parent, const QString& filter) = 0;
};

// What the connect dialog asks for: where the KISS server is, and the file that records the
// stream (empty: nothing is recorded).
struct LiveRequest {
    LiveEndpoint endpoint;
    QString recordPath;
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

class QtOpenDialog : public OpenDialog {
  public:
    QStringList Ask(QWidget* parent, const QString& filter) override;
};

class QtMessageBoxes : public MessageBoxes {
  public:
    void Show(QWidget* parent, const QString& title, const QString& text,
              QMessageBox::Icon icon) override;
};

}  // namespace morvane
