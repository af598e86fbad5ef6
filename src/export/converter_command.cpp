#include "export/converter_command.h"

#include "export/output_formats.h"
#include "platform/paths.h"

namespace plumade {

namespace {

// The filter reads it: set, .docx and .pdf keep web images (the converter fetches them).
constexpr const char* kAllowRemoteImages = "PLUMADE_REMOTE_IMAGES=allow";

void AllowRemoteImages(ConverterCommand& command) {
    command.environment.emplace_back(kAllowRemoteImages);
    command.network = true;
}

void AddHeapLimit(ConverterCommand& command) {
    command.arguments.insert(command.arguments.end(),
                             {"+RTS", "-M" + std::to_string(kConverterHeapLimitMb) + "m", "-RTS"});
}

// The filter reads it: set, only the data images the PDF engine can draw stay.
constexpr const char* kForPdfEngine = "PLUMADE_TARGET=pdf";

// The answer's Markdown as input, with what it may hold filtered where it is
// read, before any writer sees a link, an image or raw HTML.
void ReadMarkdown(ConverterCommand& command, const ConverterInputs& inputs) {
    command.inputs.push_back(inputs.markdownPath);
    AddInputFile(command, "--lua-filter=", JoinPath(inputs.companionFolder, kReadingFilter));
    for (const std::string& part : kReadingFilterParts) command.inputs.push_back(JoinPath(inputs.companionFolder, part));
    command.environment.push_back(ReadingPartsEntry(inputs.readingParts));
    if (inputs.forPdfEngine) command.environment.emplace_back(kForPdfEngine);
}

// The answer as a command reads it: the Markdown with its reader, or the
// document read from it before, as JSON.
struct ConverterSource {
    std::string path;
    std::string reader;
};

ConverterSource ConverterSourceOf(const ConverterInputs& inputs) {
    if (inputs.documentPath.empty()) return {inputs.markdownPath, kMarkdownReader};
    return {inputs.documentPath, "json"};
}

}  // namespace

void AddInputFile(ConverterCommand& command, const std::string& option, const std::string& path) {
    command.arguments.push_back(option + path);
    command.inputs.push_back(path);
}

ConverterCommand ConverterCommandFrom(const ConverterInputs& inputs, const std::vector<std::string>& writerOptions) {
    const ConverterSource source = ConverterSourceOf(inputs);
    ConverterCommand command;
    command.arguments = {source.path, "-o", inputs.outputPath};
    command.arguments.insert(command.arguments.end(), writerOptions.begin(), writerOptions.end());
    command.arguments.insert(command.arguments.end(), {"-f", source.reader});
    if (inputs.documentPath.empty()) ReadMarkdown(command, inputs);
    return command;
}

ConverterCommand BuildConverterCommand(const ConverterRoute& route, const ConverterInputs& inputs) {
    ConverterCommand command = route.command(inputs);
    AddHeapLimit(command);
    if (inputs.allowRemoteImages) AllowRemoteImages(command);
    return command;
}

ConverterCommand BuildReadingCommand(const ConverterInputs& inputs) {
    ConverterCommand command;
    command.arguments = {inputs.markdownPath, "-o", inputs.documentPath, "-t", "json", "-f", kMarkdownReader};
    ReadMarkdown(command, inputs);
    AddHeapLimit(command);
    if (inputs.allowRemoteImages) AllowRemoteImages(command);
    return command;
}

namespace {

// Word, LibreOffice and Google Docs take MathML from pasted HTML as formulas
// they can edit; chemistry becomes plain math for them as for an export.
ConverterCommand ClipboardCommand(const ConverterInputs& inputs, const std::vector<std::string>& writer) {
    ConverterCommand command = ConverterCommandFrom(inputs, writer);
    AddInputFile(command, "--lua-filter=", JoinPath(inputs.companionFolder, kChemistryFilter));
    AddHeapLimit(command);
    return command;
}

}  // namespace

ConverterCommand BuildClipboardHtmlCommand(const ConverterInputs& inputs) {
    return ClipboardCommand(inputs, {"-t", "html", "--mathml"});
}

ConverterCommand BuildClipboardTextCommand(const ConverterInputs& inputs) {
    // Unwrapped: the application the text is pasted into wraps it.
    return ClipboardCommand(inputs, {"-t", "plain", "--wrap=none"});
}

}  // namespace plumade
