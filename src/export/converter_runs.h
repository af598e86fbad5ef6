#pragma once
// The converter's runs of one export, the PDF engine's among them: sealed
// alike, under one time limit together, and each run's end read as the
// export's success or its failure.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "export/converter_command.h"
#include "export/export_failure.h"
#include "export/export_settings.h"
#include "export/platform/process.h"

namespace plumade {

// What happened besides the written target; the front ends word it.
struct ExportOutcome {
    // Why the converter could not run sealed; nothing when it ran sealed.
    std::optional<std::string> sealingProblem;
    // The characters the PDF could not draw (UTF-8), each once; empty for
    // other formats.
    std::vector<char32_t> missingCharacters;
    // PDF: how many formulas held more than math and were set as their code.
    size_t formulasShownAsCode = 0;
};

// When the seal cannot be made the runs go unsealed (and the outcome says
// why), unless the route needs the seal: then the export fails.
class ConverterRuns {
public:
    // A cancellation, when given, ends a run at once (the preview's next text).
    ConverterRuns(const ExportSettings& settings, std::string folder, bool sealRequired, ExportOutcome& outcome,
                  const RunCancellation* cancellation = nullptr);

    // The result of a run that came to an exit; notStarted is the failure
    // when the program could not be started.
    ProcessResult Run(const std::string& program, const ConverterCommand& command, ExportFailureKind notStarted);

    // Whether the runs so far went sealed.
    bool Sealed() const { return !outcome_.sealingProblem; }

private:
    using Clock = std::chrono::steady_clock;

    ProcessResult RunOnce(const ProcessRequest& request, const ConverterCommand& command);

    const ExportSettings& settings_;
    const std::string folder_;
    const bool sealRequired_;
    ExportOutcome& outcome_;
    const RunCancellation* const cancellation_;
    const Clock::time_point deadline_;
    bool unsealed_ = false;  // the seal failed once: the next runs go without it
};

// The converter came to an exit: throws ExportFailure unless it exited with 0
// and wrote outputPath. A sealed run is also read for the memory limit.
void ThrowUnlessWritten(const ProcessResult& result, bool sealed, const std::string& outputPath,
                        const std::string& targetPath);

// Whether a process of the sealed tree reported an allocation refused at the
// memory limit.
bool RanOutOfMemory(const ProcessResult& result);

// The failure of a run stopped at its memory limit.
ExportFailure OutOfMemory(int limitMb);

// How many lines of the text start with start.
size_t LinesStartingWith(const std::string& text, const std::string& start);

}  // namespace plumade
