/*
 * Checks how BuildConverterCommand turns a route from the output-format table and a
 * ConverterInputs into an ordered argument list, an environment and the list of files the
 * converter reads, and how BuildReadingCommand splits reading from writing. Route looks a format
 * up by its extension and Inputs fills the paths every case shares. Each case then sets options
 * such as paper size, page title, remote images, right-to-left or a read document, and compares
 * whole vectors in order. The companion-file test requires every program-folder file any route
 * names to be in kConverterCompanionFiles, and the last test requires exact extensions.
 */
#include "export/converter_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <plumade/companion_files.h>

#include <stdexcept>

#include "export/export_settings.h"
#include "export/output_formats.h"

namespace plumade {
namespace {

using ::testing::ElementsAre;

// Throws instead of dereferencing a null format, so an extension missing from the table fails the
// test with its name rather than crashing.
const ConverterRoute& Route(const std::string& extension) {
    const OutputFormat* format = FindOutputFormat(extension);
    if (format == nullptr) throw std::invalid_argument("no format " + extension);
    return format->route;
}

// Every case converts "/e/in.md"; the companion folder is passed as given, so "/prog/" in the PDF
// case shows that a trailing slash still yields paths like "/prog/reading.lua" with no doubled
// slash.
ConverterInputs Inputs(const std::string& output, const std::string& companionFolder) {
    ConverterInputs inputs;
    inputs.markdownPath = "/e/in.md";
    inputs.outputPath = output;
    inputs.companionFolder = companionFolder;
    return inputs;
}

// Order checked: input, "-o" and output, the route's own options, the shared reader options, the
// route's filters, then the runtime heap limit between "+RTS" and "-RTS". The inputs list starts
// with the markdown, the reading filter and its five part filters, then the route's files in
// argument order.
TEST(ConverterCommandTest, EachExtensionGetsItsCommandLine) {
    const std::string from = "-f";
    // No metadata blocks and no tables from dashes alone: lines between two
    // rules stay text; raw blocks are code; raw TeX is text; bare addresses
    // are the clean-up's to link.
    const std::string format = "markdown-yaml_metadata_block+tex_math_dollars+tex_math_single_backslash-raw_attribute"
                               "-raw_tex-multiline_tables";
    const std::string reading = "--lua-filter=/prog/reading.lua";
    const std::string allParts = "PLUMADE_READING=links attributes local-images data-images raw-html";
    // kConverterHeapLimitMb becomes the runtime's -M option with an "m" suffix; a value of 512,
    // for example, would give "-M512m".
    const std::string heap = "-M" + std::to_string(kConverterHeapLimitMb) + "m";
    const ConverterCommand word = BuildConverterCommand(Route(".docx"), Inputs("/e/out.docx", "/prog"));
    EXPECT_THAT(word.arguments,
                ElementsAre("/e/in.md", "-o", "/e/out.docx", "--reference-doc=/prog/reference.docx", "--mathjax",
                            "--standalone", from, format, reading,
                            "--lua-filter=/prog/chemistry.lua", "+RTS", heap, "-RTS"));
    // Without ReadingParts taken from the answer, all five parts are on, so the entry names every
    // one.
    EXPECT_THAT(word.environment, ElementsAre(allParts));
    EXPECT_THAT(word.inputs, ElementsAre("/e/in.md", "/prog/reading.lua", "/prog/links.lua", "/prog/attributes.lua",
                                         "/prog/local-images.lua", "/prog/data-images.lua", "/prog/raw-html.lua",
                                         "/prog/reference.docx", "/prog/chemistry.lua"));

    // The PDF's converter writes LaTeX; the engine runs apart.
    ConverterInputs pdfInputs = Inputs("/e/out.tex", "/prog/");
    // The paper size reaches the converter as "--variable=papersize:letter", placed just before
    // the fixed 2.5cm margin variable.
    pdfInputs.paperSize = "letter";
    pdfInputs.forPdfEngine = true;
    const ConverterCommand pdf = BuildConverterCommand(Route(".pdf"), pdfInputs);
    EXPECT_THAT(pdf.arguments,
                ElementsAre("/e/in.md", "-o", "/e/out.tex", "-t", "latex", "--mathjax", "--standalone",
                            "--variable=papersize:letter", "--variable=geometry:margin=2.5cm", from, format, reading,
                            "--lua-filter=/prog/tex-math.lua", "--include-in-header=/prog/pdf-tables.tex",
                            "--lua-filter=/prog/pdf-tables.lua", "+RTS", heap, "-RTS"));
    // The filter learns that only the images the PDF engine can draw may stay.
    EXPECT_THAT(pdf.environment, ElementsAre(allParts, "PLUMADE_TARGET=pdf"));
    // The PDF route reads tex-math.lua and the tables' header and filter but, unlike Word and
    // HTML, no chemistry.lua.
    EXPECT_THAT(pdf.inputs, ElementsAre("/e/in.md", "/prog/reading.lua", "/prog/links.lua", "/prog/attributes.lua",
                                        "/prog/local-images.lua", "/prog/data-images.lua", "/prog/raw-html.lua",
                                        "/prog/tex-math.lua", "/prog/pdf-tables.tex", "/prog/pdf-tables.lua"));

    ConverterInputs htmlInputs = Inputs("/e/out.html", "/prog");
    // The title holds quotes, a "%s" and a "-o"; because the argument list below is matched
    // exactly, none of them can have become an extra argument.
    htmlInputs.pageTitle = "Plan: \"a\" %s -o b";
    const ConverterCommand html = BuildConverterCommand(Route(".html"), htmlInputs);
    // HTML uses --mathml where the other routes use --mathjax, and adds the content-security
    // header and the page-title filter before chemistry.lua.
    EXPECT_THAT(html.arguments,
                ElementsAre("/e/in.md", "-o", "/e/out.html", "--mathml", "--standalone", from, format, reading,
                            "--include-in-header=/prog/content-security.html",
                            "--lua-filter=/prog/page-title.lua", "--lua-filter=/prog/chemistry.lua", "+RTS", heap, "-RTS"));
    // The title travels as text in the environment, never as an argument.
    EXPECT_THAT(html.environment, ElementsAre(allParts, "PLUMADE_PAGE_TITLE=Plan: \"a\" %s -o b"));
    EXPECT_THAT(html.inputs, ElementsAre("/e/in.md", "/prog/reading.lua", "/prog/links.lua", "/prog/attributes.lua",
                                         "/prog/local-images.lua", "/prog/data-images.lua", "/prog/raw-html.lua",
                                         "/prog/content-security.html", "/prog/page-title.lua",
                                         "/prog/chemistry.lua"));
}

// The preview has no --standalone, so it writes only a body, and it uses the bare kMarkdownReader
// format with the reading filter alone; the heap option is checked only by its prefix.
TEST(ConverterCommandTest, ThePreviewWritesAPageBodyWithTexMathAndNeverFetches) {
    const ConverterRoute& preview = PreviewRoute();
    ConverterInputs inputs = Inputs("/e/out.html", "/prog");
    inputs.allowRemoteImages = true;
    const std::string markdown = "![web](https://example.com/i.png)";
    const std::string folder = "/e";
    const std::string noTarget;
    const ExportSettings settings;
    // The command is built after prepare has run; although allowRemoteImages was set, network
    // stays false, so the preview never reaches the network.
    preview.prepare({markdown, folder, noTarget, settings}, inputs);
    const ConverterCommand command = BuildConverterCommand(preview, inputs);
    EXPECT_THAT(command.arguments, ElementsAre("/e/in.md", "-o", "/e/out.html", "--mathjax", "-f", kMarkdownReader,
                                               "--lua-filter=/prog/reading.lua", "+RTS",
                                               ::testing::StartsWith("-M"), "-RTS"));
    EXPECT_FALSE(command.network);
    EXPECT_FALSE(preview.Has(kFetchesImages));
    // A null finish means the preview has no step after the converter exits.
    EXPECT_EQ(preview.finish, nullptr);
}

TEST(ConverterCommandTest, AnAnswerWithImagesIsReadFirstWhereTheWriterFetchesImages) {
    // Of these three formats only Word and PDF fetch images, so only they split reading from
    // writing.
    EXPECT_TRUE(Route(".docx").Has(kFetchesImages));
    EXPECT_TRUE(Route(".pdf").Has(kFetchesImages));
    EXPECT_FALSE(Route(".html").Has(kFetchesImages));

    ConverterInputs inputs = Inputs("/e/out.docx", "/prog");
    // Setting documentPath makes BuildReadingCommand write the parsed document as JSON there,
    // using the markdown reader and the reading filter; the writer then starts from that file.
    inputs.documentPath = "/e/read.json";
    const ConverterCommand reading = BuildReadingCommand(inputs);
    EXPECT_THAT(reading.arguments,
                ElementsAre("/e/in.md", "-o", "/e/read.json", "-t", "json", "-f", kMarkdownReader,
                            "--lua-filter=/prog/reading.lua", "+RTS", ::testing::StartsWith("-M"), "-RTS"));
    EXPECT_THAT(reading.inputs, ElementsAre("/e/in.md", "/prog/reading.lua", "/prog/links.lua", "/prog/attributes.lua",
                                            "/prog/local-images.lua", "/prog/data-images.lua", "/prog/raw-html.lua"));

    // The writer then gets the document already read, its local images gone.
    const ConverterCommand word = BuildConverterCommand(Route(".docx"), inputs);
    // In the writer's first eight arguments the JSON file replaces the markdown as input and "-f
    // json" replaces the markdown reader format.
    EXPECT_THAT(std::vector<std::string>(word.arguments.begin(), word.arguments.begin() + 8),
                ElementsAre("/e/read.json", "-o", "/e/out.docx", "--reference-doc=/prog/reference.docx", "--mathjax",
                            "--standalone", "-f", "json"));
    EXPECT_THAT(word.arguments, ::testing::Not(::testing::Contains("--lua-filter=/prog/reading.lua")));
    // The writer's inputs drop the markdown and every reading filter, which the reading step
    // already used; only reference.docx and chemistry.lua remain.
    EXPECT_THAT(word.inputs, ElementsAre("/prog/reference.docx", "/prog/chemistry.lua"));
    // The images left are written out for the PDF engine.
    inputs.outputPath = "/e/out.tex";
    // The PDF route with a read document also adds --extract-media=media.
    EXPECT_THAT(BuildConverterCommand(Route(".pdf"), inputs).arguments, ::testing::Contains("--extract-media=media"));
}

TEST(ConverterCommandTest, APdfNamesItsHeaderAndForRightToLeftTheDirectionFilter) {
    ConverterInputs inputs = Inputs("/e/out.tex", "/prog");
    inputs.pdfHeaderPath = "/e/header.tex";
    inputs.rightToLeft = true;
    // Counting back from the end: the last five arguments are the tables' header, the tables'
    // filter, "+RTS", the heap and "-RTS", so end()-8 to end()-5 are the three just before them,
    // with the given header and the direction filter following tex-math.lua.
    const ConverterCommand pdf = BuildConverterCommand(Route(".pdf"), inputs);
    // Then the tables' header and filter, which come last.
    EXPECT_THAT(std::vector<std::string>(pdf.arguments.end() - 8, pdf.arguments.end() - 5),
                ElementsAre("--lua-filter=/prog/tex-math.lua", "--include-in-header=/e/header.tex",
                            "--lua-filter=/prog/right-to-left.lua"));
    // Of the last four files read, the first two are the given header and the direction filter;
    // the tables' two files come after.
    EXPECT_THAT(std::vector<std::string>(pdf.inputs.end() - 4, pdf.inputs.end() - 2),
                ElementsAre("/e/header.tex", "/prog/right-to-left.lua"));
}

// ReadingPartsFor scans the markdown for what each filter part could act on: links appears in
// every case, even with no link; a "{...}" attribute or an HTML tag turns on attributes; an image
// turns on local-images and data-images; a tag turns on raw-html; math alone adds nothing. The
// entry lists parts in one fixed order.
TEST(ConverterCommandTest, TheReadingFilterRunsOnlyThePartsTheAnswerCanTrigger) {
    const struct {
        const char* markdown;
        const char* entry;
    } cases[] = {
        {"Plain [link](https://example.com/) and $x^2$.", "PLUMADE_READING=links"},
        {"Math $\\frac{a}{b}$ or [b](https://example.org/){ping=x}", "PLUMADE_READING=links attributes"},
        {"An ![image](x.png)", "PLUMADE_READING=links local-images data-images"},
        {"A <span>tag</span>", "PLUMADE_READING=links attributes raw-html"},
        {"All <b>of</b> ![it](x.png)", "PLUMADE_READING=links attributes local-images data-images raw-html"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadingPartsEntry(ReadingPartsFor(c.markdown)), c.entry) << c.markdown;
    }
    // A command built without looking at the answer runs every part.
    EXPECT_EQ(ReadingPartsEntry(ReadingParts{}), cases[4].entry);
}

// Output "/e/out" has no extension; the route alone decides the format. Allowing web images must
// reach both the writer's and the reading command's environments and set network; clearing the
// flag must remove both.
TEST(ConverterCommandTest, AllowingWebImagesTellsTheFilter) {
    for (const char* extension : {".docx", ".pdf", ".html"}) {
        ConverterInputs inputs = Inputs("/e/out", "/prog");
        inputs.allowRemoteImages = true;
        EXPECT_THAT(BuildConverterCommand(Route(extension), inputs).environment,
                    ::testing::Contains("PLUMADE_REMOTE_IMAGES=allow"));
        EXPECT_THAT(BuildReadingCommand(inputs).environment, ::testing::Contains("PLUMADE_REMOTE_IMAGES=allow"));
        EXPECT_TRUE(BuildConverterCommand(Route(extension), inputs).network);
        inputs.allowRemoteImages = false;
        EXPECT_THAT(BuildConverterCommand(Route(extension), inputs).environment,
                    ::testing::Not(::testing::Contains("PLUMADE_REMOTE_IMAGES=allow")));
        EXPECT_FALSE(BuildConverterCommand(Route(extension), inputs).network);
    }
}

// Right-to-left and colour emoji are on so that the optional files also appear; the preview and
// every format's route are collected along with the reading command.
TEST(ConverterCommandTest, EveryFileARouteReadsFromTheProgramIsACompanionFile) {
    // Every option that names a file on: the direction filter, the emoji pictures.
    ConverterInputs inputs = Inputs("/e/out", "/prog");
    inputs.rightToLeft = true;
    inputs.colourEmoji = true;
    std::vector<const ConverterRoute*> routes{&PreviewRoute()};
    for (const OutputFormat& format : AllOutputFormats()) routes.push_back(&format.route);
    std::vector<std::string> named = BuildReadingCommand(inputs).inputs;
    for (const ConverterRoute* route : routes) {
        const std::vector<std::string> files = BuildConverterCommand(*route, inputs).inputs;
        named.insert(named.end(), files.begin(), files.end());
    }
    for (const std::string& file : named) {
        // rfind with position 0 is a starts-with test, so files outside the program folder such as
        // "/e/in.md" are skipped; substr(6) drops "/prog/", turning "/prog/reading.lua" into
        // "reading.lua".
        if (file.rfind("/prog/", 0) != 0) continue;
        EXPECT_THAT(kConverterCompanionFiles, ::testing::Contains(file.substr(6)));
    }
    // Proves the colour emoji option really added its filter, so the loop above checked it too.
    EXPECT_THAT(named, ::testing::Contains("/prog/colour-emoji.lua"));
}

// Lookup is exact and case-sensitive: a wrong case, a missing dot, a space, a near name or an
// empty string all give nullptr.
TEST(ConverterCommandTest, OnlyTheTablesExtensionsHaveAFormat) {
    for (const char* extension : {".txt", "", ".htm", ".DOCX", ". docx", "docx"}) {
        EXPECT_EQ(FindOutputFormat(extension), nullptr) << extension;
    }
}

}  // namespace
}  // namespace plumade
