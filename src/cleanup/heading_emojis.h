#pragma once
// Removes emoji and pictographs from heading lines and tidies their spacing.
#include "text.h"

namespace plumade {

Text RemoveHeadingEmojis(const Text& text);

}  // namespace plumade
