#include "export/pdf_fonts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace plumade {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

bool AllInstalled(const std::string&) { return true; }

ScriptSet Of(std::initializer_list<Script> scripts) {
    ScriptSet set;
    for (const Script s : scripts) set.Add(s);
    return set;
}

TEST(PdfFontsTest, ALatinAnswerLoadsNoMoreFonts) { EXPECT_THAT(PdfFontHeader(Of({}), AllInstalled), IsEmpty()); }

TEST(PdfFontsTest, EachScriptSwitchesToItsFontAtItsCharacters) {
    const std::string header = PdfFontHeader(Of({Script::Cjk, Script::Emoji}), AllInstalled);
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

TEST(PdfFontsTest, RightToLeftTurnsOnTheDirectionPrimitivesEvenWithoutItsFont) {
    const std::string path = "/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf";
    EXPECT_THAT(PdfFontHeader(Of({Script::Arabic}), AllInstalled), HasSubstr("NotoNaskhArabic"));
    const std::string withoutFont =
        PdfFontHeader(Of({Script::Arabic, Script::Greek}), [&](const std::string& file) { return file != path; });
    EXPECT_THAT(withoutFont, HasSubstr("\\TeXXeTstate=1"));
    EXPECT_THAT(withoutFont, HasSubstr("\\plumadeFontGreek"));
    EXPECT_THAT(withoutFont, Not(HasSubstr("Arabic")));
}

}  // namespace
}  // namespace plumade
