/*
 * Scans the converter's error output for each missing-character report and reads the hexadecimal
 * code point after "(U+" on that report's line. Valid, non-surrogate values are kept once each, in
 * the order first seen.
 */
#include "export/missing_characters.h"

#include <algorithm>
#include <cstdlib>

namespace plumade {

namespace {

constexpr const char* kMissingMark = "Missing character: There is no ";

}  // namespace

std::vector<char32_t> MissingCharacters(const std::string& errorOutput) {
    std::vector<char32_t> characters;
    for (size_t mark = errorOutput.find(kMissingMark); mark != std::string::npos;
         mark = errorOutput.find(kMissingMark, mark + 1)) {
        // The code point is named after the character itself, which a log may have mangled.
        const size_t lineEnd = errorOutput.find('\n', mark);
        const size_t code = errorOutput.find("(U+", mark);
        // A report whose line has no "(U+" is skipped, so no code is read from a later line.
        if (code == std::string::npos || code > lineEnd) continue;
        char* end = nullptr;
        const unsigned long value = std::strtoul(errorOutput.c_str() + code + 3, &end, 16);
        const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
        // When strtoul reads no digit, end stays at the start. Values above 0x10FFFF or in the
        // surrogate block are no characters.
        if (end == errorOutput.c_str() + code + 3 || value > 0x10FFFF || surrogate) continue;
        const auto character = static_cast<char32_t>(value);
        if (std::find(characters.begin(), characters.end(), character) == characters.end()) {
            characters.push_back(character);
        }
    }
    return characters;
}

}  // namespace plumade
