#pragma once
// The steps that mend fenced code blocks the way chat windows show them.
#include "cleanup/document.h"

namespace plumade {

// Each fenced code block the answer leaves open is closed right after its last
// line that is not blank, as a chat window shows it.
void CloseOpenFences(Document& document);

// A fenced code block right under a list item's text gets a blank line before
// it: the converter would read it as more of that text (a code span), where
// chat windows show a code block.
void SeparateFencesInListItems(Document& document);

}  // namespace plumade
