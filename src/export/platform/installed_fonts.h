#pragma once
// The system's installed fonts, found by their family and style names.
#include <optional>
#include <string>

namespace plumade {

// The file of the installed font of this family and style ("Noto Serif",
// "Bold"), the normal width preferred; nothing when none is installed.
std::optional<std::string> InstalledFontFile(const std::string& family, const std::string& style);

}  // namespace plumade
