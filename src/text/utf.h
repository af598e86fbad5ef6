#pragma once
// Conversions between the program's UTF-16 text and UTF-8 bytes.
#include <optional>
#include <string>
#include <string_view>

#include "text/text.h"

namespace plumade {

// An unpaired surrogate becomes U+FFFD, so the result is always valid UTF-8.
std::string ToUtf8(TextView text);

// The code point that starts at text[i], i moved past it; an unpaired
// surrogate gives U+FFFD.
char32_t NextCodePoint(TextView text, size_t& i);

// How many code points the text holds; an unpaired surrogate counts as one.
size_t CountCodePoints(TextView text);

// The code point's UTF-8 bytes appended.
void AppendUtf8(std::string& out, char32_t c);
// The text's UTF-8 bytes appended, as ToUtf8 gives them.
void AppendUtf8(std::string& out, TextView text);
// The most bytes one UTF-16 unit becomes (a lone surrogate: U+FFFD).
inline constexpr size_t kMaxUtf8BytesPerUnit = 3;
// Writes the text's UTF-8 bytes at out, which has room for
// kMaxUtf8BytesPerUnit bytes per unit, each line break (CR LF, a lone CR or
// LF) as CR LF, and returns the end of them.
char* WriteUtf8WithCrLf(TextView text, char* out);

// The code point whose UTF-8 bytes start at bytes[i], i moved past them;
// nothing, and i unmoved, when they are not valid UTF-8 (strictly, as FromUtf8).
std::optional<char32_t> NextUtf8CodePoint(std::string_view bytes, size_t& i);

struct Utf8Decoded {
    Text text;
    // Byte offset of the first byte that is not valid UTF-8, when there is one.
    std::optional<size_t> invalidOffset;
};
// Strict decoding: overlong forms, surrogates and code points above U+10FFFF are invalid.
// Up to the first invalid byte the text is decoded; the rest is dropped.
Utf8Decoded FromUtf8(const std::string& bytes);

}  // namespace plumade
