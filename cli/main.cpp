#include <iostream>

#include <QCoreApplication>

#include "cli/cli_run.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    return morvane::RunCli(QCoreApplication::arguments(), std::cout, std::cerr);
}
