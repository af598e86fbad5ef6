#pragma once
// Copy as document: the answer, prepared as an export prepares it and
// converted by the same sealed converter, for the clipboard as HTML with
// MathML formulas and as plain text, ready to paste into Word, LibreOffice or
// Google Docs.
#include <optional>

#include "app/ports.h"
#include "export/export_document.h"
#include "export/export_settings.h"
#include "text/text.h"

namespace plumade {

// Converts while the status says so. A failure is reported ("Copy failed."
// and an "Error: " box) and gives nothing; so does a run the user stopped
// ("Copy cancelled."). Nothing escapes.
std::optional<PasteableDocument> ConvertForPasting(const ReportPorts& ports, const CleanUpOptions& options,
                                                   const Text& source, const ExportSettings& settings);

// Puts the document on the clipboard and says so.
void CopyToClipboard(const PasteableDocument& document, ClipboardPort& clipboard, StatusLinePort& status);

}  // namespace plumade
