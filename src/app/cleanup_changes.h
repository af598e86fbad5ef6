#pragma once
// What the clean-up will change in the editor's text, as its steps recorded
// it, and how many changes of each kind.
#include <vector>

#include "cleanup/cleanup_chain.h"
#include "text/text.h"

namespace plumade {

struct CleanUpChange {
    const ChangeKind* kind;  // named by the row of the step that made it
    size_t start;            // in the editor's text, UTF-16 units
    size_t length;           // never 0
    Text becomes;            // what the export makes of it; empty when it goes
};

// The changes the chosen steps make to the editor's text, in the order of
// the text. Changes of white space alone (hard line breaks, blank lines,
// indentation) are layout and are not listed.
std::vector<CleanUpChange> FindCleanUpChanges(const Text& editorText, const CleanUpOptions& options,
                                              const CleanUpSteps& steps = AllCleanUpSteps());

// The kinds of change the steps make, in the order of the steps: the order
// of the count and of the marks' colours.
std::vector<const ChangeKind*> ChangeKindsOf(const CleanUpSteps& steps = AllCleanUpSteps());

// "14 changes: 4 list items, 9 formulas, 1 rule"; "No changes" when none.
Text DescribeChangeCount(const std::vector<CleanUpChange>& changes, const CleanUpSteps& steps = AllCleanUpSteps());

}  // namespace plumade
