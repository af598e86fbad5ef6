#pragma once
// The export without a window, shared by the window and the command line.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cleanup/cleanup_chain.h"
#include "export/converter_runs.h"
#include "export/export_settings.h"
#include "export/platform/process.h"
#include "text/text.h"

namespace plumade {

// The temporary file's bytes for a source text: the clean-up chain, then the
// preparation for the converter.
std::string PrepareMarkdown(const Text& sourceText, const CleanUpOptions& options);

// The same before the footer, as text: what the clean-up and the preparation
// make of the source text, with CR LF line breaks.
Text PreparedText(const Text& sourceText, const CleanUpOptions& options);

// Removes what exports that never ended (killed, crashed) left behind: their
// folders, once older than the time limit. Each program calls it at its
// start; every export calls it before it begins.
void RemoveLeftoverExports(const ExportSettings& settings);

// Removes leftover exports, makes a folder for this export, writes the
// temporary file there, runs the route of the target extension's format
// (what it prepares, the converter sealed, what runs after it) and moves
// the document onto the target.
// onConverterStart runs just before the converter starts; every run together
// keeps to settings.timeoutMs. Throws ExportFailure for an unsupported
// target, a failed converter run or a target to be kept that exists by then,
// and Error with the system's reason when a file or folder cannot be made
// or the target is another user's link; the export's folder is gone afterwards.
ExportOutcome ExportDocument(const Text& sourceText, const CleanUpOptions& options, const std::string& targetPath,
                             const ExportSettings& settings, const std::function<void()>& onConverterStart);

// The preview of a source text: the same preparation and the preview's route
// (PreviewRoute), sealed as an export is, giving the page body (UTF-8) with its
// math left as TeX for MathJax. Fails as ExportDocument does; a cancelled run
// throws ExportFailure Interrupted.
std::string ConvertForPreview(const Text& sourceText, const CleanUpOptions& options, const ExportSettings& settings,
                              const RunCancellation& cancellation);

// The answer as a document to paste, both UTF-8: an HTML body whose formulas
// are MathML, and the same as plain text.
struct PasteableDocument {
    std::string html;
    std::string plainText;
    // Why the converter could not run sealed; nothing when it ran sealed.
    std::optional<std::string> sealingProblem;
};

// The same preparation as an export's, and two runs of the converter, sealed
// as an export's are and under one time limit: HTML and plain text. Fails as
// ExportDocument does.
PasteableDocument ConvertForClipboard(const Text& sourceText, const CleanUpOptions& options,
                                      const ExportSettings& settings);

}  // namespace plumade
