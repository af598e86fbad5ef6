/*
 * Runs one export for the user interface. It reads the options, picks the text and hands it to
 * ExportDocument, then opens the result and sets the status and a box. Any std::exception instead
 * ends in a failure status and an error box.
 */
#include "export/export_to_file.h"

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
        // A blank paste falls back to the editor's lines, so both sources take the same path.
        const Text source = IsBlank(rawText) ? ui.ReadEditorLines() : rawText;
        const ExportOutcome outcome = ExportDocument(source, CleanUpOptionsFrom(options), targetPath, settings,
                                                     [&ui] { ui.SetStatusText(u"Running pandoc..."); });
        ui.OpenWithShell(targetPath);
        const std::string completed = outcome.missingCharacters.empty() ? "Export completed." : outcome.missingCharacters;
        const std::string notice = outcome.sealingProblem.empty() ? "" : " " + UnsealedNotice(outcome.sealingProblem);
        ui.SetStatusText(DecodeForDisplay(completed + notice));
        ui.MessageBox(BoxKind::Plain, u"Export completed successfully.", BoxButtons::Ok);
    } catch (const std::exception& failure) {
        ui.SetStatusText(u"Export failed.");
        ui.MessageBox(BoxKind::Plain, u"Error: " + DecodeForDisplay(failure.what()), BoxButtons::Ok);
    }
}

}  // namespace plumade
