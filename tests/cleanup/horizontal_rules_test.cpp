#include "cleanup/horizontal_rules.h"

#include <gtest/gtest.h>

#include <chrono>

#include "cleanup_steps.h"

namespace plumade {
namespace {

struct Case {
    Text input;
    Text expected;
};

void ExpectCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(RemoveHorizontalRules(c.input), c.expected) << "input: " << testing::PrintToString(c.input);
    }
}

TEST(RemoveHorizontalRules, WorkedExamples) {
    ExpectCases({
        {u"Intro\r\n---\r\nText", u"Intro\r\n---\r\nText\r\n"},
        {u"Intro\r\n\r\n---\r\n\r\nText", u"Intro\r\n\r\nText\r\n"},
        {u"# Title\r\n---\r\nText", u"# Title\r\n\r\nText\r\n"},
        {u"---\r\nTitle: x\r\n---\r\nBody", u"Title: x\r\n---\r\nBody\r\n"},
        // The first rule underlines the text, a heading; the second is a rule of its own.
        {u"Text\r\n---\r\n---", u"Text\r\n---\r\n\r\n"},
        // The first rule is emptied, so the second one has an empty line above it too.
        {u"Text\r\n\r\n---\r\n---", u"Text\r\n\r\n"},
    });
}

TEST(RemoveHorizontalRules, RuleStaysOnlyUnderAnOrdinaryLineOfText) {
    ExpectCases({
        {u"---", u""},
        {u"---\r\n", u""},
        {u"", u""},
        {u"---\r\n# Title", u"# Title\r\n"},
        {u"## Title\r\n---\r\nx", u"## Title\r\n\r\nx\r\n"},
        {u"#\tTitle\r\n---\r\nx", u"#\tTitle\r\n\r\nx\r\n"},
        {u"```\r\ncode\r\n```\r\n---\r\nx", u"```\r\ncode\r\n```\r\n\r\nx\r\n"},
        {u"~~~python\r\ncode\r\n~~~~\r\n---\r\nx", u"~~~python\r\ncode\r\n~~~~\r\n\r\nx\r\n"},
        // A heading indented up to three spaces is a heading; four spaces inside a paragraph are its text.
        {u"Intro\r\n  # Title\r\n---", u"Intro\r\n  # Title\r\n\r\n"},
        {u"Intro\r\n    ```\r\n---", u"Intro\r\n    ```\r\n---\r\n"},
        {u"Intro\r\n    # Title\r\n---", u"Intro\r\n    # Title\r\n---\r\n"},
        // Under a list item or a quote the rule underlines nothing.
        {u"- item\r\n---\r\nx", u"- item\r\n\r\nx\r\n"},
        {u"> quote\r\n---\r\nx", u"> quote\r\n\r\nx\r\n"},
        {u"####### Seven\r\n---", u"####### Seven\r\n---\r\n"},
        {u"#NoSpace\r\n---", u"#NoSpace\r\n---\r\n"},
        // A line that is white space only is blank.
        {u"Intro\r\n \t\r\n---\r\nText", u"Intro\r\n\r\nText\r\n"},
    });
}

// Blank lines and rules inside a code block are code; a fence keeps its indentation.
TEST(RemoveHorizontalRules, CodeBlocksStayAsTheyAre) {
    ExpectCases({
        {u"```\r\n---\r\n```", u"```\r\n---\r\n```\r\n"},
        {u"x\r\n```\r\na\r\n\r\n\r\n\r\n  b\r\n```", u"x\r\n```\r\na\r\n\r\n\r\n\r\n  b\r\n```\r\n"},
        {u"a\r\n\r\n\r\n   ```\r\nx\r\n```", u"a\r\n\r\n   ```\r\nx\r\n```\r\n"},
        {u"~~~\r\n---\r\n\r\n\r\n\r\n", u"~~~\r\n---\r\n\r\n\r\n\r\n"},
    });
}

