/*
 * Qt implementations of the program's dialog interfaces. Each is a thin wrapper around a modal
 * QFileDialog, QInputDialog or QMessageBox that turns a cancel into an empty or absent result.
 */
#include "app/dialogs.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QInputDialog>

#include "app/export_commands.h"

namespace morvane {

QStringList QtOpenDialog::Ask(QWidget* parent, const QString& filter) {
    return QFileDialog::getOpenFileNames(parent, QString(), QString(), filter);
}

QStringList QtOpenDialog::AskWithMerge(QWidget* parent, const QString& filter, bool& merge) {
    QFileDialog dialog(parent, QString(), QString(), filter);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    // AddMergeBox also switches the dialog to Qt's own widgets, so the box can join its layout.
    QCheckBox* box = AddMergeBox(dialog, merge);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // The box is read only after acceptance, so a cancel leaves merge as the caller passed it.
    merge = box->isChecked();
    return dialog.selectedFiles();
}

std::optional<ExportRequest> QtExportDialog::Ask(QWidget* parent, const QString& suggestedPath) {
    QString chosenFilter;
    const QString path = QFileDialog::getSaveFileName(
        parent, QStringLiteral("Export Records"), suggestedPath, ExportFilters(), &chosenFilter);
    if (path.isEmpty())
        return std::nullopt;
    // The kind comes from the filter left selected, not from the typed extension.
    return ExportRequest{path, ExportChoiceForFilter(chosenFilter)};
}

void QtMessageBoxes::Show(QWidget* parent, const QString& title, const QString& text,
                          QMessageBox::Icon icon) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

std::optional<QString> QtChartDialogs::AskRecord(QWidget* parent) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent, QStringLiteral("Go to Record"),
                              QStringLiteral("Record number, or UTC time (2026-11-28 09:41:23):"),
                              QLineEdit::Normal, QString(), &ok);
    // An accepted empty text is still returned; only a cancel gives no value.
    if (!ok)
        return std::nullopt;
    return text;
}

QString QtChartDialogs::AskPicturePath(QWidget* parent, const QString& suggestion) {
    QString filter;
    QString path = QFileDialog::getSaveFileName(
        parent, QStringLiteral("Save Chart"), suggestion,
        QStringLiteral("PNG image (*.png);;SVG drawing (*.svg)"), &filter);
    // A name typed without an extension takes the one of the kind chosen.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += filter.startsWith(QLatin1String("SVG")) ? QStringLiteral(".svg")
                                                        : QStringLiteral(".png");
    return path;
}

}  // namespace morvane
