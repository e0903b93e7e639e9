#pragma once

#include <functional>
#include <ostream>
#include <string_view>

#include <QByteArray>
#include <QString>

#include "export/piece_output.h"

namespace morvane {

// The one way morvane-cli writes an output: to its path (see SavePieces), or to standard output
// for "-". Every write is checked; false after naming the output and telling why on err.
bool WriteOutput(const QString& path, const std::function<bool(const PieceSink&)>& produce,
                 std::ostream& out, std::ostream& err);
bool WriteOutput(const QString& path, const QByteArray& content, std::ostream& out,
                 std::ostream& err);

// Bytes to standard output as they come (a live run's CSV lines), flushed. Once a write failed
// (a full disk, a reader that closed the pipe) nothing more goes out; the reason says why.
WriteResult PutStandardOutput(std::ostream& out, std::string_view bytes);

// "morvane-cli: cannot write PATH: REASON", standard output named so for "-".
void TellNotWritten(const QString& path, const QString& reason, std::ostream& err);

}  // namespace morvane