// Three hyphens or three asterisks, spaced or not; only hyphens written
// together under a line of text underline it (a heading) and stay.
TEST(RemoveHorizontalRules, ThreeHyphensOrAsterisksMakeARule) {
    const Text removed = u"Intro\r\n\r\nEnd\r\n";
    ExpectCases({
        {u"Intro\r\n\r\n---\r\n\r\nEnd", removed},
        {u"Intro\r\n\r\n   ---\r\n\r\nEnd", removed},
        {u"Intro\r\n\r\n---  \t\r\n\r\nEnd", removed},
        {u"Intro\r\n\r\n- - -\r\n\r\nEnd", removed},
        {u"Intro\r\n\r\n***\r\n\r\nEnd", removed},
        {u"Intro\r\n\r\n * * * \r\n\r\nEnd", removed},
        {u"Intro\r\n- - -\r\nEnd", u"Intro\r\n\r\nEnd\r\n"},
        {u"Intro\r\n* * *\r\nEnd", u"Intro\r\n\r\nEnd\r\n"},
        {u"Intro\r\n\r\n----\r\n\r\nEnd", u"Intro\r\n\r\n----\r\n\r\nEnd\r\n"},
        {u"Intro\r\n\r\n* * * *\r\n\r\nEnd", u"Intro\r\n\r\n* * * *\r\n\r\nEnd\r\n"},
        {u"Intro\r\n\r\n___\r\n\r\nEnd", u"Intro\r\n\r\n___\r\n\r\nEnd\r\n"},
        {u"Intro\r\n\r\n---x\r\n\r\nEnd", u"Intro\r\n\r\n---x\r\n\r\nEnd\r\n"},
        {u"Intro\r\n\r\n- - x\r\n\r\nEnd", u"Intro\r\n\r\n- - x\r\n\r\nEnd\r\n"},
    });
}

TEST(RemoveHorizontalRules, FoldsRunsOfThreeOrMoreLineBreaks) {
    ExpectCases({
        // The indentation after the run goes with it, except code's.
        {u"a\r\n\r\n\r\n  b\r\n", u"a\r\n\r\nb\r\n"},
        {u"a\r\n\r\n\r\n    code\r\n", u"a\r\n\r\n    code\r\n"},
        {u"a\r\n  \r\n\r\nb\r\n", u"a\r\n\r\nb\r\n"},
        {u"a\n\n\n\n\nb", u"a\r\n\r\nb\r\n"},
        // Trailing spaces before the run stay.
        {u"a  \r\n\r\n\r\nb", u"a  \r\n\r\nb\r\n"},
        // Two line breaks in a row are never folded, indentation kept.
        {u"a\r\n\r\n    code", u"a\r\n\r\n    code\r\n"},
        {u"a\r\n\r\n\r\n", u"a\r\n\r\n"},
    });
}

TEST(RemoveHorizontalRules, LeadingWhiteSpaceGoes) {
    ExpectCases({
        {u"\r\n\r\nText", u"Text\r\n"},
        {u"  \r\n\t\r\n  Text", u"Text\r\n"},
        {u"   Text", u"Text\r\n"},
        {u"\r\n---\r\n\r\n---\r\n  Text\r\n---", u"Text\r\n---\r\n"},
        // Lone LF and lone CR come out as CR LF.
        {u"a\nb\rc", u"a\r\nb\r\nc\r\n"},
    });
}

TEST(RemoveLeadingRules, DropsHyphensWhileTheTextBeginsWithThem) {
    EXPECT_EQ(RemoveLeadingRules(u"---\r\n\r\n# Title\r\n"), u"# Title\r\n");
    EXPECT_EQ(RemoveLeadingRules(u"---  \r\n---x\r\nBody"), u"x\r\nBody");
    EXPECT_EQ(RemoveLeadingRules(u"---"), u"");
    // The first line must be a rule line for anything to go.
    EXPECT_EQ(RemoveLeadingRules(u"----\r\nx"), u"----\r\nx");
    EXPECT_EQ(RemoveLeadingRules(u"--- x\r\n---\r\n"), u"--- x\r\n---\r\n");
    EXPECT_EQ(RemoveLeadingRules(u" ---\r\nx"), u" ---\r\nx");
}

TEST(RemoveHorizontalRules, LargeTextsStayLinear) {
    Text text;
    for (int i = 0; i < 200000; ++i) text += u"Paragraph text\r\n\r\n---\r\n  \r\n\t\r\n";  // about 7 MB
    // Long runs of spaces around only two line breaks: nothing to fold, much to backtrack over.
    text += u"x" + Text(1000000, u' ') + u"\r\n" + Text(1000000, u' ') + u"\r\nend";
    const auto start = std::chrono::steady_clock::now();
    const Text result = RemoveHorizontalRules(text);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(result.substr(0, 36), u"Paragraph text\r\n\r\nParagraph text\r\n\r\n");
    EXPECT_EQ(result.size(), 200000 * 18 + 1 + 1000000 + 2 + 1000000 + 2 + 3 + 2);
    EXPECT_LT(elapsed, std::chrono::seconds(10));
}

}  // namespace
}  // namespace plumade
