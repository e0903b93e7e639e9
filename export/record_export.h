#pragma once

#include <QLocale>
#include <QString>

#include "core/decoder_session.h"
#include "export/piece_output.h"

namespace morvane {

// The formats of the records' files: the sheet's CSV (semicolons, the locale's decimals, the
// same as "Write CSV File"), the plain CSV for other tools, and JSON Lines.
enum class ExportFormat { SheetCsv, PlainCsv, JsonLines };

struct ExportChoice {
    ExportFormat format = ExportFormat::SheetCsv;
    BeaconKind kind = BeaconKind::Eps;  // JSON Lines holds both kinds
};

// The extension that the format's files get: ".csv" or ".jsonl".
const char* ExportExtension(ExportFormat format);

// The file's text, piece by piece: the one place where the window and the command line turn
// records into the chosen file.
bool ProduceExport(const DecoderSession& session, const ExportChoice& choice, const QLocale& locale,
                   const PieceSink& sink);

// ProduceExport into a file, whole or not at all.
WriteResult SaveExport(const QString& path, const DecoderSession& session,
                       const ExportChoice& choice, const QLocale& locale);

}  // namespace morvane
