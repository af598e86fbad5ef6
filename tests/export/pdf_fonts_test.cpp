/*
 * Checks PdfFontHeader, which turns the scripts found in an answer, and the characters its main
 * fonts lack, into a XeTeX header that loads extra fonts and switches to them by character class.
 * Fonts come from a FontFiles value that holds two callables. find maps a family and style to a
 * path, and characters maps a path to the code points that file holds. The fakes here put every
 * font in /fonts/ and let a map say what each file holds. The last test uses SystemFontFiles
 * instead, so it depends on the fonts installed on the machine.
 */
#include "export/pdf_fonts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

namespace plumade {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// An installed font's file, as the fakes below name it: every font in one folder.
std::string FontFile(std::string family, std::string style) {
    // Spaces are dropped from both parts, so "Latin Modern Roman" with "10 Regular" becomes
    // /fonts/LatinModernRoman-10Regular.ttf.
    family.erase(std::remove(family.begin(), family.end(), ' '), family.end());
    style.erase(std::remove(style.begin(), style.end(), ' '), style.end());
    return "/fonts/" + family + "-" + style + ".ttf";
}

// Every font is installed; those in the map hold what it gives them, the others nothing.
FontFiles Fonts(const std::map<std::string, std::vector<FontCharacters::Range>>& held) {
    // find never returns nullopt here, so every family counts as installed. The characters lambda
    // captures the map by copy, so the returned FontFiles stays usable after the argument is gone.
    return {[](const std::string& family, const std::string& style) { return std::optional(FontFile(family, style)); },
            [held](const std::string& path) {
                const auto found = held.find(path);
                return found == held.end() ? FontCharacters() : FontCharacters(found->second);
            }};
}

// Latin Modern, text and code, holding ASCII and Latin-1.
std::map<std::string, std::vector<FontCharacters::Range>> MainFonts() {
    // 0x20 to 0xFF covers printable ASCII and Latin-1, so é (0xE9) and × (0xD7) need no fallback
    // font.
    return {{FontFile("Latin Modern Roman", "10 Regular"), {{0x20, 0xFF}}},
            {FontFile("Latin Modern Mono", "10 Regular"), {{0x20, 0xFF}}}};
}

// Builds a ScriptSet from a list. Of({}) is the empty set: text with no script that needs a font
// of its own.
ScriptSet Of(std::initializer_list<Script> scripts) {
    ScriptSet set;
    for (const Script s : scripts) set.Add(s);
    return set;
}

TEST(PdfFontsTest, ALatinAnswerLoadsNoMoreFonts) {
    // The header stays empty both with no outside characters and with characters the main fonts
    // already hold.
    EXPECT_THAT(PdfFontHeader(Of({}), {}, Fonts(MainFonts())), IsEmpty());
    EXPECT_THAT(PdfFontHeader(Of({}), {U'\u00E9', U'\u00D7'}, Fonts(MainFonts())), IsEmpty());
}

TEST(PdfFontsTest, EachScriptSwitchesToItsFontAtItsCharacters) {
    // The expected strings show the header's parts. \newfontfamily loads a file by name from the
    // folder of its path. \plumadeRange assigns a code point range to a class. \plumadeSwitch ties
    // a class to its font.
    const std::string header = PdfFontHeader(Of({Script::Cjk, Script::Emoji}), {}, Fonts(MainFonts()));
    EXPECT_THAT(header, HasSubstr("\\newfontfamily\\plumadeFontCjk{NotoSerifCJKSC-Regular.ttf}"
                                  "[Path=/fonts/, BoldFont=NotoSerifCJKSC-Bold.ttf, FontIndex=2"));
    EXPECT_THAT(header, HasSubstr("\\newfontfamily\\plumadeFontEmoji{Symbola-Regular.ttf}[Path=/fonts/]"));
    EXPECT_THAT(header, HasSubstr("\\plumadeRange{\"4E00}{\"9FFF}{\\plumadeClassCjk}"));
    EXPECT_THAT(header, HasSubstr("\\plumadeRange{\"1F000}{\"1FAFF}{\\plumadeClassEmoji}"));
    EXPECT_THAT(header, HasSubstr("\\plumadeSwitch\\plumadeClassCjk\\plumadeFontCjk"));
    // A Chinese character right before an emoji hands over between the two fonts.
    EXPECT_THAT(header, HasSubstr("\\XeTeXinterchartoks\\plumadeClassCjk\\plumadeClassEmoji="
                                  "{\\endgroup\\begingroup\\plumadeFontEmoji}"));
    // CJK also sets XeTeX's line-break locale to zh. Greek, not asked for, must be absent, and so
    // must TeXXeTstate, since neither script here runs right to left.
    EXPECT_THAT(header, HasSubstr("\\XeTeXlinebreaklocale \"zh\""));
    EXPECT_THAT(header, Not(HasSubstr("Greek")));
    EXPECT_THAT(header, Not(HasSubstr("TeXXeTstate")));
}

TEST(PdfFontsTest, ACharacterTheMainFontsLackGoesToTheFirstFallbackThatHoldsIt) {
    auto held = MainFonts();
    held[FontFile("Latin Modern Roman", "10 Regular")].push_back({0x2122, 0x2122});  // ™ in text only
    // DejaVu Serif is tried first and takes ˣ, ™, ≈ and ≉. DejaVu Sans also holds ≈ but receives
    // only ✓, the one character Serif lacks.
    held[FontFile("DejaVu Serif", "Book")] = {{0x2122, 0x2122}, {0x2248, 0x2249}, {0x02E3, 0x02E3}};
    held[FontFile("DejaVu Sans", "Book")] = {{0x2248, 0x2248}, {0x2713, 0x2713}};
    // é, ™ (lacking in the code font), ˣ, ≈, ≉, ✓, and one no font holds.
    const std::vector<char32_t> outside{0xE9, 0x2E3, 0x2122, 0x2248, 0x2249, 0x2713, 0x13000};
    const std::string header = PdfFontHeader(Of({}), outside, Fonts(held));
    EXPECT_THAT(header, HasSubstr("\\newfontfamily\\plumadeFontSerifSymbols{DejaVuSerif-Book.ttf}"
                                  "[Path=/fonts/, BoldFont=DejaVuSerif-Bold.ttf]"));
    // Adjacent code points held by one font, 0x2248 and 0x2249, merge into a single range. Ranges
    // are listed in ascending order, ending before that class's \plumadeSwitch.
    EXPECT_THAT(header, HasSubstr("\\plumadeRange{\"2E3}{\"2E3}{\\plumadeClassSerifSymbols}\n"
                                  "\\plumadeRange{\"2122}{\"2122}{\\plumadeClassSerifSymbols}\n"
                                  "\\plumadeRange{\"2248}{\"2249}{\\plumadeClassSerifSymbols}\n"
                                  "\\plumadeSwitch"));
    EXPECT_THAT(header, HasSubstr("\\plumadeRange{\"2713}{\"2713}{\\plumadeClassSansSymbols}\n\\plumadeSwitch"));
    EXPECT_THAT(header, HasSubstr("\\XeTeXinterchartoks\\plumadeClassSerifSymbols\\plumadeClassSansSymbols="));
    // é lies within the main fonts' 0x20–0xFF, and no font holds U+13000, so neither gets a range.
    EXPECT_THAT(header, Not(HasSubstr("{\"E9}")));
    EXPECT_THAT(header, Not(HasSubstr("13000")));
    // Fonts that hold none of the answer's characters are not loaded.
    EXPECT_THAT(header, Not(HasSubstr("Noto")));
    EXPECT_THAT(header, Not(HasSubstr("Symbola")));
}

TEST(PdfFontsTest, UnreadableMainFontsLeaveEveryCharacterToTheFallbacks) {
    // The main fonts are absent from the map and so hold nothing. Even é, inside Latin-1, is
    // therefore routed to the fallback that holds it.
    const std::string header =
        PdfFontHeader(Of({}), {0xE9}, Fonts({{FontFile("DejaVu Serif", "Book"), {{0xE9, 0xE9}}}}));
    EXPECT_THAT(header, HasSubstr("\\plumadeRange{\"E9}{\"E9}{\\plumadeClassSerifSymbols}"));
}

TEST(PdfFontsTest, RightToLeftTurnsOnTheDirectionPrimitivesEvenWithoutItsFont) {
    // With its font found, Arabic loads Noto Naskh Arabic.
    EXPECT_THAT(PdfFontHeader(Of({Script::Arabic}), {}, Fonts(MainFonts())), HasSubstr("NotoNaskhArabic"));
    FontFiles withoutArabic = Fonts(MainFonts());
    // Replacing find changes only the lookup; characters still come from the map.
    withoutArabic.find = [](const std::string& family, const std::string& style) {
        return family == "Noto Naskh Arabic" ? std::nullopt : std::optional(FontFile(family, style));
    };
    const std::string header = PdfFontHeader(Of({Script::Arabic, Script::Greek}), {}, withoutArabic);
    // The right-to-left primitive is turned on although no Arabic font is loaded. The other
    // script, Greek, still gets its own font.
    EXPECT_THAT(header, HasSubstr("\\TeXXeTstate=1"));
    EXPECT_THAT(header, HasSubstr("\\plumadeFontGreek"));
    EXPECT_THAT(header, Not(HasSubstr("Arabic")));
}

TEST(PdfFontsTest, AFaceOutsideTheUprightFacesFolderIsLeftOut) {
    FontFiles files = Fonts(MainFonts());
    files.find = [](const std::string& family, const std::string& style) {
        // Only the Bold face lies outside /fonts/. The expected header therefore names the italic
        // and bold italic faces and has no BoldFont.
        return std::optional(style == "Bold" ? "/elsewhere/bold.ttf" : FontFile(family, style));
    };
    const std::string header = PdfFontHeader(Of({Script::Greek}), {}, files);
    EXPECT_THAT(header, HasSubstr("{NotoSerif-Regular.ttf}[Path=/fonts/, ItalicFont=NotoSerif-Italic.ttf, "
                                  "BoldItalicFont=NotoSerif-BoldItalic.ttf]"));
}

// The files the PDF has drawn with on Debian: fontconfig finds them by name,
// the normal width before a condensed face of the same style.
TEST(PdfFontsTest, TheSystemsFontsAreFoundByFamilyAndStyle) {
    const struct {
        const char* family;
        const char* style;
        const char* file;
    } cases[] = {
        {"Noto Serif", "Bold Italic", "/usr/share/fonts/truetype/noto/NotoSerif-BoldItalic.ttf"},
        {"Noto Serif CJK SC", "Regular", "/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc"},
        {"Noto Naskh Arabic", "Bold", "/usr/share/fonts/truetype/noto/NotoNaskhArabic-Bold.ttf"},
        {"Symbola", "Regular", "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf"},
        {"Latin Modern Roman", "10 Regular", "/usr/share/texmf/fonts/opentype/public/lm/lmroman10-regular.otf"},
        {"Latin Modern Mono", "10 Regular", "/usr/share/texmf/fonts/opentype/public/lm/lmmono10-regular.otf"},
        {"DejaVu Serif", "Book", "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"},
        {"Noto Sans Symbols2", "Regular", "/usr/share/fonts/truetype/noto/NotoSansSymbols2-Regular.ttf"},
    };
    const FontFiles system = SystemFontFiles();
    for (const auto& c : cases) EXPECT_EQ(system.find(c.family, c.style), std::optional<std::string>(c.file)) << c.family;
    // An unknown family must give nullopt rather than whatever substitute fontconfig would match.
    EXPECT_EQ(system.find("No Such Family", "Regular"), std::nullopt);
    // characters reads the found file itself: Noto Serif Regular must hold Ω (U+03A9). The
    // dereference relies on that family being found.
    EXPECT_TRUE(system.characters(*system.find("Noto Serif", "Regular")).Has(U'\u03A9'));
}

}  // namespace
}  // namespace plumade
