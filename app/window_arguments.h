#pragma once

#include <optional>

#include <QString>
#include <QStringList>

namespace morvane {

// The window's command line after the program's name: recordings to load, and a limits file
// given as "--limits FILE" or "--limits=FILE" anywhere among them.
struct WindowArguments {
    QStringList files;
    std::optional<QString> limitsPath;
    QString error;  // what is wrong with the command line; empty when nothing is
};

WindowArguments ParseWindowArguments(const QStringList& arguments);

}  // namespace morvane
