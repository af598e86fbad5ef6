#pragma once
// Removes Markdown rule lines ("---") except under a line of text, where the
// pair is a heading; folds the empty lines left behind.
#include "text.h"

namespace plumade {

Text RemoveHorizontalRules(const Text& text);

}  // namespace plumade
