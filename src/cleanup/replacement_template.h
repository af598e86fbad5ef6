#pragma once
// The replacement text of a pattern replace, read once and expanded per match:
// "\$" and "$$" give "$", "\\" gives "\", "$d" / "\d" give group d (or the
// two-digit group dd when it took part), "${n}" group n, "$&" the whole match.
// Anything else, a trailing "$" or "\" included, stands for itself.
#include <vector>

#include "text.h"

namespace plumade {

class ReplacementTemplate {
public:
    explicit ReplacementTemplate(const Text& replacement);
    // Appends the expansion for a match whose groups are 0 to groups.size() - 1.
    void AppendTo(Text& out, const std::vector<Text>& groups) const;

private:
    struct Piece {
        Text literal;           // copied as it stands when group < 0
        int group = -1;         // group reference
        int secondDigit = -1;   // "$dd": a second digit that may extend the group number
    };
    std::vector<Piece> pieces_;
};

}  // namespace plumade
