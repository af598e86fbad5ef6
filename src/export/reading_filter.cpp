/*
 * Picks the filter parts a prepared answer needs by searching for the characters that can trigger
 * them, then names the picked parts in one environment entry.
 */
#include "export/reading_filter.h"

namespace plumade {

ReadingParts ReadingPartsFor(const std::string& markdown) {
    // Any '<' may start raw HTML, and raw HTML can also give attributes.
    const bool tags = markdown.find('<') != std::string::npos;
    ReadingParts parts;
    parts.rawHtml = tags;
    parts.attributes = tags || markdown.find('{') != std::string::npos;
    parts.images = markdown.find("![") != std::string::npos;  // every Markdown image starts so
    return parts;
}

std::string ReadingPartsEntry(const ReadingParts& parts) {
    std::string entry = "PLUMADE_READING=links";
    if (parts.attributes) entry += " attributes";
    // One image check turns on both the local and the data image parts.
    if (parts.images) entry += " local-images data-images";
    if (parts.rawHtml) entry += " raw-html";
    return entry;
}

}  // namespace plumade
