#pragma once

#include <QMessageBox>
#include <QStringList>

class QWidget;

namespace morvane {

// The file-open dialog: the chosen paths, or none when the user cancelled.
class OpenDialog {
  public:
    virtual ~OpenDialog() = default;
    // filter in the dialog's form, e.g. "Text Files (*.txt);;All Files (*)".
    virtual QStringList Ask(QWidget* parent, const QString& filter) = 0;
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
