#include "cleanup/protected_spans.h"

#include "cleanup/answer_structure.h"
#include "cleanup/bullet_lists.h"
#include "cleanup/document.h"
#include "cleanup_steps.h"

#include <gtest/gtest.h>

#include <vector>

namespace plumade {
namespace {

std::vector<Text> ProtectedParts(const Text& text) {
    std::vector<Text> parts;
    for (const Span& span : ReadStructure(text).spans) parts.push_back(text.substr(span.begin, span.end - span.begin));
    return parts;
}

struct Case {
    Text text;
    std::vector<Text> parts;
};

void ExpectParts(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(ProtectedParts(c.text), c.parts) << testing::PrintToString(c.text);
}

TEST(ProtectedSpans, FencedCodeBlocks) {
    ExpectParts({
        {u"a\n```python\nx = [1]\n```\nb", {u"```python\nx = [1]\n```"}},
        {u"``` python\r\n(x+1)\r\n```", {u"``` python\r\n(x+1)\r\n```"}},
        {u"   ~~~\n```\n~~~~ \nz", {u"   ~~~\n```\n~~~~ "}},
        // A shorter fence, another mark or an info string does not close the block.
        {u"````\n```\n~~~~\n```` x\n````\ny", {u"````\n```\n~~~~\n```` x\n````"}},
        // Open to the end of the text, blank lines and the last line break included.
        {u"```sh\necho\n\n\n", {u"```sh\necho\n\n\n"}},
        // Four spaces make indented code, not a fence; two backticks, or a
        // backtick in the info string, make no fence.
        {u"    ```\nx", {u"    ```"}},
        {u"``\nx", {}},
        {u"```a`b\nx", {}},
    });
}

TEST(ProtectedSpans, CodeSpansAsCommonMarkMatchesThem) {
    ExpectParts({
        {u"Use `COUNT(*)` and ``a ` b`` here", {u"`COUNT(*)`", u"``a ` b``"}},
        {u"`a`` b` c", {u"`a`` b`"}},
        {u"an ` alone", {}},
        {u"``` inline ```", {u"``` inline ```"}},
        // A backslash escapes an opening backtick, not a closing one.
        {u"\\`a` b", {}},
        {u"\\``a` b`", {u"`a`"}},
        {u"`a\\` b", {u"`a\\`"}},
        // Across the lines of one paragraph, never out of it.
        {u"`a\nb` c", {u"`a\nb`"}},
        {u"`a\n\nb`", {}},
        {u"`a\n# b`", {}},
        {u"`a\n- b`", {}},
        {u"`a\n1. b`", {}},
        {u"`a\n---\nb`", {}},
        {u"| `a | b` |\n| c` |", {u"`a | b`"}},
    });
}

TEST(ProtectedSpans, LinkSyntaxTheRewritesWouldTakeForMath) {
    ExpectParts({
        {u"A link [docs][ref] here and [docs][].", {u"[docs][ref]", u"[docs][]"}},
        {u"[ref]: https://example.com/a-b \"T (x+1)\"\nnext", {u"[ref]: https://example.com/a-b \"T (x+1)\""}},
        {u"  [ref]: x", {u"[ref]: x"}},
        {u"A claim.[^1] More[^note-2].", {u"[^1]", u"[^note-2]"}},
        {u"[^1]: The note (x+1)", {u"[^1]:"}},
        {u"see <https://example.com/(x+1)> or <mailto:a@b.c>", {u"<https://example.com/(x+1)>", u"<mailto:a@b.c>"}},
        // Not link syntax: inline links, escaped brackets, citations, a definition inside a line.
        {u"[a](b-c) \\[a\\]\\[b\\] [1] [2, 3] x [ref]: y <a b> <x:>", {}},
        {u"[^ 1] [^] [a\nb][c]", {u"[a\nb][c]"}},
        // Inside code nothing else is looked for.
        {u"`[a][b]` [c][d]", {u"`[a][b]`", u"[c][d]"}},
    });
}

TEST(RewriteOutsideSpans, RewritesOnlyTheTextBetweenTheSpansAndMovesThem) {
    const Text text = u"(a) `(b)` (c) `d`";
    Document document = ReadDocument(text);
    DocumentLine& line = document.lines.front();
    RewriteOutsideSpans(line, document.written, [](TextView part) { return u"<" + Text(part) + u">"; });
    EXPECT_EQ(line.text, u"<(a) >`(b)`< (c) >`d`");
    ASSERT_EQ(line.spans.size(), 2u);
    EXPECT_EQ(line.text.substr(line.spans[0].begin, line.spans[0].end - line.spans[0].begin), u"`(b)`");
    EXPECT_EQ(line.text.substr(line.spans[1].begin, line.spans[1].end - line.spans[1].begin), u"`d`");
    const Text codeText = u"`x`";
    Document code = ReadDocument(codeText);
    RewriteOutsideSpans(code.lines.front(), code.written, [](TextView) { return Text(u"!"); });
    EXPECT_EQ(code.lines.front().text, u"`x`");
}

// An "Emoji Only" item (here of a list of two) is cut off from the line break
// the step put before it; its code span still covers the same characters.
TEST(SplitInnerLineBreaks, EachPartKeepsTheSpansInsideIt) {
    const Text text = u"\U0001F525 run `make` now\r\n\U0001F525 then `test`\r\n";
    Document document = ReadDocument(text);
    NormalizeBulletLists(document, ListStyle::EmojiOnly);
    SplitInnerLineBreaks(document);
    std::vector<Text> lines;
    std::vector<Text> spanned;
    for (const DocumentLine& line : document.lines) {
        lines.emplace_back(line.text);
        for (const Span& span : line.spans) {
            ASSERT_LE(span.end, line.text.size());
            spanned.emplace_back(line.text.substr(span.begin, span.end - span.begin));
        }
    }
    EXPECT_EQ(lines, (std::vector<Text>{u"", u"\U0001F525 run `make` now", u"", u"\U0001F525 then `test`", u""}));
    EXPECT_EQ(spanned, (std::vector<Text>{u"`make`", u"`test`"}));
}

TEST(ProtectedSpanQueries, PositionsInsideAndAcross) {
    const Spans spans{{2, 6}, {10, 12}};
    const Spans within = SpansWithin(spans, 4, 11);
    ASSERT_EQ(within.size(), 2u);
    EXPECT_EQ(within[0].begin, 0u);
    EXPECT_EQ(within[0].end, 2u);
    EXPECT_EQ(within[1].begin, 6u);
    EXPECT_EQ(within[1].end, 7u);
}

}  // namespace
}  // namespace plumade
