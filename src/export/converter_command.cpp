#include "export/converter_command.h"

#include "cleanup/error.h"
#include "export/path_join.h"

namespace plumade {

namespace {

struct CommandTemplate {
    const char* extension;
    const char* text;
    bool takesProgramFolder;
    const char* environment;  // empty: none
};

// TeX's paranoid reading mode keeps \input of an arbitrary file out of a PDF.
constexpr CommandTemplate kTemplates[] = {
    {".docx",
     R"(pandoc "%s" -o "%s" --reference-doc="%sreference.docx" --mathjax --standalone -f markdown+tex_math_dollars+tex_math_single_backslash)",
     true, ""},
    {".pdf",
     R"(pandoc "%s" -o "%s" --pdf-engine=xelatex --mathjax --standalone -f markdown+tex_math_dollars+tex_math_single_backslash)",
     false, "openin_any=p"},
    {".html",
     R"(pandoc "%s" -o "%s" --mathjax --standalone -f markdown+tex_math_dollars+tex_math_single_backslash)",
     false, ""},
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

ConverterCommand BuildConverterCommand(const std::string& extension, const std::string& markdownPath,
                                       const std::string& targetPath, const std::string& programFolder) {
    const CommandTemplate* chosen = TemplateFor(extension);
    if (chosen == nullptr)
        throw Error("Unsupported file format.\nSave the document with the extension .docx, .html or .pdf.");

    std::vector<std::string> values{markdownPath, targetPath};
    if (chosen->takesProgramFolder) values.push_back(JoinPath(programFolder, ""));
    std::vector<std::string> words = FillTemplateWords(SplitTemplateWords(chosen->text), values);
    words.erase(words.begin());  // the program's name; the caller locates the program
    words.push_back("--lua-filter=" + JoinPath(programFolder, kLocalImagesFilter));

    ConverterCommand command{words, {}};
    if (*chosen->environment != '\0') command.environment.emplace_back(chosen->environment);
    return command;
}

}  // namespace plumade
