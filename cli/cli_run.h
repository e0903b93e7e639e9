#pragma once

#include <ostream>

#include <QStringList>

namespace morvane {

// The command-line decoder: arguments as given (the first is the program's name), standard
// output and error. Returns the exit status.
int RunCli(const QStringList& arguments, std::ostream& out, std::ostream& err);

}  // namespace morvane
