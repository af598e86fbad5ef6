#pragma once
// Trimming, splitting and joining of UTF-16 text. White space is every code
// unit from U+0000 to U+0020 and nothing else.
#include <string>
#include <string_view>
#include <vector>

namespace plumade {

using Text = std::u16string;
// A stretch of a Text held elsewhere, read without copying it.
using TextView = std::u16string_view;

inline bool IsWhiteSpace(char16_t c) { return c <= u' '; }
// What "\s" of a pattern matches: TAB, LF, VT, FF, CR and space.
inline bool IsPatternSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
inline bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
inline bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
// Whether an odd number of backslashes stands right before `at`, which escapes it.
inline bool IsBackslashEscaped(TextView text, size_t at) {
    size_t backslashes = 0;
    while (at > backslashes && text[at - backslashes - 1] == u'\\') ++backslashes;
    return backslashes % 2 == 1;
}

Text Trim(TextView text);
Text TrimLeft(TextView text);
// What Trim and TrimLeft leave, without copying it.
TextView TrimView(TextView text);
TextView TrimLeftView(TextView text);
inline bool IsBlank(TextView text) {
    for (const char16_t c : text) {
        if (!IsWhiteSpace(c)) return false;
    }
    return true;
}
// The first code unit that is not white space, or 0 when there is none.
inline char16_t FirstNonWhiteSpace(TextView text) {
    for (const char16_t c : text) {
        if (!IsWhiteSpace(c)) return c;
    }
    return 0;
}

// The pieces between non-overlapping separators, left to right. Empty pieces
// count; the empty text gives no pieces at all.
std::vector<Text> SplitAt(const Text& text, const Text& separator);
std::vector<Text> SplitAt(const Text& text, char16_t separator);

}  // namespace plumade
