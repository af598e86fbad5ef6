/*
 * Converts between UTF-16 text and UTF-8 bytes. Reading UTF-16 goes through NextCodePoint, which
 * joins surrogate pairs and turns a lone surrogate into U+FFFD. Writing first sizes the output
 * with Utf8Length and then fills it with WriteUtf8Units, which can also write each line break as
 * CR LF. Reading UTF-8 goes through NextUtf8CodePoint, which rejects overlong, surrogate and
 * out-of-range forms, and FromUtf8 stops at the first such byte.
 */
#include "text/utf.h"

#include "text/lines.h"

namespace plumade {

namespace {

// Writes the code point's UTF-8 bytes at out and returns the end of them.
char* EncodeUtf8(char32_t c, char* out) {
    // Each branch uses the fewest bytes the value needs; U+20AC is below 0x10000 and becomes E2 82
    // AC.
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void AppendUtf16(Text& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // Subtracting 0x10000 leaves 20 bits, the high 10 for the first unit and the low 10 for
        // the second; U+1F600 gives D83D DE00.
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

}  // namespace

char32_t NextCodePoint(TextView text, size_t& i) {
    char32_t c = text[i++];
    if (IsHighSurrogate(c) && i < text.size() && IsLowSurrogate(text[i])) {
        // A pair is joined only when a low surrogate follows within the text; D83D DE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        c = 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
        // A high surrogate at the end or before a non-low unit, or a low surrogate on its own,
        // takes one unit and is reported as U+FFFD.
        c = 0xFFFD;
    }
    return c;
}

void AppendUtf8(std::string& out, char32_t c) {
    char bytes[4];
    out.append(bytes, EncodeUtf8(c, bytes));
}

namespace {

// How many UTF-8 bytes the text becomes.
size_t Utf8Length(TextView text) {
    size_t length = 0;
    const char16_t* const units = text.data();
    for (size_t i = 0; i < text.size();) {
        // The byte counts match what EncodeUtf8 writes for each decoded code point, including 3
        // for U+FFFD, so the total is exactly what WriteUtf8Units<false> fills.
        if (units[i] < 0x80) {
            ++length;
            ++i;
            continue;
        }
        const char32_t c = NextCodePoint(text, i);
        length += c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    }
    return length;
}

// Writes the text's UTF-8 bytes at out and returns the end of them; with
// kBreaksAsCrLf, each line break as CR LF.
template <bool kBreaksAsCrLf>
char* WriteUtf8Units(TextView text, char* out) {
    const char16_t* const units = text.data();
    const size_t size = text.size();
    for (size_t i = 0; i < size;) {
        const char16_t c = units[i];
        if (c >= 0x80) {
            out = EncodeUtf8(NextCodePoint(text, i), out);
        } else if (!kBreaksAsCrLf || c > u'\r' || !IsLineBreak(c)) {
            // ASCII, most of an answer, goes straight through.
            *out++ = static_cast<char>(c);
            ++i;
        } else {
            *out++ = '\r';
            *out++ = '\n';
            // CR directly followed by LF is one break, so both units are consumed and one CR LF is
            // written; a lone CR or LF takes one unit.
            i += c == u'\r' && i + 1 < size && units[i + 1] == u'\n' ? 2 : 1;
        }
    }
    return out;
}

}  // namespace

char* WriteUtf8WithCrLf(TextView text, char* out) { return WriteUtf8Units<true>(text, out); }

void AppendUtf8(std::string& out, TextView text) {
    // Writing into room made beforehand, of the exact size, spares a check of
    // the string's size per byte.
    const size_t start = out.size();
    // The size must equal the bytes WriteUtf8Units<false> writes, because the writer checks no
    // bounds.
    out.resize(start + Utf8Length(text));
    WriteUtf8Units<false>(text, out.data() + start);
}

std::string ToUtf8(TextView text) {
    std::string out;
    AppendUtf8(out, text);
    return out;
}

std::optional<char32_t> NextUtf8CodePoint(std::string_view bytes, size_t& i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    // The lead byte's high bits give the length: 0xxxxxxx 1, 110xxxxx 2, 1110xxxx 3, 11110xxx 4; a
    // continuation byte, or 0xF8 and up, gives 0 and is rejected.
    const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > bytes.size()) return std::nullopt;
    char32_t c = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(bytes[i + k]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (next & 0x3F);
    }
    // The least value each length may carry rejects overlong forms; C0 80 decodes to 0, but a
    // two-byte form needs at least 0x80.
    const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < minimum[length] || c > 0x10FFFF || IsHighSurrogate(c) || IsLowSurrogate(c)) return std::nullopt;
    i += length;
    return c;
}

Utf8Decoded FromUtf8(const std::string& bytes) {
    Utf8Decoded decoded;
    decoded.text.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        // ASCII, most of an answer, goes straight through.
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            decoded.text += static_cast<char16_t>(bytes[i++]);
            continue;
        }
        const std::optional<char32_t> c = NextUtf8CodePoint(bytes, i);
        // On the first invalid or truncated sequence, i still points at its lead byte, and that
        // offset is reported as invalidOffset.
        if (!c) break;
        AppendUtf16(decoded.text, *c);
    }
    if (i < bytes.size()) decoded.invalidOffset = i;
    return decoded;
}

size_t CountCodePoints(TextView text) {
    size_t count = 0;
    // Each call consumes one or two units, so counting calls counts code points; a lone surrogate
    // is one call.
    for (size_t i = 0; i < text.size(); ++count) NextCodePoint(text, i);
    return count;
}

}  // namespace plumade
