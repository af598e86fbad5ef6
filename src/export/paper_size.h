#pragma once
// The paper a PDF is laid out on.
#include <string>

namespace plumade {

// "letter" for a locale of a country that uses US Letter ("en_US.UTF-8",
// "es_MX"), "a4" for every other name, "C" and the empty one included.
std::string PaperSizeForLocale(const std::string& localeName);

}  // namespace plumade
