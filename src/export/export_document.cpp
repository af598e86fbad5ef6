#include "export/export_document.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <tuple>
#include <utility>

#include "export/colour_emoji.h"
#include "export/converter_command.h"
#include "export/converter_location.h"
#include "export/export_failure.h"
#include "export/missing_characters.h"
#include "export/output_formats.h"
#include "export/page_title.h"
#include "export/pdf_engine.h"
#include "export/pdf_fonts.h"
#include "export/platform/process.h"
#include "export/platform/system.h"
#include "export/platform/target_replacement.h"
#include "export/target_path.h"
#include "export/temporary_file.h"
#include "export/text_scripts.h"
#include "platform/paths.h"
#include "text/utf.h"

namespace plumade {

namespace {

// The converter's output inside the export folder, named by the target's extension.
constexpr const char* kOutputName = "plumade_export_output";
// The answer as the converter read it, for a writer that fetches images.
constexpr const char* kReadDocumentName = "plumade_export_read.json";

bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// What a Haskell program's runtime exits with when its heap limit is reached.
constexpr int kHeapExhaustedExitCode = 251;

ExportFailure WithErrorOutput(ExportFailureKind kind, const ProcessResult& result) {
    ExportFailure failure(kind);
    failure.errorOutput = result.errorOutput;
    return failure;
}

ExportFailure TimedOut(int timeLimitMs, const std::string& errorOutput) {
    ExportFailure failure(ExportFailureKind::ConverterTimedOut);
    failure.timeLimitMs = timeLimitMs;
    failure.errorOutput = errorOutput;
    return failure;
}

// A run that did not come to an exit is a failed export; notStarted names the
// program that could not be started.
void ThrowUnlessExited(const ProcessResult& result, ExportFailureKind notStarted, int timeLimitMs) {
    switch (result.end) {
        case ProcessEnd::Exited: return;
        case ProcessEnd::NotStarted: throw ExportFailure(notStarted);
        case ProcessEnd::TimedOut: throw TimedOut(timeLimitMs, result.errorOutput);
        case ProcessEnd::Interrupted: throw ExportFailure(ExportFailureKind::Interrupted);
    }
}

// Pandoc's own report of its heap limit, recognised in its error output.
bool RanOutOfHeap(const ProcessResult& result) {
    return result.exitCode == kHeapExhaustedExitCode && result.errorOutput.find("Heap exhausted") != std::string::npos;
}

// How the processes of the sealed tree report an allocation refused at the
// memory limit, each at the start of a line: the PDF driver, Pandoc's
// runtime, TeX's library.
const char* const kMemoryLimitReports[] = {"xdvipdfmx:fatal: Out of memory", "pandoc: out of memory",
                                           "fatal: memory exhausted"};

size_t LinesStartingWith(const std::string& text, const std::string& start) {
    size_t count = 0;
    for (size_t at = text.find(start); at != std::string::npos; at = text.find(start, at + 1)) {
        if (at == 0 || text[at - 1] == '\n') ++count;
    }
    return count;
}

bool RanOutOfMemory(const ProcessResult& result) {
    return result.exitCode != 0 && std::any_of(std::begin(kMemoryLimitReports), std::end(kMemoryLimitReports),
                                               [&](const char* report) {
                                                   return LinesStartingWith(result.errorOutput, report) > 0;
                                               });
}

// The lines the math filter wrote for the formulas it set as code.
size_t FormulasShownAsCode(const std::string& errorOutput) {
    return LinesStartingWith(errorOutput, kFormulaShownAsCodeReport);
}

ExportFailure OutOfMemory(int limitMb) {
    ExportFailure failure(ExportFailureKind::ConverterOutOfMemory);
    failure.memoryLimitMb = limitMb;
    return failure;
}

// The converter came to an exit: a failure unless it exited with 0 and wrote its output.
void ThrowUnlessWritten(const ProcessResult& result, bool sealed, const std::string& outputPath,
                        const std::string& targetPath) {
    if (RanOutOfHeap(result)) throw OutOfMemory(kConverterHeapLimitMb);
    if (sealed && RanOutOfMemory(result)) throw OutOfMemory(kSealedMemoryLimitMb);
    if (result.exitCode != 0) {
        ExportFailure failure = WithErrorOutput(ExportFailureKind::ConverterExited, result);
        failure.exitCode = result.exitCode;
        throw failure;
    }
    // An exit code of 0 is not trusted alone: the user would be sent to a missing file.
    if (!FileExists(outputPath)) {
        ExportFailure failure = WithErrorOutput(ExportFailureKind::ConverterWroteNothing, result);
        failure.targetPath = targetPath;
        throw failure;
    }
}

// The converter's runs of one export (a PDF engine's among them): sealed
// alike, and under one time limit together. When the seal cannot be made they
// run unsealed, unless the format needs the seal.
class ConverterRuns {
public:
    // A cancellation, when given, ends a run at once (the preview's next text).
    ConverterRuns(const ExportSettings& settings, std::string folder, bool sealRequired, ExportOutcome& outcome,
                  const RunCancellation* cancellation = nullptr)
        : settings_(settings),
          folder_(std::move(folder)),
          sealRequired_(sealRequired),
          outcome_(outcome),
          cancellation_(cancellation),
          deadline_(Clock::now() + std::chrono::milliseconds(settings.timeoutMs)) {}

