#pragma once
// Bullet lists: every item becomes "* " and its text, emoji-led items follow the
// chosen list style, lists get an empty line around them, and consecutive
// ordinary lines get Markdown's hard line break.
#include "cleanup/document.h"
#include "cleanup/line_kinds.h"
#include "text/text.h"

namespace plumade {

// How a bullet item led by an emoji is written; any other value is Normal.
enum class ListStyle { Normal = 0, KeepEmoji = 1, EmojiOnly = 2 };

// The step on the answer's lines, read once for the whole clean-up.
void NormalizeBulletLists(Document& document, ListStyle style);

}  // namespace plumade
