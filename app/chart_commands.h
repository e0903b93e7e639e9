#pragma once

#include "core/decoder_session.h"

namespace morvane {

class ChartDialogs;
class MainWindow;

// The chart's commands: go to a record by number or time, save the chart as a picture.
class ChartCommands {
  public:
    ChartCommands(DecoderSession& session, MainWindow& window, ChartDialogs& dialogs);

    // Asks for a record number or a UTC time and moves the navigator there; the status line
    // says why when there is no such record.
    void GoToRecord();
    // Asks for a path and writes the chart there, as SVG for a ".svg" name, else as PNG.
    void SaveChart();

  private:
    DecoderSession& session_;
    MainWindow& window_;
    ChartDialogs& dialogs_;
};

}  // namespace morvane
