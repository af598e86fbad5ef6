#pragma once
// One answer file through the export, as plumade-convert runs it: read,
// checked as UTF-8, cleaned up and converted, every failure caught and worded.
#include <optional>
#include <string>

#include "cleanup/cleanup_chain.h"
#include "export/export_document.h"
#include "export/export_settings.h"
#include "text/text.h"

namespace plumade {

// An answer's text, or why there is none.
struct AnswerText {
    std::optional<Text> text;
    // "cannot read notes.md: No such file or directory", or where the bytes
    // stop being UTF-8; names are Printable.
    std::string problem;
    // The input is no file (a device, a pipe, a folder) or too large; else
    // it could not be read at all, or is no UTF-8.
    bool refused = false;
};

// The file at path ("-": standard input), UTF-8 behind an optional byte-order
// mark; none but a regular file, and at most kLargestAnswerFile bytes.
AnswerText ReadAnswer(const std::string& path);

struct AnswerConversion {
    enum class End {
        Done,
        Unreadable,    // the input: no such file, no UTF-8
        Refused,       // the input: no file, or too large
        Failed,        // the export
        TargetExists,  // a target that was not to be replaced appeared while the export ran
    };
    End end = End::Done;
    std::string problem;    // Unreadable, Refused, Failed: why, in the user's words
    ExportOutcome outcome;  // Done: what happened besides the written target
};

// Safe to run on several threads at once: each run has its own export folder.
AnswerConversion ConvertAnswer(const std::string& input, const std::string& target, const CleanUpOptions& cleanUp,
                               const ExportSettings& settings);

}  // namespace plumade
