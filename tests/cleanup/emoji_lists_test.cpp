// The default list style on excerpts of chat answers with emoji
// (tests/data/emoji_lists.txt): each excerpt comes out as its expected lines,
// and the emoji the style drops are counted.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cleanup/cleanup_chain.h"
#include "text/utf.h"
#include "cleanup_steps.h"

namespace plumade {
namespace {

struct Excerpt {
    std::string name;
    std::string input;
    std::string expected;
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// "=== name", then "input:" and its lines, then "expected:" and its lines; "#" lines outside them are notes.
std::vector<Excerpt> ReadExcerpts() {
    std::ifstream file(PLUMADE_EMOJI_LISTS, std::ios::binary);
    if (!file) throw std::runtime_error("missing " PLUMADE_EMOJI_LISTS);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    std::vector<Excerpt> excerpts;
    std::string* section = nullptr;
    for (const std::string& line : Lines(bytes.str())) {
        if (line.rfind("=== ", 0) == 0) {
            excerpts.push_back({line.substr(4), "", ""});
            section = nullptr;
        } else if (!excerpts.empty() && line == "input:") {
            section = &excerpts.back().input;
        } else if (!excerpts.empty() && line == "expected:") {
            section = &excerpts.back().expected;
        } else if (section) {
            *section += line + "\n";
        }
    }
    return excerpts;
}

// The lines without trailing white space, runs of empty lines as one, and no
// empty line at either end: hard breaks and the spacing of lists are layout.
std::vector<std::string> Layoutless(const std::string& text) {
    std::vector<std::string> lines;
    for (std::string line : Lines(text)) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
        if (line.empty() && (lines.empty() || lines.back().empty())) continue;
        lines.push_back(line);
    }
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// Emoji as a reader counts them: a pictograph or symbol, a keycap, a flag
// (two regional indicators); joiners, selectors and skin tones are no emoji
// of their own.
size_t CountEmoji(const std::string& utf8) {
    const Text text = FromUtf8(utf8).text;
    size_t emoji = 0;
    size_t regionalIndicators = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        if (c >= 0x1F1E6 && c <= 0x1F1FF) {
            ++regionalIndicators;
        } else if (c >= 0x1F3FB && c <= 0x1F3FF) {
            continue;
        } else if (c == 0x20E3 || (c >= 0x2190 && c <= 0x2BFF) || (c >= 0x1F000 && c <= 0x1FAFF)) {
            ++emoji;
        }
    }
    return emoji + regionalIndicators / 2;
}

TEST(EmojiInChatAnswers, DefaultStyleKeepsTheEmojiThatCarryMeaning) {
    const std::vector<Excerpt> excerpts = ReadExcerpts();
    ASSERT_FALSE(excerpts.empty());
    size_t emoji = 0;
    size_t dropped = 0;
    size_t withoutLoss = 0;
    size_t asExpected = 0;
    for (const Excerpt& excerpt : excerpts) {
        const std::string output = ToUtf8(RunCleanUpChain(FromUtf8(excerpt.input).text, {}));
        const size_t before = CountEmoji(excerpt.input);
        const size_t after = CountEmoji(output);
        emoji += before;
        dropped += before > after ? before - after : 0;
        withoutLoss += before <= after ? 1 : 0;
        const bool expected = Layoutless(output) == Layoutless(excerpt.expected);
        asExpected += expected ? 1 : 0;
        EXPECT_TRUE(expected) << excerpt.name << "\n--- got:\n" << output << "--- expected:\n" << excerpt.expected;
    }
    std::cout << excerpts.size() << " excerpts, " << emoji << " emoji: the default list style drops " << dropped
              << " and keeps " << emoji - dropped << "; " << withoutLoss << " excerpts lose none; " << asExpected
              << " come out as expected\n";
}

}  // namespace
}  // namespace plumade
