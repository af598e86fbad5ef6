#include "text/printable.h"

#include <gtest/gtest.h>

namespace plumade {
namespace {

TEST(Printable, ControlCharactersAndStrayBytesBecomeEscapes) {
    const struct {
        std::string bytes;
        std::string shown;
    } cases[] = {
        {"notes 2024 (final).md", "notes 2024 (final).md"},
        // A terminal would set its clipboard, then clear the screen.
        {"a\x1b]52;c;aGk=\x07\x1b[2Jb.md", "a\\x1b]52;c;aGk=\\x07\\x1b[2Jb.md"},
        // A line break would start a line that looks like a finished file.
        {"x\n[9/9] a.md \xE2\x86\x92 b.html\r", "x\\x0a[9/9] a.md \xE2\x86\x92 b.html\\x0d"},
        {std::string("a\0b\tc\x7f", 6), "a\\x00b\\x09c\\x7f"},
        // C1 as UTF-8: CSI and NEL; the next character, a no-break space, is no control.
        {"\xC2\x9B" "2J \xC2\x85 \xC2\xA0", "\\x9b2J \\x85 \xC2\xA0"},
        // Bytes that are no UTF-8, a lone CSI byte among them; letters beyond ASCII stay.
        {"\x9b" "2J \xFF caf\xC3\xA9 \xF0\x9F\x94\xA5 \xE2\x82", "\\x9b2J \\xff caf\xC3\xA9 \xF0\x9F\x94\xA5 \\xe2\\x82"},
        {"\xC0\xAF\xED\xA0\x80", "\\xc0\\xaf\\xed\\xa0\\x80"},  // an overlong "/" and a surrogate
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Printable(c.bytes), c.shown) << testing::PrintToString(c.bytes);
        EXPECT_EQ(Printable(c.shown), c.shown) << "escaped twice: " << c.shown;
    }
}

}  // namespace
}  // namespace plumade
