#pragma once
// Perl-compatible patterns over UTF-16 text: UTF mode, newline convention ANY,
// ASCII meaning for \s \d \w, invalid UTF tolerated (an unpaired surrogate
// matches nothing but does not stop the rest of the text from matching).
// A matching error, such as the backtracking limit, counts as no match.
#include <vector>

#include "text.h"

namespace plumade {

enum PatternOption : unsigned {
    kMultiLine = 1u << 0,   // ^ and $ also match at line breaks inside the text
    kSingleLine = 1u << 1,  // . also matches line-break characters
    kNotEmpty = 1u << 2,    // an empty match is not accepted
};
using PatternOptions = unsigned;

class MatchResult {
public:
    MatchResult() = default;
    explicit MatchResult(std::vector<Text> groups) : groups_(std::move(groups)) {}

    bool Success() const { return !groups_.empty(); }
    // Groups 0 to k, k being the highest group that took part in the match.
    size_t GroupCount() const { return groups_.size(); }
    // Throws ProgrammingError "Index out of bounds (n)" for a group the result doesn't hold.
    const Text& Group(size_t n) const;

private:
    std::vector<Text> groups_;
};

bool PatternTest(const Text& text, const Text& pattern);
MatchResult PatternMatch(const Text& text, const Text& pattern);
Text PatternReplace(const Text& text, const Text& pattern, const Text& replacement);
Text PatternReplaceWithOptions(const Text& text, const Text& pattern, const Text& replacement,
                               PatternOptions options);

}  // namespace plumade
