#pragma once
// The window's export: reads the options and the editor, runs the export and
// tells the user what happened.
#include <string>

#include "app/ui_operations.h"
#include "cleanup/text.h"
#include "export/export_settings.h"

namespace plumade {

// rawText is the pasted text; when it is blank the editor's lines are exported.
// Every failure is reported ("Export failed." and an "Error: " box); nothing escapes.
void ExportToFile(UiOperations& ui, const Text& rawText, const std::string& targetPath,
                  const ExportSettings& settings);

}  // namespace plumade
