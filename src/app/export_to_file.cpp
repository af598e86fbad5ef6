#include "app/export_to_file.h"

#include <exception>

#include "app/display_text.h"
#include "export/converter_messages.h"
#include "export/export_document.h"
#include "export/export_failure.h"
#include "text/printable.h"

namespace plumade {

namespace {

// The status text after a written export.
std::string CompletedStatus(const ExportOutcome& outcome, const std::string& targetPath, Opening opening) {
    const std::string warning = ExportWarning(outcome);
    std::string status = warning.empty() ? "Export completed." : warning;
    // The document is there either way; unless it is known to have opened,
    // the user needs to know where to find it.
    if (opening == Opening::Refused) status += " Saved to " + Printable(targetPath) + "; no application opened it.";
    if (opening == Opening::Unknown) status += " Saved to " + Printable(targetPath) + ".";
    if (outcome.sealingProblem) status += " " + UnsealedNotice(*outcome.sealingProblem);
    return status;
}

// Always false: nothing was written.
bool ReportFailure(const ReportPorts& ports, const std::exception& failure) {
    ports.status.SetStatusText(u"Export failed.");
    ports.boxes.MessageBox(BoxKind::Plain, u"Error: " + DecodeForDisplay(ExportFailureMessage(failure)),
                           BoxButtons::Ok);
    return false;
}

}  // namespace

Text ExportSource(const Text& rawText, EditorPort& editor) {
    return IsBlank(rawText) ? editor.ReadEditorLines() : rawText;
}

bool ExportToFile(const ReportPorts& ports, const CleanUpOptions& options, const Text& source,
                  const std::string& targetPath, const ExportSettings& settings) {
    try {
        const ExportOutcome outcome = ExportDocument(source, options, targetPath, settings,
                                                     [&ports] { ports.status.SetStatusText(u"Running pandoc..."); });
        const Opening opening = ports.opener.OpenWithDefaultApplication(targetPath);
        ports.status.SetStatusText(DecodeForDisplay(CompletedStatus(outcome, targetPath, opening)));
        // Characters the PDF could not draw are a loss the user should not miss.
        const std::string note = MissingCharactersNote(outcome.missingCharacters);
        ports.boxes.MessageBox(BoxKind::Plain,
                               u"Export completed successfully." + (note.empty() ? Text() : u"\n\n" + DecodeForDisplay(note)),
                               BoxButtons::Ok);
        return true;
    } catch (const ExportFailure& failure) {
        if (failure.kind != ExportFailureKind::Interrupted) return ReportFailure(ports, failure);
        // The user asked for it: no error, and nothing was written.
        ports.status.SetStatusText(u"Export cancelled.");
        return false;
    } catch (const std::exception& failure) {
        return ReportFailure(ports, failure);
    }
}

}  // namespace plumade
