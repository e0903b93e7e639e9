/*
 * Gives the Qt forms of the dialog seams: opening files, opening with a merge check box, saving
 * exported records, and a message box that blocks until closed. Each dialog gives an empty list or
 * none when the user cancels.
 */
#include "app/seams.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>

#include "app/network_commands.h"

namespace morvane {

QStringList QtOpenDialog::Ask(QWidget* parent, const QString& filter) {
    return QFileDialog::getOpenFileNames(parent, QString(), QString(), filter);
}

// merge is both in and out: it sets the box's first state and is only overwritten when the dialog
// is accepted, so a cancel leaves the caller's choice as it was.
QStringList QtOpenDialog::AskWithMerge(QWidget* parent, const QString& filter, bool& merge) {
    QFileDialog dialog(parent, QString(), QString(), filter);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    QCheckBox* box = AddMergeBox(dialog, merge);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    merge = box->isChecked();
    return dialog.selectedFiles();
}

std::optional<ExportRequest> QtExportDialog::Ask(QWidget* parent, const QString& suggestedPath) {
    QString chosenFilter;
    const QString path = QFileDialog::getSaveFileName(
        parent, QStringLiteral("Export Records"), suggestedPath, ExportFilters(), &chosenFilter);
    // An empty path is the dialog's answer to a cancel.
    if (path.isEmpty())
        return std::nullopt;
    return ExportRequest{path, ExportChoiceForFilter(chosenFilter)};
}

void QtMessageBoxes::Show(QWidget* parent, const QString& title, const QString& text,
                          QMessageBox::Icon icon) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace morvane
