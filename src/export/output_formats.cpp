#include "export/output_formats.h"

#include "export/converter_command.h"
#include "platform/paths.h"

namespace plumade {

namespace {

// The page title filter reads it: an environment entry, unlike an argument,
// is never read as anything but text.
constexpr const char* kPageTitleVariable = "PLUMADE_PAGE_TITLE=";

// A word processor's document, styled by its reference document: the answer,
// the output, the folder the reference lies in, the reader.
std::vector<std::string> ReferenceStyledValues(const ConverterInputs& in) {
    const ConverterSource source = ConverterSourceOf(in);
    return {source.path, in.outputPath, JoinPath(in.companionFolder, ""), source.reader};
}

// What such a document's writer reads: the reference (shown to the sealed
// converter) and the chemistry filter.
void AddReferenceAndChemistry(ConverterCommand& command, const ConverterInputs& in, const char* reference) {
    command.inputs.push_back(JoinPath(in.companionFolder, reference));
    AddInputFile(command, "--lua-filter=", JoinPath(in.companionFolder, kChemistryFilter));
}

}  // namespace

const OutputFormats& AllOutputFormats() {
    // HTML math is MathML, which browsers draw without a script or a network. A
    // PDF is made in two steps: the converter writes LaTeX, and the PDF engine
    // runs on it (see pdf_engine.h).
    static const OutputFormats formats = {
        {".docx", "Word", "Word Document (*.docx)",
         R"(pandoc "%s" -o "%s" --reference-doc="%sreference.docx" --mathjax --standalone -f %s)",
         ReferenceStyledValues,
         [](ConverterCommand& command, const ConverterInputs& in) {
             AddReferenceAndChemistry(command, in, kReferenceDocument);
         },
         kFetchesImages},
        {".html", "HTML", "HTML Document (*.html)", R"(pandoc "%s" -o "%s" --mathml --standalone -f %s)",
         [](const ConverterInputs& in) {
             const ConverterSource source = ConverterSourceOf(in);
             return std::vector<std::string>{source.path, in.outputPath, source.reader};
         },
         [](ConverterCommand& command, const ConverterInputs& in) {
             AddInputFile(command, "--include-in-header=", JoinPath(in.companionFolder, kHtmlHeader));
             AddInputFile(command, "--lua-filter=", JoinPath(in.companionFolder, kPageTitleFilter));
             AddInputFile(command, "--lua-filter=", JoinPath(in.companionFolder, kChemistryFilter));
             command.environment.push_back(kPageTitleVariable + in.pageTitle);
         },
         kHasPageTitle},
        {".pdf", "PDF", "PDF Document (*.pdf)",
         R"(pandoc "%s" -o "%s" -t latex --mathjax --standalone -f %s --variable=papersize:%s --variable=geometry:margin=2.5cm)",
         [](const ConverterInputs& in) {
             const ConverterSource source = ConverterSourceOf(in);
             return std::vector<std::string>{source.path, in.outputPath, source.reader, in.paperSize};
         },
         [](ConverterCommand& command, const ConverterInputs& in) {
             // The images left (data and allowed web images) as files the engine reads.
             if (!in.documentPath.empty()) command.arguments.emplace_back(std::string("--extract-media=") + kMediaFolder);
             // Formulas only where TeX reads them.
             AddInputFile(command, "--lua-filter=", JoinPath(in.companionFolder, kTexMathFilter));
         },
         // The engine reads files by name: unsealed, the answer could make it read any.
         kFetchesImages | kNeedsSeal | kRunsPdfEngine},
        // For LibreOffice: formulas become its own formula objects whatever the math option.
        {".odt", "OpenDocument", "OpenDocument Text (*.odt)",
         R"(pandoc "%s" -o "%s" --reference-doc="%sreference.odt" --standalone -f %s)",
         ReferenceStyledValues,
         [](ConverterCommand& command, const ConverterInputs& in) {
             AddReferenceAndChemistry(command, in, kOpenDocumentReference);
         },
         kFetchesImages},
    };
    return formats;
}

const OutputFormat* FindOutputFormat(const std::string& extension, const OutputFormats& formats) {
    for (const OutputFormat& format : formats) {
        if (extension == format.extension) return &format;
    }
    return nullptr;
}

std::vector<std::string> FormatExtensions(const OutputFormats& formats) {
    std::vector<std::string> extensions;
    for (const OutputFormat& format : formats) extensions.emplace_back(format.extension);
    return extensions;
}

std::vector<std::string> FormatNames(const OutputFormats& formats) {
    std::vector<std::string> names;
    for (const OutputFormat& format : formats) names.emplace_back(format.extension + 1);
    return names;
}

std::vector<std::string> DocumentKinds(const OutputFormats& formats) {
    std::vector<std::string> kinds;
    for (const OutputFormat& format : formats) kinds.emplace_back(format.documentKind);
    return kinds;
}

std::string ListedExtensions(const OutputFormats& formats) {
    return JoinWords(FormatExtensions(formats), ", ", " or ");
}

std::string ListedFormatNames(const OutputFormats& formats) { return JoinWords(FormatNames(formats), ", ", " or "); }

std::string JoinWords(const std::vector<std::string>& words, const std::string& separator,
                      const std::string& lastSeparator) {
    std::string joined;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i > 0) joined += i + 1 == words.size() ? lastSeparator : separator;
        joined += words[i];
    }
    return joined;
}

}  // namespace plumade
