#include "app/export_to_file.h"

#include <exception>

#include "export/converter_messages.h"
#include "export/export_document.h"

namespace plumade {

namespace {

CleanUpOptions CleanUpOptionsFrom(const OptionValues& values) {
    return {values.listStyle, values.removeRules, values.removeHeadingEmojis};
}

}  // namespace

void ExportToFile(UiOperations& ui, const Text& rawText, const std::string& targetPath,
                  const ExportSettings& settings) {
    try {
        const OptionValues options = ui.ReadOptions();
        const Text source = IsBlank(rawText) ? ui.ReadEditorLines() : rawText;
        const ExportOutcome outcome = ExportDocument(source, CleanUpOptionsFrom(options), targetPath, settings,
                                                     [&ui] { ui.SetStatusText(u"Running pandoc..."); });
        std::string status = outcome.missingCharacters.empty() ? "Export completed." : outcome.missingCharacters;
        // The document is there either way; where nothing opened it, the
        // user needs to know where to find it.
        if (!ui.OpenWithShell(targetPath)) status += " Saved to " + targetPath + "; no application opened it.";
        if (!outcome.sealingProblem.empty()) status += " " + UnsealedNotice(outcome.sealingProblem);
        ui.SetStatusText(DecodeForDisplay(status));
        ui.MessageBox(BoxKind::Plain, u"Export completed successfully.", BoxButtons::Ok);
    } catch (const std::exception& failure) {
        ui.SetStatusText(u"Export failed.");
        ui.MessageBox(BoxKind::Plain, u"Error: " + DecodeForDisplay(failure.what()), BoxButtons::Ok);
    }
}

}  // namespace plumade
