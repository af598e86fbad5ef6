#pragma once
// The formats an export writes, one row each: what the save dialog offers,
// what plumade-convert accepts and says, and how the converter is told to
// write it. A new format is a row here (and its companion files, if any).
#include <string>
#include <vector>

namespace plumade {

struct ConverterInputs;
struct ConverterCommand;

// What sets a format apart from the others.
enum FormatTrait : unsigned {
    // The writer fetches every image of the document before any filter runs
    // (failing on a local image that is not there): then an answer with images
    // is read on its own first, local images made descriptions.
    kFetchesImages = 1u << 0,
    // Refused when the converter cannot run sealed.
    kNeedsSeal = 1u << 1,
    // The converter writes LaTeX, and the PDF engine makes the document from
    // it with a header of fonts for the answer's scripts.
    kRunsPdfEngine = 1u << 2,
    // The document carries a title taken from the answer.
    kHasPageTitle = 1u << 3,
};

struct OutputFormat {
    const char* extension;      // ".docx"; without the dot it is the format's name for --to
    const char* documentKind;   // "Word", as the window's title and sentences name it
    const char* dialogCaption;  // the save dialog's entry, with the mask in parentheses as the dialog shows it
    // The converter's arguments, its name first, cut into words at spaces
    // outside double quotes; each "%s" is filled with the next of
    // templateValues, which reads the answer (see ConverterSource) and writes
    // inputs.outputPath.
    const char* commandTemplate;
    std::vector<std::string> (*templateValues)(const ConverterInputs& inputs);
    // What the writer reads besides the answer, added after the reader's own
    // arguments; null: nothing.
    void (*addWriterArguments)(ConverterCommand& command, const ConverterInputs& inputs);
    unsigned traits;  // FormatTrait values or'ed together

    bool Has(FormatTrait trait) const { return (traits & trait) != 0; }
};

using OutputFormats = std::vector<OutputFormat>;

// Every format, in the order the save dialog and the texts name them; the
// first is the dialog's default.
const OutputFormats& AllOutputFormats();

// The format of a target extension (".docx", lower case); null when there is none.
const OutputFormat* FindOutputFormat(const std::string& extension, const OutputFormats& formats = AllOutputFormats());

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
