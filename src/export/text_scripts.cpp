/*
 * Sorts a text's code points into writing systems by looking each one up in the fixed table
 * kScriptRanges. DetectScripts gathers the scripts it meets into a ScriptSet, which HasRightToLeft
 * then asks about Arabic and Hebrew. CharactersOutsideScripts lists the non-ASCII code points the
 * table does not cover. Both walk the text with NextCodePoint and share the lookup RangeOf.
 */
#include "export/text_scripts.h"

#include <algorithm>

#include "text/utf.h"

namespace plumade {

// The CJK ranges stop short of U+3030, U+303D, U+3297 and U+3299, which belong to the Emoji
// entries below. RangeOf takes the first range that matches, so an overlap would hand a code point
// to whichever script is listed first.
const std::vector<CodePointRange> kScriptRanges = {
    {Script::Greek, 0x0370, 0x03FF},       {Script::Greek, 0x1F00, 0x1FFF},
    {Script::Cyrillic, 0x0400, 0x052F},    {Script::Cyrillic, 0x1C80, 0x1C8F},
    {Script::Cyrillic, 0x2DE0, 0x2DFF},    {Script::Cyrillic, 0xA640, 0xA69F},
    {Script::Hebrew, 0x0590, 0x05FF},      {Script::Hebrew, 0xFB1D, 0xFB4F},
    {Script::Arabic, 0x0600, 0x06FF},      {Script::Arabic, 0x0750, 0x077F},
    {Script::Arabic, 0x08A0, 0x08FF},      {Script::Arabic, 0xFB50, 0xFDFF},
    {Script::Arabic, 0xFE70, 0xFEFC},      {Script::Devanagari, 0x0900, 0x097F},
    {Script::Devanagari, 0xA8E0, 0xA8FF},  {Script::Cjk, 0x1100, 0x11FF},
    {Script::Cjk, 0x2E80, 0x2FDF},         {Script::Cjk, 0x3000, 0x302F},
    {Script::Cjk, 0x3031, 0x303C},         {Script::Cjk, 0x303E, 0x3296},
    {Script::Cjk, 0x3298, 0x3298},         {Script::Cjk, 0x329A, 0x4DBF},
    {Script::Cjk, 0x4E00, 0x9FFF},         {Script::Cjk, 0xA960, 0xA97F},
    {Script::Cjk, 0xAC00, 0xD7AF},         {Script::Cjk, 0xF900, 0xFAFF},
    {Script::Cjk, 0xFE30, 0xFE4F},         {Script::Cjk, 0xFF00, 0xFFEF},
    {Script::Cjk, 0x20000, 0x3134F},
    // Emoji and the symbols chat answers use as such; the joiner, the
    // variation selector and the keycap mark stay with them.
    {Script::Emoji, 0x200D, 0x200D},       {Script::Emoji, 0x20E3, 0x20E3},
    {Script::Emoji, 0x2300, 0x23FF},       {Script::Emoji, 0x24C2, 0x24C2},
    {Script::Emoji, 0x25A0, 0x25FF},       {Script::Emoji, 0x2600, 0x27BF},
    {Script::Emoji, 0x2934, 0x2935},       {Script::Emoji, 0x2B00, 0x2BFF},
    {Script::Emoji, 0x3030, 0x3030},       {Script::Emoji, 0x303D, 0x303D},
    {Script::Emoji, 0x3297, 0x3297},       {Script::Emoji, 0x3299, 0x3299},
    {Script::Emoji, 0xFE0E, 0xFE0F},       {Script::Emoji, 0x1F000, 0x1FAFF},
};

namespace {

const CodePointRange* RangeOf(char32_t code) {
    const auto found = std::find_if(kScriptRanges.begin(), kScriptRanges.end(), [code](const CodePointRange& r) {
        return code >= r.first && code <= r.last;
    });
    return found == kScriptRanges.end() ? nullptr : &*found;
}

}  // namespace

ScriptSet DetectScripts(const Text& text) {
    ScriptSet scripts;
    // The loop has no step of its own: it relies on NextCodePoint to move i past each code point
    // it decodes.
    for (size_t i = 0; i < text.size();) {
        const char32_t code = NextCodePoint(text, i);
        if (code < 0x0370) continue;  // Latin, and the common signs Latin fonts hold
        if (const CodePointRange* range = RangeOf(code)) scripts.Add(range->script);
    }
    return scripts;
}

std::vector<char32_t> CharactersOutsideScripts(const Text& text) {
    std::vector<char32_t> characters;
    for (size_t i = 0; i < text.size();) {
        const char32_t code = NextCodePoint(text, i);
        // Unlike DetectScripts, this counts from U+0080. So é (U+00E9) is listed, since no range
        // holds it, while the same letter adds nothing to a ScriptSet.
        if (code >= 0x80 && RangeOf(code) == nullptr) characters.push_back(code);
    }
    // Sorting and then std::unique leaves each code point once, in ascending order; an empty or
    // ASCII-only text gives an empty vector.
    std::sort(characters.begin(), characters.end());
    characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
    return characters;
}

bool HasRightToLeft(const ScriptSet& scripts) { return scripts.Has(Script::Arabic) || scripts.Has(Script::Hebrew); }

}  // namespace plumade
