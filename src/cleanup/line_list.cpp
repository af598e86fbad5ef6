#include "line_list.h"

#include <string>

#include "error.h"

namespace plumade {

void LineList::SetText(const Text& text) {
    lines_.clear();
    size_t pos = 0;
    const size_t end = text.size();
    while (pos < end) {
        size_t stop = pos;
        while (stop < end && text[stop] != u'\r' && text[stop] != u'\n') ++stop;
        lines_.push_back(text.substr(pos, stop - pos));
        pos = stop;
        if (pos < end && text[pos] == u'\r') ++pos;
        if (pos < end && text[pos] == u'\n') ++pos;
    }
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
    if (index >= lines_.size()) throw Error("List index out of bounds (" + std::to_string(index) + ")");
    return lines_[index];
}

void LineList::Put(size_t index, const Text& line) {
    if (index >= lines_.size()) throw Error("List index out of bounds (" + std::to_string(index) + ")");
    lines_[index] = line;
}

}  // namespace plumade