    // The result of a run that came to an exit; notStarted is the failure
    // when the program could not be started.
    ProcessResult Run(const std::string& program, const ConverterCommand& command, ExportFailureKind notStarted) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
        if (left.count() <= 0) throw TimedOut(settings_.timeoutMs, "");
        const ProcessRequest request{program, command.arguments, folder_, command.environment,
                                     static_cast<int>(left.count())};
        const ProcessResult result = RunOnce(request, command);
        ThrowUnlessExited(result, notStarted, settings_.timeoutMs);
        return result;
    }

private:
    using Clock = std::chrono::steady_clock;

    ProcessResult RunOnce(const ProcessRequest& request, const ConverterCommand& command) {
        const ConverterLauncher& launcher = *settings_.launcher;
        if (!unsealed_) {
            std::optional<std::string> problem = launcher.SealingProblem();
            if (!problem) {
                std::vector<std::string> readOnly = command.inputs;
                readOnly.push_back(request.program);
                const ProcessResult sealed =
                    RunHiddenProcess(launcher.Sealed(request, {folder_, readOnly, command.network}), cancellation_);
                problem = launcher.SealFailure(sealed);
                if (!problem) return sealed;
            }
            outcome_.sealingProblem = problem;
            if (sealRequired_) {
                ExportFailure failure(ExportFailureKind::PdfNeedsSeal);
                failure.sealingProblem = *problem;
                throw failure;
            }
            unsealed_ = true;
        }
        return RunHiddenProcess(request, cancellation_);
    }

