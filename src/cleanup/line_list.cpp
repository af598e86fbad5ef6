#include "line_list.h"

#include <string>

#include "error.h"

namespace plumade {

std::vector<LineRange> CutLineRanges(const Text& text) {
    std::vector<LineRange> lines;
    lines.reserve(text.size() / 32);  // a typical line length, so that the vector seldom grows
    size_t position = 0;
    while (position < text.size()) {
        size_t stop = position;
        // Every character above CR is no line break: one comparison for nearly all of them.
        while (stop < text.size() && (text[stop] > u'\r' || !IsLineBreak(text[stop]))) ++stop;
        lines.push_back({position, stop});
        position = stop;
        if (position < text.size() && text[position] == u'\r') ++position;
        if (position < text.size() && text[position] == u'\n') ++position;
    }
    return lines;
}

void LineList::SetText(const Text& text) {
    lines_.clear();
    for (const LineRange& line : CutLineRanges(text)) lines_.push_back(text.substr(line.begin, line.end - line.begin));
}

Text LineList::GetText() const {
    size_t total = 0;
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
