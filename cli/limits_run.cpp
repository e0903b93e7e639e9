#include "cli/limits_run.h"

#include "export/violations_writer.h"
#include "limits/limits_file.h"

namespace morvane {

namespace {
const QString kLimits = QStringLiteral("limits");
const QString kViolations = QStringLiteral("violations");
constexpr int kWorstYellowStatus = 3;
constexpr int kAnyRedStatus = 4;
}  // namespace

QList<QCommandLineOption> LimitsOptions() {
    return {QCommandLineOption(kLimits, {}, QStringLiteral("FILE")),
            QCommandLineOption(kViolations, {}, QStringLiteral("PATH"))};
}

std::optional<LimitsRequest> LimitsRequestFrom(const QCommandLineParser& parser, QString& error) {
    if (!parser.isSet(kLimits)) {
        if (parser.isSet(kViolations))
            error = QStringLiteral("--violations needs --limits");
        return std::nullopt;
    }
    LimitsRequest request{parser.value(kLimits), std::nullopt};
    if (parser.isSet(kViolations))
        request.violationsPath = parser.value(kViolations);
    return request;
}

LimitsOutcome CheckLimits(const DecoderSession& session, const LimitsRequest& request,
                          std::ostream& out, std::ostream& err) {
    LimitsOutcome outcome;
    const std::string limitsPath = request.limitsPath.toStdString();
    const LimitsFileResult limits = ReadLimitsFile(limitsPath);
    if (!limits.read) {
        err << "morvane-cli: cannot read " << limitsPath << ": " << limits.reason << "\n";
        outcome.filesOk = false;
        return outcome;
    }
    for (const LimitProblem& problem : limits.parsed.problems)
        err << "morvane-cli: " << DescribeLimitProblem(problem) << "\n";

    const LimitTable& table = limits.parsed.limits;
    if (!request.violationsPath) {
        outcome.counts = CountViolations(session, table);
    } else if (*request.violationsPath == QLatin1String("-")) {
        const auto toOut = [&out](std::string_view piece) {
            out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
            return static_cast<bool>(out);
        };
        outcome.filesOk = WriteViolations(session, table, toOut, outcome.counts) &&
                          static_cast<bool>(out.flush());
    } else {
        const WriteResult written =
            WriteViolationsFile(*request.violationsPath, session, table, outcome.counts);
        if (!written.ok) {
            err << "morvane-cli: cannot write " << request.violationsPath->toStdString() << ": "
                << written.reason.toStdString() << "\n";
            outcome.filesOk = false;
        }
    }
    return outcome;
}

std::string ViolationsSummary(const ViolationCounts& counts) {
    return "violations: " + std::to_string(counts.yellow + counts.red) + " (yellow " +
           std::to_string(counts.yellow) + ", red " + std::to_string(counts.red) + ")";
}

int LimitsExitStatus(const ViolationCounts& counts) {
    switch (counts.Worst()) {
        case LimitLevel::Red:
            return kAnyRedStatus;
        case LimitLevel::Yellow:
            return kWorstYellowStatus;
        default:
            return 0;
    }
}

}  // namespace morvane
