/*
 * Checks FontCharacters as a set of code point ranges and the two readers that fill it, from font
 * bytes or from a font file. Has answers for one character; the readers give an empty set for
 * anything they cannot read, and the installed fonts' checks pin which characters each one holds.
 */
#include "export/font_characters.h"

#include <gtest/gtest.h>

#include "scratch_folder.h"

namespace plumade {
namespace {

TEST(FontCharactersTest, RangesMergeAndAnswerForEachCharacter) {
    // Ranges come unsorted and overlapping (0x41–0x5A with 0x45–0x50) or adjoining (0x30–0x39 with
    // 0x3A); both ends are inclusive, so 'Z' at 0x5A and 0x100 are held while '[' at 0x5B and
    // 0x101 are not.
    const FontCharacters characters({{0x30, 0x39}, {0x41, 0x5A}, {0x3A, 0x3A}, {0x100, 0x100}, {0x45, 0x50}});
    for (const char32_t held : {U'0', U':', U'A', U'Z', U'\u0100'}) EXPECT_TRUE(characters.Has(held)) << held;
    for (const char32_t lacking : {U'/', U';', U'@', U'[', U'\u00FF', U'\u0101'}) {
        EXPECT_FALSE(characters.Has(lacking)) << lacking;
    }
    // A default-constructed set holds nothing.
    EXPECT_FALSE(FontCharacters().Has(U'A'));
}

// The installed fonts the PDF uses, as the engine sees them: what each holds
// decides the fallback.
TEST(FontCharactersTest, ReadsTheCharacterMapsOfInstalledFonts) {
    const struct {
        const char* path;
        std::u32string held;
        std::u32string lacking;
    } cases[] = {
        {"/usr/share/texmf/fonts/opentype/public/lm/lmroman10-regular.otf", U"Ae\u00E9\u00D7\u2122\u2192",
         U"\u2248\u2265\u222B\u2076\u02E3\u2713"},
        {"/usr/share/texmf/fonts/opentype/public/lm/lmmono10-regular.otf", U"Ae\u00E9", U"\u2248\u2122"},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", U"\u2248\u2265\u2194\u222B\u2076\u02E3", U"\u2713"},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", U"\u2713\u2248", U"\U0001F680"},
        {"/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf", U"\U0001F680\u2705", U"\U00013000"},
    };
    // The paths are fixed system locations; each font must be installed there for these checks to
    // hold.
    for (const auto& c : cases) {
        const FontCharacters characters = FontFileCharacters(c.path);
        for (const char32_t code : c.held) EXPECT_TRUE(characters.Has(code)) << c.path << " " << code;
        for (const char32_t code : c.lacking) EXPECT_FALSE(characters.Has(code)) << c.path << " " << code;
    }
}

TEST(FontCharactersTest, WhatIsNoReadableFontHoldsNothing) {
    const std::string font = ReadFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    // Asserting that the intact bytes read first means each empty result below comes from the
    // damaged bytes, not from a missing file.
    ASSERT_TRUE(ReadFontCharacters(font).Has(U'A'));
    // Empty bytes, the first 100 bytes only, a collection tag over a single font's body, 4096
    // bytes of 0xFF and a six-byte header cut short all read as empty.
    for (const std::string& bytes : {std::string(), font.substr(0, 100), std::string("ttcf") + font.substr(4),
                                     std::string(4096, '\xFF'), std::string("\0\1\0\0\xFF\xFF", 6)}) {
        EXPECT_TRUE(ReadFontCharacters(bytes).Empty());
    }
    EXPECT_TRUE(FontFileCharacters("/nonexistent/font.ttf").Empty());
}

}  // namespace
}  // namespace plumade
