/*
 * Closes the fenced code blocks the answer leaves open and puts a blank line before fences under
 * list item text. For each open fence, CloseOpenFences builds a closing line, takes the blank
 * lines after the block out of it, then inserts every closing at once and empties openFences.
 * SeparateFencesInListItems gathers its blank lines in one pass and inserts them together.
 */
#include "cleanup/code_fences.h"

#include <utility>
#include <vector>

namespace plumade {

void CloseOpenFences(Document& document) {
    std::vector<Insertion> closings;
    for (const OpenFence& fence : document.openFences) {
        DocumentLine closing = AddedLine(document.written.Keep(fence.closingFence));
        closing.role.code = true;
        // The closing fence takes the nesting of the block's last line, so it stays in the same
        // list item.
        closing.role.nestedCode = document.lines[fence.lastLine].role.nestedCode;
        document.lines[fence.lastLine].breakInSpan = false;
        // The blank lines after the block's last line are no longer inside it.
        for (size_t j = fence.lastLine + 1; j < document.lines.size() && IsBlank(document.lines[j].text) &&
                                            document.lines[j].role.code && document.lines[j].continuesSpan;
             ++j) {
            DocumentLine& blank = document.lines[j];
            blank.role.code = blank.role.nestedCode = false;
            blank.continuesSpan = blank.breakInSpan = false;
            blank.spans.clear();
        }
        // At lastLine + 1 the closing comes before the freed blank lines, not after them.
        closings.push_back({fence.lastLine + 1, std::move(closing)});
    }
    // Inserting after the loop keeps each fence's lastLine an index into the lines as they were
    // read.
    InsertLines(document.lines, std::move(closings));
    document.openFences.clear();
}

void SeparateFencesInListItems(Document& document) {
    std::vector<Insertion> blanks;
    for (size_t i = 1; i < document.lines.size(); ++i) {
        const DocumentLine& line = document.lines[i];
        const DocumentLine& above = document.lines[i - 1];
        // Only a nested-code line under text that is neither blank nor code needs a separating
        // blank line.
        if (!line.role.nestedCode || above.role.code || IsBlank(above.text)) continue;
        // A fence in a block quote is left alone: a blank line there would end the quote.
        if (line.role.kind == LineKind::FenceOpening && line.role.quoteDepth == 0) {
            blanks.push_back({i, AddedLine(TextView())});
        }
    }
    InsertLines(document.lines, std::move(blanks));
}

}  // namespace plumade
