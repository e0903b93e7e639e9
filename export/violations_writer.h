#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <QString>

#include "export/piece_output.h"
#include "export/save_file.h"
#include "limits/violations.h"

namespace morvane {

extern const char* const kViolationsHeader;

// Appends one line of the violations file, CR LF included:
// kind;record;reception time;channel;caption;value;level, the value in the C locale with up to
// 15 significant digits (printf's %.15g). Control characters and ';' in a reception time (a
// KISS file's text timestamp can hold any byte) are written as '?'.
void AppendViolationLine(std::string& out, const Violation& violation);

// Writes the violations file to the sink: the header line, then a line per violation the check
// found, in its order, in pieces of about a megabyte. Returns false when the sink failed.
bool WriteViolations(const ViolationCheck& check, const PieceSink& sink);

// The violations file at the path, written whole or not at all.
WriteResult WriteViolationsFile(const QString& path, const ViolationCheck& check);

}  // namespace morvane
