#pragma once
// A text's lines as copies, for tests that compare them with a list.
#include <vector>

#include "text/lines.h"

namespace plumade {

using Lines = std::vector<Text>;

inline Lines CutLines(TextView text) {
    Lines lines;
    for (const LineRange& line : CutLineRanges(text)) lines.emplace_back(text.substr(line.begin, line.end - line.begin));
    return lines;
}

}  // namespace plumade
