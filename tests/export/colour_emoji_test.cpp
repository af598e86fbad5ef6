#include "export/colour_emoji.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "text/utf.h"

namespace plumade {
namespace {

namespace fs = std::filesystem;

std::vector<std::u32string> Sequences(const char* utf8) { return EmojiSequences(FromUtf8(utf8).text); }

TEST(ColourEmojiTest, FindsEachEmojiWholeAndOnce) {
    const struct {
        const char* text;
        std::vector<std::u32string> emoji;
    } cases[] = {
        {"plain text, digits 1 2 and # * signs", {}},
        // Newer than every outline font (Unicode 11 to 14), once each in order.
        {"\xF0\x9F\xA7\xAE abacus \xF0\x9F\xAB\xA1 \xF0\x9F\xA7\xAE", {U"\U0001F9EE", U"\U0001FAE1"}},
        // A flag is a pair of regional indicators; two flags side by side stay two.
        {"\xF0\x9F\x87\xB5\xF0\x9F\x87\xAA\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5", {U"\U0001F1F5\U0001F1EA", U"\U0001F1EF\U0001F1F5"}},
        // A keycap, with and without the presentation selector; a bare digit is none.
        {"1\xEF\xB8\x8F\xE2\x83\xA3 #\xE2\x83\xA3 1", {U"1\uFE0F\u20E3", U"#\u20E3"}},
        // A symbol that is text by default is an emoji only when asked to be.
        {"\xE2\x9D\xA4 \xE2\x9D\xA4\xEF\xB8\x8F", {U"\u2764\uFE0F"}},
        // An emoji asked to be text is left to the fonts.
        {"\xE2\x9C\x85\xEF\xB8\x8E", {}},
        // A skin tone and a zero-width-joined family belong to their emoji.
        {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD \xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x94\xAC",
         {U"\U0001F44D\U0001F3FD", U"\U0001F469\u200D\U0001F52C"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Sequences(c.text), c.emoji) << c.text;
}

class ColourEmojiPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("colour-emoji-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Pictures go only into a folder of this user's alone, as an export's is.
        fs::permissions(folder, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string Read(const std::string& name) const {
        std::ifstream file(folder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    fs::path folder;
};

TEST_F(ColourEmojiPicturesTest, DrawsEveryEmojiTheFontHoldsAsAColourPng) {
    if (!fs::exists(kColourEmojiFont)) GTEST_SKIP() << "fonts-noto-color-emoji is not installed";
    const std::u32string abacus = U"\U0001F9EE";
    const std::u32string flag = U"\U0001F1F5\U0001F1EA";
    // A joined sequence the font has no glyph for: it is left to the text's fonts.
    const std::u32string unknownJoin = U"\U0001F9EE\u200D\U0001F9FE";
    EXPECT_EQ(WriteEmojiPictures({abacus, flag, unknownJoin}, folder.string()), 2u);
    EXPECT_EQ(Read(kEmojiPictureList), "\xF0\x9F\xA7\xAE\temoji-1f9ee.png\n"
                                       "\xF0\x9F\x87\xB5\xF0\x9F\x87\xAA\temoji-1f1f5-1f1ea.png\n");
    for (const char* picture : {"emoji-1f9ee.png", "emoji-1f1f5-1f1ea.png"}) {
        const std::string png = Read(picture);
        ASSERT_GT(png.size(), 33u) << picture;
        EXPECT_EQ(png.substr(1, 3), "PNG");
        // Colour type 6: red, green, blue and alpha.
        EXPECT_EQ(png[25], 6) << picture;
    }
}

TEST_F(ColourEmojiPicturesTest, AFontThatCannotBeReadDrawsNothingAndListsNothing) {
    EXPECT_EQ(WriteEmojiPictures({U"\U0001F9EE"}, folder.string(), (folder / "none.ttf").string()), 0u);
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_EQ(WriteEmojiPictures({}, folder.string()), 0u);
    EXPECT_TRUE(fs::is_empty(folder));
}

}  // namespace
}  // namespace plumade
