#include "export/output_formats.h"

#include "export/page_title.h"
#include "export/pdf_engine.h"
#include "platform/paths.h"

namespace plumade {

namespace {

// The page title filter reads it: an environment entry, unlike an argument,
// is never read as anything but text.
constexpr const char* kPageTitleVariable = "PLUMADE_PAGE_TITLE=";

// A word processor's document, styled by its reference document; chemistry
// becomes plain math for it.
ConverterCommand ReferenceStyledCommand(const ConverterInputs& in, const char* referenceName,
                                        std::vector<std::string> writerOptions) {
    const std::string reference = JoinPath(in.companionFolder, referenceName);
    writerOptions.insert(writerOptions.begin(), "--reference-doc=" + reference);
    ConverterCommand command = ConverterCommandFrom(in, writerOptions);
    command.inputs.push_back(reference);
    AddInputFile(command, "--lua-filter=", JoinPath(in.companionFolder, kChemistryFilter));
    return command;
}

ConverterCommand WordCommand(const ConverterInputs& in) {
    return ReferenceStyledCommand(in, kReferenceDocument, {"--mathjax", "--standalone"});
}

// For LibreOffice: formulas become its own formula objects whatever the math option.
ConverterCommand OpenDocumentCommand(const ConverterInputs& in) {
    return ReferenceStyledCommand(in, kOpenDocumentReference, {"--standalone"});
}

void TakePageTitle(const ExportJob& job, ConverterInputs& inputs) {
    inputs.pageTitle = PageTitle(job.markdown, job.targetPath);
}

// HTML math is MathML, which browsers draw without a script or a network.
ConverterCommand PageCommand(const ConverterInputs& in) {
    ConverterCommand command = ConverterCommandFrom(in, {"--mathml", "--standalone"});
    AddInputFile(command, "--include-in-header=", JoinPath(in.companionFolder, kHtmlHeader));
    AddInputFile(command, "--lua-filter=", JoinPath(in.companionFolder, kPageTitleFilter));
    AddInputFile(command, "--lua-filter=", JoinPath(in.companionFolder, kChemistryFilter));
    command.environment.push_back(kPageTitleVariable + in.pageTitle);
    return command;
}

// The LaTeX the PDF engine runs on (see pdf_engine.h).
ConverterCommand LatexCommand(const ConverterInputs& in) {
    ConverterCommand command = ConverterCommandFrom(
        in, {"-t", "latex", "--mathjax", "--standalone", "--variable=papersize:" + in.paperSize,
             "--variable=geometry:margin=2.5cm"});
    // The images left (data and allowed web images) as files the engine reads.
    if (!in.documentPath.empty()) command.arguments.emplace_back(std::string("--extract-media=") + kMediaFolder);
    // Formulas only where TeX reads them.
    AddInputFile(command, "--lua-filter=", JoinPath(in.companionFolder, kTexMathFilter));
    if (!in.pdfHeaderPath.empty()) AddInputFile(command, "--include-in-header=", in.pdfHeaderPath);
    // Only an answer that needs it pays for the direction filter.
    if (in.rightToLeft) AddInputFile(command, "--lua-filter=", JoinPath(in.companionFolder, kRightToLeftFilter));
    if (in.colourEmoji) AddInputFile(command, "--lua-filter=", JoinPath(in.companionFolder, kColourEmojiFilter));
    // Last, so a table's cells hold what the other filters made of them.
    AddInputFile(command, "--include-in-header=", JoinPath(in.companionFolder, kPdfTablesHeader));
    AddInputFile(command, "--lua-filter=", JoinPath(in.companionFolder, kPdfTablesFilter));
    return command;
}

void NeverFetchImages(const ExportJob&, ConverterInputs& inputs) { inputs.allowRemoteImages = false; }

// A page body, without a head: the preview's page brings its own, with the
// Content-Security-Policy.
ConverterCommand PreviewCommand(const ConverterInputs& in) { return ConverterCommandFrom(in, {"--mathjax"}); }

}  // namespace

const OutputFormats& AllOutputFormats() {
    static const OutputFormats formats = {
        {".docx", "Word", "Word Document (*.docx)", {".docx", nullptr, WordCommand, nullptr, kFetchesImages}},
        {".html", "HTML", "HTML Document (*.html)", {".html", TakePageTitle, PageCommand, nullptr, 0}},
        // The engine reads files by name: unsealed, the answer could make it read any.
        {".pdf", "PDF", "PDF Document (*.pdf)",
         {".tex", PrepareForPdfEngine, LatexCommand, RunPdfEngine, kFetchesImages | kNeedsSeal}},
        {".odt", "OpenDocument", "OpenDocument Text (*.odt)", {".odt", nullptr, OpenDocumentCommand, nullptr, kFetchesImages}},
    };
    return formats;
}

const ConverterRoute& PreviewRoute() {
    static const ConverterRoute route = {".html", NeverFetchImages, PreviewCommand, nullptr, 0};
    return route;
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
