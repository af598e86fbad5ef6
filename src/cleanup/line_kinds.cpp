#include "line_kinds.h"

#include "pattern.h"

namespace plumade {

bool IsHeadingLine(const Text& line) { return PatternTest(line, u"^#{1,6}\\s"); }

bool IsFenceLine(const Text& line) { return PatternTest(line, u"^```"); }

}  // namespace plumade
