#include "export/font_characters.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace plumade {

namespace {

// Big-endian reads that give 0 past the end, so a cut file reads as no font.
class FontBytes {
public:
    explicit FontBytes(const std::string& bytes) : bytes_(bytes) {}

    bool Holds(size_t at, size_t size) const { return at <= bytes_.size() && size <= bytes_.size() - at; }
    uint32_t U16(size_t at) const { return Holds(at, 2) ? Byte(at) << 8 | Byte(at + 1) : 0; }
    uint32_t U32(size_t at) const { return Holds(at, 4) ? U16(at) << 16 | U16(at + 2) : 0; }

private:
    uint32_t Byte(size_t at) const { return static_cast<unsigned char>(bytes_[at]); }
    const std::string& bytes_;
};

constexpr uint32_t Tag(const char (&name)[5]) {
    return static_cast<uint32_t>(name[0]) << 24 | static_cast<uint32_t>(name[1]) << 16 |
           static_cast<uint32_t>(name[2]) << 8 | static_cast<uint32_t>(name[3]);
}

// Where the table starts, or 0 when the font has none.
size_t TableOffset(const FontBytes& font, uint32_t tag) {
    const uint32_t tables = font.U16(4);
    for (uint32_t i = 0; i < tables; ++i) {
        const size_t record = 12 + 16 * static_cast<size_t>(i);
        if (!font.Holds(record, 16)) return 0;
        if (font.U32(record) == tag) return font.U32(record + 8);
    }
    return 0;
}

// Format 12: groups of consecutive characters on consecutive glyphs.
std::vector<FontCharacters::Range> SegmentedCoverage(const FontBytes& font, size_t table) {
    std::vector<FontCharacters::Range> ranges;
    const uint32_t groups = font.U32(table + 12);
    for (uint32_t i = 0; i < groups; ++i) {
        const size_t group = table + 16 + 12 * static_cast<size_t>(i);
        if (!font.Holds(group, 12)) break;
        uint32_t first = font.U32(group);
        const uint32_t last = std::min<uint32_t>(font.U32(group + 4), 0x10FFFF);
        if (font.U32(group + 8) == 0) ++first;  // glyph 0 is "no glyph"
        if (first <= last) ranges.emplace_back(first, last);
    }
    return ranges;
}

// Format 4: segments of the Basic Multilingual Plane, each either offset by a
// delta or read glyph by glyph from an array.
std::vector<FontCharacters::Range> SegmentMappingCoverage(const FontBytes& font, size_t table) {
    std::vector<FontCharacters::Range> ranges;
    const size_t segments = font.U16(table + 6) / 2;
    const size_t ends = table + 14;
    const size_t starts = ends + 2 * segments + 2;
    const size_t deltas = starts + 2 * segments;
    const size_t rangeOffsets = deltas + 2 * segments;
    for (size_t i = 0; i < segments; ++i) {
        const uint32_t first = font.U16(starts + 2 * i);
        const uint32_t last = font.U16(ends + 2 * i);
        const uint32_t delta = font.U16(deltas + 2 * i);
        const uint32_t rangeOffset = font.U16(rangeOffsets + 2 * i);
        if (first > last || first == 0xFFFF) continue;
        for (uint32_t code = first; code <= last; ++code) {
            uint32_t glyph = 0;
            if (rangeOffset == 0) {
                glyph = (code + delta) & 0xFFFF;
            } else {
                const size_t at = rangeOffsets + 2 * i + rangeOffset + 2 * (code - first);
                glyph = font.U16(at);
                if (glyph != 0) glyph = (glyph + delta) & 0xFFFF;
            }
            if (glyph == 0) continue;
            if (!ranges.empty() && ranges.back().second + 1 == code) {
                ranges.back().second = code;
            } else {
                ranges.emplace_back(code, code);
            }
        }
    }
    return ranges;
}

// The Unicode subtable to read: full repertoire first, then the Basic Multilingual Plane.
size_t UnicodeSubtable(const FontBytes& font, size_t cmap, uint32_t format) {
    const uint32_t subtables = font.U16(cmap + 2);
    for (uint32_t i = 0; i < subtables; ++i) {
        const size_t record = cmap + 4 + 8 * static_cast<size_t>(i);
        const uint32_t platform = font.U16(record);
        const uint32_t encoding = font.U16(record + 2);
        const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        const size_t table = cmap + font.U32(record + 4);
        if (unicode && font.Holds(table, 2) && font.U16(table) == format) return table;
    }
    return 0;
}

}  // namespace

FontCharacters::FontCharacters(std::vector<Range> ranges) {
    std::sort(ranges.begin(), ranges.end());
    for (const Range& range : ranges) {
        if (!ranges_.empty() && range.first <= ranges_.back().second + 1) {
            ranges_.back().second = std::max(ranges_.back().second, range.second);
        } else {
            ranges_.push_back(range);
        }
    }
}

bool FontCharacters::Has(char32_t code) const {
    const auto after = std::upper_bound(ranges_.begin(), ranges_.end(), Range{code, 0x10FFFF});
    return after != ranges_.begin() && std::prev(after)->second >= code;
}

FontCharacters ReadFontCharacters(const std::string& fontBytes) {
    const FontBytes font(fontBytes);
    const uint32_t version = font.U32(0);
    if (version != 0x00010000 && version != Tag("OTTO") && version != Tag("true")) return {};
    const size_t cmap = TableOffset(font, Tag("cmap"));
    if (cmap == 0) return {};
    if (const size_t table = UnicodeSubtable(font, cmap, 12)) return FontCharacters(SegmentedCoverage(font, table));
    if (const size_t table = UnicodeSubtable(font, cmap, 4)) return FontCharacters(SegmentMappingCoverage(font, table));
    return {};
}

FontCharacters FontFileCharacters(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return {};
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return ReadFontCharacters(bytes);
}

}  // namespace plumade
