#pragma once
// Where an export finds its helpers and puts its temporary file.
#include <string>

#include "export/platform/process.h"

namespace plumade {

struct ExportSettings {
    std::string programFolder;  // holds reference.docx, the filter; searched first for the converter
    std::string tempFolder;     // private per-user folder for the temporary file
    int timeoutMs = kConverterTimeLimitMs;
    std::string converterSearchPath;  // a PATH value, searched after programFolder
};

// The folder of the running program, the private temporary folder, the real PATH.
ExportSettings DefaultExportSettings();

}  // namespace plumade
