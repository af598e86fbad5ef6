#pragma once
// The name the save dialog proposes for an export, and the extension a chosen
// name gets when it has none.
#include <ctime>
#include <string>

#include "cleanup/text.h"

namespace plumade {

// The save dialog's file-type entries, counted from 1 as the dialog counts them.
struct ExportFilterEntry {
    const char16_t* caption;  // holds the mask in parentheses, as the dialog shows it
    const char* extension;
};
inline constexpr ExportFilterEntry kExportFilterEntries[] = {
    {u"Word Document (*.docx)", ".docx"},
    {u"HTML Document (*.html)", ".html"},
    {u"PDF Document (*.pdf)", ".pdf"},
};
inline constexpr const char* kDefaultExportSuffix = "docx";

// "Plumade by Velmora_" and the time as yyyy-mm-dd_hhnnss, with no extension.
Text BuildDefaultExportName(const std::tm& localTime);
// The same for the local time now.
Text BuildDefaultExportName();

// The path unchanged when its file name has an extension; otherwise with the
// extension of the filter entry (from 1) selected when the dialog closed.
std::string CompleteExtension(const std::string& path, int filterEntry);

}  // namespace plumade
