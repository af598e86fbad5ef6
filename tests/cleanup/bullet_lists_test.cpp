#include "cleanup/bullet_lists.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "cut_lines.h"
#include "cleanup_steps.h"

namespace plumade {
namespace {

// Every line followed by CR LF, as the step writes its result.
Text CrLfLines(const std::vector<Text>& lines) {
    Text text;
    for (const Text& line : lines) text += line + u"\r\n";
    return text;
}

// An input text and the lines the step gives for it.
struct LinesCase {
    const char* name;
    Text input;
    std::vector<Text> output;
};

Text Normalize(const Text& text, ListStyle style) { return NormalizeBulletLists(text, style); }
constexpr ListStyle kNormal = ListStyle::Normal;
constexpr ListStyle kKeepEmoji = ListStyle::KeepEmoji;
constexpr ListStyle kEmojiOnly = ListStyle::EmojiOnly;

// The emoji marks the one item that is done, so the normal style keeps it too.
TEST(NormalizeBulletLists, ListAfterParagraphInEachStyle) {
    const Text input = u"Here are the steps:\n- Install\n- Configure\n\u2705 Done\nThanks";
    EXPECT_EQ(Normalize(input, kNormal), CrLfLines({u"Here are the steps:", u"", u"* Install", u"* Configure",
                                                    u"* \u2705 Done", u"", u"Thanks"}));
    EXPECT_EQ(Normalize(input, kKeepEmoji), CrLfLines({u"Here are the steps:", u"", u"* Install", u"* Configure",
                                                       u"* \u2705 Done", u"", u"Thanks"}));
    const Text emojiOnly = CrLfLines(
        {u"Here are the steps:", u"", u"* Install", u"* Configure", u"\n\u2705 Done", u"", u"Thanks"});
    EXPECT_EQ(Normalize(input, kEmojiOnly), emojiOnly);
}

TEST(NormalizeBulletLists, HardBreakBetweenOrdinaryLinesOnly) {
    EXPECT_EQ(Normalize(u"Line one\r\nLine two\r\n\r\n# Heading\r\nText under it\r\nMore text", kNormal),
              CrLfLines({u"Line one  ", u"Line two", u"", u"# Heading", u"Text under it  ", u"More text"}));
}

TEST(NormalizeBulletLists, EmojiOnlyItemsBecomeParagraphsWhenCutAgain) {
    const Text result = Normalize(u"\u2705 a\n\u274C b\n- c", kEmojiOnly);
    EXPECT_EQ(result, Text(u"\n\u2705 a\r\n\n\u274C b\r\n* c\r\n\r\n"));
    EXPECT_EQ(CutLines(result), (Lines{u"", u"\u2705 a", u"", u"\u274C b", u"* c", u""}));
}

// Each line twice: a list of two items led by the same emoji, whose emoji the style decides on.
TEST(NormalizeBulletLists, ItemEntryDependsOnStyle) {
    struct Case {
        Text line;
        Text normal, keepEmoji, emojiOnly;
    };
    const Text fire2 = u"\U0001F525\U0001F525";
    const Case cases[] = {
        {fire2 + u" Hot", u"* Hot", u"* " + fire2 + u" Hot", u"\n" + fire2 + u" Hot"},
        {u"\u2714\uFE0F Ok", u"* Ok", u"* \u2714\uFE0F Ok", u"\n\u2714\uFE0F Ok"},
        {u"\u00A9 2024 Velmora", u"* 2024 Velmora", u"* \u00A9 2024 Velmora", u"\n\u00A9 2024 Velmora"},
        {u"  \u2705\t\tDone  ", u"* Done  ", u"* \u2705 Done  ", u"\n\u2705 Done  "},
        // A plain item keeps an emoji in its text whatever the style.
        {u"- \u2705 Done", u"* \u2705 Done", u"* \u2705 Done", u"* \u2705 Done"},
        {u"   \u2013 nested", u"* nested", u"* nested", u"* nested"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.line));
        const Text list = c.line + u"\n" + c.line;
        EXPECT_EQ(Normalize(list, kNormal), CrLfLines({c.normal, c.normal, u""}));
        EXPECT_EQ(Normalize(list, kKeepEmoji), CrLfLines({c.keepEmoji, c.keepEmoji, u""}));
        EXPECT_EQ(Normalize(list, kEmojiOnly), CrLfLines({c.emojiOnly, c.emojiOnly, u""}));
    }
}

TEST(NormalizeBulletLists, ListBoundariesAndOrdinaryLines) {
    const LinesCase cases[] = {
        {"empty text", u"", {}},
        {"list on the first line", u"- a\nb", {u"* a", u"", u"b"}},
        {"text ends inside a list", u"x\n- a", {u"x", u"", u"* a", u""}},
        {"blank line already before the list", u"x\n\n- a", {u"x", u"", u"* a", u""}},
        {"empty line splits a list", u"- a\n\n+ b", {u"* a", u"", u"", u"* b", u""}},
        // No hard break before an item: it would only add an empty line to the item above.
        {"numbered items", u"1. one\n2. two", {u"1. one", u"2. two"}},
        {"paragraph before numbered items", u"Steps:\n1) one\n  10. two\nend", {u"Steps:", u"1) one", u"  10. two  ", u"end"}},
        {"paragraph before an empty item", u"a\n- \nb", {u"a", u"-   ", u"b"}},
        {"bullet U+2022", u"\u2022 a\n\u2022 b", {u"\u2022 a  ", u"\u2022 b"}},
        {"heart with selector", u"\u2764\uFE0F Love\nx", {u"\u2764\uFE0F Love  ", u"x"}},
        {"heart without selector", u"\u2764 Love\n\u2764 Hate\nx", {u"* Love", u"* Hate", u"", u"x"}},
        {"ZWJ sequence", u"\U0001F468\u200D\U0001F4BB Dev\nx", {u"\U0001F468\u200D\U0001F4BB Dev  ", u"x"}},
        {"keycap", u"1\uFE0F\u20E3 One\nx", {u"1\uFE0F\u20E3 One  ", u"x"}},
        {"hyphen without space", u"-a\nb", {u"-a  ", u"b"}},
        {"hyphen and space only", u"- \nb", {u"-   ", u"b"}},
        {"lone emoji", u"\u2705\nb", {u"\u2705  ", u"b"}},
        {"emoji and one space", u"\u2705 \nb", {u"\u2705   ", u"b"}},
        // The white space after the marker gives its last character up to the item text.
        {"emoji and three spaces", u"\u2705   \n\u2705   \nb", {u"*  ", u"*  ", u"", u"b"}},
        {"em dash is no marker", u"\u2014 a\nb", {u"\u2014 a  ", u"b"}},
        {"table rows", u"|a|\n|-|\n|b|", {u"|a|  ", u"|-|  ", u"|b|"}},
        {"trailing spaces kept", u"a  \nb", {u"a    ", u"b"}},
        {"white space only line", u"a\n \t \nb", {u"a", u" \t ", u"b"}},
        {"indented heading", u"  # T\nx", {u"  # T", u"x"}},
        {"seven hashes are ordinary", u"####### T\nx", {u"####### T  ", u"x"}},
        {"heading after text", u"x\n## T", {u"x", u"## T"}},
        {"mixed line breaks", u"a\rb\r\nc", {u"a  ", u"b  ", u"c"}},
    };
    for (const LinesCase& c : cases) {
        EXPECT_EQ(Normalize(c.input, kNormal), CrLfLines(c.output)) << c.name;
    }
}

// Emoji that tell the items of a list apart are content and stay in every
// style; the same emoji on every item of a level is decoration, which the
// style decides on. An emoji line that opens no list of emoji items (alone, or
// a label over plain items) is no item at all.
TEST(NormalizeBulletLists, EmojiThatCarryMeaningStay) {
    const LinesCase cases[] = {
        {"pros and cons", u"\u2705 Fast charging\n\u274C Expensive",
         {u"* \u2705 Fast charging", u"* \u274C Expensive", u""}},
        {"traffic lights", u"\U0001F7E2 on track\n\U0001F7E1 late\n\U0001F534 blocked",
         {u"* \U0001F7E2 on track", u"* \U0001F7E1 late", u"* \U0001F534 blocked", u""}},
        {"differing emoji across a blank line", u"\u2705 a\n\n\u274C b",
         {u"* \u2705 a", u"", u"", u"* \u274C b", u""}},
        {"one emoji among plain items", u"- a\n\u2705 b", {u"* a", u"* \u2705 b", u""}},
        {"one emoji item with items under it", u"\U0001F3AF Goals\n  - a",
         {u"* \U0001F3AF Goals", u"    * a", u""}},
        {"levels judged apart", u"- Phone A\n  \u2705 Fast\n  \u274C Pricey\n- Phone B",
         {u"* Phone A", u"  * \u2705 Fast", u"  * \u274C Pricey", u"* Phone B", u""}},
        {"the same emoji on every item", u"\U0001F539 a\n\U0001F539 b", {u"* a", u"* b", u""}},
        {"across a blank line too", u"\U0001F4CC a\n\n\U0001F4CC b", {u"* a", u"", u"", u"* b", u""}},
        {"with and without a selector", u"\u2714\uFE0F a\n\u2714 b", {u"* a", u"* b", u""}},
        {"in two skin tones", u"\U0001F44D\U0001F3FD a\n\U0001F44D b", {u"* a", u"* b", u""}},
        {"decoration under content", u"\u2705 a\n  \U0001F539 x\n  \U0001F539 y\n\u274C b",
         {u"* \u2705 a", u"    * x", u"    * y", u"* \u274C b", u""}},
        {"a warning between paragraphs", u"Copy first.\n\n\u26A0\uFE0F Careful: no undo.\n\nThen switch.",
         {u"Copy first.", u"", u"\u26A0\uFE0F Careful: no undo.", u"", u"Then switch."}},
        {"a conclusion", u"\U0001F449 So the answer is 42.", {u"\U0001F449 So the answer is 42."}},
        {"a label over a paragraph", u"\U0001F3AF **Summary:**\n\nUse it.",
         {u"\U0001F3AF **Summary:**", u"", u"Use it."}},
        {"a label right over plain items", u"\U0001F3AF **Summary:**\n- a\n- b",
         {u"\U0001F3AF **Summary:**", u"", u"* a", u"* b", u""}},
        {"a label over plain items after a blank line", u"\U0001F3AF **Summary:**\n\n- a\n- b",
         {u"\U0001F3AF **Summary:**", u"", u"* a", u"* b", u""}},
        {"a closing line after plain items and a blank line", u"- a\n- b\n\n\U0001F449 So b.",
         {u"* a", u"* b", u"", u"", u"\U0001F449 So b."}},
        {"a decorated line over its paragraph", u"\U0001F539 **Step 1**\nRun it.",
         {u"\U0001F539 **Step 1**  ", u"Run it."}},
        {"a copyright line", u"Text\n\u00A9 2024 Velmora", {u"Text  ", u"\u00A9 2024 Velmora"}},
    };
    for (const LinesCase& c : cases) {
        EXPECT_EQ(Normalize(c.input, kNormal), CrLfLines(c.output)) << c.name;
    }
    // No style makes a list of a line on its own.
    for (const ListStyle style : {kKeepEmoji, kEmojiOnly}) {
        EXPECT_EQ(Normalize(u"Intro\n\n\u26A0\uFE0F Careful\n\nEnd", style),
                  CrLfLines({u"Intro", u"", u"\u26A0\uFE0F Careful", u"", u"End"}));
    }
}

// Code blocks and code spans pass unchanged: no item, no hard break inside
// them or on a fence, and nothing put between the lines of a code span.
TEST(NormalizeBulletLists, CodeIsNeverRewritten) {
    const LinesCase cases[] = {
        {"fence with a space before its info string", u"``` python\n- x", {u"``` python", u"- x"}},
        {"block between paragraphs", u"a\n  ~~~\n- x\n\u2705 y\nz\n  ~~~\nb\nc",
         {u"a", u"  ~~~", u"- x", u"\u2705 y", u"z", u"  ~~~", u"b  ", u"c"}},
        {"code span as marker", u"` x` is code\nnext", {u"` x` is code  ", u"next"}},
        {"code span over two lines", u"- see `a\nb` c\nd", {u"* see `a", u"b` c", u"", u"d"}},
        {"paragraph over a code span", u"x `a\nb` y\nz", {u"x `a", u"b` y  ", u"z"}},
        {"reference definitions", u"[a]: https://a.org\n[b]: https://b.org\ntext",
         {u"[a]: https://a.org", u"[b]: https://b.org", u"text"}},
    };
    for (const LinesCase& c : cases) {
        EXPECT_EQ(Normalize(c.input, kNormal), CrLfLines(c.output)) << c.name;
        EXPECT_EQ(Normalize(c.input, kEmojiOnly), CrLfLines(c.output)) << c.name;
    }
}

// A nested item keeps its place under the item above it, whatever marker that
// item had; an item with nothing above it starts at the margin, as before.
TEST(NormalizeBulletLists, NestingIsKept) {
    const LinesCase cases[] = {
        {"sub-items of a numbered item, one numbered list",
         u"1. Launch\n   - Newsletter\n   - Posts\n2. Check errors",
         {u"1. Launch", u"   * Newsletter", u"   * Posts", u"2. Check errors"}},
        {"three levels", u"- a\n    - b\n        + c\n- d",
         {u"* a", u"    * b", u"        * c", u"* d", u""}},
        {"a TAB counts to the next multiple of four", u"- a\n\t- b", {u"* a", u"    * b", u""}},
        // Under an emoji item the content starts after "* " now, not after the emoji.
        {"under an emoji item", u"\U0001F525\U0001F525 Hot\n   - tip\n\U0001F525\U0001F525 Warm",
         {u"* Hot", u"  * tip", u"* Warm", u""}},
        {"extra spaces after the parent's marker", u"-   a\n    - b", {u"* a", u"  * b", u""}},
        {"an indented item with nothing above it", u"text\n\n   - a", {u"text", u"", u"* a", u""}},
        // Four spaces after a blank line make code, not an item.
        {"indented code", u"text\n\n    - a", {u"text", u"", u"    - a"}},
    };
    for (const LinesCase& c : cases) EXPECT_EQ(Normalize(c.input, kNormal), CrLfLines(c.output)) << c.name;
    EXPECT_EQ(Normalize(u"\U0001F525 Hot\n  - tip", kKeepEmoji), CrLfLines({u"* \U0001F525 Hot", u"    * tip", u""}));
}

// Code inside a list item is code: no item made and no line break added in
// it, and the list goes on after it. A formula is never a list.
TEST(NormalizeBulletLists, CodeAndFormulasInsideLists) {
    const LinesCase cases[] = {
        {"fence four spaces under a numbered item",
         u"1. Step:\n    ```c\n    /*\n     * Returns a heap string.\n     */\n    ```\n2. Next",
         {u"1. Step:", u"    ```c", u"    /*", u"     * Returns a heap string.", u"     */", u"    ```", u"2. Next"}},
        {"indented code under an item", u"1. Build:\n\n        make all\n        - make install\n2. Then",
         {u"1. Build:", u"", u"        make all", u"        - make install", u"2. Then"}},
        {"YAML in a fence under a bullet", u"- Cache:\n    ```yaml\n    - uses: actions/cache@v4\n    ```\n- Done",
         {u"* Cache:", u"    ```yaml", u"    - uses: actions/cache@v4", u"    ```", u"* Done", u""}},
        {"fence in a block quote", u"> ```\n> a\n> b\n> ```", {u"> ```", u"> a", u"> b", u"> ```"}},
        // The same lines outside code are text: items, and hard breaks.
        {"deeper lines without a blank line are text", u"1. Build:\n        make all\n        - make install",
         {u"1. Build:  ", u"        make all", u"        * make install"}},
        {"a quote without a fence", u"> a\n> b", {u"> a  ", u"> b"}},
        {"dollar formula", u"$$\nS = a + b\n- c\n$$\n- d",
         {u"$$  ", u"S = a + b", u"- c  ", u"$$", u"", u"* d", u""}},
        {"TeX display formula", u"\\[\n- c\n\\]", {u"\\[", u"- c  ", u"\\]"}},
        {"bare environment", u"\\begin{align}\n- c &= 1\n\\end{align}",
         {u"\\begin{align}", u"- c &= 1  ", u"\\end{align}"}},
        // A "$$" that nothing closes is no formula, so the list is still read.
        {"unclosed dollar line", u"$$\n- c", {u"$$", u"", u"* c", u""}},
    };
    for (const LinesCase& c : cases) EXPECT_EQ(Normalize(c.input, kNormal), CrLfLines(c.output)) << c.name;
}

TEST(MatchBullets, MarkerAndItemText) {
    struct Case {
        Text line;
        bool emoji;
        BulletMatch expected;
    };
    const Case cases[] = {
        {u"- a", false, {true, u"-", u"a"}},
        {u"\u2013 a", false, {true, u"\u2013", u"a"}},
        {u"\t*  a b  ", false, {true, u"*", u"a b  "}},
        {u"+ a", false, {true, u"+", u"a"}},
        {u"-a", false, {}},
        {u"- ", false, {}},
        // A rule is no item.
        {u"- - -", false, {}},
        {u" * * * ", false, {}},
        {u"- - x", false, {true, u"-", u"- x"}},
        {u"\u2764 Love", true, {true, u"\u2764", u"Love"}},
        {u"\u2764\uFE0F Love", true, {}},
        {u"\u27A1\uFE0F Next", true, {true, u"\u27A1\uFE0F", u"Next"}},
        {u"\u26A0\uFE0F\u2B50 Mind", true, {true, u"\u26A0\uFE0F\u2B50", u"Mind"}},
        {u"\U0001F525\U0001F525 Hot", true, {true, u"\U0001F525\U0001F525", u"Hot"}},
        {u"^ caret", true, {true, u"^", u"caret"}},  // Modifier Symbol
        {u"` tick", true, {true, u"`", u"tick"}},    // the other ASCII one
        {u"\u2022 a", true, {}},
        {u"- \u2705 a", true, {}},
        {u"\u2705", true, {}},
    };
    for (const Case& c : cases) {
        const BulletMatch match = c.emoji ? MatchEmojiBullet(c.line) : MatchPlainBullet(c.line);
        SCOPED_TRACE(testing::PrintToString(c.line));
        EXPECT_EQ(match.matched, c.expected.matched);
        EXPECT_EQ(match.marker, c.expected.marker);
        EXPECT_EQ(match.itemText, c.expected.itemText);
    }
}

}  // namespace
}  // namespace plumade

namespace plumade {
namespace {

// Long runs of emoji that are not followed by white space must not make the
// pattern search explode; the same runs followed by a space are still items.
TEST(MatchBullets, LongEmojiRunsStayFast) {
    for (const Text& unit : {Text(u"\U0001F525"), Text(u"\u274C"), Text(u"\u2B50"), Text(u"\u26A0\uFE0F")}) {
        Text run;
        for (int i = 0; i < 2000; ++i) run += unit;
        const auto start = std::chrono::steady_clock::now();
        const Text notAnItem = run + u"x";
        EXPECT_FALSE(MatchEmojiBullet(notAnItem).matched);
        const Text itemLine = run + u" Hot";
        const BulletMatch item = MatchEmojiBullet(itemLine);
        EXPECT_TRUE(item.matched);
        EXPECT_EQ(item.marker, run);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    }
}

}  // namespace
}  // namespace plumade
