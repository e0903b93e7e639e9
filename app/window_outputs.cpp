/*
 * Decides where the window's outputs may be written. Outputs named after the input get a stem that
 * avoids every kept file (the load's files and the live record file), with a note or refusal that
 * names the file the usual name would hit. A path chosen in a dialog is refused when it is a kept
 * file. WrittenText gives the status line after the write.
 */
#include "app/window_outputs.h"

#include <QFile>

#include "texts/qt_text.h"

namespace morvane {

const NamedOutput kCsvOutput{"eps", {".csv"}};
// alwaysTagged puts the uhf tag in even the usual name.
const NamedOutput kUhfCsvOutput{"uhf", {".csv"}, true};
const NamedOutput kTlmOutput{"sheet", {".tlm"}};
const NamedOutput kSnapshotOutput{"snapshot", {".bmp", ".png"}};

namespace {

QString KeptFileText(const QString& path) {
    return path + QStringLiteral(" is a file of the current load");
}

}  // namespace

std::vector<std::string> KeptFiles(const DecoderSession& session) {
    // The load's files plus the input path when there is one, so a live record file is kept as
    // well.
    std::vector<std::string> kept = session.loadFiles;
    if (!session.inputPath.empty())
        kept.push_back(session.inputPath);
    return kept;
}

WindowOutput OutputNamedAfterInput(const DecoderSession& session, const std::string& usualStem,
                                   const NamedOutput& output) {
    WindowOutput out;
    if (session.inputPath.empty()) {
        out.refusal = QStringLiteral("no input file");
        return out;
    }
    const std::vector<std::string> kept = KeptFiles(session);
    // The kept file that the usual name hits, to say why the name is another.
    QString hit;
    // For an always-tagged output the usual name already has the tag: stem pass checks
    // pass.uhf.csv.
    const std::string usual =
        output.alwaysTagged ? usualStem + "." + std::string(output.tag) : usualStem;
    // Only the first extension that hits is named; a snapshot checks .bmp before .png.
    for (std::string_view extension : output.extensions) {
        if (const std::optional<std::string> file =
                KeptFileHitBy(usual + std::string(extension), kept)) {
            hit = KeptFileText(ToQString(*file));
            break;
        }
    }
    // When StemAvoiding finds no free stem, the refusal names the file that the usual name hit.
    const std::optional<OutputStem> stem = StemAvoiding(usualStem, output, kept);
    if (!stem) {
        out.refusal =
            QStringLiteral("Not written: ") + hit + QStringLiteral(", and no other name is free");
        return out;
    }
    out.stem = ToQString(stem->stem);
    // The path uses only the first extension; an output with more extensions builds its other
    // names from stem.
    out.path = ToQString(stem->stem + std::string(output.extensions.front()));
    // The note appears only when the stem differs from the usual one, and then it says which kept
    // file forced that.
    if (stem->renamed)
        out.note = QStringLiteral(" (") + hit + QStringLiteral(")");
    return out;
}

std::optional<QString> RefusalForChosenPath(const DecoderSession& session, const QString& path) {
    // encodeName converts the chosen path to the local 8-bit encoding before comparing it with the
    // kept std::string paths.
    if (!KeptFileHitBy(QFile::encodeName(path).toStdString(), KeptFiles(session)))
        return std::nullopt;
    return QStringLiteral("Not written: ") + KeptFileText(path);
}

QString WrittenText(const QString& path, const WriteResult& result) {
    return result.ok
               ? path + QStringLiteral(" has been written")
               : QStringLiteral("Could not write ") + path + QStringLiteral(": ") + result.reason;
}

}  // namespace morvane
