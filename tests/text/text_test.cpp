/*
 * Tests Trim, TrimLeft and IsBlank, which strip only code units up to space. Also tests SplitAt,
 * which keeps empty pieces at both ends and between separators.
 */
#include "text/text.h"

#include <gtest/gtest.h>

namespace plumade {
namespace {

TEST(Trim, RemovesOnlyCharactersUpToSpace) {
    EXPECT_EQ(Trim(u"\t a \r\n"), u"a");
    EXPECT_EQ(Trim(u"\u00A0a "), u"\u00A0a");
    // NUL, vertical tab, form feed and unit separator are all below space, so all of them go.
    EXPECT_EQ(Trim(Text(u"\0\v\fa\x1f", 5)), u"a");
    EXPECT_EQ(Trim(u" \r\n\t "), u"");
    EXPECT_EQ(TrimLeft(u"  a  "), u"a  ");
    EXPECT_EQ(TrimLeft(u"\u0085a"), u"\u0085a");
    EXPECT_TRUE(IsBlank(u" \r\n"));
    EXPECT_FALSE(IsBlank(u"\u2003"));
}

TEST(SplitAt, KeepsEmptyPieces) {
    struct Case {
        Text text;
        Text separator;
        std::vector<Text> pieces;
    };
    // Separators are found left to right without overlap, so "aaa" cut at "aa" gives "" and "a".
    // An empty text gives no pieces.
    const Case cases[] = {
        {u"a\r\n\r\nb\r\n", u"\r\n", {u"a", u"", u"b", u""}},
        {u"|a|b|", u"|", {u"", u"a", u"b", u""}},
        {u"\r\n", u"\r\n", {u"", u""}},
        {u"", u"\r\n", {}},
        {u"abc", u"|", {u"abc"}},
        {u"a\n\rb", u"\r\n", {u"a\n\rb"}},
        {u"aaa", u"aa", {u"", u"a"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitAt(c.text, c.separator), c.pieces) << testing::PrintToString(c.text);
    EXPECT_EQ(SplitAt(u"|a|b|", u'|'), (std::vector<Text>{u"", u"a", u"b", u""}));
}

}  // namespace
}  // namespace plumade
