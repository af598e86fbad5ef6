#pragma once
// The export: clean up the text, write the temporary Markdown file, run the
// converter for the target's extension and report through the user interface.
#include <string>

#include "app/ui_operations.h"
#include "cleanup/text.h"

namespace plumade {

struct ExportSettings {
    std::string programFolder;  // holds reference.docx and the filter; searched first for the converter
    std::string tempFolder;     // private per-user folder for the temporary file
    int timeoutMs = 60000;
};

// The folder of the running program and the private temporary folder.
ExportSettings DefaultExportSettings();

// rawText is the pasted text; when it is blank the editor's lines are exported.
// Every failure is reported ("Export failed." and an "Error: " box); nothing escapes.
void ExportToFile(UiOperations& ui, const Text& rawText, const std::string& targetPath,
                  const ExportSettings& settings);

}  // namespace plumade
