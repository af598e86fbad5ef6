#include "export/pdf_fonts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace plumade {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr const char* kLatinModern = "/usr/share/texmf/fonts/opentype/public/lm/";
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/";

// Fonts that hold what the map gives them; every other file is installed and holds nothing.
FontFiles Fonts(const std::map<std::string, std::vector<FontCharacters::Range>>& held) {
    return {[](const std::string&) { return true; },
            [held](const std::string& path) {
                const auto found = held.find(path);
                return found == held.end() ? FontCharacters() : FontCharacters(found->second);
            }};
}

// Latin Modern, text and code, holding ASCII and Latin-1.
std::map<std::string, std::vector<FontCharacters::Range>> MainFonts() {
    return {{std::string(kLatinModern) + "lmroman10-regular.otf", {{0x20, 0xFF}}},
            {std::string(kLatinModern) + "lmmono10-regular.otf", {{0x20, 0xFF}}}};
}

ScriptSet Of(std::initializer_list<Script> scripts) {
    ScriptSet set;
    for (const Script s : scripts) set.Add(s);
    return set;
}

TEST(PdfFontsTest, ALatinAnswerLoadsNoMoreFonts) {
    EXPECT_THAT(PdfFontHeader(Of({}), {}, Fonts(MainFonts())), IsEmpty());
    EXPECT_THAT(PdfFontHeader(Of({}), {U'\u00E9', U'\u00D7'}, Fonts(MainFonts())), IsEmpty());
}

TEST(PdfFontsTest, EachScriptSwitchesToItsFontAtItsCharacters) {
    const std::string header = PdfFontHeader(Of({Script::Cjk, Script::Emoji}), {}, Fonts(MainFonts()));
    EXPECT_THAT(header, HasSubstr("\\newfontfamily\\plumadeFontCjk{NotoSerifCJK-Regular.ttc}"
                                  "[Path=/usr/share/fonts/opentype/noto/, BoldFont=NotoSerifCJK-Bold.ttc"));
    EXPECT_THAT(header, HasSubstr("\\newfontfamily\\plumadeFontEmoji{Symbola_hint.ttf}"));
    EXPECT_THAT(header, HasSubstr("\\plumadeRange{\"4E00}{\"9FFF}{\\plumadeClassCjk}"));
    EXPECT_THAT(header, HasSubstr("\\plumadeRange{\"1F000}{\"1FAFF}{\\plumadeClassEmoji}"));
    EXPECT_THAT(header, HasSubstr("\\plumadeSwitch\\plumadeClassCjk\\plumadeFontCjk"));
    // A Chinese character right before an emoji hands over between the two fonts.
    EXPECT_THAT(header, HasSubstr("\\XeTeXinterchartoks\\plumadeClassCjk\\plumadeClassEmoji="
                                  "{\\endgroup\\begingroup\\plumadeFontEmoji}"));
    EXPECT_THAT(header, HasSubstr("\\XeTeXlinebreaklocale \"zh\""));
    EXPECT_THAT(header, Not(HasSubstr("Greek")));
    EXPECT_THAT(header, Not(HasSubstr("TeXXeTstate")));
}

TEST(PdfFontsTest, ACharacterTheMainFontsLackGoesToTheFirstFallbackThatHoldsIt) {
    auto held = MainFonts();
    held[std::string(kLatinModern) + "lmroman10-regular.otf"].push_back({0x2122, 0x2122});  // ™ in text only
    held[std::string(kDejaVu) + "DejaVuSerif.ttf"] = {{0x2122, 0x2122}, {0x2248, 0x2249}, {0x02E3, 0x02E3}};
    held[std::string(kDejaVu) + "DejaVuSans.ttf"] = {{0x2248, 0x2248}, {0x2713, 0x2713}};
    // é, ™ (lacking in the code font), ˣ, ≈, ≉, ✓, and one no font holds.
    const std::vector<char32_t> outside{0xE9, 0x2E3, 0x2122, 0x2248, 0x2249, 0x2713, 0x13000};
    const std::string header = PdfFontHeader(Of({}), outside, Fonts(held));
    EXPECT_THAT(header, HasSubstr("\\newfontfamily\\plumadeFontSerifSymbols{DejaVuSerif.ttf}"
                                  "[Path=/usr/share/fonts/truetype/dejavu/, BoldFont=DejaVuSerif-Bold.ttf]"));
    EXPECT_THAT(header, HasSubstr("\\plumadeRange{\"2E3}{\"2E3}{\\plumadeClassSerifSymbols}\n"
                                  "\\plumadeRange{\"2122}{\"2122}{\\plumadeClassSerifSymbols}\n"
                                  "\\plumadeRange{\"2248}{\"2249}{\\plumadeClassSerifSymbols}\n"
                                  "\\plumadeSwitch"));
    EXPECT_THAT(header, HasSubstr("\\plumadeRange{\"2713}{\"2713}{\\plumadeClassSansSymbols}\n\\plumadeSwitch"));
    EXPECT_THAT(header, HasSubstr("\\XeTeXinterchartoks\\plumadeClassSerifSymbols\\plumadeClassSansSymbols="));
    EXPECT_THAT(header, Not(HasSubstr("{\"E9}")));
    EXPECT_THAT(header, Not(HasSubstr("13000")));
    // Fonts that hold none of the answer's characters are not loaded.
    EXPECT_THAT(header, Not(HasSubstr("Noto")));
    EXPECT_THAT(header, Not(HasSubstr("Symbola")));
}

TEST(PdfFontsTest, UnreadableMainFontsLeaveEveryCharacterToTheFallbacks) {
    const std::string header =
        PdfFontHeader(Of({}), {0xE9}, Fonts({{std::string(kDejaVu) + "DejaVuSerif.ttf", {{0xE9, 0xE9}}}}));
    EXPECT_THAT(header, HasSubstr("\\plumadeRange{\"E9}{\"E9}{\\plumadeClassSerifSymbols}"));
}

TEST(PdfFontsTest, RightToLeftTurnsOnTheDirectionPrimitivesEvenWithoutItsFont) {
    const std::string path = "/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf";
    EXPECT_THAT(PdfFontHeader(Of({Script::Arabic}), {}, Fonts(MainFonts())), HasSubstr("NotoNaskhArabic"));
    FontFiles withoutArabic = Fonts(MainFonts());
    withoutArabic.installed = [&](const std::string& file) { return file != path; };
    const std::string header = PdfFontHeader(Of({Script::Arabic, Script::Greek}), {}, withoutArabic);
    EXPECT_THAT(header, HasSubstr("\\TeXXeTstate=1"));
    EXPECT_THAT(header, HasSubstr("\\plumadeFontGreek"));
    EXPECT_THAT(header, Not(HasSubstr("Arabic")));
}

}  // namespace
}  // namespace plumade
