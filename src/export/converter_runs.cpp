/*
 * Runs each converter process of one export against a single deadline, sealed while the launcher
 * can seal it. Run checks the time left, RunOnce chooses sealed or plain, and ThrowUnlessExited
 * rejects runs that never exited. Callers then hand the result to ThrowUnlessWritten, which checks
 * the exit code and the output file.
 */
#include "export/converter_runs.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <utility>

namespace plumade {

namespace {

bool FileExists(const std::string& path) {
    // On a filesystem error, exists reports false, so an unreadable output counts as not written.
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// What a Haskell program's runtime exits with when its heap limit is reached.
constexpr int kHeapExhaustedExitCode = 251;

ExportFailure WithErrorOutput(ExportFailureKind kind, const ProcessResult& result) {
    ExportFailure failure(kind);
    failure.errorOutput = result.errorOutput;
    return failure;
}

ExportFailure TimedOut(int timeLimitMs, const std::string& errorOutput) {
    ExportFailure failure(ExportFailureKind::ConverterTimedOut);
    failure.timeLimitMs = timeLimitMs;
    failure.errorOutput = errorOutput;
    return failure;
}

// A run that did not come to an exit is a failed export; notStarted names the
// program that could not be started.
void ThrowUnlessExited(const ProcessResult& result, ExportFailureKind notStarted, int timeLimitMs) {
    // Only an exit lets the result through; the timeout failure reports the whole export's limit,
    // not the slice this run had left.
    switch (result.end) {
        case ProcessEnd::Exited: return;
        case ProcessEnd::NotStarted: throw ExportFailure(notStarted);
        case ProcessEnd::TimedOut: throw TimedOut(timeLimitMs, result.errorOutput);
        case ProcessEnd::Interrupted: throw ExportFailure(ExportFailureKind::Interrupted);
    }
}

// Pandoc's own report of its heap limit, recognised in its error output.
bool RanOutOfHeap(const ProcessResult& result) {
    return result.exitCode == kHeapExhaustedExitCode && result.errorOutput.find("Heap exhausted") != std::string::npos;
}

// How the processes of the sealed tree report an allocation refused at the
// memory limit, each at the start of a line: the PDF driver, Pandoc's
// runtime, TeX's library.
const char* const kMemoryLimitReports[] = {"xdvipdfmx:fatal: Out of memory", "pandoc: out of memory",
                                           "fatal: memory exhausted"};

}  // namespace

// The deadline is fixed here once, so all runs share settings.timeoutMs: with 60000 ms and a first
// run of 45 s, the next run gets about 15000 ms.
ConverterRuns::ConverterRuns(const ExportSettings& settings, std::string folder, bool sealRequired,
                             ExportOutcome& outcome, const RunCancellation* cancellation)
    : settings_(settings),
      folder_(std::move(folder)),
      sealRequired_(sealRequired),
      outcome_(outcome),
      cancellation_(cancellation),
      deadline_(Clock::now() + std::chrono::milliseconds(settings.timeoutMs)) {}

ProcessResult ConverterRuns::Run(const std::string& program, const ConverterCommand& command,
                                 ExportFailureKind notStarted) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
    // A deadline that has already passed fails before anything starts, with no error output to
    // show.
    if (left.count() <= 0) throw TimedOut(settings_.timeoutMs, "");
    const ProcessRequest request{program, command.arguments, folder_, command.environment,
                                 static_cast<int>(left.count())};
    const ProcessResult result = RunOnce(request, command);
    ThrowUnlessExited(result, notStarted, settings_.timeoutMs);
    return result;
}

ProcessResult ConverterRuns::RunOnce(const ProcessRequest& request, const ConverterCommand& command) {
    const ConverterLauncher& launcher = *settings_.launcher;
    if (!unsealed_) {
        std::optional<std::string> problem = launcher.SealingProblem();
        if (!problem) {
            // The sealed process is given the run's folder, the command's inputs plus the program
            // itself as read-only paths, and the command's network setting.
            std::vector<std::string> readOnly = command.inputs;
            readOnly.push_back(request.program);
            const ProcessResult sealed =
                RunHiddenProcess(launcher.Sealed(request, {folder_, readOnly, command.network}), cancellation_);
            // A sealed run can start yet fail because of the seal. SealFailure names that problem,
            // and unless the seal is required, the same request is then run again below without
            // the seal.
            problem = launcher.SealFailure(sealed);
            if (!problem) return sealed;
        }
        // Recording the problem also makes Sealed() false from now on, which changes how
        // ThrowUnlessWritten reads later results.
        outcome_.sealingProblem = problem;
        if (sealRequired_) {
            ExportFailure failure(ExportFailureKind::PdfNeedsSeal);
            failure.sealingProblem = *problem;
            throw failure;
        }
        unsealed_ = true;
    }
    return RunHiddenProcess(request, cancellation_);
}

size_t LinesStartingWith(const std::string& text, const std::string& start) {
    size_t count = 0;
    for (size_t at = text.find(start); at != std::string::npos; at = text.find(start, at + 1)) {
        // Counts a match only at the text's start or right after a line feed: "x\nfatal: memory
        // exhausted" counts 1, while "x fatal: memory exhausted" counts 0.
        if (at == 0 || text[at - 1] == '\n') ++count;
    }
    return count;
}

bool RanOutOfMemory(const ProcessResult& result) {
    return result.exitCode != 0 && std::any_of(std::begin(kMemoryLimitReports), std::end(kMemoryLimitReports),
                                               [&](const char* report) {
                                                   return LinesStartingWith(result.errorOutput, report) > 0;
                                               });
}

ExportFailure OutOfMemory(int limitMb) {
    ExportFailure failure(ExportFailureKind::ConverterOutOfMemory);
    failure.memoryLimitMb = limitMb;
    return failure;
}

void ThrowUnlessWritten(const ProcessResult& result, bool sealed, const std::string& outputPath,
                        const std::string& targetPath) {
    // Order matters: Pandoc's heap report is checked first and names its heap limit. Only a sealed
    // run is read for the sealed limit, other non-zero codes are exit failures, and an exit of 0
    // still needs the file.
    if (RanOutOfHeap(result)) throw OutOfMemory(kConverterHeapLimitMb);
    if (sealed && RanOutOfMemory(result)) throw OutOfMemory(kSealedMemoryLimitMb);
    if (result.exitCode != 0) {
        ExportFailure failure = WithErrorOutput(ExportFailureKind::ConverterExited, result);
        failure.exitCode = result.exitCode;
        throw failure;
    }
    // An exit code of 0 is not trusted alone: the user would be sent to a missing file.
    if (!FileExists(outputPath)) {
        ExportFailure failure = WithErrorOutput(ExportFailureKind::ConverterWroteNothing, result);
        failure.targetPath = targetPath;
        throw failure;
    }
}

}  // namespace plumade
