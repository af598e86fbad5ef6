#pragma once
// Markdown that sends the converter's parser searching without end: openers
// that nothing closes ("[", a backtick run, an HTML open tag or comment, "\(",
// "\["), brackets nested more than a few deep, thousands of bracket groups, and quotes, lists and tags nested past 16
// levels. Pandoc tries every opener against the rest of its paragraph, and
// every bracket group once for each kind of bracket syntax, so such answers
// took it minutes. Each such opener is escaped here, so Pandoc reads it as the
// text it would have shown anyway; an answer without them stays as it is.
#include <cstddef>

#include "cleanup/document.h"

namespace plumade {

// Bracket groups nested deeper than this are text: Pandoc's time doubles with
// each level ("[[[[[[x]]]]]]" alone took it seconds).
inline constexpr size_t kDeepestBrackets = 2;
// An answer with more "[" than this has its bracket groups that cannot be
// links made text: Pandoc tries each group as a link, one after another, and
// 16,000 of them took it seconds even when none nests.
inline constexpr size_t kManyBrackets = 500;
// Quotes, list items and HTML elements nested deeper than this are text:
// Pandoc reads a block's text once for each level around it (a 100 KB line
// took it 3 s under a hundred quote marks, 2 s under 32, 1.4 s under 16).
// No answer nests that deep for its meaning.
inline constexpr size_t kDeepestBlocks = 16;

void EscapeDeepNesting(Document& document);

}  // namespace plumade
