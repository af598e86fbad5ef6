/*
 * Checks LineList: SetText cuts a text into entries at CR, LF and CRLF, GetText writes each entry
 * followed by CRLF, and Get or Put past the end throws ProgrammingError; Lines reads the entries
 * back through Count and Get.
 */
#include "cleanup/line_list.h"

#include <gtest/gtest.h>

#include "cleanup/error.h"

namespace plumade {
namespace {

std::vector<Text> Lines(const Text& text) {
    LineList list;
    list.SetText(text);
    std::vector<Text> lines;
    for (size_t i = 0; i < list.Count(); ++i) lines.push_back(list.Get(i));
    return lines;
}

TEST(LineList, SetTextCutsAtEveryKindOfLineBreak) {
    EXPECT_EQ(Lines(u"a\r\nb\nc\rd"), (std::vector<Text>{u"a", u"b", u"c", u"d"}));
    // LF then CR is two breaks, not one CRLF, so an empty entry lies between them.
    EXPECT_EQ(Lines(u"a\n\rb"), (std::vector<Text>{u"a", u"", u"b"}));
    EXPECT_EQ(Lines(u"a\r\n"), (std::vector<Text>{u"a"}));
    EXPECT_EQ(Lines(u"\r\n"), (std::vector<Text>{u""}));
    EXPECT_EQ(Lines(u""), (std::vector<Text>{}));
    // Vertical tab, form feed, NEL and the line separator cut nothing.
    EXPECT_EQ(Lines(u"a\vb\fc\u0085d\u2028e"), (std::vector<Text>{u"a\vb\fc\u0085d\u2028e"}));
}

TEST(LineList, GetTextEndsEveryEntryWithCrLf) {
    LineList list;
    EXPECT_EQ(list.GetText(), u"");
    list.Add(u"a");
    list.Add(u"b");
    EXPECT_EQ(list.GetText(), u"a\r\nb\r\n");
    list.Put(0, u"\nx");
    EXPECT_EQ(list.GetText(), u"\nx\r\nb\r\n");

    list.SetText(u"1\n2\r3");
    EXPECT_EQ(list.GetText(), u"1\r\n2\r\n3\r\n");
}

TEST(LineList, IndexOutsideTheListIsAnError) {
    LineList list;
    list.Add(u"a");
    EXPECT_THROW(list.Get(1), ProgrammingError);
    EXPECT_THROW(list.Put(5, u"x"), ProgrammingError);
}

}  // namespace
}  // namespace plumade
