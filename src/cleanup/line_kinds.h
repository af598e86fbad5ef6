#pragma once
// Kinds of Markdown lines that several clean-up steps tell apart. The tests
// look at the untrimmed line, so an indented heading or fence is ordinary text.
#include "text.h"

namespace plumade {

bool IsHeadingLine(const Text& line);  // one to six "#", then white space
bool IsFenceLine(const Text& line);    // three grave accents at the start

}  // namespace plumade
