#pragma once
// The converter's command line for a target extension, as an argument vector:
// each template is cut into its words first and the paths are filled into the
// words, so a path can never turn into options of its own.
#include <string>
#include <vector>

namespace plumade {

// Beside the program; turns local images into their descriptions.
inline constexpr const char* kLocalImagesFilter = "local-images.lua";
// Beside the program; the Word command line names it.
inline constexpr const char* kReferenceDocument = "reference.docx";
// Beside the program; the head of every HTML page, with its Content-Security-Policy.
inline constexpr const char* kHtmlHeader = "content-security.html";
// The files the converter needs beside the program, which an installation copies with it.
inline const std::vector<std::string> kConverterCompanionFiles = {kReferenceDocument, kLocalImagesFilter,
                                                                  kHtmlHeader};

// Pandoc's heap limit: a 5 MB answer still converts to .docx (1.6 GB at its
// peak, heap and collector together), while an answer built to make the
// reader's backtracking explode is held to it until the time limit ends it.
inline constexpr int kConverterHeapLimitMb = 1000;

struct ConverterCommand {
    std::vector<std::string> arguments;    // everything after the program's name
    std::vector<std::string> environment;  // "NAME=value" entries for the converter
    std::vector<std::string> inputs;       // the files it reads besides the system's own
};

struct ConverterTarget {
    std::string extension;  // of the target the user chose
    std::string outputPath;  // where the converter writes
    bool allowRemoteImages = false;  // .docx and .pdf fetch web images only when set
};

// The words of a command template: cut at spaces outside double quotes, the
// quotes removed.
std::vector<std::string> SplitTemplateWords(const std::string& commandTemplate);

// Each "%s" in the words replaced by the next value; the values are not scanned.
std::vector<std::string> FillTemplateWords(const std::vector<std::string>& words,
                                           const std::vector<std::string>& values);

// Throws Error "Unsupported file format." for any extension but .docx, .pdf, .html.
ConverterCommand BuildConverterCommand(const ConverterTarget& target, const std::string& markdownPath,
                                       const std::string& programFolder);

}  // namespace plumade
