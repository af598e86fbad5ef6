// Each rule of the clean-up, and where its marks land in the editor's text:
// on the characters it rewrites, with their kind and what they become.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/cleanup_changes.h"
#include "cleanup_options.h"
#include "text/utf.h"

namespace plumade {
namespace {

// kind is compared with the ChangeKind's singular name, and becomes with the change's replacement
// text.
struct ExpectedMark {
    Text marked;  // the characters marked; the first place the text holds them
    std::string kind;
    Text becomes;
};

// rule names the row in SCOPED_TRACE; marks lists the expected changes in the order
// FindCleanUpChanges returns them.
struct MarkCase {
    const char* rule;
    Text editorText;
    CleanUpOptions options;
    std::vector<ExpectedMark> marks;
};

// Value-initialised options are the default case; each named set below differs from the others
// only in the arguments given to ChosenOptions.
const CleanUpOptions kDefault{};
const CleanUpOptions kKeepEmoji = ChosenOptions(ListStyle::KeepEmoji, false, false);
const CleanUpOptions kEmojiOnly = ChosenOptions(ListStyle::EmojiOnly, false, false);
const CleanUpOptions kRemoveRules = ChosenOptions(ListStyle::Normal, true, false);
const CleanUpOptions kRemoveHeadingEmojis = ChosenOptions(ListStyle::Normal, false, true);

// Texts are compared and printed as UTF-8, so a failure shows readable characters instead of
// UTF-16 units.
std::string Printed(const Text& text) { return ToUtf8(text); }

// An empty marks list means the rule must leave that text unmarked, as for changes of layout only.
// Rows with several marks expect them in the order they stand in the text.
const MarkCase kCases[] = {
    {"plain bullets", u"Steps:\n- Install\n\u2013 Configure\n+ Run\n* Keep\n", kDefault,
     {{u"-", "list item", u"*"},
      {u"\u2013", "list item", u"*"},
      {u"+", "list item", u"*"}}},
    {"an indented bullet loses its indentation unmarked", u"Text\n\n   - nested item\n", kDefault,
     {{u"-", "list item", u"*"}}},
    {"indented code is left alone", u"Text\n\n    - code \\(x\\)\n", kDefault, {}},
    {"emoji bullets, the same emoji dropped", u"Intro\n\n\u2705 Done\n\u2705 Tested\n", kDefault,
     {{u"\u2705", "list item", u"*"}, {u"\u2705", "list item", u"*"}}},
    {"emoji bullets, emoji that differ kept", u"Intro\n\n\u2705 Fast\n\u274C Loud\n", kDefault,
     {{u"\u2705", "list item", u"*"}, {u"\u274C", "list item", u"*"}}},
    {"emoji bullets, emoji kept", u"Intro\n\n\U0001F525 Hot\n\U0001F525 Warm\n", kKeepEmoji,
     {{u"\U0001F525", "list item", u"*"}, {u"\U0001F525", "list item", u"*"}}},
    {"emoji bullets as their own paragraphs are layout", u"Intro\n\n\u2705 Done\n\u2705 Tested\n", kEmojiOnly, {}},
    {"an emoji line on its own is no change", u"Intro\n\n\u26A0\uFE0F Careful: no undo.\n\nEnd\n", kDefault, {}},
    {"a list under a quoted paragraph is layout", u"> Invalid if:\n> - late\n", kDefault, {}},
    {"hard line breaks are layout", u"Line one\nLine two\n\n# Heading\nText under it\n", kDefault, {}},
    {"inline TeX delimiters", u"Inline \\(x^2\\) here", kDefault,
     {{u"\\(x^2\\)", "formula", u"$x^2$"}}},
    {"a TeX delimiter before a command", u"so \\(\\Delta = 1\\) here", kDefault,
     {{u"\\(\\Delta = 1\\)", "formula", u"$\\Delta = 1$"}}},
    {"display TeX delimiters inside a line", u"See \\[ x \\] inline", kDefault,
     {{u"\\[ x \\]", "formula", u"$$ x $$"}}},
    {"display TeX delimiter lines", u"a\n\\[\nE = mc^2\n\\]\nb", kDefault,
     {{u"\\[", "formula", u"$$"}, {u"\\]", "formula", u"$$"}}},
    {"bracket lines around a formula", u"The formula:\n[\nx = \\frac{a}{b}\n]\nend", kDefault,
     {{u"[", "formula", u""}, {u"]", "formula", u"$$"}}},
    {"bracketed math", u"see [ a^2 + b^2 = c^2 ] here", kDefault,
     {{u"[ a^2 + b^2 = c^2 ]", "formula", u"$a^2 + b^2 = c^2$"}}},
    {"parenthesised math, prose left alone", u"where ( a+b ) is the sum and (hello) a word, (\u0394H < 0)", kDefault,
     {{u"( a+b )", "formula", u"$a+b$"}}},
    // A step's changes to one line are one mark, from its first changed character to its last.
    {"two formulas on one line", u"both ( x + 1 ) and ( y*2 ) count", kDefault,
     {{u"( x + 1 ) and ( y*2 )", "formula", u"$x + 1$ and $y*2$"}}},
    {"a formula kept in its brackets", u"speed (v = f\\lambda) here", kDefault,
     {{u"v = f\\lambda", "formula", u"$v = f\\lambda$"}}},
    {"a bracket formula alone on its line", u"a\n[ S_n = \\frac{n}{2} ]\nb", kDefault,
     {{u"[ S_n = \\frac{n}{2} ]", "formula", u"$$S_n = \\frac{n}{2}$$"}}},
    {"math in table cells", u"| ( x+1 ) | (note) |", kDefault, {{u"( x+1 )", "formula", u"$x+1$"}}},
    {"rule removed", u"Intro\n\n---\n\nText\n", kRemoveRules, {{u"---", "rule", u""}}},
    {"rule kept without the option", u"Intro\n\n---\n\nText\n", kDefault, {}},
    {"rule under text kept", u"Intro\n---\nText\n", kRemoveRules, {}},
    {"spaced rule removed", u"Intro\n\n- - -\n\nText\n", kRemoveRules, {{u"- - -", "rule", u""}}},
    {"spaced rule kept without the option", u"Intro\n\n* * *\n\nText\n", kDefault, {}},
    // The export drops a leading rule whatever the options; no step does, so it is not marked.
    {"a leading rule without the option", u"---\n# Title\n", kDefault, {}},
    {"heading emoji", u"## \U0001F680 Launch Plan\n### Results \u2705\n", kRemoveHeadingEmojis,
     {{u"\U0001F680", "emoji", u""}, {u"\u2705", "emoji", u""}}},
    {"a variation selector alone", u"## \u2139\uFE0F Info\n", kRemoveHeadingEmojis,
     {{u"\uFE0F", "emoji", u""}}},
    {"a keycap and a flag", u"## 1\uFE0F\u20E3 Install in \U0001F1F5\U0001F1EA\n", kRemoveHeadingEmojis,
     {{u"1\uFE0F\u20E3 Install in \U0001F1F5\U0001F1EA", "emoji", u"Install in"}}},
    {"heading spaces are layout", u"##   Title   with   spaces\n", kRemoveHeadingEmojis, {}},
    {"every kind at once",
     u"---\n## \U0001F680 Plan\n\nSteps:\n- Install\n\u2705 Done\n\nWhere ( a+b ) is the sum.\n\nAnd \\(x^2\\) a square.\n\n---\n\nEnd\n",
     ChosenOptions(ListStyle::Normal, true, true),
     {{u"---", "rule", u""},
      {u"\U0001F680", "emoji", u""},
      {u"-", "list item", u"*"},
      {u"\u2705", "list item", u"*"},
      {u"( a+b )", "formula", u"$a+b$"},
      {u"\\(x^2\\)", "formula", u"$x^2$"},
      {u"---", "rule", u""}}},
    {"heading emoji kept without the option", u"## \U0001F680 Launch\n", kDefault, {}},
};

// Shows each change found as [marked -> becomes], so a wrong count shows what was actually
// reported.
std::string Listed(const Text& editorText, const std::vector<CleanUpChange>& changes) {
    std::string list;
    for (const CleanUpChange& change : changes)
        list += "[" + Printed(editorText.substr(change.start, change.length)) + " -> " + Printed(change.becomes) + "] ";
    return list;
}

// Each expected mark is searched for from the end of the one before, so repeated characters, such
// as two identical emoji bullets, match their own occurrence in turn.
void ExpectMarks(const MarkCase& test) {
    const std::vector<CleanUpChange> changes = FindCleanUpChanges(test.editorText, test.options);
    // The count is asserted first, since the loop pairs changes and expected marks by position.
    ASSERT_EQ(changes.size(), test.marks.size()) << Listed(test.editorText, changes);
    size_t searchFrom = 0;
    for (size_t i = 0; i < changes.size(); ++i) {
        const ExpectedMark& expected = test.marks[i];
        const size_t at = test.editorText.find(expected.marked, searchFrom);
        ASSERT_NE(at, Text::npos) << Printed(expected.marked);
        EXPECT_EQ(changes[i].start, at) << Listed(test.editorText, changes);
        EXPECT_EQ(Printed(test.editorText.substr(changes[i].start, changes[i].length)), Printed(expected.marked));
        // kind->one is the singular name the count uses, such as "list item".
        EXPECT_EQ(changes[i].kind->one, expected.kind) << Printed(expected.marked);
        EXPECT_EQ(Printed(changes[i].becomes), Printed(expected.becomes));
        // In the row with every kind at once, the second "---" search starts past the first rule,
        // so it finds the rule before End.
        searchFrom = at + expected.marked.size();
    }
}

// SCOPED_TRACE attaches the row's rule to every failure inside it, naming which row of the table
// failed.
TEST(CleanUpChangesTest, MarksLandOnTheCharactersEachRuleRewrites) {
    for (const MarkCase& test : kCases) {
        SCOPED_TRACE(test.rule);
        ExpectMarks(test);
    }
}

// Checks the summary: the total, then each kind present, in step order rather than the order
// added, in plural form when its count is above one.
TEST(CleanUpChangesTest, TheCountNamesEachKindThatOccursInTheOrderOfTheSteps) {
    // Kinds are looked up by singular name; an unknown name gives null.
    const std::vector<const ChangeKind*> kinds = ChangeKindsOf();
    const auto kind = [&](const std::string& name) {
        const auto found = std::find_if(kinds.begin(), kinds.end(), [&](const ChangeKind* k) { return k->one == name; });
        return found == kinds.end() ? nullptr : *found;
    };
    const auto changes = [&](std::initializer_list<std::pair<const char*, int>> counts) {
        std::vector<CleanUpChange> list;
        for (const auto& [name, count] : counts)
            for (int i = 0; i < count; ++i) list.push_back({kind(name), 0, 1, u""});
        return list;
    };
    EXPECT_EQ(Printed(DescribeChangeCount({})), "No changes");
    EXPECT_EQ(Printed(DescribeChangeCount(changes({{"rule", 1}}))), "1 change: 1 rule");
    // Fourteen is 1 + 4 + 9, and the kinds come out as list items, formulas, rule although they
    // were added as rule, list items, formulas.
    EXPECT_EQ(Printed(DescribeChangeCount(changes({{"rule", 1}, {"list item", 4}, {"formula", 9}}))),
              "14 changes: 4 list items, 9 formulas, 1 rule");
    // The plural of emoji is the same word, taken from its ChangeKind.
    EXPECT_EQ(Printed(DescribeChangeCount(changes({{"emoji", 2}, {"formula", 3}}))), "5 changes: 3 formulas, 2 emoji");
}

// A step added to the chain shows its changes with the kind its row names,
// with nothing else told about it.
TEST(CleanUpChangesTest, ANewStepsChangesAreMarkedWithItsKind) {
    // Singular name, plural name and a format with %1. The checks below compare kinds by address,
    // so marks from the new step must point at this very object.
    static const ChangeKind kShouted{"shouted word", "shouted words", "Shouted: %1"};
    CleanUpSteps steps = AllCleanUpSteps();
    // The step gets the parsed document and an int it ignores. It rewrites the first quiet on each
    // line and stores the new line through document.written.Keep.
    steps.push_back({"shout",
                     [](Document& document, int) {
                         for (DocumentLine& line : document.lines) {
                             Text text(line.text);
                             const size_t at = text.find(u"quiet");
                             if (at == Text::npos) continue;
                             // Five units replace five, so no other position on the line shifts.
                             text.replace(at, 5, u"QUIET");
                             line.text = document.written.Keep(text);
                         }
                     },
                     &kShouted});
    // Two lines hold quiet, and the formula between them comes from a standard step, so three
    // changes are expected.
    const Text editorText = u"A quiet ( a+b ) day\n\nStill quiet\n";
    const std::vector<CleanUpChange> changes = FindCleanUpChanges(editorText, kDefault, steps);
    // The new step runs after the standard ones, yet its mark on the first line comes first, so
    // changes are ordered by place in the text.
    ASSERT_EQ(changes.size(), 3u) << Listed(editorText, changes);
    EXPECT_EQ(changes[0].kind, &kShouted);
    EXPECT_EQ(Printed(editorText.substr(changes[0].start, changes[0].length)), "quiet");
    EXPECT_EQ(Printed(changes[0].becomes), "QUIET");
    EXPECT_EQ(Printed(editorText.substr(changes[1].start, changes[1].length)), "( a+b )");
    EXPECT_EQ(changes[2].kind, &kShouted);
    // rfind picks the second quiet, on the last line.
    EXPECT_EQ(changes[2].start, editorText.rfind(u"quiet"));
    // Passing the steps lets the count name the new kind; formulas come before shouted words
    // because the new step is last in the chain.
    EXPECT_EQ(Printed(DescribeChangeCount(changes, steps)), "3 changes: 1 formula, 2 shouted words");
}

}  // namespace
}  // namespace plumade
