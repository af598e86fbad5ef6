#include "text/lines.h"

namespace plumade {

std::vector<LineRange> CutLineRanges(TextView text) {
    std::vector<LineRange> lines;
    lines.reserve(text.size() / 32);  // a typical line length, so that the vector seldom grows
    VisitLines(text, [&lines](size_t begin, size_t end) { lines.push_back({begin, end}); });
    return lines;
}

}  // namespace plumade
