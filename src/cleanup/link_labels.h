#pragma once
// The names a bracket group "[name]" links to with nothing after it: the
// labels of the answer's reference definitions and the texts of its headings,
// which Pandoc turns into links wherever a group repeats them.
#include <unordered_set>

#include "cleanup/document.h"

namespace plumade {

// A label's letters and digits, lower case. Pandoc matches labels without
// regard to case or spacing; dropping the punctuation too matches more
// groups than it does, never fewer.
Text LinkLabelKey(TextView label);

// The keys of every name in the document that a bracket group can link to.
std::unordered_set<Text> LinkLabelKeys(const Document& document);

}  // namespace plumade
