#pragma once

#include <sstream>
#include <string>

#include <QString>
#include <QStringList>

#include "cli/cli_run.h"

namespace morvane::testing {

// What one run of morvane-cli gave.
struct CliRun {
    int status;
    std::string out, err;
};

// Runs morvane-cli with the arguments after its name, its output and errors kept.
inline CliRun RunWith(QStringList arguments) {
    std::ostringstream out;
    std::ostringstream err;
    arguments.prepend(QStringLiteral("morvane-cli"));
    const int status = RunCli(arguments, out, err);
    return {status, out.str(), err.str()};
}

// A file of the tests' data folder.
inline QString Data(const char* name) {
    return QStringLiteral(MORVANE_TEST_DATA "/") + name;
}

}  // namespace morvane::testing
