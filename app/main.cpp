/*
 * Starts the window program. It answers --help and --version, parses the rest of the command line,
 * then builds the session, the window, the dialogs and the command objects and connects them.
 * Command-line files and limits open from a zero-delay timer, after the event loop has started and
 * the window shows. It exits with 0 after help or version and 2 after a bad command line.
 */
#include <cstring>
#include <iostream>

#include <QApplication>
#include <QTimer>

#include "app/chart_commands.h"
#include "app/commands.h"
#include "app/connect_dialog.h"
#include "app/dialogs.h"
#include "app/export_commands.h"
#include "app/live_commands.h"
#include "app/start_up.h"
#include "app/window_arguments.h"
#include "app/wiring.h"
#include "core/decoder_session.h"
#include "core/version.h"
#include "sheet/main_window.h"

int main(int argc, char* argv[]) {
    // Answered before the window system is needed.
    for (int i = 1; i < argc; ++i) {
        // This runs before QApplication exists, so help and version work without a display. Either
        // option is found anywhere on the line, even after file names.
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::cout << morvane::WindowUsage();
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::cout << "morvane (" << morvane::kProgramName << ") " << morvane::kVersion << "\n";
            return 0;
        }
    }

    QApplication app(argc, argv);
    // Where the user's settings (the last KISS server) are kept.
    QApplication::setOrganizationName(QStringLiteral("Morvane"));
    QApplication::setApplicationName(QStringLiteral("morvane"));
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    const morvane::WindowArguments parsed = morvane::ParseWindowArguments(arguments);
    if (!parsed.error.isEmpty()) {
        std::cerr << "morvane: " << parsed.error.toStdString() << "\n" << morvane::WindowUsage();
        return 2;
    }
    morvane::DecoderSession session;
    morvane::MainWindow window(session);
    // StartUp runs before the commands are built and before show, so conf.ini and limits.ini from
    // the program folder are in place when the window first appears.
    morvane::StartUp(session, window, QApplication::applicationDirPath());

    morvane::QtOpenDialog dialog;
    morvane::QtMessageBoxes messages;
    morvane::QtConnectDialog connectDialog;
    morvane::Commands commands(session, window, dialog, messages,
                               QApplication::applicationDirPath());
    morvane::LiveCommands live(session, window, commands, connectDialog);
    morvane::QtExportDialog exportDialog;
    morvane::ExportCommands exports(session, window, exportDialog);
    morvane::ConnectCommands(window, commands, live, exports);
    morvane::QtChartDialogs chartDialogs;
    morvane::ChartCommands chartCommands(session, window, chartDialogs);
    morvane::ConnectChartCommands(window, chartCommands);

    window.show();
    // The zero-delay single shot fires once exec has started. The lambda holds references to
    // objects in main's frame, and these live until exec returns.
    QTimer::singleShot(0, &window,
                       [&] { morvane::OpenCommandLine(commands, window, parsed, std::cerr); });
    return app.exec();
}
