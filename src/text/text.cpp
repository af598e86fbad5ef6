/*
 * Trims white space from the ends of UTF-16 text, either as views or as copies, and splits text at
 * a separator; the one-character form builds a one-unit text and goes through the text form.
 */
#include "text/text.h"

namespace plumade {

TextView TrimView(TextView text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && IsWhiteSpace(text[first])) ++first;
    while (last > first && IsWhiteSpace(text[last - 1])) --last;
    return text.substr(first, last - first);
}

TextView TrimLeftView(TextView text) {
    size_t first = 0;
    while (first < text.size() && IsWhiteSpace(text[first])) ++first;
    return text.substr(first);
}

Text Trim(TextView text) { return Text(TrimView(text)); }

Text TrimLeft(TextView text) { return Text(TrimLeftView(text)); }

std::vector<Text> SplitAt(const Text& text, const Text& separator) {
    std::vector<Text> pieces;
    if (text.empty()) return pieces;
    // An empty separator would be found again at the same place without end, so the whole text is
    // returned as one piece.
    if (separator.empty()) return {text};
    size_t start = 0;
    // Each search starts just past the previous separator, so separators never overlap; "a,,b"
    // split at "," gives "a", "" and "b".
    for (size_t hit = text.find(separator); hit != Text::npos; hit = text.find(separator, start)) {
        pieces.push_back(text.substr(start, hit - start));
        start = hit + separator.size();
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

std::vector<Text> SplitAt(const Text& text, char16_t separator) {
    return SplitAt(text, Text(1, separator));
}

}  // namespace plumade
