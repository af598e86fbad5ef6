#pragma once
// How an export can fail on its own account, as facts: each front end words
// them for its own user. The system's failures (a file that cannot be
// written) come as Error with the system's reason.
#include <exception>
#include <string>

namespace plumade {

enum class ExportFailureKind {
    UnsupportedFormat,      // the target's extension names no output format
    ConverterNotStarted,    // no converter found, or it could not be started
    ConverterTimedOut,      // ended at the time limit
    Interrupted,            // ended because the export was given up
    ConverterOutOfMemory,   // stopped at its heap limit, or the sealed tree at its memory limit
    ConverterExited,        // ended with an exit code other than 0
    ConverterWroteNothing,  // ended with 0 but left no output
    PdfNeedsSeal,           // a PDF was asked for and the seal could not be made
    PdfEngineNotStarted,    // no PDF engine found, or it could not be started
    TargetExists,           // an existing target was to be kept, and one was there when the document was done
};

// Only the fields the kind names are set.
class ExportFailure : public std::exception {
public:
    explicit ExportFailure(ExportFailureKind failureKind) : kind(failureKind) {}

    ExportFailureKind kind;
    int exitCode = 0;            // ConverterExited
    int memoryLimitMb = 0;       // ConverterOutOfMemory: the limit it reached
    int timeLimitMs = 0;         // ConverterTimedOut: the limit it ran into
    std::string errorOutput;     // ConverterTimedOut, ConverterExited, ConverterWroteNothing: the converter's error output
    std::string targetPath;      // ConverterWroteNothing, TargetExists
    std::string sealingProblem;  // PdfNeedsSeal: why the seal could not be made

    // Not for the user: the front ends word the facts.
    const char* what() const noexcept override { return "the export failed"; }
};

}  // namespace plumade
