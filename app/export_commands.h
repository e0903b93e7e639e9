#pragma once

#include <QString>

#include "export/record_export.h"
#include "input/batch_load.h"

class QCheckBox;
class QFileDialog;

namespace morvane {

class MainWindow;
class ExportDialog;
struct DecoderSession;

extern const char* const kSatnogsFilter;
extern const char* const kMergeBoxText;

// Makes the file dialog Qt's own (the platform's cannot hold more controls) and adds the merge
// check box below its controls, checked as `merge` says.
QCheckBox* AddMergeBox(QFileDialog& dialog, bool merge);

// The file types of "Export Records...", one per choice of format and kind, in the save
// dialog's form, and the choice that a file type stands for.
QString ExportFilters();
ExportChoice ExportChoiceForFilter(const QString& filter);

// The status line after a load of network exports: the records' stations were merged from how
// many copies, and the first entry that could not be read. Empty where there is nothing to say.
QString NetworkLoadText(const LoadOutcome& outcome);

// "Write UHF CSV File" and "Export Records...": the records' files beside "Write CSV File".
class ExportCommands {
  public:
    ExportCommands(DecoderSession& session, MainWindow& window, ExportDialog& dialog);

    // The sheet's CSV of the UHF records, next to the input file as <name>.uhf.csv.
    void WriteUhfCsvFile();
    // Asks for a path, a format and a kind; a path without an extension gets the format's.
    void ExportRecords();

  private:
    DecoderSession& session_;
    MainWindow& window_;
    ExportDialog& dialog_;
};

}  // namespace morvane
