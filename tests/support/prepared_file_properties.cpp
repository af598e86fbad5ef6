#include "prepared_file_properties.h"

#include <array>

namespace plumade {
namespace {

using Counts = std::array<size_t, 128>;

Counts AsciiCounts(const Text& text) {
    Counts counts{};
    for (const char16_t c : text) {
        if (c < 128) ++counts[c];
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
