/*
 * Checks that MissingCharacters takes code points from the engine's "Missing character" warnings,
 * each valid one once, in order of first appearance, and ignores every other line.
 */
#include "export/missing_characters.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace plumade {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(MissingCharactersTest, EachReportedCharacterCountsOnceInOrder) {
    const std::string errors =
        "[WARNING] Missing character: There is no \xF0\x93\x80\x80 (U+13000) (U+13000) in font [lm]:mapping=\n"
        "[WARNING] Missing character: There is no \xE0\xB8\xA0 (U+0E20) (U+0E20) in font [lm]:mapping=t\n"
        "[WARNING] Missing character: There is no \xF0\x93\x80\x80 (U+13000) (U+13000) in font [lm]:mapping=\n"
        "[WARNING] Missing character: There is no ? (mangled) in font [lm]\n"
        "[WARNING] Missing character: There is no x (U+D800) in font [lm]\n"
        "[WARNING] Could not fetch resource 'a.png'\n"
        "Missing character: There is no A (U+41)";
    // The repeated U+13000 counts once; a line without a code point and one naming the surrogate
    // U+D800 add nothing; the last line lacks the prefix and final newline and still counts, with
    // a two-digit "U+41".
    EXPECT_THAT(MissingCharacters(errors), ElementsAre(U'\U00013000', U'\u0E20', U'A'));
    EXPECT_THAT(MissingCharacters("[WARNING] Could not fetch resource 'a.png'\n"), IsEmpty());
}

}  // namespace
}  // namespace plumade
