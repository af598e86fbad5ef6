#pragma once
// What the clean-up will change in the editor's text, found by comparing the
// text character by character with what the export prepares from it, and
// sorted by kind.
#include <array>
#include <vector>

#include "cleanup/cleanup_chain.h"
#include "text/text.h"

namespace plumade {

enum class ChangeKind {
    Formula,             // brackets or parentheses around math became dollar math
    ListItem,            // a bullet, dash or emoji became a "* " list item
    EmojiRemoved,        // emoji left a heading
    RuleRemoved,         // a horizontal rule went
    DelimiterRewritten,  // \( \) or \[ \] became dollar signs
};
inline constexpr size_t kChangeKindCount = 5;

// Longer texts are not compared: the diff of a 1 MB answer takes a second
// and some 200 MB, and grows with the text.
inline constexpr size_t kMostComparedText = 1 << 20;

struct CleanUpChange {
    ChangeKind kind;
    size_t start;   // in the editor's text, UTF-16 units
    size_t length;  // never 0
    Text becomes;   // what the export makes of it; empty when it goes
};

// The changes, in the order of the text, between the editor's text (LF line
// breaks) and the text prepared from it (CR LF line breaks). Changes of white
// space alone (hard line breaks, blank lines, indentation) are layout and are
// not listed.
std::vector<CleanUpChange> CompareWithPrepared(const Text& editorText, const Text& preparedText);

// The same, preparing the text with the options first.
std::vector<CleanUpChange> FindCleanUpChanges(const Text& editorText, const CleanUpOptions& options);

// "14 changes: 9 formulas, 4 list items, 1 rule"; "No changes" when none.
Text DescribeChangeCount(const std::vector<CleanUpChange>& changes);

}  // namespace plumade
