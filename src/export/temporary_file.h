#pragma once
// The Markdown file handed to the converter.
#include <string>

#include "cleanup/document.h"
#include "text/text.h"

namespace plumade {

inline constexpr const char* kTemporaryFileName = "plumade_export_temp.md";
inline constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

// The file's text before the footer, from the cleaned-up answer's lines as
// they would be joined by CR LF: a leading rule line removed, one empty line
// at the end when the text ends in a line with text, every line ending in CR LF.
Text TemporaryFileBody(const Document& cleaned);

// The file's bytes: that text and the footer, UTF-8 behind a byte-order mark.
std::string TemporaryFileBytes(const Document& cleaned);

}  // namespace plumade
