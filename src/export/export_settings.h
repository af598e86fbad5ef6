#pragma once
// Where an export finds its helpers and puts its temporary file.
#include <string>

#include "export/platform/process.h"

namespace plumade {

struct ExportSettings {
    std::string programFolder;    // searched first for the converter
    std::string companionFolder;  // holds reference.docx and the filters
    std::string tempFolder;     // private per-user folder for the temporary file
    int timeoutMs = kConverterTimeLimitMs;
    std::string converterSearchPath;  // a PATH value, searched after programFolder
    std::string paperSize = "a4";     // the PDF's paper: "a4" or "letter"
};

// The folder of the running program and its companion files (beside it, or in
// a package's data folder), the private temporary folder, the real PATH, the
// paper of the user's locale.
ExportSettings DefaultExportSettings();

}  // namespace plumade
