#pragma once
// Perl-compatible patterns over UTF-16 text: UTF mode, newline convention ANY,
// ASCII meaning for \s \d \w, invalid UTF tolerated (an unpaired surrogate
// matches nothing but does not stop the rest of the text from matching).
// A matching error, such as the backtracking limit, counts as no match.
#include <atomic>
#include <string_view>
#include <vector>

#include "text/text.h"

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
    // Throws ProgrammingError "Index out of bounds (n)" for a group the result doesn't hold.
    const Text& Group(size_t n) const;

private:
    std::vector<Text> groups_;
};

struct CompiledPattern;

// A pattern written into the program, held as a named constant by the code
// that uses it. It is compiled at its first use (so a program that never
// needs it never pays for it) and kept until the program ends; the compiled
// code is shared by every thread. A pattern that does not compile throws
// ProgrammingError at that first use.
class FixedPattern {
public:
    constexpr explicit FixedPattern(std::u16string_view source, PatternOptions options = kNotEmpty)
        : source_(source), options_(options) {}
    ~FixedPattern();
    FixedPattern(const FixedPattern&) = delete;
    FixedPattern& operator=(const FixedPattern&) = delete;

    bool Test(TextView text) const;
    MatchResult Match(TextView text) const;
    // The groups of the leftmost match as views into the text, without copying
    // them (a group that took no part is empty); none when nothing matches.
    std::vector<TextView> MatchGroups(TextView text) const;
    // Replaces every match by the replacement, taken as it stands.
    Text Replace(TextView text, TextView replacement) const;

private:
    const CompiledPattern& Compiled() const;

    std::u16string_view source_;
    PatternOptions options_;
    mutable std::atomic<const CompiledPattern*> compiled_{nullptr};
};

}  // namespace plumade
