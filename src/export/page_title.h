#pragma once
// The title of an HTML page made from an answer.
#include <string>

namespace plumade {

// The text of the answer's first heading outside code, as the clean-up reads
// the answer's structure, without its "#" marks, emphasis stars and
// backticks; when there is none, the target's
// file name without its extension; cut to its first 200 characters, control
// characters made spaces. UTF-8, a byte-order mark allowed.
std::string PageTitle(const std::string& markdown, const std::string& targetPath);

}  // namespace plumade
