#pragma once
// Where an export finds its helpers and puts its temporary files, and how the
// converter is launched.
#include <memory>
#include <string>

#include "export/platform/converter_launcher.h"
#include "export/platform/process.h"

namespace plumade {

struct ExportSettings {
    std::string programFolder;  // holds reference.docx, the filter; searched first for the converter
    std::string tempFolder;     // private per-user folder that holds each export's own folder
    int timeoutMs = kConverterTimeLimitMs;
    std::string converterSearchPath;  // a PATH value, searched after programFolder
    bool allowRemoteImages = false;   // .docx and .pdf fetch web images, and the converter keeps the network
    std::shared_ptr<const ConverterLauncher> launcher = SystemConverterLauncher();
};

// The folder of the running program, the private temporary folder, the real PATH.
ExportSettings DefaultExportSettings();

}  // namespace plumade
