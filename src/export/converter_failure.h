#pragma once
// How the converter's run can fail, as facts: each front end words them for
// its own user.
#include <exception>
#include <string>

namespace plumade {

enum class ConverterFailureKind {
    NotStarted,    // no converter found, or it could not be started
    TimedOut,      // ended at the time limit
    Interrupted,   // ended because the export was given up
    OutOfMemory,   // stopped at its heap limit
    Exited,        // ended with an exit code other than 0
    WroteNothing,  // ended with 0 but left no output
    PdfNeedsSeal,  // a PDF was asked for and the seal could not be made
};

// Thrown by ExportDocument. Only the fields the kind names are set.
class ConverterFailure : public std::exception {
public:
    explicit ConverterFailure(ConverterFailureKind failureKind) : kind(failureKind) {}

    ConverterFailureKind kind;
    int exitCode = 0;            // Exited
    int heapLimitMb = 0;         // OutOfMemory
    std::string errorOutput;     // TimedOut, Exited, WroteNothing: what the converter wrote to its error output
    std::string targetPath;      // WroteNothing
    std::string sealingProblem;  // PdfNeedsSeal: why the seal could not be made

    // Not for the user: the front ends word the facts.
    const char* what() const noexcept override { return "the converter failed"; }
};

}  // namespace plumade
