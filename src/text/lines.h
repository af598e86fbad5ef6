#pragma once
// A text's lines: a line ends at CR LF, a lone CR or a lone LF, and a break at
// the very end opens no empty last line.
#include <vector>

#include "text/text.h"

namespace plumade {

inline bool IsLineBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

// Where a line stands in its text: [begin, end), without its line break.
struct LineRange {
    size_t begin = 0;
    size_t end = 0;
};
// Calls visit(begin, end) for each line of the text as the program cuts it.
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

// Where each line of the text stands.
std::vector<LineRange> CutLineRanges(TextView text);


}  // namespace plumade
