/*
 * Tests LinkBareAddresses, which rewrites a Document's lines so that bare addresses become
 * angle-bracket autolinks. Linked sends UTF-8 text through FromUtf8, ReadDocument and the step,
 * then joins the lines back, so each case compares plain strings. Further cases check what is left
 * alone, that a very long word is handled, and that a later EscapeDeepNesting keeps an autolink
 * intact.
 */
#include "cleanup/bare_addresses.h"

#include <gtest/gtest.h>

#include <string>

#include "cleanup/deep_nesting.h"
#include "repeated_text.h"
#include "text/utf.h"

namespace plumade {
namespace {

std::string Linked(const std::string& answer) {
    const Text text = FromUtf8(answer).text;
    Document document = ReadDocument(text);
    LinkBareAddresses(document);
    std::string out;
    // Each line gets "\n"; the expected strings end in a single newline, so a text ending in a
    // newline is read without an extra empty last line.
    for (const DocumentLine& line : document.lines) out += ToUtf8(Text(line.text)) + "\n";
    return out;
}

// Each address ends where Pandoc's own reading of bare addresses ended it.
TEST(LinkBareAddresses, AddressesBecomeAutolinksEndingWherePandocEndsThem) {
    const struct {
        std::string answer;
        std::string linked;
    } cases[] = {
        {"See https://example.org/path.\n", "See <https://example.org/path>.\n"},
        {"(https://example.org/x) and https://en.wikipedia.org/wiki/Foo_(bar), too\n",
         "(<https://example.org/x>) and <https://en.wikipedia.org/wiki/Foo_(bar)>, too\n"},
        {"**https://example.org/bold** \"https://example.org/q\" https://x.org/a*b*c\n",
         "**<https://example.org/bold>** \"<https://example.org/q>\" <https://x.org/a*b*c>\n"},
        {"https://example.org/?a=1&b=2; HTTPS://EXAMPLE.ORG/ mailto:me@example.org!\n",
         "<https://example.org/?a=1&b=2>; <HTTPS://EXAMPLE.ORG/> <mailto:me@example.org>!\n"},
        {"https://example.org/a_b_c_ https://example.org/~u/~v https://example.org/$x$ (https://x.org/[1])\n",
         "<https://example.org/a_b_c_> <https://example.org/~u/~v> <https://example.org/$x$> "
         "(<https://x.org/[1]>)\n"},
        {"| https://x.org/a | 2 |\n", "| <https://x.org/a> | 2 |\n"},
        {"- item https://x.org/ and `https://x.org/code`\n", "- item <https://x.org/> and `https://x.org/code`\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(Linked(c.answer), c.linked) << c.answer;
}

TEST(LinkBareAddresses, LeavesLinksCodeTagsAndOtherSchemesAsTheyAre) {
    const char* const unchanged[] = {
        "<https://example.org/auto> [t](https://example.org/in) [https://x.org/](https://x.org/)\n",
        "<a href=\"https://example.org/\">t</a> xhttps://example.org/ https:// ftp://x.org/f\n",
        "[ref]: https://example.org/defined\n",
        "```\nhttps://example.org/in-code\n```\n",
        "    https://example.org/indented-code\n",
        "$$\nhttps://x.org/\n$$\n",
    };
    for (const char* answer : unchanged) EXPECT_EQ(Linked(answer), answer);
}

// A long word full of what an address may hold is read once.
TEST(LinkBareAddresses, ALongWordIsReadOnce) {
    // The 100000 characters of "a-" hold no scheme; the 5000 addresses written without spaces form
    // one word.
    const std::string word = Repeat("a-", 50000) + " " + Repeat("https://x.org/", 5000);
    const std::string linked = Linked(word + "\n");
    EXPECT_EQ(linked.substr(0, 100000), Repeat("a-", 50000));
    // Only one pair of brackets is added (+2) plus the newline (+1), so the whole run became a
    // single autolink.
    EXPECT_EQ(linked.size(), word.size() + 2 + 1);
}

// The "&" of a long query stays in its address: the nesting step passes autolinks by.
TEST(LinkBareAddresses, AnAddressKeepsItsAmpersandsFromTheNestingStep) {
    const Text text = FromUtf8("https://example.org/?a=1&tracking_parameter_longer_than_a_reference=x\n").text;
    Document document = ReadDocument(text);
    LinkBareAddresses(document);
    // Linking runs first, so the nesting step meets an autolink and leaves its "&" as it is.
    EscapeDeepNesting(document);
    EXPECT_EQ(ToUtf8(Text(document.lines[0].text)),
              "<https://example.org/?a=1&tracking_parameter_longer_than_a_reference=x>");
}

}  // namespace
}  // namespace plumade
