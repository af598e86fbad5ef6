#pragma once
// Kinds of Markdown lines that several clean-up steps tell apart. The heading
// test looks at the untrimmed line, so an indented heading is ordinary text.
#include <optional>

#include "text/text.h"

namespace plumade {

bool IsHeadingLine(TextView line);  // one to six "#", then white space

// A code fence: up to three spaces, then three or more backticks (with an info
// string that holds no backtick) or three or more tildes.
struct Fence {
    char16_t mark = u'`';
    size_t length = 0;
    bool bare = false;  // nothing but white space after the marks, as a closing fence must be
};
std::optional<Fence> ParseFence(TextView line);
bool IsFenceLine(TextView line);
// Whether line closes the block that opening began: the same mark, at least as many, nothing after.
bool ClosesFence(const Fence& opening, TextView line);

// A link reference definition: "[label]:" after up to three spaces.
bool IsReferenceDefinitionLine(TextView line);

// A thematic break: three or more of one of "-", "*" and "_", with nothing
// else but spaces and TABs ("---", "- - -", "* * *"). It is never a list item.
bool IsThematicBreak(TextView line);

// A bulleted ("-", en dash, "*", "+") or numbered ("1." or "1)") item line,
// indented or not, the empty item included.
bool IsListItemLine(TextView line);

// A bullet item as the clean-up rewrites it: the marker and the item text after
// the white space that follows it, read from the line after TrimLeft. Both
// view the line.
struct BulletMatch {
    bool matched = false;
    TextView marker;
    TextView itemText;
};
// Led by a run of emoji or other symbols.
BulletMatch MatchEmojiBullet(TextView line);
BulletMatch MatchEmojiBullet(Text&& line) = delete;
// Led by "-", an en dash, "*" or "+"; a thematic break is no item.
BulletMatch MatchPlainBullet(TextView line);
BulletMatch MatchPlainBullet(Text&& line) = delete;

}  // namespace plumade
