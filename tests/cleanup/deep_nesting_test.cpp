#include "cleanup/deep_nesting.h"

#include <gtest/gtest.h>

#include <string>

#include "repeated_text.h"
#include "text/utf.h"

namespace plumade {
namespace {

// The lines as the step leaves them, joined by LF for readable failures.
std::string Escaped(const std::string& answer) {
    const Text text = FromUtf8(answer).text;
    Document document = ReadDocument(text);
    EscapeDeepNesting(document);
    std::string out;
    for (const DocumentLine& line : document.lines) out += ToUtf8(Text(line.text)) + "\n";
    return out;
}

TEST(EscapeDeepNesting, LeavesWhatPandocReadsQuicklyAsItIs) {
    const char* const unchanged[] = {
        "A [link](https://example.org/) and ![image](a.png) and [![badge](b.svg)](https://example.org/).\n",
        "[text][ref] and [^1] and <https://example.org/> and [see @doe, p. 3].\n",
        "Code `a[b` and ``x ` y`` stay; `[` too.\n",
        "```\n[[[[[[[[ ` <span>\n```\n",
        "Math $[0, 1)$ and $$[a, b[$$ and an escaped \\$ sign.\n",
        "<div>\n\nText <span>kept <b>bold</b></span> <br> <img src=\"x\"> <hr/>\n\n</div>\n",
        "> > > quoted\n\n- a\n  - b\n    - c\n",
        "Escaped \\[x\\] and \\` and a < b > c.\n",
        "Formulas \\(x\\) and \\[y\\], <!-- a note -->, <a\nhref=\"#t\">a tag</a> over two lines.\n",
        "R&D, Q&A, &amp; &#91; &#x1F600; a&&b, [x](https://example.org/?a=1&b=2) and\n",
        "<a href=\"https://example.org/?query=first&and_a_parameter_name_past_thirty_two=1\">t</a>\n",
        "\\(\\begin{pmatrix}1&2&3\\\\4&5&6\\\\7&8&9\\\\10&11&12\\\\13&14&15\\end{pmatrix}\\)\n",
    };
    for (const char* answer : unchanged) EXPECT_EQ(Escaped(answer), answer);
}

TEST(EscapeDeepNesting, MakesOpenersNothingClosesAndDeepNestingText) {
    const struct {
        std::string answer;
        std::string escaped;
    } cases[] = {
        // An opener that nothing in its paragraph closes.
        {"a [b\n\n]\n", "a &#91;b\n\n]\n"},
        {"one ` tick and ``` three\n", "one \\` tick and \\`\\`\\` three\n"},
        {"<span>open <span>closed</span>\n", "&lt;span>open <span>closed</span>\n"},
        {"<span>a\n\n</span>\n", "&lt;span>a\n\n</span>\n"},  // a span ends with its paragraph
        {"<details>\n\n<summary>x</summary>\n", "&lt;details>\n\n<summary>x</summary>\n"},
        {"# [heading\n\ntext]\n", "# &#91;heading\n\ntext]\n"},
        {"Escaped \\[ and \\` and a < b > c.\n", "Escaped &#91; and \\` and a < b > c.\n"},
        {"a \\(x\n\nb\\)\n", "a &#40;x\n\nb\\)\n"},
        {"a \\[x and \\(y\\)\n", "a &#91;x and \\(y\\)\n"},
        {"[a](b [c](d)\n\n)\n", "[a](b [c](d)\n\n)\n"},
        {"[a](b [c](d\n\n)\n", "[a]&#40;b [c]&#40;d\n\n)\n"},
        {"<!-- never ended -> <b>x</b>\n", "&lt;!-- never ended -> <b>x</b>\n"},
        {"<a href=\"x\" and <http:x\n\n>\n", "&lt;a href=\"x\" and &lt;http:x\n\n>\n"},
        // An "&" that a long word follows, with no ";" to end a reference.
        {"&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&\n",
         "\\&\\&\\&\\&\\&\\&\\&\\&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&\n"},
        {"https://example.org/?a=1&tracking_parameter_longer_than_a_reference=x\n",
         "https://example.org/?a=1\\&tracking_parameter_longer_than_a_reference=x\n"},
        // Brackets past the second level, both of each pair.
        {"[[[[x]]]]\n", "[[&#91;&#91;x&#93;&#93;]]\n"},
        {"[a [b [c] d] e]\n", "[a [b &#91;c&#93; d] e]\n"},
        {"[a\nb [c [d] e] f]\n", "[a\nb [c &#91;d&#93; e] f]\n"},  // across the lines of a paragraph
        // Blocks past the deepest level.
        {Repeat(">", kDeepestBlocks + 2) + " x\n", Repeat(">", kDeepestBlocks) + "\\>> x\n"},
        {Repeat("<div>", kDeepestBlocks + 1) + "x" + Repeat("</div>", kDeepestBlocks + 1) + "\n",
         Repeat("<div>", kDeepestBlocks) + "&lt;div>x&lt;/div>" + Repeat("</div>", kDeepestBlocks) + "\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(Escaped(c.answer), c.escaped) << c.answer;
}

// Past kManyBrackets, a group stays a group only where Pandoc may read a link
// (or a footnote, a citation, a box, a span) out of it.
TEST(EscapeDeepNesting, ManyBracketGroupsKeepOnlyThoseThatMayLink) {
    const std::string many = Repeat("[[y]] ", kManyBrackets / 2 + 1) + "\n\n";
    const std::string text = "&#91;&#91;y&#93;&#93; ";
    EXPECT_EQ(Escaped(many), Repeat(text, kManyBrackets / 2 + 1) + "\n\n");
    const std::string kept =
        "[a](https://example.org/) ![b](c.png) [d][e] [f]{.g} [^h] [see @doe] [-@doe] [Defined] [The Heading]\n"
        "- [ ] box\n- [x] box\n\n"
        "# The heading\n\n"
        "[defined]: https://example.org/\n";
    EXPECT_EQ(Escaped(many + kept), Repeat(text, kManyBrackets / 2 + 1) + "\n\n" + kept);
    EXPECT_EQ(Escaped(many + "array[i] and [nothing] here\n"),
              Repeat(text, kManyBrackets / 2 + 1) + "\n\narray&#91;i&#93; and &#91;nothing&#93; here\n");
    // Below the mark, every group stays as it is.
    EXPECT_EQ(Escaped(Repeat("[[y]] ", kManyBrackets / 2) + "\n"), Repeat("[[y]] ", kManyBrackets / 2) + "\n");
}

TEST(EscapeDeepNesting, ListItemsPastTheDeepestLevelBecomeText) {
    const size_t deepest = kDeepestBlocks;
    std::string answer;
    for (size_t level = 0; level <= deepest; ++level) answer += Repeat("  ", level) + "- x\n";
    answer += Repeat("  ", deepest + 1) + "1. x\n";
    const std::string escaped = Escaped(answer);
    EXPECT_NE(escaped.find("\n" + Repeat("  ", deepest - 1) + "- x\n"), std::string::npos);
    EXPECT_NE(escaped.find("\n" + Repeat("  ", deepest) + "\\- x\n"), std::string::npos);
    EXPECT_NE(escaped.find("\n" + Repeat("  ", deepest + 1) + "1\\. x\n"), std::string::npos);
}

TEST(EscapeDeepNesting, CodeSpansAfterAnEditKeepTheirPlace) {
    // The spans move with the text the edits add; a later step would see them.
    const Text text = FromUtf8("a [b `c[` d\n").text;
    Document document = ReadDocument(text);
    EscapeDeepNesting(document);
    const DocumentLine& line = document.lines[0];
    ASSERT_EQ(line.spans.size(), 1u);
    EXPECT_EQ(ToUtf8(Text(line.text.substr(line.spans[0].begin, line.spans[0].end - line.spans[0].begin))), "`c[`");
}

}  // namespace
}  // namespace plumade
