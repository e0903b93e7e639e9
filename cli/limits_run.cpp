/*
 * Runs the --limits check around a load. LimitsRequestFrom reads the options, StartLimitsCheck
 * reads the limits file and installs a ViolationCheck as the session's record observer, and
 * FinishLimitsCheck detaches it and writes the violation list when one is asked for. The caller
 * owns the check through the returned pointer and must keep it alive until FinishLimitsCheck has
 * detached it. Its counts then feed ViolationsSummary and LimitsExitStatus.
 */
#include "cli/limits_run.h"

#include "cli/cli_options.h"
#include "cli/output_writing.h"
#include "export/violations_writer.h"
#include "input/limits_file.h"

namespace morvane {

namespace {
using cli_options::kLimits;
using cli_options::kViolations;
// Exit statuses by the worst violation level, leaving 0 for a run without violations.
constexpr int kWorstYellowStatus = 3;
constexpr int kAnyRedStatus = 4;
}  // namespace

std::optional<LimitsRequest> LimitsRequestFrom(const QCommandLineParser& parser, QString& error) {
    // Without --limits there is no request. Error is set only when --violations came alone, so
    // callers must check error as well as the empty result.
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

std::unique_ptr<ViolationCheck> StartLimitsCheck(const LimitsRequest& request,
                                                 DecoderSession& session, std::ostream& err) {
    const std::string path = request.limitsPath.toStdString();
    const LimitsFileResult limits = ReadLimitsFile(path);
    if (!limits.read) {
        err << "morvane-cli: cannot read " << path << ": " << limits.reason << "\n";
        return nullptr;
    }
    // Bad lines are reported but do not stop the check; the limits that parsed still apply.
    for (const LimitProblem& problem : limits.parsed.problems)
        err << "morvane-cli: " << DescribeLimitProblem(problem) << "\n";
    if (const std::string more = MoreLimitProblemsText(limits.parsed); !more.empty())
        err << "morvane-cli: " << path << ": " << more << "\n";
    // The full list of violations is kept only when a violations path will receive it; otherwise
    // only counts are kept.
    auto check = std::make_unique<ViolationCheck>(
        limits.parsed.limits,
        request.violationsPath ? ViolationCheck::Keep::List : ViolationCheck::Keep::CountsOnly);
    // This replaces any observer already set. The session holds only a raw pointer, so the
    // returned unique_ptr must outlive the load until FinishLimitsCheck clears it.
    session.recordObserver = check.get();
    return check;
}

LimitsOutcome FinishLimitsCheck(const ViolationCheck* check, const LimitsRequest& request,
                                DecoderSession& session, std::ostream& out, std::ostream& err) {
    // Cleared first, even for a null check, so the session never keeps a pointer to the check
    // after this call.
    session.recordObserver = nullptr;
    // A null check means the limits file could not be read, so filesOk is false and the counts
    // stay empty.
    if (check == nullptr)
        return {false, {}};
    LimitsOutcome outcome{true, check->Counts()};
    if (!request.violationsPath)
        return outcome;
    outcome.filesOk = WriteOutput(
        *request.violationsPath,
        [check](const PieceSink& sink) { return WriteViolations(*check, sink); }, out, err);
    return outcome;
}

std::string ViolationsSummary(const ViolationCounts& counts) {
    return "violations: " + std::to_string(counts.yellow + counts.red) + " (yellow " +
           std::to_string(counts.yellow) + ", red " + std::to_string(counts.red) + ")";
}

int LimitsExitStatus(const ViolationCounts& counts) {
    // Red ranks above yellow. Any other level, including none, gives 0.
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
