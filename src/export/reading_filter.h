#pragma once
// The filter the converter reads the answer through: one Lua file that runs
// its parts in one walk over the document, and only the parts the answer can
// trigger.
#include <string>
#include <vector>

namespace plumade {

// A companion file; composes the parts below into one filter.
inline constexpr const char* kReadingFilter = "reading.lua";
// Companion files, each a part of it: link targets, attributes, local and
// web images, data images, raw HTML.
inline const std::vector<std::string> kReadingFilterParts = {"links.lua", "attributes.lua", "local-images.lua",
                                                             "data-images.lua", "raw-html.lua"};

// The parts an answer needs. Links are always checked: the footer ends every
// prepared answer with a web address, and any text with a colon may hold a
// bare one. Everything is on until an answer is looked at, so a command built
// without looking filters all.
struct ReadingParts {
    bool attributes = true;  // Markdown's {...} or raw HTML can give an element attributes
    bool images = true;
    bool rawHtml = true;
};

// The parts that can change anything in this prepared Markdown.
ReadingParts ReadingPartsFor(const std::string& markdown);

// The environment entry that names the parts for the filter.
std::string ReadingPartsEntry(const ReadingParts& parts);

}  // namespace plumade
