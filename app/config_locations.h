#pragma once

#include <QString>
#include <QStringList>

namespace morvane {

// Where the program's configuration files (conf.ini, limits.ini) are looked for, in this order:
// the program's own folder, then the user's configuration folder ($XDG_CONFIG_HOME/morvane,
// ~/.config/morvane by default), where an installed program's user can write.
QStringList ConfigFolders(const QString& programFolder);

// The file of that name in the first of those folders that holds one; empty where none does.
QString FindConfigFile(const QString& programFolder, const QString& name);

// Where snapshots go unless conf.ini says otherwise: the program's folder where it is writable
// (a program unpacked in a folder of its own), otherwise the user's pictures folder.
QString DefaultImageFolder(const QString& programFolder);

}  // namespace morvane
