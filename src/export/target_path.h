#pragma once
// What the export reads off the target path.
#include <string>

namespace plumade {

// The file name's part from its last "." on, the dot included, lower-cased in
// A-Z only; empty when the file name has no dot. Dots in folder names don't count.
std::string TargetExtension(const std::string& path);

}  // namespace plumade
