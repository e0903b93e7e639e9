#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include "texts/option_help.h"

namespace morvane {

// The window's command line after the program's name: recordings to load, and a limits file
// given as "--limits FILE" or "--limits=FILE" anywhere among them.
struct WindowArguments {
    QStringList files;
    std::optional<QString> limitsPath;
    QString error;  // what is wrong with the command line; empty when nothing is
};

WindowArguments ParseWindowArguments(const QStringList& arguments);

// The window's options, described once: the files, --limits, --help and --version.
const std::vector<OptionText>& WindowOptions();

// --help's text, made from WindowOptions.
std::string WindowUsage();

}  // namespace morvane
