#include "text/pattern.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "text/error.h"
#include "match_groups.h"

namespace plumade {
namespace {

TEST(Pattern, DialectAndOptions) {
    struct Case {
        Text text;
        Text pattern;
        bool expected;
    };
    const Case cases[] = {
        {u"####### x", u"^#{1,6}\\s", false},
        {u"#\tx", u"^#{1,6}\\s", true},
        {u"\u00A0", u"\\s", false},        // \s is ASCII only
        {u"\u0085", u"\\s", false},
        {u"\u0660", u"\\d", false},
        {u"\u00E9", u"\\w", false},
        {u"\u00A9", u"^\\p{So}$", true},   // Unicode properties still work
        {u"\U0001F525", u"^[\\x{1F300}-\\x{1FAFF}]$", true},
        {u"a\u2028", u"a$", true},         // newline convention ANY
        {u"a\u0085b", u"a.b", false},
        {u"", u"x*", false},               // not-empty
        {u"abc", u"x*", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FixedPattern(c.pattern).Test(c.text), c.expected)
            << testing::PrintToString(c.text) << " " << testing::PrintToString(c.pattern);
    }
}

TEST(PatternMatch, GroupsUpToTheHighestThatTookPart) {
    const FixedPattern version(u"version=([^\\s]+)");
    MatchResult match = version.Match(u"x version=1.3 y");
    ASSERT_TRUE(match.Success());
    EXPECT_EQ(match.Group(0), u"version=1.3");
    EXPECT_EQ(match.Group(1), u"1.3");

    MatchResult partial = FixedPattern(u"(a)(x)?(b)?(y)?").Match(u"ab");
    EXPECT_EQ(GroupCount(partial), 4u);
    EXPECT_EQ(partial.Group(2), u"");
    EXPECT_EQ(partial.Group(3), u"b");
    try {
        partial.Group(4);
        FAIL() << "group 4 took no part";
    } catch (const ProgrammingError& e) {
        EXPECT_STREQ(e.what(), "Index out of bounds (4)");
    }

    MatchResult none = version.Match(u"nothing here");
    EXPECT_FALSE(none.Success());
    try {
        none.Group(1);
        FAIL() << "a failed match holds no groups";
    } catch (const ProgrammingError& e) {
        EXPECT_STREQ(e.what(), "Index out of bounds (1)");
    }
}

TEST(PatternMatch, BadPatternReportsMessageAndOffset) {
    try {
        FixedPattern(u"a(b").Test(u"x");
        FAIL();
    } catch (const ProgrammingError& e) {
        EXPECT_NE(std::string(e.what()).find("at offset 3"), std::string::npos) << e.what();
    }
}

TEST(PatternReplace, ReplacementIsTakenAsItStands) {
    struct Case {
        Text text;
        Text pattern;
        Text replacement;
        Text expected;
    };
    const Case cases[] = {
        {u"a   b\t\tc", u"\\s{2,}", u" ", u"a b c"},
        {u"xx", u"x", u"$$", u"$$$$"},
        {u"ab", u"(a)(b)", u"$2$1\\2${1}$&", u"$2$1\\2${1}$&"},
        {u"a\r\n\r\nb", u"x", u"y", u"a\r\n\r\nb"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FixedPattern(c.pattern).Replace(c.text, c.replacement), c.expected)
            << testing::PrintToString(c.pattern) << " -> " << testing::PrintToString(c.replacement);
    }
}

TEST(PatternReplace, LaterSearchesSeeTheTextAsChangedSoFar) {
    // After an empty replacement at the start, "^" matches at the start again.
    const FixedPattern leadingRule(u"^---\\s*(\\r?\\n)?");
    EXPECT_EQ(leadingRule.Replace(u"---\r\n---\r\n# Title", u""), u"# Title");
    EXPECT_EQ(leadingRule.Replace(u"---\r\n----\r\nx", u""), u"-\r\nx");
    // A lookbehind sees an inserted replacement, not the original character.
    EXPECT_EQ(FixedPattern(u"(?<!b)a").Replace(u"aaaa", u"b"), u"baba");
    EXPECT_EQ(FixedPattern(u"(?<=b)a|x").Replace(u"xaxa", u"b"), u"bbbb");
    // An inserted replacement is never searched again.
    EXPECT_EQ(FixedPattern(u"a").Replace(u"aa", u"aa"), u"aaaa");
    // Without not-empty, an empty match steps one character (a surrogate pair is one).
    const FixedPattern maybeEmpty(u"x*", 0);
    EXPECT_EQ(maybeEmpty.Replace(u"ab", u"-"), u"-a-b-");
    EXPECT_EQ(maybeEmpty.Replace(u"\U0001F525", u"-"), u"-\U0001F525-");
}

TEST(PatternReplace, MultiLineDollarStopsBetweenCrAndLf) {
    EXPECT_EQ(FixedPattern(u"^\\s*\\\\\\]\\s*$", kMultiLine).Replace(u"\\]\r\nz", u"$$"), u"$$\nz");
    EXPECT_EQ(FixedPattern(u"^b$", kMultiLine).Replace(u"a\r\nb\r\nc", u"X"), u"a\r\nX\r\nc");
}

TEST(PatternReplace, SingleLineDotCrossesLineBreaks) {
    EXPECT_EQ(FixedPattern(u"\\\\\\[(.+?)\\\\\\]", kSingleLine).Replace(u"x\\[a\r\nb\\]y", u"<>"), u"x<>y");
}

TEST(Pattern, UnpairedSurrogateDoesNotStopMatchingElsewhere) {
    const Text text = Text(u"a ") + char16_t(0xD83D) + u" (x+1) " + char16_t(0xDE00) + u" [y]";
    EXPECT_TRUE(FixedPattern(u"\\(x\\+1\\)").Test(text));
    EXPECT_EQ(FixedPattern(u"\\[(.+?)\\]").Replace(text, u"<>"),
              Text(u"a ") + char16_t(0xD83D) + u" (x+1) " + char16_t(0xDE00) + u" <>");
    EXPECT_EQ(FixedPattern(u"\\s{2,}|x").Replace(text, u"_"), Text(u"a ") + char16_t(0xD83D) + u" (_+1) " +
                                                               char16_t(0xDE00) + u" [y]");
}

TEST(PatternReplace, ManyMatchesInALargeTextStayLinear) {
    Text text;
    for (int i = 0; i < 100000; ++i) text += u"line (x) \r\n";  // about 1 MB in UTF-16 units
    const auto start = std::chrono::steady_clock::now();
    Text result = FixedPattern(u"^line", kMultiLine).Replace(text, u"L");
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(result.size(), text.size() - 3 * 100000);
    EXPECT_EQ(result.substr(0, 10), u"L (x) \r\nL ");
    EXPECT_LT(elapsed, std::chrono::seconds(1));
}

// Runs check(i) for 2000 values of i in each of two threads at once; true
// when every call in both held.
bool HoldsInTwoThreadsAtOnce(const std::function<bool(int)>& check) {
    auto work = [&check](bool* ok) {
        for (int i = 0; i < 2000; ++i) {
            if (!check(i)) *ok = false;
        }
    };
    bool ok1 = true, ok2 = true;
    std::thread t1(work, &ok1), t2(work, &ok2);
    t1.join();
    t2.join();
    return ok1 && ok2;
}

TEST(FixedPattern, CompiledAtFirstUseAndSharedByThreads) {
    // Nothing is compiled while the constant is made; the fault shows at the first use.
    const FixedPattern broken(u"a(b");
    EXPECT_THROW(broken.Test(u"x"), ProgrammingError);

    // Threads that meet a pattern first at the same time all get its matches.
    const FixedPattern version(u"version=([^\\s]+)");
    EXPECT_TRUE(HoldsInTwoThreadsAtOnce([&version](int i) {
        const MatchResult match = version.Match(u"x version=" + Text(1, char16_t(u'a' + i % 7)));
        return match.Success() && match.Group(1) == Text(1, char16_t(u'a' + i % 7));
    }));
}

TEST(FixedPattern, GroupsStayTheirOwnAfterAPatternWithMoreGroups) {
    // Searches on a thread share where they write their groups; each result still holds its own.
    const FixedPattern many(u"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)");
    const FixedPattern few(u"(x)(y)?");
    EXPECT_EQ(GroupCount(many.Match(u"abcdefghijkl")), 13u);
    const MatchResult match = few.Match(u"x");
    EXPECT_EQ(GroupCount(match), 2u);
    EXPECT_EQ(match.Group(1), u"x");
}

}  // namespace
}  // namespace plumade
