#include "export/export_document.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "cleanup/utf.h"
#include "export/converter_command.h"
#include "export/converter_location.h"
#include "export/export_failure.h"
#include "export/export_folder.h"
#include "export/missing_characters.h"
#include "export/page_title.h"
#include "export/path_join.h"
#include "export/pdf_fonts.h"
#include "export/platform/process.h"
#include "export/platform/system.h"
#include "export/platform/target_replacement.h"
#include "export/target_path.h"
#include "export/temporary_file.h"
#include "export/text_scripts.h"

namespace plumade {

namespace {

// The converter's output inside the export folder, named by the target's extension.
constexpr const char* kOutputName = "plumade_export_output";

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

// A run that did not come to an exit is a failed export.
void ThrowUnlessExited(const ProcessResult& result) {
    switch (result.end) {
        case ProcessEnd::Exited: return;
        case ProcessEnd::NotStarted: throw ExportFailure(ExportFailureKind::ConverterNotStarted);
        case ProcessEnd::TimedOut: throw WithErrorOutput(ExportFailureKind::ConverterTimedOut, result);
        case ProcessEnd::Interrupted: throw ExportFailure(ExportFailureKind::Interrupted);
    }
}

// Pandoc's own report of its heap limit, recognised in its error output.
bool RanOutOfHeap(const ProcessResult& result) {
    return result.exitCode == kHeapExhaustedExitCode && result.errorOutput.find("Heap exhausted") != std::string::npos;
}

// The converter came to an exit: a failure unless it exited with 0 and wrote its output.
void ThrowUnlessWritten(const ProcessResult& result, const std::string& outputPath, const std::string& targetPath) {
    if (RanOutOfHeap(result)) {
        ExportFailure failure(ExportFailureKind::ConverterOutOfMemory);
        failure.heapLimitMb = kConverterHeapLimitMb;
        throw failure;
    }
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

// The converter's run, sealed; when the seal cannot be made, unsealed for
// .docx and .html and refused for .pdf, whose engine reads files by name.
ProcessResult RunConverter(const ProcessRequest& converter, const ConverterCommand& command,
                           const std::string& extension, const ExportSettings& settings, ExportOutcome& outcome,
                           const RunCancellation* cancellation = nullptr) {
    const ConverterLauncher& launcher = *settings.launcher;
    outcome.sealingProblem = launcher.SealingProblem();
    if (outcome.sealingProblem.empty()) {
        std::vector<std::string> readOnly = command.inputs;
        readOnly.push_back(converter.program);
        const ProcessResult sealed = RunHiddenProcess(
            launcher.Sealed(converter, {converter.workingFolder, readOnly, settings.allowRemoteImages}), cancellation);
        outcome.sealingProblem = launcher.SealFailure(sealed);
        if (outcome.sealingProblem.empty()) return sealed;
    }
    if (extension == ".pdf") {
        ExportFailure failure(ExportFailureKind::PdfNeedsSeal);
        failure.sealingProblem = outcome.sealingProblem;
        throw failure;
    }
    return RunHiddenProcess(converter, cancellation);
}

// What the command line for this extension needs beyond the paths: a PDF's
// fonts and direction, an HTML page's title.
ConverterInputs InputsFor(const std::string& extension, const std::string& markdown, const std::string& folder,
                          const std::string& targetPath, const ExportSettings& settings) {
    ConverterInputs inputs;
    inputs.markdownPath = JoinPath(folder, kTemporaryFileName);
    inputs.outputPath = JoinPath(folder, kOutputName + extension);
    inputs.companionFolder = settings.companionFolder;
    inputs.paperSize = settings.paperSize;
    inputs.allowRemoteImages = settings.allowRemoteImages;
    if (extension == ".pdf") {
        const ScriptSet scripts = DetectScripts(FromUtf8(markdown).text);
        const std::string header = PdfFontHeader(scripts, FileExists);
        if (!header.empty()) {
            WritePrivateFile(folder, kFontHeaderFileName, header);
            inputs.fontHeaderPath = JoinPath(folder, kFontHeaderFileName);
        }
        inputs.rightToLeft = HasRightToLeft(scripts);
    } else if (extension == ".html") {
        inputs.pageTitle = PageTitle(markdown, targetPath);
    }
    return inputs;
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
    return TemporaryFileBytes(RunCleanUpChain(sourceText, options));
}

Text PreparedText(const Text& sourceText, const CleanUpOptions& options) {
    return TemporaryFileBody(RunCleanUpChain(sourceText, options));
}

ExportOutcome ExportDocument(const Text& sourceText, const CleanUpOptions& options, const std::string& targetPath,
                             const ExportSettings& settings, const std::function<void()>& onConverterStart) {
    const std::string markdown = PrepareMarkdown(sourceText, options);
    const ExportFolder folder(settings.tempFolder);
    WritePrivateFile(folder.path(), kTemporaryFileName, markdown);

    const std::string extension = TargetExtension(targetPath);
    const ConverterInputs inputs = InputsFor(extension, markdown, folder.path(), targetPath, settings);
    const ConverterCommand command = BuildConverterCommand(extension, inputs);
    TargetReplacement replacement(targetPath);
    const std::string converter = ConverterProgram(settings);

    onConverterStart();
    ExportOutcome outcome;
    const ProcessResult result = RunConverter(
        {converter, command.arguments, folder.path(), command.environment, settings.timeoutMs}, command, extension,
        settings, outcome);
    ThrowUnlessExited(result);
    ThrowUnlessWritten(result, inputs.outputPath, targetPath);
    replacement.Commit(inputs.outputPath);
    outcome.missingCharacters = MissingCharacters(result.errorOutput);
    return outcome;
}

std::string ConvertForPreview(const Text& sourceText, const CleanUpOptions& options, const ExportSettings& settings,
                              const RunCancellation& cancellation) {
    const std::string markdown = PrepareMarkdown(sourceText, options);
    const ExportFolder folder(settings.tempFolder);
    WritePrivateFile(folder.path(), kTemporaryFileName, markdown);

    ConverterInputs inputs;
    inputs.markdownPath = JoinPath(folder.path(), kTemporaryFileName);
    inputs.outputPath = JoinPath(folder.path(), std::string(kOutputName) + ".html");
    inputs.companionFolder = settings.companionFolder;
    const ConverterCommand command = BuildPreviewCommand(inputs);
    // The preview never reaches the network, whatever the export may.
    ExportSettings offline = settings;
    offline.allowRemoteImages = false;
    ExportOutcome ignored;
    const ProcessResult result =
        RunConverter({ConverterProgram(settings), command.arguments, folder.path(), command.environment,
                      settings.timeoutMs},
                     command, ".html", offline, ignored, &cancellation);
    ThrowUnlessExited(result);
    ThrowUnlessWritten(result, inputs.outputPath, "");
    return FileContents(inputs.outputPath);
}

}  // namespace plumade
