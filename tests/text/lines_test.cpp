/*
 * Checks that CutLines breaks at CR LF, at LF and at a lone CR, and reads LF CR as two breaks. It
 * adds no empty line after a final break and splits at no other character.
 */
#include "text/lines.h"

#include <gtest/gtest.h>

#include "cut_lines.h"

namespace plumade {
namespace {

TEST(Lines, CutAtEveryKindOfLineBreak) {
    EXPECT_EQ(CutLines(u"a\r\nb\nc\rd"), (Lines{u"a", u"b", u"c", u"d"}));
    EXPECT_EQ(CutLines(u"a\n\rb"), (Lines{u"a", u"", u"b"}));
    EXPECT_EQ(CutLines(u"a\r\n"), (Lines{u"a"}));
    EXPECT_EQ(CutLines(u"\r\n"), (Lines{u""}));
    EXPECT_EQ(CutLines(u""), (Lines{}));
    EXPECT_EQ(CutLines(u"a\vb\fc\u0085d\u2028e"), (Lines{u"a\vb\fc\u0085d\u2028e"}));
}

}  // namespace
}  // namespace plumade
