#include <cstring>
#include <iostream>

#include <QApplication>
#include <QTimer>

#include "app/chart_commands.h"
#include "app/commands.h"
#include "app/seams.h"
#include "app/start_up.h"
#include "app/wiring.h"
#include "core/decoder_session.h"
#include "core/version.h"
#include "sheet/main_window.h"

namespace {

constexpr const char* kUsage =
    "Usage: morvane [FILE...]\n"
    "Shows the telemetry of satellite beacon recordings as a sheet of channels.\n"
    "\n"
    "  FILE...    recordings to load at start: KISS files (*.kss) or text dumps of the\n"
    "             gr-satellites decoders (any other name), in ascending order of their paths\n"
    "  --help     show this text\n"
    "  --version  show the version\n"
    "\n"
    "Without a display, use morvane-cli to decode recordings from the command line.\n";

}  // namespace

int main(int argc, char* argv[]) {
    // Answered before the window system is needed.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::cout << kUsage;
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::cout << "morvane (" << morvane::kProgramName << ") " << morvane::kVersion << "\n";
            return 0;
        }
    }

    QApplication app(argc, argv);
    QStringList files = QApplication::arguments();
    files.removeFirst();

    morvane::DecoderSession session;
    morvane::MainWindow window(session);
    morvane::StartUp(session, window, QApplication::applicationDirPath());

    morvane::QtOpenDialog dialog;
    morvane::QtMessageBoxes messages;
    morvane::Commands commands(session, window, dialog, messages,
                               QApplication::applicationDirPath());
    morvane::ConnectCommands(window, commands);
    morvane::QtChartDialogs chartDialogs;
    morvane::ChartCommands chartCommands(session, window, chartDialogs);
    morvane::ConnectChartCommands(window, chartCommands);

    window.show();
    if (!files.isEmpty()) {
        QTimer::singleShot(0, &window, [&] { commands.OpenPaths(files); });
    }
    return app.exec();
}
