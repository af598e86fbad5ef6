#include "export/converter_command.h"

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

}  // namespace

ConverterSource ConverterSourceOf(const ConverterInputs& inputs) {
    if (inputs.documentPath.empty()) return {inputs.markdownPath, kMarkdownReader};
    return {inputs.documentPath, "json"};
}

void AddInputFile(ConverterCommand& command, const std::string& option, const std::string& path) {
    command.arguments.push_back(option + path);
    command.inputs.push_back(path);
}

std::vector<std::string> SplitTemplateWords(const std::string& commandTemplate) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (const char c : commandTemplate) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (c == ' ' && !quoted) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

std::vector<std::string> FillTemplateWords(const std::vector<std::string>& words,
                                           const std::vector<std::string>& values) {
    std::vector<std::string> filled;
    size_t next = 0;
    for (const std::string& word : words) {
        std::string result;
        size_t start = 0;
        for (size_t marker = word.find("%s"); marker != std::string::npos; marker = word.find("%s", start)) {
            result += word.substr(start, marker - start);
            result += next < values.size() ? values[next++] : "";
            start = marker + 2;
        }
        filled.push_back(result + word.substr(start));
    }
    return filled;
}

ConverterCommand BuildConverterCommand(const OutputFormat& format, const ConverterInputs& inputs) {
    ConverterCommand command;
    command.arguments = FillTemplateWords(SplitTemplateWords(format.commandTemplate), format.templateValues(inputs));
    command.arguments.erase(command.arguments.begin());  // the program's name; the caller locates the program
    if (inputs.documentPath.empty()) ReadMarkdown(command, inputs);
    if (format.addWriterArguments != nullptr) format.addWriterArguments(command, inputs);
    if (!inputs.pdfHeaderPath.empty()) AddInputFile(command, "--include-in-header=", inputs.pdfHeaderPath);
    // Only an answer that needs it pays for the direction filter.
    if (inputs.rightToLeft) AddInputFile(command, "--lua-filter=", JoinPath(inputs.companionFolder, kRightToLeftFilter));
    if (inputs.colourEmoji) AddInputFile(command, "--lua-filter=", JoinPath(inputs.companionFolder, kColourEmojiFilter));
    // Last, so a table's cells hold what the other filters made of them.
    if (inputs.forPdfEngine) {
        AddInputFile(command, "--include-in-header=", JoinPath(inputs.companionFolder, kPdfTablesHeader));
        AddInputFile(command, "--lua-filter=", JoinPath(inputs.companionFolder, kPdfTablesFilter));
    }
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

ConverterCommand BuildPreviewCommand(const ConverterInputs& inputs) {
    // A page body whose math stays TeX, for MathJax in the preview's own page,
    // which also brings the Content-Security-Policy. It never fetches web images.
    ConverterCommand command;
    command.arguments = {inputs.markdownPath, "-o", inputs.outputPath, "--mathjax", "-f", kMarkdownReader};
    ReadMarkdown(command, inputs);
    AddHeapLimit(command);
    return command;
}

namespace {

// Word, LibreOffice and Google Docs take MathML from pasted HTML as formulas
// they can edit; chemistry becomes plain math for them as for an export.
ConverterCommand ClipboardCommand(const ConverterInputs& inputs, std::vector<std::string> writer) {
    ConverterCommand command;
    command.arguments = {inputs.markdownPath, "-o", inputs.outputPath, "-f", kMarkdownReader};
    command.arguments.insert(command.arguments.end(), writer.begin(), writer.end());
    ReadMarkdown(command, inputs);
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
