/*
 * JoinEditorLines ends every line with "\r\n" but leaves out a single empty last line. For
 * example, {"a", "", ""} gives "a\r\n\r\n", keeping one of its two empty lines, and {""} gives "".
 * Spaces inside a line are kept.
 */
#include "app/editor_lines.h"

#include <gtest/gtest.h>

namespace plumade {
namespace {

TEST(JoinEditorLinesTest, EveryLineEndsInCrLfAndAnEmptyLastLineIsLeftOut) {
    struct Case {
        std::vector<Text> lines;
        Text expected;
    };
    const Case cases[] = {
        {{}, u""},
        {{u""}, u""},
        {{u"a"}, u"a\r\n"},
        {{u"a", u""}, u"a\r\n"},
        {{u"a", u"", u""}, u"a\r\n\r\n"},
        {{u"", u"b"}, u"\r\nb\r\n"},
        {{u"  keeps spaces  ", u"x"}, u"  keeps spaces  \r\nx\r\n"},
    };
    for (const Case& each : cases) EXPECT_EQ(JoinEditorLines(each.lines), each.expected);
}

}  // namespace
}  // namespace plumade
