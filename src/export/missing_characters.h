#pragma once
// The characters the PDF engine reported it could not draw.
#include <string>
#include <vector>

namespace plumade {

// Each character named in a "Missing character: There is no X (U+XXXX)"
// line of the converter's error output, once, in the order of first mention.
std::vector<char32_t> MissingCharacters(const std::string& errorOutput);

}  // namespace plumade
