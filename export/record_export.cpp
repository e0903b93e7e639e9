/*
 * Turns a decoder session's records into one of three export formats and hands the text to a piece
 * sink, which SaveExport connects to a file through SavePieces. The sheet CSV is built whole for
 * the chosen kind and passed on as a single piece, while the plain CSV and JSON Lines writers push
 * their own pieces.
 */
#include "export/record_export.h"

#include "export/csv_writer.h"
#include "export/json_lines_writer.h"
#include "export/plain_csv_writer.h"

namespace morvane {

const char* ExportExtension(ExportFormat format) {
    return format == ExportFormat::JsonLines ? ".jsonl" : ".csv";
}

bool ProduceExport(const DecoderSession& session, const ExportChoice& choice, const QLocale& locale,
                   const PieceSink& sink) {
    switch (choice.format) {
        case ExportFormat::SheetCsv: {
            // Any kind other than Eps takes the UHF store.
            const QByteArray content = choice.kind == BeaconKind::Eps
                                           ? CsvContent(session.epsStore, locale)
                                           : UhfCsvContent(session.uhfStore, locale);
            return sink({content.constData(), static_cast<std::size_t>(content.size())});
        }
        case ExportFormat::PlainCsv:
            return WritePlainCsv(session, choice.kind, sink);
        case ExportFormat::JsonLines:
            return WriteJsonLines(session, sink);
    }
    // Reached only by a format value outside the three enumerators, which counts as a failed
    // write.
    return false;
}

WriteResult SaveExport(const QString& path, const DecoderSession& session,
                       const ExportChoice& choice, const QLocale& locale) {
    return SavePieces(
        path, [&](const PieceSink& sink) { return ProduceExport(session, choice, locale, sink); });
}

}  // namespace morvane