    const ExportSettings& settings_;
    const std::string folder_;
    const bool sealRequired_;
    ExportOutcome& outcome_;
    const RunCancellation* const cancellation_;
    const Clock::time_point deadline_;
    bool unsealed_ = false;  // the seal failed once: the next runs go without it
};

// What the format's command line needs beyond the paths: a PDF's header and
// direction, a page's title, and for a writer that fetches images, where the
// answer is read to first when it has any.
ConverterInputs InputsFor(const OutputFormat& format, const std::string& markdown, const std::string& folder,
                          const std::string& targetPath, const ExportSettings& settings) {
    ConverterInputs inputs;
    inputs.markdownPath = JoinPath(folder, kTemporaryFileName);
    // For the PDF engine the converter writes the LaTeX it runs on.
    inputs.outputPath = format.Has(kRunsPdfEngine) ? JoinPath(folder, std::string(kPdfJobName) + ".tex")
                                             : JoinPath(folder, kOutputName + std::string(format.extension));
    inputs.companionFolder = settings.companionFolder;
    inputs.paperSize = settings.paperSize;
    inputs.allowRemoteImages = settings.allowRemoteImages;
    inputs.readingParts = ReadingPartsFor(markdown);
    inputs.forPdfEngine = format.Has(kRunsPdfEngine);
    // Without an image there is nothing to fetch.
    if (format.Has(kFetchesImages) && inputs.readingParts.images) {
        inputs.documentPath = JoinPath(folder, kReadDocumentName);
    }
    if (format.Has(kRunsPdfEngine)) {
        const Text text = FromUtf8(markdown.substr(markdown.compare(0, 3, kByteOrderMark) == 0 ? 3 : 0)).text;
        const ScriptSet scripts = DetectScripts(text);
        inputs.colourEmoji = WriteEmojiPictures(EmojiSequences(text), folder) > 0;
        WritePrivateFile(folder, kPdfHeaderFileName,
                         PdfHeader(PdfFontHeader(scripts, CharactersOutsideScripts(text), SystemFontFiles()),
                                   inputs.colourEmoji));
        inputs.pdfHeaderPath = JoinPath(folder, kPdfHeaderFileName);
        inputs.rightToLeft = HasRightToLeft(scripts);
    }
    if (format.Has(kHasPageTitle)) {
        inputs.pageTitle = PageTitle(markdown, targetPath);
    }
    return inputs;
}

// At most this much of the end of the engine's log is read.
constexpr std::streamoff kKeptLogBytes = 1024 * 1024;

std::string ReadLogEnd(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return "";
    const std::streamoff size = file.tellg();
    const std::streamoff kept = std::min(size, kKeptLogBytes);
    file.seekg(size - kept);
    std::string log(static_cast<size_t>(kept), '\0');
    file.read(log.data(), kept);
    return log;
}

// The engine on the converter's LaTeX, a second time only when its log asks
// for it. Gives the path of the PDF and the last run's log.
std::pair<std::string, std::string> RunPdfEngine(ConverterRuns& runs, const ExportSettings& settings,
                                                 const std::string& folder, const std::string& targetPath) {
    const std::optional<std::string> engine = LocatePdfEngine(settings.programFolder, settings.converterSearchPath);
    if (!engine) throw ExportFailure(ExportFailureKind::PdfEngineNotStarted);
    const ConverterCommand command = BuildPdfEngineCommand();
    const std::string job = JoinPath(folder, kPdfJobName);
    std::string log;
    for (int run = 0; run < 2; ++run) {
        const ProcessResult result = runs.Run(*engine, command, ExportFailureKind::PdfEngineNotStarted);
        log = ReadLogEnd(job + ".log");
        // The engine runs only sealed, under the memory limit.
        if (RanOutOfMemory(result)) throw OutOfMemory(kSealedMemoryLimitMb);
        if (result.exitCode != 0) {
            ExportFailure failure(ExportFailureKind::ConverterExited);
            failure.exitCode = kPdfEngineFailedExitCode;
            failure.errorOutput = PdfEngineErrorReport(log);
            throw failure;
        }
        if (!NeedsSecondRun(log)) break;
    }
    if (!FileExists(job + ".pdf")) {
        ExportFailure failure(ExportFailureKind::ConverterWroteNothing);
        failure.targetPath = targetPath;
        throw failure;
    }
    return {job + ".pdf", log};
}

std::string ConverterProgram(const ExportSettings& settings) {
    const std::optional<std::string> converter =
        LocateConverter(settings.programFolder, settings.converterSearchPath);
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
    RemoveLeftoverExports(settings);
    const ExportFolder folder(settings.tempFolder);
    WritePrivateFile(folder.path(), kTemporaryFileName, markdown);

    const OutputFormat* format = FindOutputFormat(TargetExtension(targetPath));
    if (format == nullptr) throw ExportFailure(ExportFailureKind::UnsupportedFormat);
    const ConverterInputs inputs = InputsFor(*format, markdown, folder.path(), targetPath, settings);
    const ConverterCommand command = BuildConverterCommand(*format, inputs);
    const TargetReplacement replacement(targetPath, settings.replaceExistingTarget ? TargetReplacement::Existing::Replace
                                                                                   : TargetReplacement::Existing::Keep);
    const std::string converter = ConverterProgram(settings);

    onConverterStart();
    ExportOutcome outcome;
    ConverterRuns runs(settings, folder.path(), format->Has(kNeedsSeal), outcome);
    if (!inputs.documentPath.empty()) {
        const ProcessResult read =
            runs.Run(converter, BuildReadingCommand(inputs), ExportFailureKind::ConverterNotStarted);
        ThrowUnlessWritten(read, !outcome.sealingProblem, inputs.documentPath, targetPath);
    }
    const ProcessResult result = runs.Run(converter, command, ExportFailureKind::ConverterNotStarted);
    ThrowUnlessWritten(result, !outcome.sealingProblem, inputs.outputPath, targetPath);
    outcome.formulasShownAsCode = FormulasShownAsCode(result.errorOutput);
    std::string written = inputs.outputPath;
    if (format->Has(kRunsPdfEngine)) {
        std::string log;
        std::tie(written, log) = RunPdfEngine(runs, settings, folder.path(), targetPath);
        outcome.missingCharacters = MissingCharacters(log);
    }
    replacement.Commit(written);
    return outcome;
}

namespace {

// The converter's inputs for a prepared answer written into the folder, with
// no target: the preview's and the clipboard's.
ConverterInputs WithoutTarget(const std::string& markdown, const std::string& folder, const ExportSettings& settings) {
    WritePrivateFile(folder, kTemporaryFileName, markdown);
    ConverterInputs inputs;
    inputs.markdownPath = JoinPath(folder, kTemporaryFileName);
    inputs.companionFolder = settings.companionFolder;
    inputs.readingParts = ReadingPartsFor(markdown);
    return inputs;
}

// Runs the command, which writes inputs.outputPath, and gives what it wrote.
std::string RunForContents(ConverterRuns& runs, const ExportOutcome& outcome, const std::string& converter,
                           const ConverterCommand& command, const ConverterInputs& inputs) {
    const ProcessResult result = runs.Run(converter, command, ExportFailureKind::ConverterNotStarted);
    ThrowUnlessWritten(result, !outcome.sealingProblem, inputs.outputPath, "");
    return FileContents(inputs.outputPath);
}

}  // namespace

std::string ConvertForPreview(const Text& sourceText, const CleanUpOptions& options, const ExportSettings& settings,
                              const RunCancellation& cancellation) {
    const std::string markdown = PrepareMarkdown(sourceText, options);
    const ExportFolder folder(settings.tempFolder);
    ConverterInputs inputs = WithoutTarget(markdown, folder.path(), settings);
    inputs.outputPath = JoinPath(folder.path(), std::string(kOutputName) + ".html");
    ExportOutcome ignored;
    ConverterRuns runs(settings, folder.path(), false, ignored, &cancellation);
    return RunForContents(runs, ignored, ConverterProgram(settings), BuildPreviewCommand(inputs), inputs);
}

PasteableDocument ConvertForClipboard(const Text& sourceText, const CleanUpOptions& options,
                                      const ExportSettings& settings) {
    const std::string markdown = PrepareMarkdown(sourceText, options);
    RemoveLeftoverExports(settings);
    const ExportFolder folder(settings.tempFolder);
    ConverterInputs inputs = WithoutTarget(markdown, folder.path(), settings);
    const std::string converter = ConverterProgram(settings);
    ExportOutcome outcome;
    ConverterRuns runs(settings, folder.path(), false, outcome);
    PasteableDocument document;
    inputs.outputPath = JoinPath(folder.path(), std::string(kOutputName) + ".html");
    document.html = RunForContents(runs, outcome, converter, BuildClipboardHtmlCommand(inputs), inputs);
    inputs.outputPath = JoinPath(folder.path(), std::string(kOutputName) + ".txt");
    document.plainText = RunForContents(runs, outcome, converter, BuildClipboardTextCommand(inputs), inputs);
    document.sealingProblem = outcome.sealingProblem;
    return document;
}

}  // namespace plumade
