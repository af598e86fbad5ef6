#include "export/converter_messages.h"

#include <gtest/gtest.h>

#include "cleanup/error.h"

namespace plumade {
namespace {

TEST(ConverterMessagesTest, AExportFailureIsWordedAndAnyOtherErrorKeepsItsMessage) {
    ExportFailure exited(ExportFailureKind::ConverterExited);
    exited.exitCode = -9;
    exited.errorOutput = "\n  \nkilled\r\n";
    EXPECT_EQ(ExportFailureMessage(exited), "Pandoc exited with code -9.\nkilled");
    EXPECT_EQ(ExportFailureMessage(ExportFailure(ExportFailureKind::Interrupted)), "The export was interrupted.");
    EXPECT_EQ(ExportFailureMessage(Error("Cannot create file \"x\". Denied")), "Cannot create file \"x\". Denied");
}

TEST(ConverterMessagesTest, TheWarningNamesHowManyAndTheFirstFew) {
    struct WarningCase {
        std::vector<std::string> characters;
        const char* warning;
    };
    const WarningCase cases[] = {
        {{}, ""},
        {{"\xF0\x93\x80\x80"}, "Exported; 1 character could not be drawn in the PDF: \xF0\x93\x80\x80"},
        {{"a", "b", "c", "d", "e"}, "Exported; 5 characters could not be drawn in the PDF: a b c d e"},
        {{"a", "b", "c", "d", "e", "f", "g"},
         "Exported; 7 characters could not be drawn in the PDF: a b c d e \xE2\x80\xA6"},
    };
    for (const WarningCase& c : cases) EXPECT_EQ(MissingCharactersWarning(c.characters), c.warning);
}

}  // namespace
}  // namespace plumade
