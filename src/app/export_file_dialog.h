#pragma once
// The save dialog of the EXPORT button.
#include <optional>
#include <string>

#include "cleanup/text.h"

class QWidget;

namespace plumade {

struct ChosenExportFile {
    std::string path;  // UTF-8, as the dialog returned it
    int filterEntry;   // the file-type entry selected when the dialog closed, from 1
};

// Asks for the target file, proposing the given name in the folder of the
// last export; empty when cancelled.
std::optional<ChosenExportFile> ChooseExportFile(QWidget* owner, const Text& proposedName);

}  // namespace plumade
