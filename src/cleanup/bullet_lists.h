#pragma once
// Bullet lists: every item becomes "* " and its text, emoji-led items follow the
// chosen list style, lists get an empty line around them, and consecutive
// ordinary lines get Markdown's hard line break.
#include "line_list.h"
#include "text.h"

namespace plumade {

struct BulletMatch {
    bool matched = false;
    Text marker;
    Text itemText;
};

BulletMatch MatchEmojiBullet(const Text& line);
BulletMatch MatchPlainBullet(const Text& line);
void EnsureBlankLineBeforeList(LineList& output);
Text NormalizeBulletLists(const Text& text, bool keepEmoji, bool emojiOnly);

}  // namespace plumade
