#pragma once

#include <memory>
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

// The request of the parsed arguments; none without --limits. Sets error (and returns none) for
// --violations without --limits.
std::optional<LimitsRequest> LimitsRequestFrom(const QCommandLineParser& parser, QString& error);

// Before the load: reads the limits file, telling its bad lines on err (the good ones apply),
// and attaches a check to the session, so that each record is checked as it is decoded. None,
// after telling why, when the file cannot be read.
std::unique_ptr<ViolationCheck> StartLimitsCheck(const LimitsRequest& request,
                                                 DecoderSession& session, std::ostream& err);

struct LimitsOutcome {
    bool filesOk = true;  // the limits file was read and the violations file written
    ViolationCounts counts;
};

// After the load: detaches the check and writes the violations file when one is asked for.
LimitsOutcome FinishLimitsCheck(const ViolationCheck* check, const LimitsRequest& request,
                                DecoderSession& session, std::ostream& out, std::ostream& err);

// "violations: 7 (yellow 5, red 2)", for the summary on standard error.
std::string ViolationsSummary(const ViolationCounts& counts);

// 0 without violations, 3 when the worst is yellow, 4 when any is red.
int LimitsExitStatus(const ViolationCounts& counts);

}  // namespace morvane
