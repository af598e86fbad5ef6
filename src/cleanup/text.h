#pragma once
// Trimming, splitting and joining of UTF-16 text. White space is every code
// unit from U+0000 to U+0020 and nothing else.
#include <string>
#include <vector>

namespace plumade {

using Text = std::u16string;

inline bool IsWhiteSpace(char16_t c) { return c <= u' '; }
// What "\s" of a pattern matches: TAB, LF, VT, FF, CR and space.
inline bool IsPatternSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

Text Trim(const Text& text);
Text TrimLeft(const Text& text);
inline bool IsBlank(const Text& text) {
    for (const char16_t c : text) {
        if (!IsWhiteSpace(c)) return false;
    }
    return true;
}
// The first code unit that is not white space, or 0 when there is none.
inline char16_t FirstNonWhiteSpace(const Text& text) {
    for (const char16_t c : text) {
        if (!IsWhiteSpace(c)) return c;
    }
    return 0;
}

// The pieces between non-overlapping separators, left to right. Empty pieces
// count; the empty text gives no pieces at all.
std::vector<Text> SplitAt(const Text& text, const Text& separator);
std::vector<Text> SplitAt(const Text& text, char16_t separator);
Text JoinWith(const Text& separator, const std::vector<Text>& pieces);

}  // namespace plumade
