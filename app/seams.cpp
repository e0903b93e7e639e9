#include "app/seams.h"

#include <QFileDialog>

namespace morvane {

QStringList QtOpenDialog::Ask(QWidget* parent, const QString& filter) {
    return QFileDialog::getOpenFileNames(parent, QString(), QString(), filter);
}

void QtMessageBoxes::Show(QWidget* parent, const QString& title, const QString& text,
                          QMessageBox::Icon icon) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace morvane
