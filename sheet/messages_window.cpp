/*
 * Shows the message log, read-only, in a window of its own. Refresh copies the log's whole text in
 * again and scrolls to the end, so the view holds what the log had at the last Refresh.
 */
#include "sheet/messages_window.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include "sheet/keyboard_access.h"
#include "texts/message_log.h"

namespace morvane {

MessagesWindow::MessagesWindow(const MessageLog& log, QWidget* owner)
    : QWidget(owner, Qt::Window), log_(log) {
    setObjectName(QStringLiteral("Messages"));
    setWindowTitle(QStringLiteral("Messages (UTC)"));
    CloseOnEscape(*this);
    text_ = new QPlainTextEdit(this);
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);  // long messages read whole
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_);
    resize(720, 320);
}

void MessagesWindow::Refresh() {
    text_->setPlainText(log_.Text());
    // Scrolling to the maximum brings the newest messages, at the end, into view.
    text_->verticalScrollBar()->setValue(text_->verticalScrollBar()->maximum());
}

}  // namespace morvane
