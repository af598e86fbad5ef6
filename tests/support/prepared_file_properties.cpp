#include "prepared_file_properties.h"

#include <array>
#include <string_view>

namespace plumade {
namespace {

using Counts = std::array<size_t, 128>;

// The name of an environment (\begin{align}) is left out: inside display
// math "align" and its kin are renamed to their display forms. So are the
// character references that deeply nested brackets and tags become, as the
// converter reads them: one character each.
Counts AsciiCounts(const Text& text) {
    Counts counts{};
    for (size_t i = 0; i < text.size(); ++i) {
        for (const std::u16string_view opening : {std::u16string_view(u"\\begin{"), std::u16string_view(u"\\end{")}) {
            if (text.compare(i, opening.size(), opening) != 0) continue;
            const size_t close = text.find(u'}', i + opening.size());
            if (close != Text::npos) i = close;
        }
        for (const std::u16string_view reference : {std::u16string_view(u"&#91;"), std::u16string_view(u"&#93;"),
                                                    std::u16string_view(u"&lt;")}) {
            if (text.compare(i, reference.size(), reference) == 0) i += reference.size() - 1;
        }
        if (text[i] < 128) ++counts[text[i]];
    }
    return counts;
}

bool IsLetterOrDigit(size_t c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

bool EveryLineBreakIsCrLf(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) return false;
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
    }
    return true;
}

bool KeepsLettersAndDigits(const Text& source, const Text& prepared, const Text& footer) {
    const Counts before = AsciiCounts(source);
    const Counts after = AsciiCounts(prepared);
    const Counts added = AsciiCounts(footer);
    for (size_t c = 0; c < 128; ++c) {
        if (IsLetterOrDigit(c) && after[c] != before[c] + added[c]) return false;
    }
    return true;
}

}  // namespace plumade
