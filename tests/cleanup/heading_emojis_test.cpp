#include "cleanup/heading_emojis.h"

#include "cleanup/cleanup_chain.h"
#include "cleanup_options.h"
#include "cleanup_steps.h"

#include <gtest/gtest.h>

#include <chrono>

namespace plumade {
namespace {

struct Case {
    Text line;
    Text expected;  // the line's result, without its CR LF
};

void ExpectLines(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(RemoveHeadingEmojis(c.line), c.expected + u"\r\n") << "line: " << testing::PrintToString(c.line);
    }
}

TEST(RemoveHeadingEmojis, WorkedExamples) {
    ExpectLines({
        {u"## \U0001F680 Launch Plan", u"## Launch Plan"},
        {u"### Results \u2705", u"### Results"},
        {u"## Step 1 \u2014 \U0001F527 Setup", u"## Step 1 \u2014 Setup"},
        {u"##   Title   with   spaces", u"## Title with spaces"},
        {u"## \U0001F468\u200D\U0001F4BB Dev", u"## Dev"},
        // U+2139 lies outside the ranges; only the variation selector goes.
        {u"## \u2139\uFE0F Info", u"## \u2139 Info"},
        // A flag goes whole.
        {u"## \U0001F1EC\U0001F1E7 English", u"## English"},
        {u"# \U0001F3AF", u"# \U0001F3AF"},
        {u"#NoSpace \U0001F680", u"#NoSpace \U0001F680"},
        // Seven marks make no heading.
        {u"####### Seven \U0001F31F", u"####### Seven \U0001F31F"},
    });
}

TEST(RemoveHeadingEmojis, SpacingOfTheHeading) {
    ExpectLines({
        {u"  ## \U0001F680 Indented", u"  ## Indented"},
        {u"#\tPlain", u"# Plain"},
        {u"#    Plain", u"# Plain"},
        {u"# Plain  ", u"# Plain"},
        {u"# A\tB", u"# A\tB"},
        {u"# A\t\tB  C \t D", u"# A B C D"},
        // Removing an emoji between two spaces leaves one space.
        {u"# A \u2B50 B", u"# A B"},
    });
}

TEST(RemoveHeadingEmojis, WhatTheRangesHold) {
    ExpectLines({
        // Symbols in the ranges that are not emoji go as well.
        {u"# \u25A0 Box \u2318 Key", u"# Box Key"},
        {u"# \u2600\u2700\u27BF\u2B00\u2BFF\u23FF\U0001FAFF\U0001F300 Edges", u"# Edges"},
        {u"# \U0001F0A1 \U0001F170 \u00A9\u00AE\u203C\u2122\u2190\u21FF Kept",
         u"# \U0001F0A1 \U0001F170 \u00A9\u00AE\u203C\u2122\u2190\u21FF Kept"},
    });
}

// Keycaps, flags and joined sequences go whole: no digit, selector,
// combining keycap or lone half of a flag is left behind.
TEST(RemoveHeadingEmojis, SequencesGoWhole) {
    ExpectLines({
        {u"# 1\uFE0F\u20E3 First", u"# First"},
        {u"## 2\uFE0F\u20E3 Build", u"## Build"},
        {u"# #\uFE0F\u20E3 Tags *\u20E3", u"# Tags"},
        {u"# \U0001F1F5\U0001F1EA Lima", u"# Lima"},
        {u"# \U0001F1EA\U0001F1F8\U0001F1EB\U0001F1F7 Two flags", u"# Two flags"},
        // A black flag with tag characters: Scotland.
        {u"## \U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F Scotland", u"## Scotland"},
        {u"## \U0001F469\U0001F3FD\u200D\U0001F680 Crew", u"## Crew"},
        {u"## \U0001F3F3\uFE0F\u200D\U0001F308 Pride", u"## Pride"},
        // Digits that are no keycap stay.
        {u"# 2024 Results \U0001F4CA", u"# 2024 Results"},
        {u"# \U0001F1F5 alone", u"# \U0001F1F5 alone"},
    });
}

TEST(RemoveHeadingEmojis, HeadingWithoutTextLeftStaysAsItWas) {
    ExpectLines({
        {u"##  \U0001F680  \u2705 ", u"##  \U0001F680  \u2705 "},
        {u"#   ", u"#   "},
        {u"#", u"#"},
    });
}

// A comment line in a code block looks like a heading but is code.
TEST(RemoveHeadingEmojis, OnlyHeadingLinesOutsideCodeChange) {
    const Text input =
        u"\U0001F680 Not a heading  here\n"
        u"```bash\r"
        u"# \U0001F527 comment in a script\r\n"
        u"```\r\n"
        u"## \U0001F4CA Data";
    EXPECT_EQ(RemoveHeadingEmojis(input),
              u"\U0001F680 Not a heading  here\r\n"
              u"```bash\r\n"
              u"# \U0001F527 comment in a script\r\n"
              u"```\r\n"
              u"## Data\r\n");
    EXPECT_EQ(RemoveHeadingEmojis(u""), u"");
}

// Every step on, in every list style: the lines of a code block stay as written.
TEST(RemoveHeadingEmojis, CodeBlocksComeOutOfTheWholeChainUnchanged) {
    const Text blocks[] = {
        u"```\r\n#   install  deps\r\n```",
        u"~~~bash\r\n# \U0001F527  build   it \u2705\r\n---\r\n- not an item\r\n~~~",
        u"* step\r\n\r\n  ```sh\r\n  #   nested   comment\r\n  ```",
    };
    for (const ListStyle style : {ListStyle::Normal, ListStyle::KeepEmoji, ListStyle::EmojiOnly}) {
        for (const Text& block : blocks) {
            const Text answer = u"## \U0001F680 Title\r\n\r\n" + block + u"\r\n\r\nAfter\r\n";
            const Text result = RunCleanUpChain(answer, ChosenOptions(style, true, true));
            EXPECT_NE(result.find(block + u"\r\n"), Text::npos) << testing::PrintToString(result);
            EXPECT_EQ(result.rfind(u"## Title\r\n", 0), 0u) << testing::PrintToString(result);
        }
    }
}

TEST(RemoveHeadingEmojis, LargeTextsStayLinear) {
    Text text;
    for (int i = 0; i < 200000; ++i) text += u"## \U0001F680   Part  \u2705\r\nSome text under it.\r\n";  // about 8 MB
    text += u"# " + Text(1000000, u' ') + u"x" + Text(1000000, u' ') + u"y";
    const auto start = std::chrono::steady_clock::now();
    const Text result = RemoveHeadingEmojis(text);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(result.substr(0, 30), u"## Part\r\nSome text under it.\r\n");
    const Text tail = u"## Part\r\nSome text under it.\r\n# x y\r\n";
    EXPECT_EQ(result.substr(result.size() - tail.size()), tail);
    EXPECT_EQ(result.size(), 200000 * 30 + 7);
    EXPECT_LT(elapsed, std::chrono::seconds(10));
}

}  // namespace
}  // namespace plumade
