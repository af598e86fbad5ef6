#include "export/pdf_fonts.h"

#include <vector>

namespace plumade {

namespace {

// Fonts from Debian's font packages, read only from the system's font folder.
struct ScriptFont {
    Script script;
    const char* name;  // letters only: part of TeX command names
    const char* folder;
    const char* upright;
    const char* bold;        // empty: the upright face serves
    const char* italic;      // empty: the upright face serves
    const char* boldItalic;  // empty: the upright face serves
    const char* features;    // more fontspec options, or empty
};

constexpr const char* kNoto = "/usr/share/fonts/truetype/noto/";
constexpr const char* kNotoCjk = "/usr/share/fonts/opentype/noto/";
// Colour emoji are bitmaps the engine cannot draw; Symbola's are outlines.
constexpr const char* kSymbola = "/usr/share/fonts/truetype/ancient-scripts/";

const ScriptFont kScriptFonts[] = {
    {Script::Greek, "Greek", kNoto, "NotoSerif-Regular.ttf", "NotoSerif-Bold.ttf", "NotoSerif-Italic.ttf",
     "NotoSerif-BoldItalic.ttf", ""},
    {Script::Cyrillic, "Cyrillic", kNoto, "NotoSerif-Regular.ttf", "NotoSerif-Bold.ttf", "NotoSerif-Italic.ttf",
     "NotoSerif-BoldItalic.ttf", ""},
    // Face 2 of the collection is Simplified Chinese. Matching the Latin
    // x-height would shrink the scripts that hang from a headline or have
    // none; those keep their design size.
    {Script::Cjk, "Cjk", kNotoCjk, "NotoSerifCJK-Regular.ttc", "NotoSerifCJK-Bold.ttc", "", "",
     "FontIndex=2, BoldFeatures={FontIndex=2}"},
    {Script::Devanagari, "Devanagari", kNoto, "NotoSerifDevanagari-Regular.ttf", "NotoSerifDevanagari-Bold.ttf",
     "", "", "Script=Devanagari, Scale=1.0"},
    {Script::Arabic, "Arabic", kNoto, "NotoNaskhArabic-Regular.ttf", "NotoNaskhArabic-Bold.ttf", "", "",
     "Script=Arabic, Scale=1.0"},
    {Script::Hebrew, "Hebrew", kNoto, "NotoSerifHebrew-Regular.ttf", "NotoSerifHebrew-Bold.ttf", "", "",
     "Script=Hebrew, Scale=1.0"},
    {Script::Emoji, "Emoji", kSymbola, "Symbola_hint.ttf", "", "", "", ""},
};

// Loops over a range of code points, giving each the class; switches into a
// font at the first character of its class and back at the class's end.
constexpr const char* kMachinery =
    "\\XeTeXinterchartokenstate=1\n"
    "\\def\\plumadeRange#1#2#3{\\count255=#1\\relax\\loop\\XeTeXcharclass\\count255=#3\\relax"
    "\\ifnum\\count255<#2\\relax\\advance\\count255 by 1\\repeat}\n"
    "\\def\\plumadeSwitch#1#2{\\XeTeXinterchartoks 0 #1={\\begingroup#2}"
    "\\XeTeXinterchartoks 4095 #1={\\begingroup#2}"
    "\\XeTeXinterchartoks #1 0={\\endgroup}\\XeTeXinterchartoks #1 4095={\\endgroup}}\n";

std::string Hex(char32_t code) {
    static const char* const kDigits = "0123456789ABCDEF";
    std::string digits;
    do {
        digits.insert(digits.begin(), kDigits[code % 16]);
        code /= 16;
    } while (code != 0);
    return "\"" + digits;
}

std::string FaceOption(const char* key, const char* file) {
    return *file == '\0' ? "" : std::string(", ") + key + "=" + file;
}

std::string FontFamily(const ScriptFont& font) {
    std::string options = std::string("Path=") + font.folder + FaceOption("BoldFont", font.bold) +
                          FaceOption("ItalicFont", font.italic) + FaceOption("BoldItalicFont", font.boldItalic);
    if (*font.features != '\0') options += std::string(", ") + font.features;
    return std::string("\\newfontfamily\\plumadeFont") + font.name + "{" + font.upright + "}[" + options + "]\n";
}

std::string CharacterClass(const ScriptFont& font) {
    const std::string className = std::string("\\plumadeClass") + font.name;
    std::string text = "\\newXeTeXintercharclass" + className + "\n";
    for (const CodePointRange& range : kScriptRanges) {
        if (range.script != font.script) continue;
        text += "\\plumadeRange{" + Hex(range.first) + "}{" + Hex(range.last) + "}{" + className + "}\n";
    }
    return text + "\\plumadeSwitch" + className + "\\plumadeFont" + font.name + "\n";
}

// Two scripts side by side with nothing between them: leave one font for the other.
std::string Crossings(const std::vector<const ScriptFont*>& fonts) {
    std::string text;
    for (const ScriptFont* from : fonts) {
        for (const ScriptFont* to : fonts) {
            if (from == to) continue;
            text += std::string("\\XeTeXinterchartoks\\plumadeClass") + from->name + "\\plumadeClass" + to->name +
                    "={\\endgroup\\begingroup\\plumadeFont" + to->name + "}\n";
        }
    }
    return text;
}

}  // namespace

std::string PdfFontHeader(const ScriptSet& scripts, const FontFileTest& installed) {
    std::vector<const ScriptFont*> fonts;
    for (const ScriptFont& font : kScriptFonts) {
        if (scripts.Has(font.script) && installed(std::string(font.folder) + font.upright)) fonts.push_back(&font);
    }
    std::string header;
    // Right-to-left runs are marked \beginR ... \endR by the direction filter.
    if (HasRightToLeft(scripts)) header += "\\TeXXeTstate=1\n";
    if (fonts.empty()) return header;

    header += kMachinery;
    for (const ScriptFont* font : fonts) header += FontFamily(*font) + CharacterClass(*font);
    header += Crossings(fonts);
    if (scripts.Has(Script::Cjk)) {
        // Chinese and Japanese break lines between characters, not at spaces.
        header += "\\XeTeXlinebreaklocale \"zh\"\n\\XeTeXlinebreakskip=0pt plus 1pt\n";
    }
    return header;
}

}  // namespace plumade
