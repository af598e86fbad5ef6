#pragma once
// Removes Markdown rule lines ("---", "* * *") except three hyphens under a
// line of text, where the pair is a heading; folds the empty lines left behind.
#include "cleanup/document.h"
#include "text/text.h"

namespace plumade {

// The step on the answer's lines, read once for the whole clean-up.
void RemoveHorizontalRules(Document& document);

// A rule the step removes: three hyphens or three asterisks alone on the
// line, spaced or not ("---", "- - -", "***", "* * *").
bool IsRuleLine(TextView line);

// While the text begins with "---", drops those hyphens and the white space after
// them; does nothing unless the first line is three hyphens and white space only.
// What is left is the end of the text.
TextView RemoveLeadingRules(TextView text);

}  // namespace plumade
