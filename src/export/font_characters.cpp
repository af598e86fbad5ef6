/*
 * Reads a font's Unicode character map through FreeType and keeps the covered code points as
 * sorted, merged, inclusive ranges. OpenFace owns a FreeType library and the face at index 0, and
 * frees both when it goes out of scope. Characters walks the map in code order. The FontCharacters
 * constructor sorts and merges whatever ranges it gets, which lets Has answer by binary search.
 */
#include "export/font_characters.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <iterator>

namespace plumade {

namespace {

// A face FreeType opened, closed with its library.
class OpenFace {
public:
    // The file at path, or the bytes when path is empty.
    OpenFace(const std::string& path, const std::string& bytes) {
        if (FT_Init_FreeType(&library_) != 0) return;
        const FT_Error error =
            path.empty() ? FT_New_Memory_Face(library_, reinterpret_cast<const FT_Byte*>(bytes.data()),
                                              static_cast<FT_Long>(bytes.size()), 0, &face_)
                         : FT_New_Face(library_, path.c_str(), 0, &face_);
        // A null face makes Characters return an empty set, and the destructor then frees only the
        // library.
        if (error != 0) face_ = nullptr;
    }
    ~OpenFace() {
        if (face_ != nullptr) FT_Done_Face(face_);
        if (library_ != nullptr) FT_Done_FreeType(library_);
    }
    OpenFace(const OpenFace&) = delete;
    OpenFace& operator=(const OpenFace&) = delete;

    // Every character of its Unicode map that has a glyph.
    FontCharacters Characters() const {
        if (face_ == nullptr || FT_Select_Charmap(face_, FT_ENCODING_UNICODE) != 0) return {};
        std::vector<FontCharacters::Range> ranges;
        FT_UInt glyph = 0;
        // FreeType ends the walk by giving glyph index 0.
        for (FT_ULong code = FT_Get_First_Char(face_, &glyph); glyph != 0; code = FT_Get_Next_Char(face_, code, &glyph)) {
            const auto character = static_cast<char32_t>(code);
            // Codes arrive in ascending order, so a run such as 0x41, 0x42, 0x43 grows into the
            // single range {0x41, 0x43}.
            if (!ranges.empty() && ranges.back().second + 1 == character) {
                ranges.back().second = character;
            } else {
                ranges.emplace_back(character, character);
            }
        }
        return FontCharacters(std::move(ranges));
    }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

}  // namespace

FontCharacters::FontCharacters(std::vector<Range> ranges) {
    std::sort(ranges.begin(), ranges.end());
    for (const Range& range : ranges) {
        // Touching ranges merge as well: {0x41,0x43} then {0x44,0x50} give {0x41,0x50}. The max
        // keeps an outer range when it already contains the next one.
        if (!ranges_.empty() && range.first <= ranges_.back().second + 1) {
            ranges_.back().second = std::max(ranges_.back().second, range.second);
        } else {
            ranges_.push_back(range);
        }
    }
}

bool FontCharacters::Has(char32_t code) const {
    // The key is the first range that starts after code; only the range before it can hold code.
    // With {0x41,0x5A},{0x61,0x7A} and code 0x62, after is end, and the previous range ends at
    // 0x7A, which is at least 0x62.
    const auto after = std::upper_bound(ranges_.begin(), ranges_.end(), Range{code, 0x10FFFF});
    return after != ranges_.begin() && std::prev(after)->second >= code;
}

FontCharacters ReadFontCharacters(const std::string& fontBytes) {
    // Empty input returns the empty set without starting FreeType.
    if (fontBytes.empty()) return {};
    return OpenFace("", fontBytes).Characters();
}

FontCharacters FontFileCharacters(const std::string& path) {
    if (path.empty()) return {};
    return OpenFace(path, "").Characters();
}

}  // namespace plumade
