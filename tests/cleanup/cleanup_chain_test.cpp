#include "cleanup/cleanup_chain.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "cleanup/utf.h"

namespace plumade {
namespace {

// The fixtures keep their bytes exactly: CR LF line breaks, and a lone LF where
// the chain leaves one (after each "$$" made from a "\[" or "\]" line, and before
// each item of the "Emoji Only" style).
std::string ReadFixture(const std::string& name) {
    std::ifstream file(std::string(PLUMADE_CLEANUP_FIXTURES) + "/" + name, std::ios::binary);
    if (!file) throw std::runtime_error("missing fixture " + name);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Compared as UTF-8 so that a failure shows a readable line diff.
std::string RunChainOnAnswer(const CleanUpOptions& options) {
    const Utf8Decoded answer = FromUtf8(ReadFixture("answer.md"));
    if (answer.invalidOffset) throw std::runtime_error("answer.md is not UTF-8");
    return ToUtf8(RunCleanUpChain(answer.text, options));
}

TEST(RunCleanUpChain, ChatAnswerInEachListStyleAndWithTheOptions) {
    struct Case {
        const char* expectedFile;
        CleanUpOptions options;
    };
    const Case cases[] = {
        {"normal.md", {0, false, false}},
        {"keep_emoji.md", {1, false, false}},
        {"emoji_only.md", {2, false, false}},
        {"keep_emoji_rules_removed.md", {1, true, false}},
        {"emoji_only_heading_emojis_removed.md", {2, false, true}},
        {"normal_rules_and_heading_emojis_removed.md", {0, true, true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunChainOnAnswer(c.options), ReadFixture(c.expectedFile)) << c.expectedFile;
    }
}

TEST(RunCleanUpChain, AnyOtherListStyleIsTheNormalOne) {
    const std::string normal = ReadFixture("normal.md");
    EXPECT_EQ(RunChainOnAnswer({3, false, false}), normal);
    EXPECT_EQ(RunChainOnAnswer({-1, false, false}), normal);
}

}  // namespace
}  // namespace plumade
