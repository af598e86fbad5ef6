/*
 * Reads a replacement text once into pieces, each either literal text or a group reference, so
 * that AppendTo expands every match without scanning the text again.
 */
#include "replacement_template.h"

namespace plumade {
namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

ReplacementTemplate::ReplacementTemplate(const Text& replacement) {
    auto literal = [this](char16_t c) {
        // A new literal piece starts only after a reference, so "a$1bc" becomes three pieces: "a",
        // group 1, "bc".
        if (pieces_.empty() || pieces_.back().group >= 0) pieces_.push_back({});
        pieces_.back().literal += c;
    };
    auto reference = [this](int group, int secondDigit) { pieces_.push_back({Text(), group, secondDigit}); };
    // A digit reference at i: one digit, and a second one that may extend it.
    auto digits = [&](size_t i) {
        int second = (i + 1 < replacement.size() && IsDigit(replacement[i + 1])) ? replacement[i + 1] - u'0' : -1;
        reference(replacement[i] - u'0', second);
        return second >= 0 ? i + 2 : i + 1;
    };

    const size_t n = replacement.size();
    size_t i = 0;
    while (i < n) {
        const char16_t c = replacement[i];
        const char16_t next = i + 1 < n ? replacement[i + 1] : u'\0';
        // A "$" or "\" as the last unit has nothing after it and stays literal, like every other
        // unit.
        if (i + 1 >= n || (c != u'$' && c != u'\\')) {
            literal(c);
            ++i;
        } else if (next == u'$' || (c == u'\\' && next == u'\\')) {
            literal(next);
            i += 2;
        } else if (IsDigit(next)) {
            i = digits(i + 1);
        } else if (c == u'$' && next == u'&') {
            reference(0, -1);
            i += 2;
        } else if (c == u'$' && next == u'{') {
            size_t close = i + 2;
            int group = 0;
            // Digits are read only while the number is below 100000, so "${123456}" is still a
            // reference, while a seventh digit leaves close on a digit and the "$" literal.
            while (close < n && IsDigit(replacement[close]) && group < 100000) {
                group = group * 10 + (replacement[close] - u'0');
                ++close;
            }
            if (close > i + 2 && close < n && replacement[close] == u'}') {
                reference(group, -1);
                i = close + 1;
            } else {
                // Only the "$" becomes literal here; the "{" and anything after it are read again
                // as ordinary text on the next turns.
                literal(c);
                ++i;
            }
        } else {
            literal(c);
            ++i;
        }
    }
}

void ReplacementTemplate::AppendTo(Text& out, const std::vector<Text>& groups) const {
    auto group = [&](size_t g) {
        // A group number past the end of groups expands to nothing.
        if (g < groups.size()) out += groups[g];
    };
    for (const Piece& piece : pieces_) {
        if (piece.group < 0) {
            out += piece.literal;
        } else if (piece.secondDigit < 0) {
            group(static_cast<size_t>(piece.group));
        } else {
            const size_t twoDigits = static_cast<size_t>(piece.group * 10 + piece.secondDigit);
            // With 3 groups, "$12" finds no group 12, so it gives group 1 followed by the literal
            // "2".
            if (twoDigits < groups.size()) {
                group(twoDigits);
            } else {
                group(static_cast<size_t>(piece.group));
                out += static_cast<char16_t>(u'0' + piece.secondDigit);
            }
        }
    }
}

}  // namespace plumade
