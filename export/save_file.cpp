/*
 * Decides how a save treats its target, and writes a whole byte array through SavePieces as one
 * piece. ReplacedByRename first judges the path by its prefix, then by the type std::filesystem
 * reports, so only new or regular files take the rename path.
 */
#include "export/save_file.h"

#include <filesystem>
#include <system_error>

#include <QFile>

#include "export/piece_output.h"

namespace morvane {

bool ReplacedByRename(const QString& path) {
    // Checked by text before any status call, so a path such as /dev/stdout is never judged by
    // what it leads to.
    if (path.startsWith(QLatin1String("/dev/")) || path.startsWith(QLatin1String("/proc/")))
        return false;
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_type type =
        fs::status(fs::path(QFile::encodeName(path).toStdString()), error).type();
    // Where the path cannot be examined, the save's own open says why.
    return type == fs::file_type::not_found || type == fs::file_type::regular ||
           type == fs::file_type::none;
}

WriteResult SaveWholeFile(const QString& path, const QByteArray& content) {
    return SavePieces(path, [&content](const PieceSink& sink) {
        return sink({content.constData(), static_cast<std::size_t>(content.size())});
    });
}

}  // namespace morvane
