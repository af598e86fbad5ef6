#pragma once
// The answer's Markdown structure, read once per clean-up run, in one pass
// over its lines: code blocks (fenced anywhere, indented under a list item or
// in a block quote), display math blocks, list items with their nesting, link
// reference definitions, and the code spans and link syntax of paragraphs.
// The clean-up steps work from this reading instead of each guessing the
// structure from single lines.
#include <cstdint>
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

// What a line is, kept small: an answer of many megabytes has a line every few dozen characters.
struct LineRole {
    LineRole() : code(false), nestedCode(false), referenceDefinition(false), mathClosed(false) {}

    bool code : 1;                 // a line of a code block, fence lines included
    bool nestedCode : 1;           // code inside a list item or a block quote
    bool referenceDefinition : 1;  // a line of a link reference definition
    bool mathClosed : 1;           // the block has its closing line; an open one runs to the end
    MathLine math = MathLine::None;
    MathDelimiter mathDelimiter = MathDelimiter::None;
    uint8_t quoteDepth = 0;  // block quotes around the line, at most 255 counted
    ListItem item;
};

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
