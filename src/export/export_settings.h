#pragma once
// Where an export finds its helpers and puts its temporary file.
#include <string>

#include "export/platform/process.h"

namespace plumade {

struct ExportSettings {
    std::string programFolder;    // searched first for the converter
    std::string companionFolder;  // holds reference.docx and the image filter
    std::string tempFolder;     // private per-user folder for the temporary file
    int timeoutMs = kConverterTimeLimitMs;
    std::string converterSearchPath;  // a PATH value, searched after programFolder
};

// The folder of the running program and its companion files (beside it, or in
// a package's data folder), the private temporary folder, the real PATH.
ExportSettings DefaultExportSettings();

}  // namespace plumade
