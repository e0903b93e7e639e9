#pragma once

#include <optional>
#include <ostream>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>

#include "core/decoder_session.h"
#include "limits/violations.h"

namespace morvane {

// morvane-cli's limit check: --limits FILE checks the loaded records against a limits file and
// sets the exit status; --violations PATH also lists every violation (- for standard output).
struct LimitsRequest {
    QString limitsPath;
    std::optional<QString> violationsPath;
};

QList<QCommandLineOption> LimitsOptions();

// The request of the parsed arguments; none without --limits. Sets error (and returns none) for
// --violations without --limits.
std::optional<LimitsRequest> LimitsRequestFrom(const QCommandLineParser& parser, QString& error);

struct LimitsOutcome {
    bool filesOk = true;  // the limits file was read and the violations file written
    ViolationCounts counts;
};

// Reads the limits file, telling its bad lines on err (the good ones apply), checks the records
// and writes the violations file when one is asked for.
LimitsOutcome CheckLimits(const DecoderSession& session, const LimitsRequest& request,
                          std::ostream& out, std::ostream& err);

// "violations: 7 (yellow 5, red 2)", for the summary on standard error.
std::string ViolationsSummary(const ViolationCounts& counts);

// 0 without violations, 3 when the worst is yellow, 4 when any is red.
int LimitsExitStatus(const ViolationCounts& counts);

}  // namespace morvane
