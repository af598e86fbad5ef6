#include "cleanup/cleanup_chain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cleanup_options.h"
#include "text/utf.h"
#include "cleanup_steps.h"

namespace plumade {
namespace {

// The fixtures keep their bytes exactly: CR LF line breaks, and a lone LF where
// the chain leaves one (after each "$$" made from a "\[" or "\]" line, and before
// each item of the "Emoji Only" style).
std::string ReadFixture(const std::string& name) {
    std::ifstream file(std::string(PLUMADE_CLEANUP_FIXTURES) + "/" + name, std::ios::binary);
    if (!file) throw std::runtime_error("missing fixture " + name);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Compared as UTF-8 so that a failure shows a readable line diff.
std::string RunChainOn(const std::string& answerFile, const CleanUpOptions& options) {
    const Utf8Decoded answer = FromUtf8(ReadFixture(answerFile));
    if (answer.invalidOffset) throw std::runtime_error(answerFile + " is not UTF-8");
    return ToUtf8(RunCleanUpChain(answer.text, options));
}

std::string RunChainOnAnswer(const CleanUpOptions& options) { return RunChainOn("answer.md", options); }

// The text cut after each CR LF, so that every line keeps its exact bytes.
std::vector<std::string> CrLfLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t begin = 0;
    for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", begin)) {
        lines.push_back(text.substr(begin, end + 2 - begin));
        begin = end + 2;
    }
    if (begin < text.size()) lines.push_back(text.substr(begin));
    return lines;
}

void ExpectSameLines(const std::string& actual, const std::string& expected, const std::string& name) {
    const std::vector<std::string> actualLines = CrLfLines(actual);
    const std::vector<std::string> expectedLines = CrLfLines(expected);
    for (size_t i = 0; i < std::min(actualLines.size(), expectedLines.size()); ++i) {
        EXPECT_EQ(actualLines[i], expectedLines[i]) << name << ", line " << i + 1;
    }
    EXPECT_EQ(actualLines.size(), expectedLines.size()) << name;
}

TEST(RunCleanUpChain, ChatAnswerInEachListStyleAndWithTheOptions) {
    struct Case {
        const char* expectedFile;
        CleanUpOptions options;
    };
    const Case cases[] = {
        {"normal.md", ChosenOptions(ListStyle::Normal, false, false)},
        {"keep_emoji.md", ChosenOptions(ListStyle::KeepEmoji, false, false)},
        {"emoji_only.md", ChosenOptions(ListStyle::EmojiOnly, false, false)},
        {"keep_emoji_rules_removed.md", ChosenOptions(ListStyle::KeepEmoji, true, false)},
        {"emoji_only_heading_emojis_removed.md", ChosenOptions(ListStyle::EmojiOnly, false, true)},
        {"normal_rules_and_heading_emojis_removed.md", ChosenOptions(ListStyle::Normal, true, true)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunChainOnAnswer(c.options), ReadFixture(c.expectedFile)) << c.expectedFile;
    }
}

// An answer about code: code blocks in three languages, one fenced with a
// space before its info string, inline code, citations, reference links, an
// autolink and a footnote. Only the prose around them changes.
TEST(RunCleanUpChain, CodingAnswerKeepsCodeLinksAndCitations) {
    ExpectSameLines(RunChainOn("coding_answer.md", ChosenOptions(ListStyle::Normal, false, false)), ReadFixture("coding_answer_normal.md"),
                    "coding_answer_normal.md");
    ExpectSameLines(RunChainOn("coding_answer.md", ChosenOptions(ListStyle::EmojiOnly, true, true)),
                    ReadFixture("coding_answer_emoji_only_all_options.md"), "coding_answer_emoji_only_all_options.md");
}

// What must come out exactly as it went in, in every list style, with and
// without the optional steps.
TEST(RunCleanUpChain, CodeLinksCitationsAndProseStayAsWritten) {
    const char* const texts[] = {
        "```python\nless = [x for x in arr if x < pivot]\nmore = [x for x in arr if x >= pivot]\n```",
        "```js\nfetch(url)\n  .then((user) => console.log(user.name))\n  - not a list\n    * nor this\n```",
        "``` python\nprint(\"(x+1)\")\n```",
        "~~~sql\nSELECT COUNT(*) FROM t WHERE a-b > 0;\n~~~",
        "```\n# \xF0\x9F\x94\xA7 not a heading\n---\n\n\n\n(a+b) and [x^2] and \\(y\\)\n\\[\n\xE2\x9C\x85 done\n```",
        "Run `COUNT(*)` and ``a `(x+1)` b`` here.",
        "See (e.g., real-time updates) and (read/write access).",
        "Citations [1] and [2, 3] and [Note].",
        "A link [docs][ref] here.\n\n[ref]: https://example.com/a-b",
        "A claim.[^1]\n\n[^1]: The note",
        // A bare address is the first step's to link: here it is linked already.
        "(see <https://example.com/a-b#x>) and <https://example.com/(x+1)>",
        "1. First step\n2. Second step",
        "([python.org](https://devguide.python.org/versions/))",
        "(C++11 and later), (10-20 minutes), (2025-12-11)",
        "## \xF0\x9F\x9A\x80 `\xE2\x9C\x85 code` in a heading",
    };
    for (const char* text : texts) {
        const Text input = FromUtf8(text).text;
        Text crLf = input;
        for (size_t at = crLf.find(u'\n'); at != Text::npos; at = crLf.find(u'\n', at + 2)) crLf.insert(at, u"\r");
        for (int style = 0; style < 3; ++style) {
            SCOPED_TRACE(std::string(text) + ", list style " + std::to_string(style));
            EXPECT_EQ(RunCleanUpChain(input, ChosenOptions(static_cast<ListStyle>(style), false, false)), crLf);
            const Text withOptions = RunCleanUpChain(input, ChosenOptions(static_cast<ListStyle>(style), true, true));
            // The heading loses its emoji outside the code span, and only that.
            const bool heading = input[0] == u'#';
            EXPECT_EQ(withOptions, (heading ? FromUtf8("## `\xE2\x9C\x85 code` in a heading").text : crLf) + u"\r\n");
        }
    }
}

// A how-to answer: numbered steps, sub-bullets and code under the items.
TEST(RunCleanUpChain, HowToAnswerKeepsItsSteps) {
    ExpectSameLines(RunChainOn("howto_answer.md", ChosenOptions(ListStyle::Normal, true, true)), ReadFixture("howto_answer_normal.md"),
                    "howto_answer_normal.md");
}

// Markdown the steps must leave as it is, beside what they still change.
TEST(RunCleanUpChain, StructureTheStepsKeep) {
    struct Case {
        const char* name;
        Text input;
        Text expected;
    };
    const Case cases[] = {
        {"a fence left open is closed after its last line", u"Intro\n```python\nprint(1)\n\n\n",
         u"Intro\r\n```python\r\nprint(1)\r\n```"},
        {"and one left open in a list item where the item ends", u"- a\n   ~~~\n   x\nb",
         u"* a\r\n\r\n   ~~~\r\n   x\r\n   ~~~\r\n\r\nb"},
        // The converter would read a fence right under an item's text, or a
        // nested item's, as more of that text.
        {"a fence right under an item's text is set apart", u"1. Step:\n    ```c\n    int x;\n    ```\n2. Next",
         u"1. Step:\r\n\r\n    ```c\r\n    int x;\r\n    ```\r\n2. Next"},
        {"and one under a nested item's text", u"1. Step\n   - sub\n    ```yaml\n    - uses: x\n    ```",
         u"1. Step\r\n   * sub\r\n\r\n    ```yaml\r\n    - uses: x\r\n    ```"},
        {"a closed fence is not touched", u"```\nx\n```", u"```\r\nx\r\n```"},
        {"a reference definition over several lines", u"[foo]:\n/url\n\"title (x+1)\"\nnext\nmore",
         u"[foo]:\r\n/url\r\n\"title (x+1)\"\r\nnext  \r\nmore"},
        {"a code span over two quoted lines", u"> quote `a\n> b` c", u"> quote `a\r\n> b` c"},
        {"quoted lines without one", u"> quote a\n> b c", u"> quote a  \r\n> b c"},
        {"a fence in a block quote", u"> ```\n> - x\n> ( a+b )\n> ```\n> ( a+b )",
         u"> ```\r\n> - x\r\n> ( a+b )\r\n> ```\r\n> $a+b$"},
        {"a formula is no list", u"$$\nS = a + b\n- c\n$$", u"$$  \r\nS = a + b\r\n- c  \r\n$$"},
        // A bullet list right under a quoted paragraph line gets an empty
        // quoted line before it, as a list outside quotes gets an empty line:
        // the converter would read its items as more of the paragraph.
        {"a list under a quoted paragraph", u"> A notice may be invalid if:\n> - you complained late\n> - the fee was wrong",
         u"> A notice may be invalid if:\r\n>\r\n> - you complained late  \r\n> - the fee was wrong"},
        {"a list two quotes deep", u">> Intro:\n>> * a", u">> Intro:\r\n>>\r\n>> * a"},
        {"a quoted list already set apart", u"> Intro:\n>\n> - a", u"> Intro:  \r\n>  \r\n> - a"},
        {"a line inside a quoted item is no paragraph", u"> - a\n>   more\n> - b", u"> - a  \r\n>   more  \r\n> - b"},
        {"quoted numbered items are left alone", u"> Steps:\n> 1. a", u"> Steps:  \r\n> 1. a"},
        {"an item right after a quote", u"> Intro:\n- a", u"> Intro:\r\n\r\n* a"},
    };
    for (const Case& c : cases) EXPECT_EQ(RunCleanUpChain(c.input, {}), c.expected) << c.name;
}

// Spaced rules are rules, never nested empty items, and go with the
// other rules when rules are removed.
// The heading step and the rule step read the same headings, code and
// fences: each case is a line one of them once took for a heading and the
// other did not.
TEST(RunCleanUpChain, TheStepsAgreeOnHeadingsAndCode) {
    struct Case {
        const char* name;
        Text answer;
        Text prepared;
    };
    const Case cases[] = {
        // Seven marks make no ATX heading; the underline makes the line a heading, so both keep to it.
        {"seven marks over an underline", u"####### Seven \U0001F680\n---\nText",
         u"####### Seven\r\n---  \r\nText\r\n"},
        {"indented code after a blank line", u"Intro\n\n    # not a heading \U0001F680 ( a + b )",
         u"Intro\r\n\r\n    # not a heading \U0001F680 ( a + b )\r\n"},
        {"a heading indented two spaces, with a rule under it", u"Intro\n  # Indented \U0001F680\n---\nText",
         u"Intro\r\n  # Indented\r\n\r\nText\r\n"},
        {"a heading in a quote", u"> ## Quoted \U0001F680\n> text", u"> ## Quoted\r\n> text\r\n"},
        {"a comment and a rule in a fence", u"```\n# \U0001F680 comment\n---\n```",
         u"```\r\n# \U0001F680 comment\r\n---\r\n```\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToUtf8(RunCleanUpChain(c.answer, ChosenOptions(ListStyle::Normal, true, true))), ToUtf8(c.prepared))
            << c.name;
    }
}

TEST(RunCleanUpChain, SpacedRulesStayRules) {
    struct Case {
        Text input;
        Text kept;
        Text removed;
    };
    const Case cases[] = {
        {u"Above\n\n- - -\n\nBelow", u"Above\r\n\r\n- - -\r\n\r\nBelow", u"Above\r\n\r\nBelow\r\n"},
        {u"Above\n\n* * *\n\nBelow", u"Above\r\n\r\n* * *\r\n\r\nBelow", u"Above\r\n\r\nBelow\r\n"},
        {u"- a\n\n- - -\n\n- b", u"* a\r\n\r\n- - -\r\n\r\n* b", u"* a\r\n\r\n* b\r\n"},
    };
    for (int style = 0; style < 3; ++style) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::PrintToString(c.input) + ", list style " + std::to_string(style));
            EXPECT_EQ(RunCleanUpChain(c.input, ChosenOptions(static_cast<ListStyle>(style), false, false)), c.kept);
            EXPECT_EQ(RunCleanUpChain(c.input, ChosenOptions(static_cast<ListStyle>(style), true, false)), c.removed);
        }
    }
}

TEST(RunCleanUpChain, AnyOtherListStyleIsTheNormalOne) {
    const std::string normal = ReadFixture("normal.md");
    EXPECT_EQ(RunChainOnAnswer(ChosenOptions(static_cast<ListStyle>(3), false, false)), normal);
    EXPECT_EQ(RunChainOnAnswer(ChosenOptions(static_cast<ListStyle>(-1), false, false)), normal);
}

}  // namespace
}  // namespace plumade
