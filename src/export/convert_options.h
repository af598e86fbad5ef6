#pragma once
// The command line of plumade-convert.
#include <optional>
#include <string>
#include <vector>

#include "cleanup/cleanup_chain.h"
#include "export/output_formats.h"

namespace plumade {

struct ConvertOptions {
    // Files, and with outputFolder folders too; "-": standard input. Without
    // outputFolder it holds exactly one entry.
    std::vector<std::string> inputs;
    std::string output;        // the target; "-": standard output
    std::string outputFolder;  // converts every input into it
    // The target's extension (".docx"), from --to or from the output's name;
    // empty only with emitMarkdown.
    std::string format;
    unsigned jobs = 0;             // conversions at once; 0: one per core
    bool replaceExisting = false;  // an output folder's existing files are replaced
    bool recursive = false;        // a folder's subfolders are converted too
    std::optional<std::string> emitMarkdown;  // "-": standard output
    CleanUpOptions cleanUp;
    bool allowRemoteImages = false;
    bool showHelp = false;
    bool showVersion = false;
};

struct ParsedConvertOptions {
    ConvertOptions options;
    std::string error;  // empty when the command line is usable; else one line
};

// The arguments after the program's name. --to takes the formats' names, and
// each step the user chooses is an option ("--" and its id).
ParsedConvertOptions ParseConvertOptions(const std::vector<std::string>& arguments,
                                         const OutputFormats& formats = AllOutputFormats(),
                                         const CleanUpSteps& steps = AllCleanUpSteps());

// The text of --help.
std::string ConvertUsage(const OutputFormats& formats = AllOutputFormats(),
                         const CleanUpSteps& steps = AllCleanUpSteps());

}  // namespace plumade
