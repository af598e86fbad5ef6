/*
 * Checks the text scanning that guides PDF font choice. DetectScripts gives the ScriptSet of
 * scripts that need a font of their own. CharactersOutsideScripts lists the remaining non-ASCII
 * characters, and HasRightToLeft tells whether a set holds a right-to-left script. Inputs are
 * UTF-8 byte strings that FromUtf8 decodes into Text.
 */
#include "export/text_scripts.h"

#include <gtest/gtest.h>

#include "text/utf.h"

namespace plumade {
namespace {

ScriptSet Of(std::initializer_list<Script> scripts) {
    ScriptSet set;
    for (const Script s : scripts) set.Add(s);
    return set;
}

TEST(TextScriptsTest, EachScriptIsFoundByItsLetters) {
    struct ScriptCase {
        const char* text;
        ScriptSet expected;
    };
    // Latin accents, dashes and the euro sign need no script. A character with no font, such as
    // U+13000, adds none, and neither does the byte-order mark.
    const ScriptCase cases[] = {
        {"Plain Latin, accents \xC3\xA9\xC3\xBC, dashes \xE2\x80\x94 and \xE2\x82\xAC", Of({})},
        {"\xCE\xBA\xCF\x8C\xCF\x83\xCE\xBC\xCE\xB5", Of({Script::Greek})},                  // κόσμε
        {"\xD0\xBC\xD0\xB8\xD1\x80", Of({Script::Cyrillic})},                               // мир
        {"\xE4\xBD\xA0\xE5\xA5\xBD\xEF\xBC\x8C", Of({Script::Cjk})},                         // 你好，
        {"\xE0\xA4\xA8\xE0\xA4\xAE", Of({Script::Devanagari})},                             // नम
        {"\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7", Of({Script::Arabic})},                 // مرحبا
        {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", Of({Script::Hebrew})},                         // שלום
        {"\xE2\x9C\x85 \xF0\x9F\x9A\x80 \xE2\xAD\x90", Of({Script::Emoji})},                 // ✅ 🚀 ⭐
        {"\xF0\x93\x80\x80", Of({})},                                                        // no font for 𓀀
        {"\xEF\xBB\xBFText", Of({})},  // the byte-order mark is no Arabic
        {"# \xD0\x9F\xD1\x80 \xF0\x9F\x9A\x80 \xD7\xA9", Of({Script::Cyrillic, Script::Emoji, Script::Hebrew})},
    };
    for (const ScriptCase& c : cases) {
        // Sets are compared with ==, so a result must match exactly, not merely contain the
        // expected scripts.
        EXPECT_TRUE(DetectScripts(FromUtf8(c.text).text) == c.expected) << c.text;
    }
}

TEST(TextScriptsTest, CharactersOutsideScriptsAreTheOthersBeyondAsciiEachOnceInOrder) {
    // ≈ é → ≈, Greek, an emoji and ASCII around them.
    const Text text = FromUtf8("x \xE2\x89\x88 \xC3\xA9 \xE2\x86\x92 \xE2\x89\x88 \xCE\xBA \xF0\x9F\x9A\x80 \xF0\x93\x80\x80").text;
    // The result is in code point order, not text order. ≈ comes first in the text, but 0x2248
    // sorts after é (0xE9) and → (0x2192), and its repeat is dropped. κ and the emoji belong to
    // scripts, so they are left out.
    EXPECT_EQ(CharactersOutsideScripts(text), (std::vector<char32_t>{0xE9, 0x2192, 0x2248, 0x13000}));
    // \r and \n are ASCII, so pure ASCII gives an empty list.
    EXPECT_TRUE(CharactersOutsideScripts(FromUtf8("plain ASCII\r\n").text).empty());
}

TEST(TextScriptsTest, OnlyArabicAndHebrewRunRightToLeft) {
    EXPECT_TRUE(HasRightToLeft(Of({Script::Arabic})));
    EXPECT_TRUE(HasRightToLeft(Of({Script::Greek, Script::Hebrew})));
    EXPECT_FALSE(HasRightToLeft(Of({Script::Greek, Script::Cyrillic, Script::Cjk, Script::Devanagari, Script::Emoji})));
}

}  // namespace
}  // namespace plumade
