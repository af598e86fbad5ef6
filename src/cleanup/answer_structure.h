#pragma once
// The answer's Markdown structure, read once per clean-up run, in one pass
// over its lines: what kind of block each line is (heading, rule, fence,
// code, text), code blocks (fenced anywhere, indented four columns past the
// block that holds them), display math blocks, list items with their
// nesting, link reference definitions, and the code spans and link syntax of
// paragraphs. The clean-up steps, the page title and the window ask this
// reading whether a line is a heading, code or a fence; nothing else decides.
#include <cstdint>
#include <optional>
#include <vector>

#include "cleanup/protected_spans.h"
#include "text/lines.h"
#include "text/text.h"

namespace plumade {

// A line's place in a display math block.
enum class MathLine : uint8_t {
    None,
    Open,    // "$$" (or "\[") opening a block, a "[" line, or a "\begin{...}" line
    Inside,
    Close,   // the line that ends the block
    Whole,   // a math environment that begins and ends on this one line
};

enum class MathDelimiter : uint8_t {
    None,
    Dollars,      // "$$" or "\[" ... "\]"
    Brackets,     // a line holding only "[" ... a line holding only "]"
    Environment,  // a bare "\begin{align}" ... "\end{align}" and its kin
};

enum class ItemMarker : uint8_t { None, Bullet, Emoji, Numbered };

// The first line of a list item. Columns count a TAB up to the next multiple
// of four; an answer a line holds is small enough for 16 bits to count them.
struct ListItem {
    ItemMarker marker = ItemMarker::None;
    uint16_t markerColumn = 0;
    uint16_t contentColumn = 0;
    uint32_t id = 0;      // items are numbered in reading order
    int32_t parent = -1;  // the id of the item this one is nested in; -1 at the top level
};

// The kind of block a line belongs to, as CommonMark reads it.
enum class LineKind : uint8_t {
    Blank,
    Paragraph,       // a paragraph's line, a list item's, a table row, a formula's
    Heading,         // "#" to "######" and white space or nothing, after at most three spaces
    SetextHeading,   // a line of the text that the underline below makes a heading
    Underline,       // "===" or "---" under a paragraph: it makes the paragraph a heading
    Rule,            // a thematic break: "---", "***", "- - -" where they underline nothing
    FenceOpening,    // the line that opens a fenced code block
    FenceClosing,    // the line that closes it
    Code,            // inside a fenced block, or an indented code block
};

// What a line is, kept small: an answer of many megabytes has a line every few dozen characters.
struct LineRole {
    LineRole() : code(false), nestedCode(false), referenceDefinition(false), mathClosed(false) {}

    bool IsHeading() const { return kind == LineKind::Heading || kind == LineKind::SetextHeading; }

    bool code : 1;                 // a line of a code block, fence lines included
    bool nestedCode : 1;           // code inside a list item or a block quote
    bool referenceDefinition : 1;  // a line of a link reference definition
    bool mathClosed : 1;           // the block has its closing line; an open one runs to the end
    MathLine math = MathLine::None;
    MathDelimiter mathDelimiter = MathDelimiter::None;
    uint8_t quoteDepth = 0;  // block quotes around the line, at most 255 counted
    LineKind kind = LineKind::Paragraph;
    uint8_t headingLevel = 0;  // 1 to 6 on a heading's lines
    ListItem item;
};

// A code fence: up to three spaces, then three or more backticks (with an info
// string that holds no backtick) or three or more tildes.
struct Fence {
    char16_t mark = u'`';
    size_t length = 0;
    bool bare = false;  // nothing but white space after the marks, as a closing fence must be
};
std::optional<Fence> ParseFence(TextView line);
// Whether line closes the block that opening began: the same mark, at least as many, nothing after.
bool ClosesFence(const Fence& opening, TextView line);

// Where the parts of a heading line lie, in the line as it is now (steps may
// have changed its indentation): the quote marks, indentation and "#" marks
// end at marksEnd; the heading's text begins at textBegin, after the white
// space that follows the marks. A line of a setext heading has no marks.
struct HeadingParts {
    size_t marksEnd = 0;
    size_t textBegin = 0;
};
HeadingParts HeadingPartsOf(TextView line, const LineRole& role);

// A fenced code block that the answer leaves open (at its end, or where the
// list item or quote that holds it ends).
struct OpenFence {
    size_t lastLine = 0;  // the block's last line that is not blank
    Text closingFence;    // the opening line's indentation and quote marks, then its fence marks
};

struct AnswerStructure {
    std::vector<LineRange> ranges;  // the lines as CutLineRanges cuts the text
    std::vector<LineRole> lines;    // what each of them is
    Spans spans;                  // code blocks, code spans and link syntax
    std::vector<OpenFence> openFences;
};

AnswerStructure ReadStructure(const Text& text);

}  // namespace plumade
