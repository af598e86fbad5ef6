/*
 * Decodes UTF-8 piece by piece, resuming one byte past each invalid byte.
 */
#include "app/display_text.h"

#include "text/utf.h"

namespace plumade {

Text DecodeForDisplay(const std::string& bytes) {
    Text text;
    size_t start = 0;
    while (start < bytes.size()) {
        const Utf8Decoded decoded = FromUtf8(bytes.substr(start));
        text += decoded.text;
        if (!decoded.invalidOffset) break;
        text += u'\uFFFD';
        // For the bytes 'a', 0xFF, 'b', the invalid offset is 1, so decoding resumes at 2 and the
        // result is "a", U+FFFD, "b".
        start += *decoded.invalidOffset + 1;
    }
    return text;
}

}  // namespace plumade
