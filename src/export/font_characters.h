#pragma once
// Which characters a font file holds, as FreeType reads its Unicode character
// map, so the PDF can give a character its main font lacks to a font that has it.
#include <string>
#include <utility>
#include <vector>

namespace plumade {

class FontCharacters {
public:
    using Range = std::pair<char32_t, char32_t>;  // first and last, inclusive

    FontCharacters() = default;
    // Ranges in any order, overlapping or not.
    explicit FontCharacters(std::vector<Range> ranges);

    bool Has(char32_t code) const;
    bool Empty() const { return ranges_.empty(); }

private:
    std::vector<Range> ranges_;  // ascending, apart
};

// The characters of a font file's bytes (the first face of a collection):
// its Unicode character map, characters mapped to no glyph left out. Empty
// for bytes that are no font or hold no Unicode map.
FontCharacters ReadFontCharacters(const std::string& fontBytes);

// The same for the file at path; empty when it cannot be read.
FontCharacters FontFileCharacters(const std::string& path);

}  // namespace plumade
