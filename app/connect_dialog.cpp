/*
 * Builds the connect dialog on the stack, prefilled from the host, port and record choice
 * remembered in the settings, and turns an accepted answer into a LiveRequest. The record path is
 * offered fresh each time, from the documents folder and the current UTC time, and only the server
 * fields and record choice are stored back. A cancelled dialog or a blank host returns no request
 * and saves nothing.
 */
#include "app/connect_dialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>

#include "app/live_settings.h"

namespace morvane {

std::optional<LiveRequest> QtConnectDialog::Ask(QWidget* parent) {
    QSettings settings;
    const LiveDefaults defaults = LoadLiveDefaults(settings);

    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Connect to KISS Server"));
    auto* host = new QLineEdit(defaults.host, &dialog);
    auto* port = new QSpinBox(&dialog);
    port->setRange(1, 65535);
    port->setValue(defaults.port);
    auto* record = new QCheckBox(QStringLiteral("&Record the stream to a KISS file"), &dialog);
    record->setChecked(defaults.record);
    const QString offered =
        DefaultRecordPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                          QDateTime::currentDateTimeUtc());
    auto* path = new QLineEdit(offered, &dialog);
    auto* browse = new QPushButton(QStringLiteral("&Browse..."), &dialog);
    // Capturing by reference holds, since dialog and path live until Ask returns and the button
    // can only fire during exec.
    QObject::connect(browse, &QPushButton::clicked, &dialog, [&] {
        const QString chosen = QFileDialog::getSaveFileName(&dialog, QString(), path->text(),
                                                            QStringLiteral("KISS Files (*.kss)"));
        if (!chosen.isEmpty())
            path->setText(chosen);
    });
    // The path controls follow the check box. They are also set once by hand below, since toggled
    // fires only on later changes.
    QObject::connect(record, &QCheckBox::toggled, path, &QWidget::setEnabled);
    QObject::connect(record, &QCheckBox::toggled, browse, &QWidget::setEnabled);
    path->setEnabled(defaults.record);
    browse->setEnabled(defaults.record);

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(path, 1);
    pathRow->addWidget(browse);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Connect"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* form = new QFormLayout(&dialog);
    form->addRow(QStringLiteral("&Host:"), host);
    form->addRow(QStringLiteral("&Port:"), port);
    form->addRow(record);
    form->addRow(QStringLiteral("Record file:"), pathRow);
    form->addRow(buttons);
    path->setMinimumWidth(360);

    // A host of only spaces counts as cancelled.
    if (dialog.exec() != QDialog::Accepted || host->text().trimmed().isEmpty())
        return std::nullopt;
    const LiveDefaults chosen{host->text().trimmed(), static_cast<quint16>(port->value()),
                              record->isChecked()};
    SaveLiveDefaults(settings, chosen);
    // makeFolder is true only while the path still equals the offered default, so a typed or
    // browsed path never asks for its folder to be made.
    return LiveRequest{{chosen.host, chosen.port},
                       chosen.record ? path->text() : QString(),
                       chosen.record && path->text() == offered};
}

}  // namespace morvane
