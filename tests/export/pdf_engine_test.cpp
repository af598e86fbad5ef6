#include "export/pdf_engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace plumade {
namespace {

using ::testing::ElementsAre;

TEST(PdfEngineTest, RunsSealedInItsFolderAndStopsAtTheFirstError) {
    const ConverterCommand command = BuildPdfEngineCommand();
    EXPECT_THAT(command.arguments, ElementsAre("-no-shell-escape", "-halt-on-error", "-interaction=nonstopmode",
                                               "plumade_export_output.tex"));
    EXPECT_THAT(command.environment, ElementsAre("openin_any=p", "openout_any=p", "max_print_line=10000"));
    EXPECT_FALSE(command.network);
}

constexpr const char* kLabelsChanged =
    "LaTeX Warning: Label(s) may have changed. Rerun to get cross-references right.\n";
constexpr const char* kUndefined = "LaTeX Warning: There were undefined references.\n";
constexpr const char* kReference = "LaTeX Warning: Reference `eq:energy' on page 1 undefined on input line 73.\n";

TEST(PdfEngineTest, ASecondRunOnlyForAnUnmeasuredTableOrAReferenceThatWaitsForAChangedLabel) {
    const struct {
        std::string log;
        bool secondRun;
    } cases[] = {
        // Every heading has a label: on a first run they all "may have changed".
        {std::string("(./plumade_export_output.aux)\n") + kLabelsChanged + " )", false},
        {std::string(kReference) + kUndefined + kLabelsChanged, true},
        // A reference to a label that is nowhere: another run would not find it either.
        {std::string(kReference) + kUndefined, false},
        {"Package hyperref Warning: Rerun to get /PageLabels entry.\n", false},
        // Tables whose columns the filter measured are right from the first run.
        {"Package longtable Warning: Table widths have changed. Rerun LaTeX.\n", false},
        {"Plumade: table widths settle on the next run.\n"
         "Package longtable Warning: Table widths have changed. Rerun LaTeX.\n",
         true},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(NeedsSecondRun(c.log), c.secondRun) << c.log;
}

TEST(PdfEngineTest, AFailedRunIsReportedByItsFirstErrorAsBefore) {
    const std::string log =
        "(/usr/share/texlive/texmf-dist/tex/latex/base/article.cls\n"
        "! Undefined control sequence.\n"
        "l.55 Hello \\foo\n"
        "               {x} and \n"
        "Here is how much of TeX's memory you used:\n"
        "! ==> Fatal error occurred, no output PDF file produced!\n";
    EXPECT_EQ(PdfEngineErrorReport(log), "Error producing PDF.\n! Undefined control sequence.\nl.55 Hello \\foo\n");
    EXPECT_EQ(PdfEngineErrorReport("! Missing $ inserted.\n<inserted text> \n                $\nl.105 x^2\n"),
              "Error producing PDF.\n! Missing $ inserted.\n<inserted text> \n                $\nl.105 x^2\n");
    // A log that holds no error (a killed engine, say) still says what failed.
    EXPECT_EQ(PdfEngineErrorReport("This is XeTeX\n"), "Error producing PDF.\n");
}

TEST(PdfEngineTest, TheHeaderKnowsChemistryAndCarriesTheFonts) {
    EXPECT_EQ(PdfHeader("\\fonts\n", false), "\\usepackage[version=4]{mhchem}\n\\fonts\n");
    EXPECT_THAT(PdfHeader("\\fonts\n", true), ::testing::HasSubstr("\\DeclareRobustCommand\\plumadeEmoji[1]"));
}

}  // namespace
}  // namespace plumade
