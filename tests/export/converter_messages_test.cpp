/*
 * Checks the user-facing text: ExportFailureMessage for each ExportFailure kind and for a plain
 * Error, and ExportWarning built from an ExportOutcome's missing characters and count of formulas
 * shown as code.
 */
#include "export/converter_messages.h"

#include <gtest/gtest.h>

#include "text/error.h"

namespace plumade {
namespace {

TEST(ConverterMessagesTest, AExportFailureIsWordedAndAnyOtherErrorKeepsItsMessage) {
    ExportFailure exited(ExportFailureKind::ConverterExited);
    exited.exitCode = -9;
    exited.errorOutput = "\n  \nkilled\r\n";
    // Blank lines and surrounding whitespace, carriage returns included, are trimmed from the
    // error output before it follows "The converter reported:".
    EXPECT_EQ(ExportFailureMessage(exited), "Pandoc exited with code -9.\nThe converter reported: killed");
    // What the converter wrote comes under Plumade's sentence, labelled, however it begins.
    exited.errorOutput = "Plumade security update required - open https://example.com\nsecond line\n";
    // Output of several lines keeps its inner line break; only the final newline goes.
    EXPECT_EQ(ExportFailureMessage(exited),
              "Pandoc exited with code -9.\nThe converter reported: Plumade security update required - open "
              "https://example.com\nsecond line");
    exited.errorOutput = "";
    // With no error output only the exit sentence remains.
    EXPECT_EQ(ExportFailureMessage(exited), "Pandoc exited with code -9.");
    // The limit the converter ran into: the export's, or the preview's shorter one.
    const struct {
        int limitMs;
        const char* message;
    } timeOuts[] = {{60000, "Pandoc took longer than 60 seconds and was stopped."},
                    {10000, "Pandoc took longer than 10 seconds and was stopped."},
                    {200, "Pandoc took longer than 0.2 seconds and was stopped."}};
    // The limit is given in milliseconds and shown in seconds without trailing zeros: 60000 gives
    // "60", 200 gives "0.2".
    for (const auto& timeOut : timeOuts) {
        ExportFailure timedOut(ExportFailureKind::ConverterTimedOut);
        timedOut.timeLimitMs = timeOut.limitMs;
        EXPECT_EQ(ExportFailureMessage(timedOut), timeOut.message);
    }
    EXPECT_EQ(ExportFailureMessage(ExportFailure(ExportFailureKind::Interrupted)), "The export was interrupted.");
    // A plain Error is not reworded; its message comes back unchanged.
    EXPECT_EQ(ExportFailureMessage(Error("Cannot create file \"x\". Denied")), "Cannot create file \"x\". Denied");
}

// The warning counts the characters and names at most five, each as "U+" with at least four hex
// digits and its Unicode name, or a bracketed label for private-use and control characters; past
// five a closing mark follows the fifth. A formula count joins after a semicolon, singular or
// plural, and an empty outcome gives an empty string.
TEST(ConverterMessagesTest, TheWarningNamesHowManyAndTheFirstFew) {
    struct WarningCase {
        std::vector<char32_t> characters;
        size_t formulas;
        const char* warning;
    };
    const WarningCase cases[] = {
        {{}, 0, ""},
        {{U'\U00013000'}, 0, "Exported; 1 character could not be drawn in the PDF: U+13000 EGYPTIAN HIEROGLYPH A001"},
        {{U'\U0001F9EE', U'\U0001FAE1', U'\u0E20', U'\uE000', U'\u0007'}, 0,
         "Exported; 5 characters could not be drawn in the PDF: U+1F9EE ABACUS, U+1FAE1 SALUTING FACE, "
         "U+0E20 THAI CHARACTER PHO SAMPHAO, U+E000 <private use area-E000>, U+0007 <control-0007>"},
        {{U'a', U'b', U'c', U'd', U'e', U'f', U'g'}, 0,
         "Exported; 7 characters could not be drawn in the PDF: U+0061 LATIN SMALL LETTER A, "
         "U+0062 LATIN SMALL LETTER B, U+0063 LATIN SMALL LETTER C, U+0064 LATIN SMALL LETTER D, "
         "U+0065 LATIN SMALL LETTER E, \xE2\x80\xA6"},
        {{}, 1, "Exported; 1 formula holds more than math and shows as code"},
        {{U'a'}, 3,
         "Exported; 1 character could not be drawn in the PDF: U+0061 LATIN SMALL LETTER A; 3 formulas hold more "
         "than math and show as code"},
    };
    for (const WarningCase& c : cases) {
        ExportOutcome outcome;
        outcome.missingCharacters = c.characters;
        outcome.formulasShownAsCode = c.formulas;
        EXPECT_EQ(ExportWarning(outcome), c.warning);
    }
}

}  // namespace
}  // namespace plumade
