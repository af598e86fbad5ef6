#include "export/export_document.h"

#include <filesystem>

#include "cleanup/error.h"
#include "export/converter_command.h"
#include "export/converter_location.h"
#include "export/converter_messages.h"
#include "cleanup/utf.h"
#include "export/missing_characters.h"
#include "export/page_title.h"
#include "export/path_join.h"
#include "export/pdf_fonts.h"
#include "export/platform/process.h"
#include "export/platform/system.h"
#include "export/target_path.h"
#include "export/temporary_file.h"
#include "export/text_scripts.h"

namespace plumade {

namespace {

ProcessResult RunConverter(const ConverterCommand& command, const std::string& targetPath,
                           const ExportSettings& settings) {
    const std::optional<std::string> converter =
        LocateConverter(settings.programFolder, settings.converterSearchPath);
    if (!converter) throw Error(kConverterNotStarted);
    const ProcessResult result = RunHiddenProcess(
        {*converter, command.arguments, WorkingFolder(targetPath), command.environment, settings.timeoutMs});
    if (!result.started) throw Error(kConverterNotStarted);
    return result;
}

bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// What the command line for this extension needs beyond the paths: a PDF's
// fonts and direction, an HTML page's title.
ConverterInputs InputsFor(const std::string& extension, const std::string& markdown, const std::string& markdownPath,
                          const std::string& targetPath, const ExportSettings& settings) {
    ConverterInputs inputs{markdownPath, targetPath, settings.companionFolder, settings.paperSize, "", false, ""};
    if (extension == ".pdf") {
        const ScriptSet scripts = DetectScripts(FromUtf8(markdown).text);
        const std::string header = PdfFontHeader(scripts, FileExists);
        if (!header.empty()) {
            WritePrivateFile(settings.tempFolder, kFontHeaderFileName, header);
            inputs.fontHeaderPath = JoinPath(settings.tempFolder, kFontHeaderFileName);
        }
        inputs.rightToLeft = HasRightToLeft(scripts);
    } else if (extension == ".html") {
        inputs.pageTitle = PageTitle(markdown, targetPath);
    }
    return inputs;
}

}  // namespace

std::string PrepareMarkdown(const Text& sourceText, const CleanUpOptions& options) {
    return TemporaryFileBytes(RunCleanUpChain(sourceText, options));
}

std::string ExportDocument(const Text& sourceText, const CleanUpOptions& options, const std::string& targetPath,
                           const ExportSettings& settings, const std::function<void()>& onConverterStart) {
    const std::string markdown = PrepareMarkdown(sourceText, options);
    WritePrivateFile(settings.tempFolder, kTemporaryFileName, markdown);

    const std::string markdownPath = JoinPath(settings.tempFolder, kTemporaryFileName);
    const std::string extension = TargetExtension(targetPath);
    const ConverterCommand command =
        BuildConverterCommand(extension, InputsFor(extension, markdown, markdownPath, targetPath, settings));
    onConverterStart();
    const ProcessResult result = RunConverter(command, targetPath, settings);
    if (result.exitCode != 0) {
        throw Error(WithErrorOutput(ConverterExitedMessage(result.exitCode), result.errorOutput));
    }
    // An exit code of 0 is not trusted alone: the user would be sent to a missing file.
    if (!FileExists(targetPath)) {
        throw Error(WithErrorOutput(ConverterWroteNothingMessage(targetPath), result.errorOutput));
    }
    return MissingCharactersWarning(MissingCharacters(result.errorOutput));
}

}  // namespace plumade
