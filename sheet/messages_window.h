#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace morvane {

class MessageLog;

// The session's messages (see MessageLog), newest at the bottom: a small window of its own that
// the main window owns and shows when asked, and keeps current while it is open. Escape closes it.
class MessagesWindow : public QWidget {
  public:
    MessagesWindow(const MessageLog& log, QWidget* owner);

    // Shows the log as it is now, scrolled to its end.
    void Refresh();
    QPlainTextEdit* Text() const { return text_; }

  private:
    const MessageLog& log_;
    QPlainTextEdit* text_ = nullptr;
};

}  // namespace morvane
