#pragma once
// Removes emoji and pictographs from heading lines and tidies their spacing.
#include "document.h"
#include "text.h"

namespace plumade {

// The step on the answer's lines, read once for the whole clean-up.
void RemoveHeadingEmojis(Document& document);
Text RemoveHeadingEmojis(const Text& text);

}  // namespace plumade
