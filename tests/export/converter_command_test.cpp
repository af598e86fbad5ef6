#include "export/converter_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "export/export_failure.h"

namespace plumade {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(ConverterCommandTest, TemplateWordsLoseTheirQuotesButStayWhole) {
    EXPECT_THAT(SplitTemplateWords(R"(pandoc "%s" -o "%s"  --reference-doc="%sreference.docx" -f x)"),
                ElementsAre("pandoc", "%s", "-o", "%s", "--reference-doc=%sreference.docx", "-f", "x"));
    EXPECT_THAT(SplitTemplateWords(R"(a "" "b c")"), ElementsAre("a", "", "b c"));
}

TEST(ConverterCommandTest, FilledValuesAreNotScannedForMarkers) {
    EXPECT_THAT(FillTemplateWords({"%s", "-o", "%s", "--ref=%sref.docx"}, {"in %s.md", "out\" -x", "/p/"}),
                ElementsAre("in %s.md", "-o", "out\" -x", "--ref=/p/ref.docx"));
}

ConverterInputs Inputs(const std::string& output, const std::string& companionFolder) {
    ConverterInputs inputs;
    inputs.markdownPath = "/e/in.md";
    inputs.outputPath = output;
    inputs.companionFolder = companionFolder;
    return inputs;
}

TEST(ConverterCommandTest, EachExtensionGetsItsCommandLine) {
    const std::string from = "-f";
    // No metadata blocks: lines between two rules stay text; raw blocks are code; raw TeX is text.
    const std::string format =
        "markdown-yaml_metadata_block+tex_math_dollars+tex_math_single_backslash-raw_attribute-raw_tex";
    const std::string localImages = "--lua-filter=/prog/local-images.lua";
    const std::string rawHtml = "--lua-filter=/prog/raw-html.lua";
    const std::string largeImages = "--lua-filter=/prog/large-images.lua";
    const std::string heap = "-M" + std::to_string(kConverterHeapLimitMb) + "m";
    const ConverterCommand word = BuildConverterCommand(".docx", Inputs("/e/out.docx", "/prog"));
    EXPECT_THAT(word.arguments,
                ElementsAre("/e/in.md", "-o", "/e/out.docx", "--reference-doc=/prog/reference.docx", "--mathjax",
                            "--standalone", from, format, localImages, rawHtml, largeImages, "+RTS", heap, "-RTS"));
    EXPECT_THAT(word.environment, IsEmpty());
    EXPECT_THAT(word.inputs, ElementsAre("/e/in.md", "/prog/local-images.lua", "/prog/raw-html.lua",
                                         "/prog/large-images.lua", "/prog/reference.docx"));

    ConverterInputs pdfInputs = Inputs("/e/out.pdf", "/prog/");
    pdfInputs.paperSize = "letter";
    const ConverterCommand pdf = BuildConverterCommand(".pdf", pdfInputs);
    EXPECT_THAT(pdf.arguments,
                ElementsAre("/e/in.md", "-o", "/e/out.pdf", "--pdf-engine=xelatex", "--mathjax", "--standalone",
                            from, format, "--variable=papersize:letter", "--variable=geometry:margin=2.5cm",
                            "--pdf-engine-opt=-no-shell-escape", localImages, rawHtml, largeImages,
                            "--lua-filter=/prog/tex-math.lua", "+RTS", heap, "-RTS"));
    EXPECT_THAT(pdf.environment, ElementsAre("openin_any=p", "openout_any=p"));
    EXPECT_THAT(pdf.inputs, ElementsAre("/e/in.md", "/prog/local-images.lua", "/prog/raw-html.lua",
                                        "/prog/large-images.lua", "/prog/tex-math.lua"));

    ConverterInputs htmlInputs = Inputs("/e/out.html", "/prog");
    htmlInputs.pageTitle = "Plan: \"a\" %s -o b";
    const ConverterCommand html = BuildConverterCommand(".html", htmlInputs);
    EXPECT_THAT(html.arguments,
                ElementsAre("/e/in.md", "-o", "/e/out.html", "--mathml", "--standalone", from, format, localImages,
                            rawHtml, largeImages, "--include-in-header=/prog/content-security.html",
                            "--lua-filter=/prog/page-title.lua", "+RTS", heap, "-RTS"));
    // The title travels as text in the environment, never as an argument.
    EXPECT_THAT(html.environment, ElementsAre("PLUMADE_PAGE_TITLE=Plan: \"a\" %s -o b"));
    EXPECT_THAT(html.inputs, ElementsAre("/e/in.md", "/prog/local-images.lua", "/prog/raw-html.lua",
                                         "/prog/large-images.lua", "/prog/content-security.html",
                                         "/prog/page-title.lua"));
}

TEST(ConverterCommandTest, APdfOfOtherScriptsNamesItsFontHeaderAndTheDirectionFilter) {
    ConverterInputs inputs = Inputs("/e/out.pdf", "/prog");
    inputs.fontHeaderPath = "/e/fonts.tex";
    inputs.rightToLeft = true;
    const ConverterCommand pdf = BuildConverterCommand(".pdf", inputs);
    EXPECT_THAT(std::vector<std::string>(pdf.arguments.end() - 6, pdf.arguments.end() - 3),
                ElementsAre("--lua-filter=/prog/tex-math.lua", "--include-in-header=/e/fonts.tex",
                            "--lua-filter=/prog/right-to-left.lua"));
    EXPECT_THAT(std::vector<std::string>(pdf.inputs.end() - 2, pdf.inputs.end()),
                ElementsAre("/e/fonts.tex", "/prog/right-to-left.lua"));
}

TEST(ConverterCommandTest, AllowingWebImagesTellsTheFilter) {
    for (const char* extension : {".docx", ".pdf", ".html"}) {
        ConverterInputs inputs = Inputs("/e/out", "/prog");
        inputs.allowRemoteImages = true;
        EXPECT_THAT(BuildConverterCommand(extension, inputs).environment,
                    ::testing::Contains("PLUMADE_REMOTE_IMAGES=allow"));
        inputs.allowRemoteImages = false;
        EXPECT_THAT(BuildConverterCommand(extension, inputs).environment,
                    ::testing::Not(::testing::Contains("PLUMADE_REMOTE_IMAGES=allow")));
    }
}

TEST(ConverterCommandTest, OtherExtensionsAreRefused) {
    for (const char* extension : {".txt", "", ".htm", ".DOCX", ". docx"}) {
        try {
            BuildConverterCommand(extension, Inputs("/e/out", "/prog"));
            ADD_FAILURE() << "accepted " << extension;
        } catch (const ExportFailure& failure) {
            EXPECT_EQ(failure.kind, ExportFailureKind::UnsupportedFormat);
        }
    }
}

}  // namespace
}  // namespace plumade
