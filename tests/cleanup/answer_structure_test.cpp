/*
 * Tests ReadStructure, which reads an answer's Markdown into per-line roles and kinds, list items
 * with their ids, parents and columns, code and reference spans, and fences left open. Most cases
 * fold the result into one letter per line through Roles or Kinds, so a whole text is checked
 * against one short string and the case name labels any failure. The remaining tests look at the
 * structure directly: item nesting, span offsets into the text, and the closing line each open
 * fence would need.
 */
#include "cleanup/answer_structure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plumade {
namespace {

// One letter per line: c code, m display math (a closed block), o a math
// opener that nothing closes, i a list item, r a reference definition, . anything else.
std::string Roles(const Text& text) {
    // The order of checks sets precedence: a code line shows 'c' even if it looks like math or an
    // item, and a line inside a formula shows 'm' whatever its item field holds.
    std::string roles;
    for (const LineRole& line : ReadStructure(text).lines) {
        if (line.code) {
            roles += 'c';
        } else if (line.math != MathLine::None) {
            // "$$\n- c" gives "oi": the opener is marked open, and the line after it is still read
            // as an item.
            roles += line.mathClosed ? 'm' : 'o';
        } else if (line.item.marker != ItemMarker::None) {
            roles += 'i';
        } else if (line.referenceDefinition) {
            roles += 'r';
        } else {
            roles += '.';
        }
    }
    return roles;
}

struct RolesCase {
    const char* name;
    Text text;
    std::string roles;
};

// Taking the array by reference keeps its length N, so the range loop works for case tables of any
// size.
template <size_t N>
void ExpectRoles(const RolesCase (&cases)[N]) {
    for (const RolesCase& c : cases) EXPECT_EQ(Roles(c.text), c.roles) << c.name;
}

// Example: "1. Build:\n\n        make all\n\n        make install\n2. Then" gives "i.ccci": the
// blank line between the two code lines belongs to the code block, while the blank line before it
// does not.
TEST(ReadStructure, CodeInListItemsAndQuotes) {
    const RolesCase cases[] = {
        {"fence four spaces under a numbered item", u"1. Step:\n    ```c\n     * Returns a heap string.\n    ```\n2. Next",
         "iccci"},
        {"fence under a bullet", u"- Cache:\n    ```yaml\n    - uses: actions/cache@v4\n    ```\n- Done", "iccci"},
        {"indented code after a blank line", u"1. Build:\n\n        make all\n\n        make install\n2. Then", "i.ccci"},
        // Without a blank line the deeper lines continue the item's paragraph.
        {"deeper text inside a paragraph", u"1. Build:\n        make all", "i."},
        // At the top level too, four spaces after a blank line are code; inside a paragraph they are its text.
        {"indented lines at the top level", u"Text\n\n    - x\n    code", "..cc"},
        {"the item ends the fence inside it", u"- a\n  ```\n  x\nb", "icc."},
        {"fence inside a block quote", u"> ```\n> - x\n> ```\n> - y", "ccci"},
        {"the quote ends the fence inside it", u"> ```\n> x\nplain", "cc."},
        {"quote marks inside a fence are code", u"```\n> x\n```\n> - y", "ccci"},
        {"and so are deeper ones in a quoted fence", u"> ```\n> > x\n> ```", "ccc"},
        {"fence at the top level after an item", u"- a\n```\n- x\n```", "iccc"},
        {"four spaces at the top level make code, not a fence", u"    ```\n- x", "ci"},
    };
    ExpectRoles(cases);
}

// One letter per line for its kind: b blank, p paragraph, 1 to 6 an ATX
// heading of that level, s a line of a setext heading, u its underline, r a
// rule, f and F a fence's opening and closing line, c code.
std::string Kinds(const Text& text) {
    std::string kinds;
    for (const LineRole& line : ReadStructure(text).lines) {
        switch (line.kind) {
            case LineKind::Blank: kinds += 'b'; break;
            case LineKind::Paragraph: kinds += 'p'; break;
            // The level is written as its digit, so level 6 becomes '6'; this holds for levels up
            // to 9.
            case LineKind::Heading: kinds += static_cast<char>('0' + line.headingLevel); break;
            case LineKind::SetextHeading: kinds += 's'; break;
            case LineKind::Underline: kinds += 'u'; break;
            case LineKind::Rule: kinds += 'r'; break;
            case LineKind::FenceOpening: kinds += 'f'; break;
            case LineKind::FenceClosing: kinds += 'F'; break;
            case LineKind::Code: kinds += 'c'; break;
        }
    }
    return kinds;
}

// The roles field of each case holds the Kinds string here. Example: "#" alone is an empty level-1
// heading, while "#d" and seven hashes are paragraphs.
TEST(ReadStructure, HeadingsRulesAndFencesAsCommonMarkReadsThem) {
    const RolesCase cases[] = {
        {"ATX headings up to three spaces in", u"# a\n   ###### b\n####### c\n#d\n#\n    # e", "16pp1c"},
        {"an indented line after a blank line is code", u"a\n\n    # b", "pbc"},
        {"headings in a quote and under an item", u"> ## a\n- b\n\n  ## c", "2pb2"},
        {"an underline indented into its item", u"- a\n  ---\n- b\nc\n---", "suppr"},
        {"a setext heading over two lines", u"a\nb\n===\nc\n---", "ssusu"},
        {"a rule under a blank line, a heading, a rule or an item", u"\n---\n# a\n---\n***\n- b\n---", "br1rrpr"},
        {"a rule under a quote", u"> a\n---", "pr"},
        {"spaced hyphens never underline", u"a\n- - -", "pr"},
        {"fences: tildes, longer closing, backticks in the info string", u"~~~\n```\n~~~~\n``` a`b", "fcFp"},
        {"a fence indented four spaces is code", u"    ```\nx", "cp"},
        {"code in a fence is no heading", u"```\n# a\n---\n```", "fccF"},
    };
    // Kinds is not what ExpectRoles calls, so the loop is written out.
    for (const RolesCase& c : cases) EXPECT_EQ(Kinds(c.text), c.roles) << c.name;
}

// The open-math letter 'o' appears only for "$$"; an environment that never ends gives '.', like
// plain text.
TEST(ReadStructure, DisplayMathBlocks) {
    const RolesCase cases[] = {
        {"dollar lines", u"$$\nS = a + b\n- c\n$$\n- d", "mmmmi"},
        {"TeX display lines", u"\\[\n- c\n\\]", "mmm"},
        {"bracket lines", u"[\n- c\n]", "mmm"},
        {"a bare environment", u"\\begin{align}\n- c &= 1\n\\end{align}\n- d", "mmmi"},
        {"a one-line environment", u"\\begin{pmatrix} a & b \\end{pmatrix}", "m"},
        // A "$$" line nobody closes protects nothing from the list step, and
        // an environment that never ends is no formula at all.
        {"an unclosed dollar line", u"$$\n- c", "oi"},
        {"an unclosed environment", u"\\begin{align}\n- c", ".i"},
        {"no environment of math", u"\\begin{itemize}\n- c\n\\end{itemize}", ".i."},
        {"a one-line dollar formula opens nothing", u"$$ x $$\n- c", ".i"},
        {"math inside code is code", u"```\n$$\n```\n- c", "ccci"},
    };
    ExpectRoles(cases);
}

// Columns are counted per code point: the emoji at column 0 puts the content at 2, and the TAB
// before "- Tabbed" advances the marker to column 4.
TEST(ReadStructure, ListItemsAndTheirNesting) {
    const AnswerStructure structure =
        ReadStructure(u"1. Launch\n   - Newsletter\n     + Deep\n   - Posts\n2. Check\n\t- Tabbed\n\U0001F525 Hot\n   - tip");
    struct Expected {
        ItemMarker marker;
        int32_t parent;
        uint32_t markerColumn;
        uint32_t contentColumn;
    };
    const Expected expected[] = {
        {ItemMarker::Numbered, -1, 0, 3}, {ItemMarker::Bullet, 0, 3, 5}, {ItemMarker::Bullet, 1, 5, 7},
        {ItemMarker::Bullet, 0, 3, 5},    {ItemMarker::Numbered, -1, 0, 3}, {ItemMarker::Bullet, 4, 4, 6},
        {ItemMarker::Emoji, -1, 0, 2},    {ItemMarker::Bullet, 6, 3, 5},
    };
    // Asserted, not expected, so the loop below never indexes past the table.
    ASSERT_EQ(structure.lines.size(), std::size(expected));
    for (size_t i = 0; i < structure.lines.size(); ++i) {
        const ListItem& item = structure.lines[i].item;
        SCOPED_TRACE("line " + std::to_string(i + 1));
        EXPECT_EQ(item.marker, expected[i].marker);
        // Every line here is an item, so each id equals its zero-based line index and each parent
        // names the id of the enclosing item, -1 at the top level.
        EXPECT_EQ(item.id, i);
        EXPECT_EQ(item.parent, expected[i].parent);
        EXPECT_EQ(item.markerColumn, expected[i].markerColumn);
        EXPECT_EQ(item.contentColumn, expected[i].contentColumn);
    }
}

// The label, destination and title may each take a line; a line after a complete titled definition
// is not part of it, and a blank line ends the definition.
TEST(ReadStructure, ReferenceDefinitionsOverSeveralLines) {
    EXPECT_EQ(Roles(u"[foo]:\n/url\n\"title (x+1)\"\nnext"), "rrr.");
    EXPECT_EQ(Roles(u"[foo]: /url\n'title'\nnext"), "rr.");
    EXPECT_EQ(Roles(u"[foo]: /url \"t\"\n\"quoted\""), "r.");
    EXPECT_EQ(Roles(u"[foo]:\n\n/url"), "r..");
    const Text text = u"[foo]:\n/url\n\"t\"";
    std::vector<Text> parts;
    // Span ends are exclusive offsets into the text, so end - begin is the length; each line of
    // the definition is its own span.
    for (const Span& span : ReadStructure(text).spans) parts.push_back(text.substr(span.begin, span.end - span.begin));
    EXPECT_EQ(parts, (std::vector<Text>{u"[foo]:", u"/url", u"\"t\""}));
}

// Inline code runs across the quoted lines of one paragraph, as in any other.
TEST(ReadStructure, CodeSpanOverQuotedLines) {
    const Text text = u"> quote `a\n> b` c\n\n> `d\n>\n> e`";
    const AnswerStructure structure = ReadStructure(text);
    ASSERT_EQ(structure.spans.size(), 1u);
    // Offsets are in the raw text, so the span keeps the "> " marker of its second line.
    EXPECT_EQ(text.substr(structure.spans[0].begin, structure.spans[0].end - structure.spans[0].begin), u"`a\n> b`");
}

// Lines are 0 "- a" to 11 ""; three fences never close: the tilde one ends with the item at " b",
// the quoted one ends with the quote, and the last one runs to the end.
TEST(ReadStructure, FencesLeftOpenAndHowTheyClose) {
    const AnswerStructure structure = ReadStructure(u"- a\n   ~~~~sh\n   x\n\n b\n> ```\n> y\n\n```\nz\n\n");
    ASSERT_EQ(structure.openFences.size(), 3u);
    EXPECT_EQ(structure.openFences[0].lastLine, 2u);
    // The closing text repeats the opener's indent, character and length (four tildes), without
    // its info string.
    EXPECT_EQ(structure.openFences[0].closingFence, u"   ~~~~");
    EXPECT_EQ(structure.openFences[1].lastLine, 6u);
    EXPECT_EQ(structure.openFences[1].closingFence, u"> ```");
    EXPECT_EQ(structure.openFences[2].lastLine, 9u);
    EXPECT_EQ(structure.openFences[2].closingFence, u"```");
}

}  // namespace
}  // namespace plumade
