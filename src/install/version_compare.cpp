#include "version_compare.h"

#include <algorithm>
#include <vector>

namespace plumade {
namespace {

bool StartsWith(const Text& text, size_t at, const Text& prefix) { return text.compare(at, prefix.size(), prefix) == 0; }

// The value of `c` as a digit of `base` (10 or 16), or -1.
int DigitValue(char16_t c, int base) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (base == 16 && c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (base == 16 && c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// Length of the hexadecimal prefix at `at`, or 0 when the digits there are decimal.
size_t HexPrefixLength(const Text& part, size_t at) {
    if (StartsWith(part, at, u"0x") || StartsWith(part, at, u"0X")) return 2;
    if (StartsWith(part, at, u"$") || StartsWith(part, at, u"x") || StartsWith(part, at, u"X")) return 1;
    return 0;
}

// Each byte as one character, so nothing is lost whatever the bytes are.
std::vector<Text> SplitParts(const std::string& version) {
    Text widened;
    for (const char byte : version) widened += static_cast<char16_t>(static_cast<unsigned char>(byte));
    return SplitAt(widened, u'.');
}

std::int32_t PartAt(const std::vector<Text>& parts, size_t index) {
    return index < parts.size() ? ReadVersionPart(parts[index]) : 0;
}

}  // namespace

std::int32_t ReadVersionPart(const Text& part) {
    size_t at = part.find_first_not_of(u' ');
    if (at == Text::npos) return 0;
    const bool negative = part[at] == u'-';
    if (negative || part[at] == u'+') ++at;
    const size_t prefix = HexPrefixLength(part, at);
    const int base = prefix > 0 ? 16 : 10;
    at += prefix;

    // The magnitude's limit: -2147483648 is in range, +2147483648 is not.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t magnitude = 0;
    for (; at < part.size(); ++at) {
        const int digit = DigitValue(part[at], base);
        if (digit < 0 || magnitude * base + digit > limit) break;
        magnitude = magnitude * base + digit;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

bool IsNewerVersion(const std::string& candidate, const std::string& current) {
    const std::vector<Text> candidateParts = SplitParts(candidate);
    const std::vector<Text> currentParts = SplitParts(current);
    const size_t count = std::max(candidateParts.size(), currentParts.size());
    for (size_t i = 0; i < count; ++i) {
        const std::int32_t x = PartAt(candidateParts, i);
        const std::int32_t y = PartAt(currentParts, i);
        if (x != y) return x > y;
    }
    return false;
}

}  // namespace plumade
