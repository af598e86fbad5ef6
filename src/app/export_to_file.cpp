#include "app/export_to_file.h"

#include <exception>

#include "app/display_text.h"
#include "export/converter_messages.h"
#include "export/export_document.h"

namespace plumade {

namespace {

// The status text after a written export.
std::string CompletedStatus(const ExportOutcome& outcome, const std::string& targetPath, bool opened) {
    const std::string warning = ExportWarning(outcome);
    std::string status = warning.empty() ? "Export completed." : warning;
    // The document is there either way; where nothing opened it, the user
    // needs to know where to find it.
    if (!opened) status += " Saved to " + targetPath + "; no application opened it.";
    if (!outcome.sealingProblem.empty()) status += " " + UnsealedNotice(outcome.sealingProblem);
    return status;
}

}  // namespace

Text ExportSource(const Text& rawText, EditorPort& editor) {
    return IsBlank(rawText) ? editor.ReadEditorLines() : rawText;
}

void ExportToFile(const ReportPorts& ports, const CleanUpOptions& options, const Text& source,
                  const std::string& targetPath, const ExportSettings& settings) {
    try {
        const ExportOutcome outcome = ExportDocument(source, options, targetPath, settings,
                                                     [&ports] { ports.status.SetStatusText(u"Running pandoc..."); });
        const bool opened = ports.opener.OpenWithShell(targetPath);
        ports.status.SetStatusText(DecodeForDisplay(CompletedStatus(outcome, targetPath, opened)));
        ports.boxes.MessageBox(BoxKind::Plain, u"Export completed successfully.", BoxButtons::Ok);
    } catch (const std::exception& failure) {
        ports.status.SetStatusText(u"Export failed.");
        ports.boxes.MessageBox(BoxKind::Plain, u"Error: " + DecodeForDisplay(ExportFailureMessage(failure)),
                               BoxButtons::Ok);
    }
}

}  // namespace plumade
