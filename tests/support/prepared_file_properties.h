#pragma once
// Properties every prepared Markdown file has, whatever the answer was.
#include <string>

#include "text/text.h"

namespace plumade {

inline constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

bool EveryLineBreakIsCrLf(const std::string& bytes);

// The clean-up removes markers, emoji, white space and delimiters, but never a
// letter or a digit, and adds none apart from the footer's: a change in any
// ASCII letter's or digit's count means text was lost or made up. The names of
// environments (\begin{align}) may change and are not counted, nor are the
// character references the clean-up writes for "[", "]" and "<".
bool KeepsLettersAndDigits(const Text& source, const Text& prepared, const Text& footer);

}  // namespace plumade
