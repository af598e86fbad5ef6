#pragma once
// The Markdown file handed to the converter.
#include <string>

#include "text/text.h"

namespace plumade {

inline constexpr const char* kTemporaryFileName = "plumade_export_temp.md";
inline constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

// The file's text before the footer: a leading rule line removed, one empty
// line at the end when the text ends in a line with text, every line ending
// in CR LF.
Text TemporaryFileBody(const Text& cleanedText);

// The file's bytes for a cleaned-up text: a leading rule line removed, one
// empty line before the footer when the text ends in a line with text, every
// line ending in CR LF, UTF-8 behind a byte-order mark.
std::string TemporaryFileBytes(const Text& cleanedText);

}  // namespace plumade
