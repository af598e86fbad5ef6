#include "export/export_document.h"

#include <filesystem>

#include "cleanup/error.h"
#include "export/converter_command.h"
#include "export/converter_location.h"
#include "export/converter_messages.h"
#include "export/export_folder.h"
#include "export/path_join.h"
#include "export/platform/process.h"
#include "export/platform/system.h"
#include "export/platform/target_replacement.h"
#include "export/target_path.h"
#include "export/temporary_file.h"

namespace plumade {

namespace {

// The converter's output inside the export folder, named by the target's extension.
constexpr const char* kOutputName = "plumade_export_output";

bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// The converter's run, sealed; when the seal cannot be made, unsealed for
// .docx and .html and refused for .pdf, whose engine reads files by name.
ProcessResult RunConverter(const ProcessRequest& converter, const ConverterCommand& command,
                           const std::string& extension, const ExportSettings& settings, ExportOutcome& outcome) {
    const ConverterLauncher& launcher = *settings.launcher;
    outcome.sealingProblem = launcher.SealingProblem();
    if (outcome.sealingProblem.empty()) {
        std::vector<std::string> readOnly = command.inputs;
        readOnly.push_back(converter.program);
        const ProcessResult sealed = RunHiddenProcess(
            launcher.Sealed(converter, {converter.workingFolder, readOnly, settings.allowRemoteImages}));
        outcome.sealingProblem = launcher.SealFailure(sealed);
        if (outcome.sealingProblem.empty()) return sealed;
    }
    if (extension == ".pdf") throw Error(PdfNeedsSealMessage(outcome.sealingProblem));
    return RunHiddenProcess(converter);
}

}  // namespace

std::string PrepareMarkdown(const Text& sourceText, const CleanUpOptions& options) {
    return TemporaryFileBytes(RunCleanUpChain(sourceText, options));
}

ExportOutcome ExportDocument(const Text& sourceText, const CleanUpOptions& options, const std::string& targetPath,
                             const ExportSettings& settings, const std::function<void()>& onConverterStart) {
    const std::string markdown = PrepareMarkdown(sourceText, options);
    const ExportFolder folder(settings.tempFolder);
    WritePrivateFile(folder.path(), kTemporaryFileName, markdown);

    const std::string extension = TargetExtension(targetPath);
    const std::string outputPath = JoinPath(folder.path(), kOutputName + extension);
    const std::string markdownPath = JoinPath(folder.path(), kTemporaryFileName);
    const ConverterCommand command =
        BuildConverterCommand({extension, outputPath, settings.allowRemoteImages}, markdownPath, settings.programFolder);
    TargetReplacement replacement(targetPath);
    const std::optional<std::string> converter =
        LocateConverter(settings.programFolder, settings.converterSearchPath);
    if (!converter) throw Error(kConverterNotStarted);

    onConverterStart();
    ExportOutcome outcome;
    const ProcessResult result = RunConverter(
        {*converter, command.arguments, folder.path(), command.environment, settings.timeoutMs}, command, extension,
        settings, outcome);
    if (!result.started) throw Error(kConverterNotStarted);
    if (RanOutOfHeap(result)) throw Error(ConverterOutOfMemoryMessage(kConverterHeapLimitMb));
    if (result.exitCode != 0) {
        throw Error(WithErrorOutput(ConverterExitedMessage(result.exitCode), result.errorOutput));
    }
    // An exit code of 0 is not trusted alone: the user would be sent to a missing file.
    if (!FileExists(outputPath)) {
        throw Error(WithErrorOutput(ConverterWroteNothingMessage(targetPath), result.errorOutput));
    }
    replacement.Commit(outputPath);
    return outcome;
}

}  // namespace plumade
