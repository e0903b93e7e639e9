/*
 * Connects every signal of the window to a command object in one place, shared by main() and the
 * tests. Each menu action calls one command method. Closing stops a running load and ends a live
 * connection. Dropped files open the same way as the command line's.
 */
#include "app/wiring.h"

#include "app/chart_commands.h"
#include "app/commands.h"
#include "app/export_commands.h"
#include "app/live_commands.h"
#include "sheet/main_window.h"

namespace morvane {

void ConnectCommands(MainWindow& window, Commands& commands, LiveCommands& live,
                     ExportCommands& exports) {
    // The lambdas capture plain pointers, and these connects have no context object, so they stay
    // until the window is destroyed. Each command object has to be alive whenever the window
    // emits.
    Commands* c = &commands;
    LiveCommands* l = &live;
    ExportCommands* e = &exports;
    QObject::connect(&window, &MainWindow::OpenKissRequested, [c] { c->OpenKissFiles(); });
    QObject::connect(&window, &MainWindow::OpenTextRequested, [c] { c->OpenTextFiles(); });
    QObject::connect(&window, &MainWindow::OpenSatnogsRequested, [c] { c->OpenSatnogsExports(); });
    QObject::connect(&window, &MainWindow::ConnectRequested, [l] { l->Connect(); });
    QObject::connect(&window, &MainWindow::DisconnectRequested, [l] { l->Disconnect(); });
    QObject::connect(&window, &MainWindow::ExitRequested, [c] { c->Exit(); });
    QObject::connect(&window, &MainWindow::WriteCsvRequested, [c] { c->WriteCsvFile(); });
    QObject::connect(&window, &MainWindow::WriteUhfCsvRequested, [e] { e->WriteUhfCsvFile(); });
    QObject::connect(&window, &MainWindow::ExportRecordsRequested, [e] { e->ExportRecords(); });
    QObject::connect(&window, &MainWindow::WriteTlmRequested, [c] { c->WriteTlmFile(); });
    QObject::connect(&window, &MainWindow::LoadLimitsRequested, [c] { c->LoadLimits(); });
    QObject::connect(&window, &MainWindow::InfoRequested, [c] { c->ShowInfo(); });
    QObject::connect(&window, &MainWindow::SnapshotRequested, [c] { c->TakeSnapshot(); });
    // Closing (Exit closes the window too) stops a load and ends a live connection cleanly.
    QObject::connect(&window, &MainWindow::Closing, [c, l] {
        c->StopLoad();
        l->Disconnect();
    });
    // Dropped paths go through OpenPaths, the same path as command-line files.
    QObject::connect(&window, &MainWindow::FilesDropped,
                     [c](const QStringList& paths) { c->OpenPaths(paths); });
}

// Kept apart from ConnectCommands, so the chart commands are connected by their own call.
void ConnectChartCommands(MainWindow& window, ChartCommands& commands) {
    ChartCommands* c = &commands;
    QObject::connect(&window, &MainWindow::GoToRecordRequested, [c] { c->GoToRecord(); });
    QObject::connect(&window, &MainWindow::SaveChartRequested, [c] { c->SaveChart(); });
}

}  // namespace morvane
