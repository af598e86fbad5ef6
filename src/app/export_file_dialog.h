#pragma once
// The save dialog of the EXPORT button: the name it proposes, an entry for
// each output format, and the extension a name chosen without one gets.
#include <ctime>
#include <optional>
#include <string>

#include "export/output_formats.h"
#include "text/text.h"

class QWidget;

namespace plumade {

// "Plumade by Velmora_" and the time as yyyy-mm-dd_hhnnss, with no extension.
Text BuildDefaultExportName(const std::tm& localTime);
// The same for the local time now.
Text BuildDefaultExportName();
// The name the save dialog proposes: the name of the file the answer came
// from without its extension; for pasted text the answer's first heading, as
// the page title reads it, made fit for a file name; else BuildDefaultExportName().
Text ProposedExportName(const Text& answer, const std::string& sourceFile);

struct ChosenExportFile {
    std::string path;  // UTF-8, as the dialog returned it
    int filterEntry;   // the file-type entry selected when the dialog closed, from 1
};

// Asks for the target file, proposing the given name in the folder of the
// last export, the format of the last export selected (at first the first
// format); empty when cancelled.
std::optional<ChosenExportFile> ChooseExportFile(QWidget* owner, const Text& proposedName,
                                                 const OutputFormats& formats = AllOutputFormats());

// The path unchanged when its file name has an extension; otherwise with the
// extension of the format whose entry (from 1) was selected when the dialog closed.
std::string CompleteExtension(const std::string& path, int filterEntry,
                              const OutputFormats& formats = AllOutputFormats());

}  // namespace plumade
