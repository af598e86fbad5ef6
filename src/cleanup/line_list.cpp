/*
 * Cuts a text into lines and joins them again. CutLineRanges collects each line's range through
 * VisitLines, SetText copies each range into its own entry, and GetText writes every entry
 * followed by CR LF. Get and Put throw a ProgrammingError for an index past the end.
 */
#include "line_list.h"

#include <string>

#include "error.h"

namespace plumade {

std::vector<LineRange> CutLineRanges(TextView text) {
    std::vector<LineRange> lines;
    lines.reserve(text.size() / 32);  // a typical line length, so that the vector seldom grows
    VisitLines(text, [&lines](size_t begin, size_t end) { lines.push_back({begin, end}); });
    return lines;
}

void LineList::SetText(const Text& text) {
    lines_.clear();
    // A text ending in a line break gives no empty last entry: "a\r\n" yields one entry, "a". An
    // empty text leaves the list empty.
    for (const LineRange& line : CutLineRanges(text)) lines_.push_back(text.substr(line.begin, line.end - line.begin));
}

Text LineList::GetText() const {
    size_t total = 0;
    // Two code units per entry for the CR LF written after it, so the joined text is allocated
    // once.
    for (const Text& line : lines_) total += line.size() + 2;
    Text text;
    text.reserve(total);
    for (const Text& line : lines_) {
        text += line;
        text += u"\r\n";
    }
    return text;
}

const Text& LineList::Get(size_t index) const {
    if (index >= lines_.size()) throw ProgrammingError("List index out of bounds (" + std::to_string(index) + ")");
    return lines_[index];
}

void LineList::Put(size_t index, const Text& line) {
    if (index >= lines_.size()) throw ProgrammingError("List index out of bounds (" + std::to_string(index) + ")");
    lines_[index] = line;
}

}  // namespace plumade
