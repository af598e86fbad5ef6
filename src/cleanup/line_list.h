#pragma once
// A text cut into lines and joined again. SetText cuts at CR LF, a lone CR and
// a lone LF; GetText writes every entry followed by CR LF, the last one too.
#include <vector>

#include "text.h"

namespace plumade {

inline bool IsLineBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

// Where a line stands in its text: [begin, end), without its line break.
struct LineRange {
    size_t begin = 0;
    size_t end = 0;
};
// Calls visit(begin, end) for each line of the text as SetText cuts it.
template <typename Visit>
void VisitLines(TextView text, Visit visit) {
    size_t position = 0;
    while (position < text.size()) {
        size_t stop = position;
        // Every character above CR is no line break: one comparison for nearly all of them.
        while (stop < text.size() && (text[stop] > u'\r' || !IsLineBreak(text[stop]))) ++stop;
        visit(position, stop);
        position = stop;
        if (position < text.size() && text[position] == u'\r') ++position;
        if (position < text.size() && text[position] == u'\n') ++position;
    }
}

// The lines of a text as SetText cuts them.
std::vector<LineRange> CutLineRanges(TextView text);

class LineList {
public:
    void SetText(const Text& text);
    Text GetText() const;
    size_t Count() const { return lines_.size(); }
    const Text& Get(size_t index) const;
    void Put(size_t index, const Text& line);
    void Add(const Text& line) { lines_.push_back(line); }
    // The last entry, for steps that look back or append to it. The list must not be empty.
    Text& Last() { return lines_.back(); }
    const Text& Last() const { return lines_.back(); }

private:
    std::vector<Text> lines_;
};

}  // namespace plumade
