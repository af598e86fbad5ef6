#include "export/page_title.h"

#include <gtest/gtest.h>

namespace plumade {
namespace {

TEST(PageTitleTest, TheFirstHeadingElseTheFileName) {
    struct TitleCase {
        const char* markdown;
        const char* title;
    };
    const TitleCase cases[] = {
        {"\xEF\xBB\xBF# Solving **x** with `sqrt` #\r\nText\r\n", "Solving x with sqrt"},
        {"Intro\r\n\r\n   ### Third level ###   \r\n# Later\r\n", "Third level"},
        {"```sh\r\n# a comment\r\n```\r\n## Real\r\n", "Real"},
        {"~~~~\r\n# inside\r\n~~~\r\n# still inside\r\n~~~~\r\n# Out\r\n", "Out"},
        // "```js" cannot close a fence: inside a block it is code.
        {"```\n```js\n# Secret\n```\n# Real Title\n", "Real Title"},
        // Backticks in the info string make no fence, so the heading after it counts.
        {"``` a`b\n\n# After\n", "After"},
        // A line inside a code span that runs across lines is code; a heading
        // ends the paragraph, so no span runs into it.
        {"`code\n  spanned\n # heading` text\n\n# Spanned\n", "heading text"},
        {"`code\n#spanned` text\n\n# Spanned\n", "Spanned"},
        {"```\n# never closed\n", "Report 2024"},
        {"#hashtag\r\n    # indented code\r\n#\r\n####### seven\r\n", "Report 2024"},
        {"## C# and F#\n", "C# and F#"},
        // Headings as the clean-up reads them: code after a blank line is none, an underline makes one.
        {"Intro\n\n    # code\n\nSetext *title*\n---\n", "Setext title"},
        {"> ## Quoted\n", "Quoted"},
        {"", "Report 2024"},
    };
    for (const TitleCase& c : cases) EXPECT_EQ(PageTitle(c.markdown, "/out/Report 2024.html"), c.title) << c.markdown;
    EXPECT_EQ(PageTitle("Text\n", "/out/archive.v2.html"), "archive.v2");
}

TEST(PageTitleTest, CutToTwoHundredCharactersWithoutControlCharacters) {
    const std::string accented = "\xC3\xA9";  // é, two bytes
    std::string many;
    for (int i = 0; i < 300; ++i) many += accented;
    std::string first200;
    for (int i = 0; i < 200; ++i) first200 += accented;
    EXPECT_EQ(PageTitle("# " + many + "\n", "/out/x.html"), first200);
    EXPECT_EQ(PageTitle("# " + std::string(140 * 1024, 'a') + "\n", "/out/x.html"), std::string(200, 'a'));
    EXPECT_EQ(PageTitle(std::string("# a\0b\x1B" "c\n", 8), "/out/x.html"), "a b c");
}

}  // namespace
}  // namespace plumade
