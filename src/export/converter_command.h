#pragma once
// The converter's command line for a target extension, as an argument vector:
// each template is cut into its words first and the paths are filled into the
// words, so a path can never turn into options of its own.
#include <string>
#include <vector>

namespace plumade {

// A companion file; turns local images into their descriptions.
inline constexpr const char* kLocalImagesFilter = "local-images.lua";
// A companion file; the Word command line names it.
inline constexpr const char* kReferenceDocument = "reference.docx";
// A companion file; marks right-to-left runs for the PDF engine.
inline constexpr const char* kRightToLeftFilter = "right-to-left.lua";
// A companion file; the head of every HTML page, with its Content-Security-Policy.
inline constexpr const char* kHtmlHeader = "content-security.html";
// The files the converter needs, which an installation copies with the program.
inline const std::vector<std::string> kConverterCompanionFiles = {kReferenceDocument, kLocalImagesFilter,
                                                                  kRightToLeftFilter, kHtmlHeader};

// Pandoc's heap limit: a 5 MB answer still converts to .docx (1.6 GB at its
// peak, heap and collector together), while an answer built to make the
// reader's backtracking explode is held to it until the time limit ends it.
inline constexpr int kConverterHeapLimitMb = 1000;

// What the command lines are filled in with.
struct ConverterInputs {
    std::string markdownPath;
    std::string outputPath;          // where the converter writes
    std::string companionFolder;     // reference.docx, the filters, the HTML header
    std::string paperSize = "a4";    // PDF: "a4" or "letter"
    std::string fontHeaderPath;      // PDF: the generated font header; empty: none
    bool rightToLeft = false;        // PDF: the text holds right-to-left words
    std::string pageTitle;           // HTML
    bool allowRemoteImages = false;  // .docx and .pdf fetch web images only when set
};

struct ConverterCommand {
    std::vector<std::string> arguments;    // everything after the program's name
    std::vector<std::string> environment;  // "NAME=value" entries for the converter
    std::vector<std::string> inputs;       // the files it reads besides the system's own
};

// The words of a command template: cut at spaces outside double quotes, the
// quotes removed.
std::vector<std::string> SplitTemplateWords(const std::string& commandTemplate);

// Each "%s" in the words replaced by the next value; the values are not scanned.
std::vector<std::string> FillTemplateWords(const std::vector<std::string>& words,
                                           const std::vector<std::string>& values);

// Throws ExportFailure UnsupportedFormat for any extension but .docx, .pdf,
// .html.
ConverterCommand BuildConverterCommand(const std::string& extension, const ConverterInputs& inputs);

// The preview's command line: the HTML route writing a page body (to an
// outputPath ending in .html) with its math left as TeX for MathJax. It never
// fetches web images.
ConverterCommand BuildPreviewCommand(const ConverterInputs& inputs);

}  // namespace plumade
