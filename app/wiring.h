#pragma once

namespace morvane {

class ChartCommands;
class Commands;
class ExportCommands;
class LiveCommands;
class MainWindow;

// Connects the window's menu actions, its snapshot button, dropped files and closing to the
// commands: the program's one wiring, made by main() and the tests alike.
void ConnectCommands(MainWindow& window, Commands& commands, LiveCommands& live,
                     ExportCommands& exports);
// Connects the chart's "Go to Record" and "Save Chart" to their commands.
void ConnectChartCommands(MainWindow& window, ChartCommands& commands);

}  // namespace morvane
