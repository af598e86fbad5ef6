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

TEST(ConverterCommandTest, EachExtensionGetsItsCommandLine) {
    const std::string from = "-f";
    const std::string format = "markdown+tex_math_dollars+tex_math_single_backslash-raw_attribute";
    const std::string heap = "-M" + std::to_string(kConverterHeapLimitMb) + "m";
    const ConverterCommand word = BuildConverterCommand({".docx", "/e/out.docx"}, "/e/in.md", "/prog");
    EXPECT_THAT(word.arguments,
                ElementsAre("/e/in.md", "-o", "/e/out.docx", "--reference-doc=/prog/reference.docx", "--mathjax",
                            "--standalone", from, format, "--lua-filter=/prog/local-images.lua", "+RTS", heap,
                            "-RTS"));
    EXPECT_THAT(word.environment, IsEmpty());
    EXPECT_THAT(word.inputs, ElementsAre("/e/in.md", "/prog/local-images.lua", "/prog/reference.docx"));

    const ConverterCommand pdf = BuildConverterCommand({".pdf", "/e/out.pdf"}, "/e/in.md", "/prog/");
    EXPECT_THAT(pdf.arguments,
                ElementsAre("/e/in.md", "-o", "/e/out.pdf", "--pdf-engine=xelatex", "--mathjax", "--standalone",
                            from, format, "--pdf-engine-opt=-no-shell-escape", "--lua-filter=/prog/local-images.lua",
                            "+RTS", heap, "-RTS"));
    EXPECT_THAT(pdf.environment, ElementsAre("openin_any=p", "openout_any=p"));
    EXPECT_THAT(pdf.inputs, ElementsAre("/e/in.md", "/prog/local-images.lua"));

    const ConverterCommand html = BuildConverterCommand({".html", "/e/out.html"}, "/e/in.md", "/prog");
    EXPECT_THAT(html.arguments,
                ElementsAre("/e/in.md", "-o", "/e/out.html", "--mathjax", "--standalone", from, format,
                            "--lua-filter=/prog/local-images.lua", "--include-in-header=/prog/content-security.html",
                            "+RTS", heap, "-RTS"));
    EXPECT_THAT(html.inputs,
                ElementsAre("/e/in.md", "/prog/local-images.lua", "/prog/content-security.html"));
}

TEST(ConverterCommandTest, AllowingWebImagesTellsTheFilter) {
    for (const char* extension : {".docx", ".pdf", ".html"}) {
        EXPECT_THAT(BuildConverterCommand({extension, "/e/out", true}, "/e/in.md", "/prog").environment,
                    ::testing::Contains("PLUMADE_REMOTE_IMAGES=allow"));
        EXPECT_THAT(BuildConverterCommand({extension, "/e/out", false}, "/e/in.md", "/prog").environment,
                    ::testing::Not(::testing::Contains("PLUMADE_REMOTE_IMAGES=allow")));
    }
}

TEST(ConverterCommandTest, OtherExtensionsAreRefused) {
    for (const char* extension : {".txt", "", ".htm", ".DOCX", ". docx"}) {
        try {
            BuildConverterCommand({extension, "/e/out"}, "/e/in.md", "/prog");
            ADD_FAILURE() << "accepted " << extension;
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "Unsupported file format.");
        }
    }
}

}  // namespace
}  // namespace plumade
