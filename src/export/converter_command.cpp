#include "export/converter_command.h"

#include "cleanup/error.h"
#include "export/path_join.h"

namespace plumade {

namespace {

struct CommandTemplate {
    const char* extension;
    const char* text;
    std::vector<std::string> (*values)(const ConverterInputs&);  // for the "%s" markers, in order
    const char* environment;                                      // empty: none
};

// The reader leaves out metadata blocks: chat answers put "Key: value" lines
// between two rules, and those must stay text.
// TeX's paranoid reading mode keeps \input of an arbitrary file out of a PDF.
// HTML math is MathML, which browsers draw without a script or a network.
const CommandTemplate kTemplates[] = {
    {".docx",
     R"(pandoc "%s" -o "%s" --reference-doc="%sreference.docx" --mathjax --standalone -f markdown-yaml_metadata_block+tex_math_dollars+tex_math_single_backslash)",
     [](const ConverterInputs& in) {
         return std::vector<std::string>{in.markdownPath, in.targetPath, JoinPath(in.companionFolder, "")};
     },
     ""},
    {".pdf",
     R"(pandoc "%s" -o "%s" --pdf-engine=xelatex --mathjax --standalone -f markdown-yaml_metadata_block+tex_math_dollars+tex_math_single_backslash --variable=papersize:%s --variable=geometry:margin=2.5cm)",
     [](const ConverterInputs& in) {
         return std::vector<std::string>{in.markdownPath, in.targetPath, in.paperSize};
     },
     "openin_any=p"},
    {".html",
     R"(pandoc "%s" -o "%s" --mathml --standalone -f markdown-yaml_metadata_block+tex_math_dollars+tex_math_single_backslash --metadata=pagetitle:%s)",
     [](const ConverterInputs& in) {
         return std::vector<std::string>{in.markdownPath, in.targetPath, in.pageTitle};
     },
     ""},
};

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

ConverterCommand BuildConverterCommand(const std::string& extension, const ConverterInputs& inputs) {
    const CommandTemplate* chosen = TemplateFor(extension);
    if (chosen == nullptr) throw Error("Unsupported file format.");

    std::vector<std::string> words = FillTemplateWords(SplitTemplateWords(chosen->text), chosen->values(inputs));
    words.erase(words.begin());  // the program's name; the caller locates the program
    words.push_back("--lua-filter=" + JoinPath(inputs.companionFolder, kLocalImagesFilter));
    // Only an answer that needs them pays for more fonts and the direction filter.
    if (!inputs.fontHeaderPath.empty()) words.push_back("--include-in-header=" + inputs.fontHeaderPath);
    if (inputs.rightToLeft) words.push_back("--lua-filter=" + JoinPath(inputs.companionFolder, kRightToLeftFilter));

    ConverterCommand command{words, {}};
    if (*chosen->environment != '\0') command.environment.emplace_back(chosen->environment);
    return command;
}

}  // namespace plumade
