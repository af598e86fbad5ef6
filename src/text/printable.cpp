/*
 * Copies the bytes one UTF-8 code point at a time. A valid code point that is not a control
 * character keeps its own bytes; a control code point, or a byte that starts no valid sequence,
 * becomes a hex escape.
 */
#include "text/printable.h"

#include <cstdio>
#include <optional>

#include "text/utf.h"

namespace plumade {

namespace {

bool IsControlCharacter(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

void AppendEscape(std::string& out, unsigned value) {
    char escape[5];
    // Five chars hold the backslash, the x, two hex digits and the terminator; every value passed
    // is at most 0xFF, so the mask drops nothing.
    std::snprintf(escape, sizeof escape, "\\x%02x", value & 0xFF);
    out += escape;
}

}  // namespace

std::string Printable(std::string_view bytes) {
    std::string shown;
    shown.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        const size_t start = i;
        const std::optional<char32_t> c = NextUtf8CodePoint(bytes, i);
        if (!c) {
            // An invalid sequence leaves i unmoved, so only its first byte is escaped and decoding
            // tries again at the next byte.
            AppendEscape(shown, static_cast<unsigned char>(bytes[i++]));
        } else if (IsControlCharacter(*c)) {
            AppendEscape(shown, *c);
        } else {
            shown.append(bytes, start, i - start);
        }
    }
    return shown;
}

}  // namespace plumade
