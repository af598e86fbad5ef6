#include "export/converter_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cleanup/error.h"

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

ConverterInputs Inputs(const std::string& target, const std::string& companionFolder) {
    ConverterInputs inputs;
    inputs.markdownPath = "/t/in.md";
    inputs.targetPath = target;
    inputs.companionFolder = companionFolder;
    return inputs;
}

TEST(ConverterCommandTest, EachExtensionGetsItsCommandLine) {
    const std::string from = "-f";
    // No metadata blocks: lines between two rules stay text.
    const std::string format = "markdown-yaml_metadata_block+tex_math_dollars+tex_math_single_backslash";
    const ConverterCommand word = BuildConverterCommand(".docx", Inputs("/o/x.docx", "/prog"));
    EXPECT_THAT(
        word.arguments,
        ElementsAre("/t/in.md", "-o", "/o/x.docx", "--reference-doc=/prog/reference.docx", "--mathjax",
                    "--standalone", from, format, "--lua-filter=/prog/local-images.lua"));
    EXPECT_THAT(word.environment, IsEmpty());

    ConverterInputs pdfInputs = Inputs("/o/x.pdf", "/prog/");
    pdfInputs.paperSize = "letter";
    const ConverterCommand pdf = BuildConverterCommand(".pdf", pdfInputs);
    EXPECT_THAT(pdf.arguments,
                ElementsAre("/t/in.md", "-o", "/o/x.pdf", "--pdf-engine=xelatex", "--mathjax", "--standalone",
                            from, format, "--variable=papersize:letter", "--variable=geometry:margin=2.5cm",
                            "--lua-filter=/prog/local-images.lua"));
    EXPECT_THAT(pdf.environment, ElementsAre("openin_any=p"));

    ConverterInputs htmlInputs = Inputs("/o/x.html", "/prog");
    htmlInputs.pageTitle = "Plan: \"a\" %s -o b";
    const ConverterCommand html = BuildConverterCommand(".html", htmlInputs);
    EXPECT_THAT(html.arguments,
                ElementsAre("/t/in.md", "-o", "/o/x.html", "--mathml", "--standalone", from, format,
                            "--metadata=pagetitle:Plan: \"a\" %s -o b", "--lua-filter=/prog/local-images.lua"));
}

TEST(ConverterCommandTest, APdfOfOtherScriptsNamesItsFontHeaderAndTheDirectionFilter) {
    ConverterInputs inputs = Inputs("/o/x.pdf", "/prog");
    inputs.fontHeaderPath = "/t/fonts.tex";
    inputs.rightToLeft = true;
    const std::vector<std::string> arguments = BuildConverterCommand(".pdf", inputs).arguments;
    EXPECT_THAT(std::vector<std::string>(arguments.end() - 3, arguments.end()),
                ElementsAre("--lua-filter=/prog/local-images.lua", "--include-in-header=/t/fonts.tex",
                            "--lua-filter=/prog/right-to-left.lua"));
}

TEST(ConverterCommandTest, OtherExtensionsAreRefused) {
    for (const char* extension : {".txt", "", ".htm", ".DOCX", ". docx"}) {
        try {
            BuildConverterCommand(extension, Inputs("/o/x", "/prog"));
            ADD_FAILURE() << "accepted " << extension;
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "Unsupported file format.");
        }
    }
}

}  // namespace
}  // namespace plumade
