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
    const std::string format = "markdown+tex_math_dollars+tex_math_single_backslash";
    const ConverterCommand word = BuildConverterCommand(".docx", "/t/in.md", "/o/x.docx", "/prog");
    EXPECT_THAT(
        word.arguments,
        ElementsAre("/t/in.md", "-o", "/o/x.docx", "--reference-doc=/prog/reference.docx", "--mathjax",
                    "--standalone", from, format, "--lua-filter=/prog/local-images.lua"));
    EXPECT_THAT(word.environment, IsEmpty());

    const ConverterCommand pdf = BuildConverterCommand(".pdf", "/t/in.md", "/o/x.pdf", "/prog/");
    EXPECT_THAT(pdf.arguments,
                ElementsAre("/t/in.md", "-o", "/o/x.pdf", "--pdf-engine=xelatex", "--mathjax", "--standalone",
                            from, format, "--lua-filter=/prog/local-images.lua"));
    EXPECT_THAT(pdf.environment, ElementsAre("openin_any=p"));

    const ConverterCommand html = BuildConverterCommand(".html", "/t/in.md", "/o/x.html", "/prog");
    EXPECT_THAT(html.arguments, ElementsAre("/t/in.md", "-o", "/o/x.html", "--mathjax", "--standalone", from,
                                            format, "--lua-filter=/prog/local-images.lua"));
}

TEST(ConverterCommandTest, OtherExtensionsAreRefused) {
    for (const char* extension : {".txt", "", ".htm", ".DOCX", ". docx"}) {
        try {
            BuildConverterCommand(extension, "/t/in.md", "/o/x", "/prog");
            ADD_FAILURE() << "accepted " << extension;
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "Unsupported file format.\nSave the document with the extension .docx, .html or .pdf.");
        }
    }
}

}  // namespace
}  // namespace plumade
