#pragma once
// The clean-up steps of an export in their fixed order.
#include "bullet_lists.h"
#include "text.h"

namespace plumade {

struct CleanUpOptions {
    ListStyle listStyle = ListStyle::Normal;
    bool removeRules = false;
    bool removeHeadingEmojis = false;
};

Text RunCleanUpChain(const Text& text, const CleanUpOptions& options);

}  // namespace plumade
