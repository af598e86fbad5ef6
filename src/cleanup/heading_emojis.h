#pragma once
// Removes emoji and pictographs from heading lines and tidies their spacing.
#include "cleanup/document.h"
#include "text/text.h"

namespace plumade {

// The step on the answer's lines, read once for the whole clean-up.
void RemoveHeadingEmojis(Document& document);

}  // namespace plumade
