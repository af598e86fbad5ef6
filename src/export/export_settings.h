#pragma once
// Where an export finds its helpers and puts its temporary files, and how the
// converter is launched.
#include <memory>
#include <string>

#include "export/platform/converter_launcher.h"
#include "export/platform/process.h"

namespace plumade {

struct ExportSettings {
    std::string programFolder;    // searched first for the converter
    std::string companionFolder;  // holds reference.docx, the filters and the HTML header
    std::string tempFolder;       // private per-user folder that holds each export's own folder
    int timeoutMs = kConverterTimeLimitMs;
    std::string converterSearchPath;  // a PATH value, searched after programFolder
    std::string paperSize = "a4";     // the PDF's paper: "a4" or "letter"
    bool allowRemoteImages = false;   // .docx and .pdf fetch web images, and the converter keeps the network
    bool replaceExistingTarget = true;  // false: a target that exists when the document is done fails the export
    std::shared_ptr<const ConverterLauncher> launcher = SystemConverterLauncher();
};

// The folder of the running program and its companion files (beside it, or in
// a package's data folder), the private temporary folder, the real PATH, the
// paper of the user's locale.
ExportSettings DefaultExportSettings();

// "letter" for a locale of a country that uses US Letter ("en_US.UTF-8",
// "es_MX"), "a4" for every other name, "C" and the empty one included.
std::string PaperSizeForLocale(const std::string& localeName);

}  // namespace plumade
