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
// The files the converter needs beside the program, which an installation copies with it.
inline const std::vector<std::string> kConverterCompanionFiles = {kReferenceDocument, kLocalImagesFilter};

struct ConverterCommand {
    std::vector<std::string> arguments;    // everything after the program's name
    std::vector<std::string> environment;  // "NAME=value" entries for the converter
};

// The words of a command template: cut at spaces outside double quotes, the
// quotes removed.
std::vector<std::string> SplitTemplateWords(const std::string& commandTemplate);

// Each "%s" in the words replaced by the next value; the values are not scanned.
std::vector<std::string> FillTemplateWords(const std::vector<std::string>& words,
                                           const std::vector<std::string>& values);

// Throws Error "Unsupported file format." with a second line naming the
// extensions that work, for any extension but .docx, .pdf, .html.
ConverterCommand BuildConverterCommand(const std::string& extension, const std::string& markdownPath,
                                       const std::string& targetPath, const std::string& programFolder);

}  // namespace plumade
