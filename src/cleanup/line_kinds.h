#pragma once
// List items and reference definitions as the clean-up steps match them on a
// single line. Whether a line is a heading, code or a fence is the structure
// reading's to say (answer_structure.h).
#include "text/text.h"

namespace plumade {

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
