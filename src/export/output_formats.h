#pragma once
// The formats an export writes, one row each: what the save dialog offers,
// what plumade-convert accepts and says, and the route from the answer to the
// document: what is prepared before the converter, its command line, and what
// runs after it. A new format is a row here (and its companion files, if any).
#include <string>
#include <vector>

#include "export/converter_command.h"

namespace plumade {

class ConverterRuns;
struct ExportOutcome;
struct ExportSettings;

// What sets a route apart from the others.
enum FormatTrait : unsigned {
    // The writer fetches every image of the document before any filter runs
    // (failing on a local image that is not there): then an answer with images
    // is read on its own first, local images made descriptions.
    kFetchesImages = 1u << 0,
    // Refused when the converter cannot run sealed.
    kNeedsSeal = 1u << 1,
};

// One export as a route's steps see it.
struct ExportJob {
    const std::string& markdown;    // the temporary file's bytes
    const std::string& folder;      // the export's own folder, which holds the temporary file
    const std::string& targetPath;  // empty for the preview
    const ExportSettings& settings;
};

// The way from the prepared answer to a document.
struct ConverterRoute {
    // What the converter writes, as an extension: the document, or what a
    // step after it makes the document of.
    const char* writes;
    // Before the converter: what its command line needs from the answer, with
    // the files it names written into the job's folder; null: nothing.
    void (*prepare)(const ExportJob& job, ConverterInputs& inputs);
    // The converter's arguments and what they name: it reads the answer
    // (ConverterCommandFrom) and writes inputs.outputPath.
    ConverterCommand (*command)(const ConverterInputs& inputs);
    // After the converter: makes the document of what it wrote and gives its
    // path; null: what the converter wrote is the document.
    std::string (*finish)(const ExportJob& job, ConverterRuns& runs, ExportOutcome& outcome);
    unsigned traits;  // FormatTrait values or'ed together

    bool Has(FormatTrait trait) const { return (traits & trait) != 0; }
};

struct OutputFormat {
    const char* extension;      // ".docx"; without the dot it is the format's name for --to
    const char* documentKind;   // "Word", as the window's title and sentences name it
    const char* dialogCaption;  // the save dialog's entry, with the mask in parentheses as the dialog shows it
    ConverterRoute route;
};

using OutputFormats = std::vector<OutputFormat>;

// Every format, in the order the save dialog and the texts name them; the
// first is the dialog's default.
const OutputFormats& AllOutputFormats();

// The format of a target extension (".docx", lower case); null when there is none.
const OutputFormat* FindOutputFormat(const std::string& extension, const OutputFormats& formats = AllOutputFormats());

// The preview's route: a page body whose math stays TeX, for MathJax in the
// preview's own page. It never fetches web images.
const ConverterRoute& PreviewRoute();

// The extensions (".docx") and the names --to takes ("docx"), in the table's order.
std::vector<std::string> FormatExtensions(const OutputFormats& formats = AllOutputFormats());
std::vector<std::string> FormatNames(const OutputFormats& formats = AllOutputFormats());

// The extensions and the names as a sentence lists them: ".docx, .html or
// .pdf", "docx, html or pdf".
std::string ListedExtensions(const OutputFormats& formats = AllOutputFormats());
std::string ListedFormatNames(const OutputFormats& formats = AllOutputFormats());

// The kinds of document, in the table's order: "Word", "HTML", "PDF".
std::vector<std::string> DocumentKinds(const OutputFormats& formats = AllOutputFormats());

// The words joined: {"a", "b", "c"} with ", " and " or " gives "a, b or c".
std::string JoinWords(const std::vector<std::string>& words, const std::string& separator,
                      const std::string& lastSeparator);

}  // namespace plumade
