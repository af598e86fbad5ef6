#pragma once
// The texts of the converter's failures.
#include <string>

#include "cleanup/text.h"

namespace plumade {

inline constexpr const char* kConverterNotStarted =
    "Failed to start pandoc. Ensure it is installed and in PATH.";
inline constexpr const char* kConverterTimedOut =
    "Pandoc timed out after 60 seconds. The document may be too large.";

std::string ConverterExitedMessage(int exitCode);
std::string ConverterWroteNothingMessage(const std::string& targetPath);

// The message, then under it the last lines of the converter's error output.
std::string WithErrorOutput(const std::string& message, const std::string& errorOutput);

// UTF-8 to text, each byte that is not valid UTF-8 becoming U+FFFD: messages
// quote paths and converter output, which may hold any bytes.
Text DecodeForDisplay(const std::string& bytes);

}  // namespace plumade
