#pragma once
// The texts of the converter's failures.
#include <string>

#include "cleanup/text.h"
#include "export/platform/process.h"

namespace plumade {

inline constexpr const char* kConverterNotStarted =
    "Failed to start pandoc. Ensure it is installed and in PATH.";
inline constexpr const char* kConverterTimedOut =
    "Pandoc timed out after 60 seconds. The document may be too large.";

inline constexpr const char* kConverterInterrupted = "The export was interrupted.";

std::string ConverterExitedMessage(int exitCode);
// Pandoc's own report of its heap limit, recognised in its error output.
bool RanOutOfHeap(const ProcessResult& result);
std::string ConverterOutOfMemoryMessage(int limitMb);
// Said when .docx or .html was made without the sandbox.
std::string UnsealedNotice(const std::string& sealingProblem);
std::string PdfNeedsSealMessage(const std::string& sealingProblem);
std::string ConverterWroteNothingMessage(const std::string& targetPath);

// The message, then under it the last lines of the converter's error output.
std::string WithErrorOutput(const std::string& message, const std::string& errorOutput);

// UTF-8 to text, each byte that is not valid UTF-8 becoming U+FFFD: messages
// quote paths and converter output, which may hold any bytes.
Text DecodeForDisplay(const std::string& bytes);

}  // namespace plumade
