/*
 * Wraps the clipboard conversion in status texts and error reporting, then hands a finished
 * document to the clipboard port. ConvertForPasting runs first, and its result, when there is one,
 * goes to CopyToClipboard.
 */
#include "app/copy_as_document.h"

#include <exception>

#include "app/display_text.h"
#include "export/converter_messages.h"
#include "export/export_failure.h"

namespace plumade {

namespace {

// Returns nullopt so that each catch can return this call directly.
std::nullopt_t ReportFailure(const ReportPorts& ports, const std::exception& failure) {
    ports.status.SetStatusText(u"Copy failed.");
    ports.boxes.MessageBox(BoxKind::Plain, u"Error: " + DecodeForDisplay(ExportFailureMessage(failure)),
                           BoxButtons::Ok);
    return std::nullopt;
}

}  // namespace

std::optional<PasteableDocument> ConvertForPasting(const ReportPorts& ports, const CleanUpOptions& options,
                                                   const Text& source, const ExportSettings& settings) {
    try {
        ports.status.SetStatusText(u"Converting for the clipboard...");
        return ConvertForClipboard(source, options, settings);
    } catch (const ExportFailure& failure) {
        // An interrupted run is stopped by the user, so it gets a quiet status instead of an error
        // box.
        if (failure.kind != ExportFailureKind::Interrupted) return ReportFailure(ports, failure);
        ports.status.SetStatusText(u"Copy cancelled.");
        return std::nullopt;
    } catch (const std::exception& failure) {
        return ReportFailure(ports, failure);
    }
}

void CopyToClipboard(const PasteableDocument& document, ClipboardPort& clipboard, StatusLinePort& status) {
    // The plain text arrives as bytes and is decoded with replacement characters for invalid ones.
    clipboard.SetClipboardDocument(document.html, DecodeForDisplay(document.plainText));
    std::string said = "Copied as a document: paste it into Word, LibreOffice or Google Docs.";
    // A sealing problem does not stop the copy; its notice is added to the status text.
    if (document.sealingProblem) said += " " + UnsealedNotice(*document.sealingProblem);
    status.SetStatusText(DecodeForDisplay(said));
}

}  // namespace plumade
