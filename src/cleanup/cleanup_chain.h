#pragma once
// The clean-up steps of an export in their fixed order.
#include "text.h"

namespace plumade {

enum class ListStyle { Normal = 0, KeepEmoji = 1, EmojiOnly = 2 };

struct CleanUpOptions {
    int listStyle = 0;  // 0 Normal, 1 Keep Emoji, 2 Emoji Only; any other value counts as 0
    bool removeRules = false;
    bool removeHeadingEmojis = false;
};

Text RunCleanUpChain(const Text& text, const CleanUpOptions& options);

}  // namespace plumade
