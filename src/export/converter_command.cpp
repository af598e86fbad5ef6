#include "export/converter_command.h"

#include "export/export_failure.h"
#include "export/path_join.h"

namespace plumade {

namespace {

struct CommandTemplate {
    const char* extension;
    const char* text;
    std::vector<std::string> (*values)(const ConverterInputs&);  // for the "%s" markers, in order
    std::vector<std::string> extraArguments;
    std::vector<std::string> environment;
};

// The reader leaves out metadata blocks: chat answers put "Key: value" lines
// between two rules, and those must stay text. Raw blocks with a format
// attribute are read as the code they are, never passed into the document.
// TeX runs without any shell escape and reads and writes only below its
// working folder. HTML math is MathML, which browsers draw without a script
// or a network.
const CommandTemplate kTemplates[] = {
    {".docx",
     R"(pandoc "%s" -o "%s" --reference-doc="%sreference.docx" --mathjax --standalone -f markdown-yaml_metadata_block+tex_math_dollars+tex_math_single_backslash-raw_attribute)",
     [](const ConverterInputs& in) {
         return std::vector<std::string>{in.markdownPath, in.outputPath, JoinPath(in.companionFolder, "")};
     },
     {}, {}},
    {".pdf",
     R"(pandoc "%s" -o "%s" --pdf-engine=xelatex --mathjax --standalone -f markdown-yaml_metadata_block+tex_math_dollars+tex_math_single_backslash-raw_attribute --variable=papersize:%s --variable=geometry:margin=2.5cm)",
     [](const ConverterInputs& in) {
         return std::vector<std::string>{in.markdownPath, in.outputPath, in.paperSize};
     },
     {"--pdf-engine-opt=-no-shell-escape"}, {"openin_any=p", "openout_any=p"}},
    {".html",
     R"(pandoc "%s" -o "%s" --mathml --standalone -f markdown-yaml_metadata_block+tex_math_dollars+tex_math_single_backslash-raw_attribute --metadata=pagetitle:%s)",
     [](const ConverterInputs& in) {
         return std::vector<std::string>{in.markdownPath, in.outputPath, in.pageTitle};
     },
     {}, {}},
};

// The preview: the HTML route as a page body whose math stays TeX, drawn by
// MathJax in the preview's own page, which also brings the Content-Security-Policy.
const CommandTemplate kPreviewTemplate = {
    ".html",
    R"(pandoc "%s" -o "%s" --mathjax -f markdown-yaml_metadata_block+tex_math_dollars+tex_math_single_backslash-raw_attribute)",
    [](const ConverterInputs& in) { return std::vector<std::string>{in.markdownPath, in.outputPath}; },
    {}, {}};

// An option naming a file the converter reads: the sealed converter sees it read-only.
void AddInputFile(ConverterCommand& command, const std::string& option, const std::string& path) {
    command.arguments.push_back(option + path);
    command.inputs.push_back(path);
}

// The filter reads it: set, .docx and .pdf keep web images (the converter fetches them).
constexpr const char* kAllowRemoteImages = "PLUMADE_REMOTE_IMAGES=allow";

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

namespace {

ConverterCommand FillCommand(const CommandTemplate& chosen, const ConverterInputs& inputs, bool pageHeader) {
    const std::string extension = chosen.extension;
    ConverterCommand command;
    command.arguments = FillTemplateWords(SplitTemplateWords(chosen.text), chosen.values(inputs));
    command.arguments.erase(command.arguments.begin());  // the program's name; the caller locates the program
    command.arguments.insert(command.arguments.end(), chosen.extraArguments.begin(), chosen.extraArguments.end());
    command.inputs.push_back(inputs.markdownPath);
    AddInputFile(command, "--lua-filter=", JoinPath(inputs.companionFolder, kLocalImagesFilter));
    if (extension == ".docx") command.inputs.push_back(JoinPath(inputs.companionFolder, kReferenceDocument));
    if (pageHeader) AddInputFile(command, "--include-in-header=", JoinPath(inputs.companionFolder, kHtmlHeader));
    // Only an answer that needs them pays for more fonts and the direction filter.
    if (!inputs.fontHeaderPath.empty()) AddInputFile(command, "--include-in-header=", inputs.fontHeaderPath);
    if (inputs.rightToLeft) AddInputFile(command, "--lua-filter=", JoinPath(inputs.companionFolder, kRightToLeftFilter));
    command.arguments.insert(command.arguments.end(),
                             {"+RTS", "-M" + std::to_string(kConverterHeapLimitMb) + "m", "-RTS"});

    command.environment = chosen.environment;
    if (inputs.allowRemoteImages) command.environment.emplace_back(kAllowRemoteImages);
    return command;
}

}  // namespace

ConverterCommand BuildConverterCommand(const std::string& extension, const ConverterInputs& inputs) {
    const CommandTemplate* chosen = TemplateFor(extension);
    if (chosen == nullptr) throw ExportFailure(ExportFailureKind::UnsupportedFormat);
    return FillCommand(*chosen, inputs, extension == ".html");
}

ConverterCommand BuildPreviewCommand(const ConverterInputs& inputs) {
    ConverterInputs withoutRemoteImages = inputs;
    withoutRemoteImages.allowRemoteImages = false;
    return FillCommand(kPreviewTemplate, withoutRemoteImages, false);
}

}  // namespace plumade
