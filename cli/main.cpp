#include <csignal>
#include <iostream>

#include <QApplication>
#include <QCoreApplication>

#include "cli/cli_run.h"
#include "cli/plot_command.h"

int main(int argc, char* argv[]) {
#ifdef SIGPIPE
    // A reader that closes the pipe (| head) ends that output, not the run: the write fails with
    // EPIPE and the other outputs are still written.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    if (morvane::ArgumentsAskForPlot(argc, argv)) {
        // A picture needs widgets but never a window: the offscreen platform draws the same
        // with or without a display, and whatever platform the desktop is set to.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return morvane::RunCli(QCoreApplication::arguments(), std::cout, std::cerr);
    }
    QCoreApplication app(argc, argv);
    return morvane::RunCli(QCoreApplication::arguments(), std::cout, std::cerr);
}
