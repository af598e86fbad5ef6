#pragma once
// The window's export: reads the options and the editor, runs the export and
// tells the user what happened.
#include <string>

#include "app/ports.h"
#include "export/export_settings.h"
#include "text/text.h"

namespace plumade {

// What is exported: the pasted text, or the editor's lines when it is blank.
Text ExportSource(const Text& rawText, EditorPort& editor);

// Every failure is reported ("Export failed." and an "Error: " box); nothing
// escapes. An export given up (InterruptConverter) says "Export cancelled.".
// True when the document was written.
bool ExportToFile(const ReportPorts& ports, const CleanUpOptions& options, const Text& source,
                  const std::string& targetPath, const ExportSettings& settings);

}  // namespace plumade
