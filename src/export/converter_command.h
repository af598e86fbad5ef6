#pragma once
// The converter's command line, as an argument vector: every path is one
// argument of its own, so a path can never turn into options.
#include <string>
#include <vector>

#include "export/reading_filter.h"

namespace plumade {

struct ConverterRoute;

// What the converter writes inside the export's folder, the route's
// extension after it.
inline constexpr const char* kConverterOutputName = "plumade_export_output";

// A companion file; the Word command line names it.
inline constexpr const char* kReferenceDocument = "reference.docx";
// A companion file; the OpenDocument command line names it: the same styles for LibreOffice.
inline constexpr const char* kOpenDocumentReference = "reference.odt";
// A companion file; marks right-to-left runs for the PDF engine.
inline constexpr const char* kRightToLeftFilter = "right-to-left.lua";
// A companion file; the head of every HTML page, with its Content-Security-Policy.
inline constexpr const char* kHtmlHeader = "content-security.html";
// The folder, inside the export's own, that a PDF's images are written into
// for the engine.
inline constexpr const char* kMediaFolder = "media";
// A companion file; sets a PDF's formulas that hold more than math as their code.
inline constexpr const char* kTexMathFilter = "tex-math.lua";
// A companion file; gives an HTML page its title as plain text.
inline constexpr const char* kPageTitleFilter = "page-title.lua";
// A companion file; sets a PDF's emoji as the colour pictures the export drew of them.
inline constexpr const char* kColourEmojiFilter = "colour-emoji.lua";
// Companion files: the PDF's tables, each column measured in the engine's
// first run (the filter), and the TeX that measures them (a header).
inline constexpr const char* kPdfTablesFilter = "pdf-tables.lua";
inline constexpr const char* kPdfTablesHeader = "pdf-tables.tex";
// A companion file; rewrites chemistry (\ce{...}) into plain math for Word and HTML.
inline constexpr const char* kChemistryFilter = "chemistry.lua";

// The line the math filter writes to standard error for each formula it set as code.
inline constexpr const char* kFormulaShownAsCodeReport = "plumade: formula shown as code";
// The page title's longest length, in characters.
inline constexpr size_t kPageTitleMaxCharacters = 200;

// How the converter reads the answer. Metadata blocks are left out: chat
// answers put "Key: value" lines between two rules, and those must stay
// text; for the same reason no table is read from lines of dashes alone.
// Raw blocks with a format attribute are read as the code they are, never
// passed into the document; TeX commands outside math are text as written.
// Bare web addresses are made links before (LinkBareAddresses): Pandoc's own
// search for them takes time that grows with the square of a long word.
inline constexpr const char* kMarkdownReader =
    "markdown-yaml_metadata_block+tex_math_dollars+tex_math_single_backslash-raw_attribute-raw_tex"
    "-multiline_tables";

// Pandoc's heap limit: a 5 MB answer still converts to .docx (1.6 GB at its
// peak, heap and collector together), while an answer built to make the
// reader's backtracking explode is held to it until the time limit ends it.
inline constexpr int kConverterHeapLimitMb = 1000;

// What the command lines are filled in with.
struct ConverterInputs {
    std::string markdownPath;
    std::string documentPath;        // set: the answer, already read (JSON), is converted from here
    std::string outputPath;          // where the converter writes; for a PDF, the LaTeX
    std::string companionFolder;     // the reference documents, the filters, the HTML header
    std::string paperSize = "a4";    // PDF: "a4" or "letter"
    std::string pdfHeaderPath;       // PDF: the generated LaTeX header; empty: none
    bool rightToLeft = false;        // PDF: the text holds right-to-left words
    bool colourEmoji = false;        // PDF: emoji pictures are listed in the output's folder
    std::string pageTitle;           // HTML: plain text, at most kPageTitleMaxCharacters
    bool allowRemoteImages = false;  // .docx and .pdf fetch web images only when set
    bool forPdfEngine = false;       // PDF: only the data images the engine can draw stay
    ReadingParts readingParts;       // what of the reading filter the answer needs
};

struct ConverterCommand {
    std::vector<std::string> arguments;    // everything after the program's name
    std::vector<std::string> environment;  // "NAME=value" entries for the converter
    std::vector<std::string> inputs;       // the files it reads besides the system's own
    bool network = false;                  // it fetches web images
};

// An option naming a file the converter reads ("--lua-filter=" and the path):
// the sealed converter sees it read-only.
void AddInputFile(ConverterCommand& command, const std::string& option, const std::string& path);

// The start of every route's command: the answer to inputs.outputPath with
// the writer's options, then the reader: the Markdown through the reading
// filter, or the document read from it before (inputs.documentPath), as JSON.
ConverterCommand ConverterCommandFrom(const ConverterInputs& inputs, const std::vector<std::string>& writerOptions);

// The route's command line, with the heap limit and, when allowed, web images.
ConverterCommand BuildConverterCommand(const ConverterRoute& route, const ConverterInputs& inputs);

// Reads the answer at inputs.markdownPath into inputs.documentPath, through
// the reading filter.
ConverterCommand BuildReadingCommand(const ConverterInputs& inputs);

// The clipboard's two command lines, for a document to paste: an HTML body
// whose formulas are MathML (outputPath ending in .html), and the same as
// plain text, unwrapped (outputPath ending in .txt).
ConverterCommand BuildClipboardHtmlCommand(const ConverterInputs& inputs);
ConverterCommand BuildClipboardTextCommand(const ConverterInputs& inputs);

}  // namespace plumade
