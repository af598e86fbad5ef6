#include "export/converter_command.h"

#include "export/export_failure.h"
#include "platform/paths.h"

namespace plumade {

namespace {

struct CommandTemplate {
    const char* extension;
    const char* text;
    std::vector<std::string> (*values)(const ConverterInputs&);  // for the "%s" markers, in order
};

// The answer as the command reads it: the Markdown, or the document read from
// it before.
std::vector<std::string> Source(const ConverterInputs& in) {
    return in.documentPath.empty() ? std::vector<std::string>{in.markdownPath, kMarkdownReader}
                                   : std::vector<std::string>{in.documentPath, "json"};
}

// HTML math is MathML, which browsers draw without a script or a network. A
// PDF is made in two steps: the converter writes LaTeX, and the PDF engine
// runs on it (see pdf_engine.h).
const CommandTemplate kTemplates[] = {
    {".docx",
     R"(pandoc "%s" -o "%s" --reference-doc="%sreference.docx" --mathjax --standalone -f %s)",
     [](const ConverterInputs& in) {
         const std::vector<std::string> source = Source(in);
         return std::vector<std::string>{source[0], in.outputPath, JoinPath(in.companionFolder, ""), source[1]};
     }},
    {".pdf",
     R"(pandoc "%s" -o "%s" -t latex --mathjax --standalone -f %s --variable=papersize:%s --variable=geometry:margin=2.5cm)",
     [](const ConverterInputs& in) {
         const std::vector<std::string> source = Source(in);
         return std::vector<std::string>{source[0], in.outputPath, source[1], in.paperSize};
     }},
    {".html",
     R"(pandoc "%s" -o "%s" --mathml --standalone -f %s)",
     [](const ConverterInputs& in) {
         const std::vector<std::string> source = Source(in);
         return std::vector<std::string>{source[0], in.outputPath, source[1]};
     }},
};

// An option naming a file the converter reads: the sealed converter sees it read-only.
void AddInputFile(ConverterCommand& command, const std::string& option, const std::string& path) {
    command.arguments.push_back(option + path);
    command.inputs.push_back(path);
}

// The filter reads it: set, .docx and .pdf keep web images (the converter fetches them).
constexpr const char* kAllowRemoteImages = "PLUMADE_REMOTE_IMAGES=allow";
// The page title filter reads it: an environment entry, unlike an argument,
// is never read as anything but text.
constexpr const char* kPageTitleVariable = "PLUMADE_PAGE_TITLE=";

void AllowRemoteImages(ConverterCommand& command) {
    command.environment.emplace_back(kAllowRemoteImages);
    command.network = true;
}

void AddHeapLimit(ConverterCommand& command) {
    command.arguments.insert(command.arguments.end(),
                             {"+RTS", "-M" + std::to_string(kConverterHeapLimitMb) + "m", "-RTS"});
}

// The answer's Markdown as input, with what it may hold filtered where it is
// read, before any writer sees an image or raw HTML.
void ReadMarkdown(ConverterCommand& command, const ConverterInputs& inputs) {
    command.inputs.push_back(inputs.markdownPath);
    for (const char* filter : {kLocalImagesFilter, kRawHtmlFilter, kLargeImagesFilter}) {
        AddInputFile(command, "--lua-filter=", JoinPath(inputs.companionFolder, filter));
    }
}

const CommandTemplate* TemplateFor(const std::string& extension) {
    for (const CommandTemplate& entry : kTemplates) {
        if (extension == entry.extension) return &entry;
    }
    return nullptr;
}

}  // namespace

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

bool HasConverterCommand(const std::string& extension) { return TemplateFor(extension) != nullptr; }

ConverterCommand BuildConverterCommand(const std::string& extension, const ConverterInputs& inputs) {
    const CommandTemplate* chosen = TemplateFor(extension);
    if (chosen == nullptr) throw ExportFailure(ExportFailureKind::UnsupportedFormat);

    ConverterCommand command;
    command.arguments = FillTemplateWords(SplitTemplateWords(chosen->text), chosen->values(inputs));
    command.arguments.erase(command.arguments.begin());  // the program's name; the caller locates the program
    if (inputs.documentPath.empty()) {
        ReadMarkdown(command, inputs);
    } else if (extension == ".pdf") {
        // The images left (data and allowed web images) as files the engine reads.
        command.arguments.emplace_back(std::string("--extract-media=") + kMediaFolder);
    }
    // Formulas only where TeX reads them.
    if (extension == ".pdf") AddInputFile(command, "--lua-filter=", JoinPath(inputs.companionFolder, kTexMathFilter));
    if (extension == ".docx") command.inputs.push_back(JoinPath(inputs.companionFolder, kReferenceDocument));
    if (extension == ".html") {
        AddInputFile(command, "--include-in-header=", JoinPath(inputs.companionFolder, kHtmlHeader));
        AddInputFile(command, "--lua-filter=", JoinPath(inputs.companionFolder, kPageTitleFilter));
        command.environment.push_back(kPageTitleVariable + inputs.pageTitle);
    }
    if (!inputs.pdfHeaderPath.empty()) AddInputFile(command, "--include-in-header=", inputs.pdfHeaderPath);
    // Only an answer that needs it pays for the direction filter.
    if (inputs.rightToLeft) AddInputFile(command, "--lua-filter=", JoinPath(inputs.companionFolder, kRightToLeftFilter));
    AddHeapLimit(command);
    if (inputs.allowRemoteImages) AllowRemoteImages(command);
    return command;
}

bool WriterFetchesImages(const std::string& extension) { return extension == ".docx" || extension == ".pdf"; }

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

}  // namespace plumade
