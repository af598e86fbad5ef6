/*
 * Drives an export from source text to written target. The text is cleaned up and written as the
 * temporary file into a fresh export folder, and the target extension picks a route.
 * PreparedInputs fills the paths and options, and RunRoute runs the converter, with an optional
 * reading pass first and the route's finish after. The target replacement then takes the resulting
 * file. The preview and the clipboard reuse the same preparation and ConverterRuns, the clipboard
 * with hand-built inputs and two fixed commands.
 */
#include "export/export_document.h"

#include <fstream>
#include <iterator>

#include "export/converter_command.h"
#include "export/converter_location.h"
#include "export/export_failure.h"
#include "export/output_formats.h"
#include "export/platform/process.h"
#include "export/platform/system.h"
#include "export/platform/target_replacement.h"
#include "export/target_path.h"
#include "export/temporary_file.h"
#include "platform/paths.h"

namespace plumade {

namespace {

// The answer as the converter read it, for a writer that fetches images.
constexpr const char* kReadDocumentName = "plumade_export_read.json";

// The paths of the job, what the settings and the answer ask of the command
// line, and what the route prepares itself. For a writer that fetches images,
// where the answer is read to first when it has any.
ConverterInputs PreparedInputs(const ConverterRoute& route, const ExportJob& job) {
    ConverterInputs inputs;
    inputs.markdownPath = JoinPath(job.folder, kTemporaryFileName);
    // route.writes is appended as given, so the output's extension comes from the route; every
    // path lives in the job's own folder.
    inputs.outputPath = JoinPath(job.folder, kConverterOutputName + std::string(route.writes));
    inputs.companionFolder = job.settings.companionFolder;
    inputs.paperSize = job.settings.paperSize;
    inputs.allowRemoteImages = job.settings.allowRemoteImages;
    inputs.readingParts = ReadingPartsFor(job.markdown);
    // prepare runs after the common fields are set, so a route can override any of them.
    if (route.prepare != nullptr) route.prepare(job, inputs);
    // Without an image there is nothing to fetch.
    if (route.Has(kFetchesImages) && inputs.readingParts.images) {
        inputs.documentPath = JoinPath(job.folder, kReadDocumentName);
    }
    return inputs;
}

// The lines the math filter wrote for the formulas it set as code.
size_t FormulasShownAsCode(const std::string& errorOutput) {
    return LinesStartingWith(errorOutput, kFormulaShownAsCodeReport);
}

// The converter on the prepared inputs (the answer read on its own first where
// the route asks), then what the route runs after it. Gives the document's path.
std::string RunRoute(const ConverterRoute& route, const ExportJob& job, const ConverterInputs& inputs,
                     const std::string& converter, ConverterRuns& runs, ExportOutcome& outcome) {
    // A non-empty documentPath means the reading pass runs first and must leave that file, or the
    // export fails as a converter failure before the main run.
    if (!inputs.documentPath.empty()) {
        const ProcessResult read =
            runs.Run(converter, BuildReadingCommand(inputs), ExportFailureKind::ConverterNotStarted);
        ThrowUnlessWritten(read, runs.Sealed(), inputs.documentPath, job.targetPath);
    }
    const ProcessResult result =
        runs.Run(converter, BuildConverterCommand(route, inputs), ExportFailureKind::ConverterNotStarted);
    ThrowUnlessWritten(result, runs.Sealed(), inputs.outputPath, job.targetPath);
    // Formulas are counted from the main run's error output only, not from the reading pass or
    // from what finish runs.
    outcome.formulasShownAsCode = FormulasShownAsCode(result.errorOutput);
    // Without a finish step, the converter's own output is the document; with one, finish decides
    // which path comes back.
    return route.finish != nullptr ? route.finish(job, runs, outcome) : inputs.outputPath;
}

std::string ConverterProgram(const ExportSettings& settings) {
    const std::optional<std::string> converter =
        LocateConverter(settings.programFolder, settings.converterSearchPath);
    // A converter that is not found is reported as the same kind as one that could not start, so
    // the user sees one message for both.
    if (!converter) throw ExportFailure(ExportFailureKind::ConverterNotStarted);
    return *converter;
}

std::string FileContents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

}  // namespace

std::string PrepareMarkdown(const Text& sourceText, const CleanUpOptions& options) {
    return TemporaryFileBytes(CleanUpDocument(sourceText, options));
}

void RemoveLeftoverExports(const ExportSettings& settings) {
    RemoveStaleExportFolders(settings.tempFolder, settings.timeoutMs);
}

Text PreparedText(const Text& sourceText, const CleanUpOptions& options) {
    return TemporaryFileBody(CleanUpDocument(sourceText, options));
}

ExportOutcome ExportDocument(const Text& sourceText, const CleanUpOptions& options, const std::string& targetPath,
                             const ExportSettings& settings, const std::function<void()>& onConverterStart) {
    const std::string markdown = PrepareMarkdown(sourceText, options);
    // Clean-up runs before any file is touched, and leftovers are removed before this export's
    // folder is made, so the new folder is never among them.
    RemoveLeftoverExports(settings);
    const ExportFolder folder(settings.tempFolder);
    WritePrivateFile(folder.path(), kTemporaryFileName, markdown);

    const OutputFormat* format = FindOutputFormat(TargetExtension(targetPath));
    // An unsupported extension is found only after the folder and the temporary file exist.
    if (format == nullptr) throw ExportFailure(ExportFailureKind::UnsupportedFormat);
    const ExportJob job{markdown, folder.path(), targetPath, settings};
    const ConverterInputs inputs = PreparedInputs(format->route, job);
    const TargetReplacement replacement(targetPath, settings.replaceExistingTarget ? TargetReplacement::Existing::Replace
                                                                                   : TargetReplacement::Existing::Keep);
    // The converter is located after the target replacement is set up and before onConverterStart,
    // so a missing converter fails without the callback running.
    const std::string converter = ConverterProgram(settings);

    onConverterStart();
    ExportOutcome outcome;
    ConverterRuns runs(settings, folder.path(), format->route.Has(kNeedsSeal), outcome);
    replacement.Commit(RunRoute(format->route, job, inputs, converter, runs, outcome));
    return outcome;
}

std::string ConvertForPreview(const Text& sourceText, const CleanUpOptions& options, const ExportSettings& settings,
                              const RunCancellation& cancellation) {
    const std::string markdown = PrepareMarkdown(sourceText, options);
    const ExportFolder folder(settings.tempFolder);
    WritePrivateFile(folder.path(), kTemporaryFileName, markdown);

    const ConverterRoute& route = PreviewRoute();
    const std::string noTarget;
    const ExportJob job{markdown, folder.path(), noTarget, settings};
    const ConverterInputs inputs = PreparedInputs(route, job);
    // The preview discards the outcome, so a sealing problem or a warning is not reported.
    ExportOutcome ignored;
    ConverterRuns runs(settings, folder.path(), route.Has(kNeedsSeal), ignored, &cancellation);
    return FileContents(RunRoute(route, job, inputs, ConverterProgram(settings), runs, ignored));
}

PasteableDocument ConvertForClipboard(const Text& sourceText, const CleanUpOptions& options,
                                      const ExportSettings& settings) {
    const std::string markdown = PrepareMarkdown(sourceText, options);
    RemoveLeftoverExports(settings);
    const ExportFolder folder(settings.tempFolder);
    WritePrivateFile(folder.path(), kTemporaryFileName, markdown);
    ConverterInputs inputs;
    inputs.markdownPath = JoinPath(folder.path(), kTemporaryFileName);
    inputs.companionFolder = settings.companionFolder;
    inputs.readingParts = ReadingPartsFor(markdown);
    const std::string converter = ConverterProgram(settings);
    ExportOutcome outcome;
    // A seal is never required here: a failed seal lets both runs go plain, and the reason shows
    // in sealingProblem.
    ConverterRuns runs(settings, folder.path(), false, outcome);
    // Each command writes inputs.outputPath; what it wrote goes on the clipboard.
    const auto contents = [&](const ConverterCommand& command) {
        const ProcessResult result = runs.Run(converter, command, ExportFailureKind::ConverterNotStarted);
        ThrowUnlessWritten(result, runs.Sealed(), inputs.outputPath, "");
        return FileContents(inputs.outputPath);
    };
    PasteableDocument document;
    // Both runs share one ConverterRuns, hence one deadline. The HTML run goes first, and its
    // output path must be set before its command is built.
    inputs.outputPath = JoinPath(folder.path(), std::string(kConverterOutputName) + ".html");
    document.html = contents(BuildClipboardHtmlCommand(inputs));
    inputs.outputPath = JoinPath(folder.path(), std::string(kConverterOutputName) + ".txt");
    document.plainText = contents(BuildClipboardTextCommand(inputs));
    document.sealingProblem = outcome.sealingProblem;
    return document;
}

}  // namespace plumade
