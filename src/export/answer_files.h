#pragma once
// The files an answer is read from: Markdown and plain text, known by their
// extension. The window's open dialog and drop, and plumade-convert's folders
// and help, all take this one list.
#include <string>
#include <vector>

namespace plumade {

inline const std::vector<std::string> kAnswerFileExtensions = {".md", ".markdown", ".txt"};

// Whether the path's extension, in any case of A to Z, is one of them.
bool IsAnswerFileName(const std::string& path);

// The extensions as a sentence lists them: ".md, .markdown and .txt".
std::string ListedAnswerExtensions();

}  // namespace plumade
