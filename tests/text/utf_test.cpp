/*
 * Tests conversion between UTF-16 and UTF-8 both ways. Encoding replaces each unpaired surrogate
 * and keeps NUL, and decoding reports the offset of the first invalid sequence.
 */
#include "text/utf.h"

#include <gtest/gtest.h>

namespace plumade {
namespace {

TEST(Utf, RoundTripsAndReplacesUnpairedSurrogates) {
    const Text text = u"a\u00E9\u2192\U0001F525";
    EXPECT_EQ(ToUtf8(text), "a\xC3\xA9\xE2\x86\x92\xF0\x9F\x94\xA5");
    EXPECT_EQ(FromUtf8(ToUtf8(text)).text, text);
    EXPECT_FALSE(FromUtf8(ToUtf8(text)).invalidOffset.has_value());
    // A low surrogate before a high one pairs with nothing, so each becomes U+FFFD, the bytes EF
    // BF BD.
    EXPECT_EQ(ToUtf8(Text(u"x") + char16_t(0xDE00) + char16_t(0xD83D)), "x\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(ToUtf8(Text(u"a\0b", 3)), std::string("a\0b", 3));
}

TEST(Utf, DecodingStopsAtTheFirstInvalidByte) {
    struct Case {
        std::string bytes;
        size_t offset;
    };
    // The offset is where the bad sequence begins: in "a\xC0\x80" it is 1, the lead byte, and in
    // "\xE2\x28\xA1" it is 0.
    const Case cases[] = {
        {"ab\xFF", 2},            // not a lead byte
        {"a\xC3", 1},             // truncated sequence
        {"a\xC0\x80", 1},         // overlong NUL
        {"\xED\xA0\x80", 0},      // encoded surrogate
        {"ok\xF4\x90\x80\x80", 2},  // above U+10FFFF
        {"\xE2\x28\xA1", 0},      // bad continuation
    };
    for (const Case& c : cases) {
        Utf8Decoded decoded = FromUtf8(c.bytes);
        ASSERT_TRUE(decoded.invalidOffset.has_value()) << c.bytes;
        EXPECT_EQ(*decoded.invalidOffset, c.offset) << c.bytes;
    }
}

}  // namespace
}  // namespace plumade
