#include "install/version_compare.h"

#include <gtest/gtest.h>

#include "cleanup/utf.h"

namespace plumade {
namespace {

struct PartCase {
    Text part;
    std::int32_t value;
};

TEST(ReadVersionPart, ReadsTheDigitsBeforeTheFirstUnfitCharacter) {
    const PartCase cases[] = {
        {u"7", 7},
        {u"", 0},
        {u"beta", 0},
        {u"2b", 2},
        {u"10-rc1", 10},
        {u"0-rc1", 0},
        {u"v2", 0},
        {u"x", 0},
        {u"0x1F", 31},
        {u"$A", 10},
        {u"-1", -1},
        {u"05", 5},
        // Leading spaces are skipped, a tab is not.
        {u"   12", 12},
        {u"\t12", 0},
        {u"+3", 3},
        {u"- 3", 0},
        {u"12 ", 12},
        // Every way into hexadecimal, either case of digits.
        {u"x1f", 31},
        {u"X1F", 31},
        {u"0Xff", 255},
        {u"-$10", -16},
        {u"$", 0},
        {u"0x", 0},
        {u"0xG", 0},
        {u"$1g", 1},
        {u"1F", 1},
        // Signed 32 bits: reading stops before a digit that would leave the range.
        {u"2147483647", 2147483647},
        {u"2147483648", 214748364},
        {u"-2147483648", INT32_MIN},
        {u"-2147483649", -214748364},
        {u"0x7FFFFFFF", INT32_MAX},
        {u"0xFFFFFFFF", 0x0FFFFFFF},
        {u"99999999999999999999", 999999999},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadVersionPart(c.part), c.value) << "part \"" << ToUtf8(c.part) << "\"";
    }
}

struct CompareCase {
    std::string candidate;
    std::string current;
    bool newer;
};

TEST(IsNewerVersion, FirstDifferingPositionDecides) {
    const CompareCase cases[] = {
        {"1.2.0.0", "1.2.0.0", false},       // equal
        {"1.2.0.1", "1.2.0.0", true},        // last position greater
        {"1.2.0.0", "1.2.0.1", false},       // last position smaller
        {"1.10", "1.9.9.9", true},           // numeric, 10 > 9
        {"2", "1.99.99.99", true},           // first position decides
        {"1.3", "1.2.0.0", true},            // second position decides
        {"1.2", "1.2.0.0", false},           // missing parts are 0, so equal
        {"1.2.0.0.1", "1.2.0.0", true},      // fifth position 1 > 0
        {"v1.3", "1.2.0.0", false},          // v1 reads as 0, 0 < 1
        {"1.2.0.1-beta", "1.2.0.0", true},   // 1-beta reads as 1
        {"1.2.0.0-beta", "1.2.0.0", false},  // 0-beta reads as 0, so equal
        {"1..3", "1.0.2", true},             // empty part reads as 0, then 3 > 2
        {"", "0.0.0.0", false},              // no parts, all zero
        {"", "", false},                     // no parts at all
        {"1", "", true},                     // 1 > 0
        // The order of the arguments matters, and a later position never outweighs an earlier one.
        {"1.9.9.9", "1.10", false},
        {"2.0", "1.99", true},
        {"1.0.0.0", "1.0.0.0.-1", true},     // a negative part is less than the missing 0
        {"1.2.", "1.2", false},              // the empty part after the last "." reads as 0
        {".5", "0.4", true},                 // empty first part, then 5 > 4
        {"1.2\xFF.3", "1.2.2", true},         // a byte outside ASCII is an unfit character, no end
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsNewerVersion(c.candidate, c.current), c.newer)
            << "\"" << c.candidate << "\" against \"" << c.current << "\"";
    }
}

}  // namespace
}  // namespace plumade
