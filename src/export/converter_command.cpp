#include "export/converter_command.h"

#include "cleanup/error.h"
#include "export/path_join.h"

namespace plumade {

namespace {

struct CommandTemplate {
    const char* extension;
    const char* text;
    bool takesProgramFolder;
    std::vector<std::string> extraArguments;
    std::vector<std::string> environment;
};

// Raw blocks with a format attribute are read as the code they are, never
// passed into the document.
// TeX runs without any shell escape and reads and writes only below its
// working folder.
const CommandTemplate kTemplates[] = {
    {".docx",
     R"(pandoc "%s" -o "%s" --reference-doc="%sreference.docx" --mathjax --standalone -f markdown+tex_math_dollars+tex_math_single_backslash-raw_attribute)",
     true, {}, {}},
    {".pdf",
     R"(pandoc "%s" -o "%s" --pdf-engine=xelatex --mathjax --standalone -f markdown+tex_math_dollars+tex_math_single_backslash-raw_attribute)",
     false, {"--pdf-engine-opt=-no-shell-escape"}, {"openin_any=p", "openout_any=p"}},
    {".html",
     R"(pandoc "%s" -o "%s" --mathjax --standalone -f markdown+tex_math_dollars+tex_math_single_backslash-raw_attribute)",
     false, {}, {}},
};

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

ConverterCommand BuildConverterCommand(const ConverterTarget& target, const std::string& markdownPath,
                                       const std::string& programFolder) {
    const CommandTemplate* chosen = TemplateFor(target.extension);
    if (chosen == nullptr) throw Error("Unsupported file format.");

    ConverterCommand command;
    const std::string filter = JoinPath(programFolder, kLocalImagesFilter);
    command.inputs = {markdownPath, filter};
    std::vector<std::string> values{markdownPath, target.outputPath};
    if (chosen->takesProgramFolder) {
        values.push_back(JoinPath(programFolder, ""));
        command.inputs.push_back(JoinPath(programFolder, kReferenceDocument));
    }
    command.arguments = FillTemplateWords(SplitTemplateWords(chosen->text), values);
    command.arguments.erase(command.arguments.begin());  // the program's name; the caller locates the program
    command.arguments.insert(command.arguments.end(), chosen->extraArguments.begin(), chosen->extraArguments.end());
    command.arguments.push_back("--lua-filter=" + filter);
    if (target.extension == ".html") {
        const std::string header = JoinPath(programFolder, kHtmlHeader);
        command.arguments.push_back("--include-in-header=" + header);
        command.inputs.push_back(header);
    }
    command.arguments.insert(command.arguments.end(),
                             {"+RTS", "-M" + std::to_string(kConverterHeapLimitMb) + "m", "-RTS"});

    command.environment = chosen->environment;
    if (target.allowRemoteImages) command.environment.emplace_back(kAllowRemoteImages);
    return command;
}

}  // namespace plumade
