#pragma once
// The command line of plumade-convert.
#include <optional>
#include <string>
#include <vector>

#include "cleanup/cleanup_chain.h"

namespace plumade {

struct ConvertOptions {
    std::string input = "-";                  // "-": standard input
    std::string output;                       // the target
    std::optional<std::string> emitMarkdown;  // "-": standard output
    CleanUpOptions cleanUp;
    bool allowRemoteImages = false;
    bool showHelp = false;
    bool showVersion = false;
};

struct ParsedConvertOptions {
    ConvertOptions options;
    std::string error;  // empty when the command line is usable
};

// The arguments after the program's name.
ParsedConvertOptions ParseConvertOptions(const std::vector<std::string>& arguments);

extern const char* const kConvertUsage;

}  // namespace plumade
