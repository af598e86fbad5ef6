#include "export/pdf_fonts.h"

#include <filesystem>

namespace plumade {

namespace {

// Fonts from Debian's font packages, read only from the system's font folders.
struct FontFaces {
    const char* folder;
    const char* upright;
    const char* bold;        // empty: the upright face serves
    const char* italic;      // empty: the upright face serves
    const char* boldItalic;  // empty: the upright face serves
    const char* features;    // more fontspec options, or empty
};

struct ScriptFont {
    Script script;
    const char* name;  // letters only: part of TeX command names
    FontFaces faces;
};

struct FallbackFont {
    const char* name;  // letters only: part of TeX command names
    FontFaces faces;
};

constexpr const char* kNoto = "/usr/share/fonts/truetype/noto/";
constexpr const char* kNotoCjk = "/usr/share/fonts/opentype/noto/";
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/";
// Colour emoji are bitmaps the engine cannot draw; Symbola's are outlines.
constexpr const char* kSymbola = "/usr/share/fonts/truetype/ancient-scripts/";

const ScriptFont kScriptFonts[] = {
    {Script::Greek, "Greek",
     {kNoto, "NotoSerif-Regular.ttf", "NotoSerif-Bold.ttf", "NotoSerif-Italic.ttf", "NotoSerif-BoldItalic.ttf", ""}},
    {Script::Cyrillic, "Cyrillic",
     {kNoto, "NotoSerif-Regular.ttf", "NotoSerif-Bold.ttf", "NotoSerif-Italic.ttf", "NotoSerif-BoldItalic.ttf", ""}},
    // Face 2 of the collection is Simplified Chinese. Matching the Latin
    // x-height would shrink the scripts that hang from a headline or have
    // none; those keep their design size.
    {Script::Cjk, "Cjk",
     {kNotoCjk, "NotoSerifCJK-Regular.ttc", "NotoSerifCJK-Bold.ttc", "", "", "FontIndex=2, BoldFeatures={FontIndex=2}"}},
    {Script::Devanagari, "Devanagari",
     {kNoto, "NotoSerifDevanagari-Regular.ttf", "NotoSerifDevanagari-Bold.ttf", "", "", "Script=Devanagari, Scale=1.0"}},
    {Script::Arabic, "Arabic",
     {kNoto, "NotoNaskhArabic-Regular.ttf", "NotoNaskhArabic-Bold.ttf", "", "", "Script=Arabic, Scale=1.0"}},
    {Script::Hebrew, "Hebrew",
     {kNoto, "NotoSerifHebrew-Regular.ttf", "NotoSerifHebrew-Bold.ttf", "", "", "Script=Hebrew, Scale=1.0"}},
    {Script::Emoji, "Emoji", {kSymbola, "Symbola_hint.ttf", "", "", "", ""}},
};

// The fonts of the engine's LaTeX: Latin Modern for text and for code.
constexpr const char* kLatinModern = "/usr/share/texmf/fonts/opentype/public/lm/";
const char* const kMainFonts[] = {"lmroman10-regular.otf", "lmmono10-regular.otf"};

// Asked in turn for a character the main fonts lack: a serif face close to
// the text first, then wider symbol sets (arrows, operators, super- and
// subscripts, modifier letters, dingbats).
const FallbackFont kFallbackFonts[] = {
    {"SerifSymbols", {kDejaVu, "DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf", "", "", ""}},
    {"SansSymbols", {kDejaVu, "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "", "", ""}},
    {"MathSymbols", {kNoto, "NotoSansMath-Regular.ttf", "", "", "", ""}},
    {"Symbols", {kNoto, "NotoSansSymbols-Regular.ttf", "NotoSansSymbols-Bold.ttf", "", "", ""}},
    {"SymbolsTwo", {kNoto, "NotoSansSymbols2-Regular.ttf", "", "", "", ""}},
    {"Symbola", {kSymbola, "Symbola_hint.ttf", "", "", "", ""}},
};

// One font the header switches to, and the characters it switches at.
struct FontClass {
    std::string name;
    const FontFaces* faces;
    std::vector<FontCharacters::Range> ranges;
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

std::string FontFamily(const FontClass& font) {
    const FontFaces& faces = *font.faces;
    std::string options = std::string("Path=") + faces.folder + FaceOption("BoldFont", faces.bold) +
                          FaceOption("ItalicFont", faces.italic) + FaceOption("BoldItalicFont", faces.boldItalic);
    if (*faces.features != '\0') options += std::string(", ") + faces.features;
    return "\\newfontfamily\\plumadeFont" + font.name + "{" + faces.upright + "}[" + options + "]\n";
}

std::string CharacterClass(const FontClass& font) {
    const std::string className = "\\plumadeClass" + font.name;
    std::string text = "\\newXeTeXintercharclass" + className + "\n";
    for (const FontCharacters::Range& range : font.ranges) {
        text += "\\plumadeRange{" + Hex(range.first) + "}{" + Hex(range.second) + "}{" + className + "}\n";
    }
    return text + "\\plumadeSwitch" + className + "\\plumadeFont" + font.name + "\n";
}

// Two classes side by side with nothing between them: leave one font for the other.
std::string Crossings(const std::vector<FontClass>& fonts) {
    std::string text;
    for (const FontClass& from : fonts) {
        for (const FontClass& to : fonts) {
            if (&from == &to) continue;
            text += "\\XeTeXinterchartoks\\plumadeClass" + from.name + "\\plumadeClass" + to.name +
                    "={\\endgroup\\begingroup\\plumadeFont" + to.name + "}\n";
        }
    }
    return text;
}

std::vector<FontClass> ScriptClasses(const ScriptSet& scripts, const FontFiles& files) {
    std::vector<FontClass> classes;
    for (const ScriptFont& font : kScriptFonts) {
        if (!scripts.Has(font.script) || !files.installed(std::string(font.faces.folder) + font.faces.upright)) continue;
        FontClass fontClass{font.name, &font.faces, {}};
        for (const CodePointRange& range : kScriptRanges) {
            if (range.script == font.script) fontClass.ranges.emplace_back(range.first, range.last);
        }
        classes.push_back(fontClass);
    }
    return classes;
}

// The characters one of the main fonts lacks; a main font that cannot be read lacks them all.
std::vector<char32_t> LackingInMainFonts(const std::vector<char32_t>& characters, const FontFiles& files) {
    std::vector<FontCharacters> mainFonts;
    for (const char* file : kMainFonts) mainFonts.push_back(files.characters(std::string(kLatinModern) + file));
    std::vector<char32_t> lacking;
    for (const char32_t code : characters) {
        for (const FontCharacters& font : mainFonts) {
            if (!font.Has(code)) {
                lacking.push_back(code);
                break;
            }
        }
    }
    return lacking;
}

// Each lacking character goes to the first fallback that holds it; a font
// that gets none is not loaded.
std::vector<FontClass> FallbackClasses(const std::vector<char32_t>& outsideScripts, const FontFiles& files) {
    std::vector<char32_t> lacking = outsideScripts.empty() ? outsideScripts : LackingInMainFonts(outsideScripts, files);
    std::vector<FontClass> classes;
    for (const FallbackFont& font : kFallbackFonts) {
        if (lacking.empty()) break;
        const FontCharacters held = files.characters(std::string(font.faces.folder) + font.faces.upright);
        FontClass fontClass{font.name, &font.faces, {}};
        std::vector<char32_t> left;
        for (const char32_t code : lacking) {
            if (!held.Has(code)) {
                left.push_back(code);
            } else if (!fontClass.ranges.empty() && fontClass.ranges.back().second + 1 == code) {
                fontClass.ranges.back().second = code;
            } else {
                fontClass.ranges.emplace_back(code, code);
            }
        }
        if (!fontClass.ranges.empty()) classes.push_back(fontClass);
        lacking = left;
    }
    return classes;
}

bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

}  // namespace

FontFiles SystemFontFiles() { return {FileExists, FontFileCharacters}; }

std::string PdfFontHeader(const ScriptSet& scripts, const std::vector<char32_t>& outsideScripts,
                          const FontFiles& files) {
    std::vector<FontClass> fonts = ScriptClasses(scripts, files);
    const std::vector<FontClass> fallbacks = FallbackClasses(outsideScripts, files);
    fonts.insert(fonts.end(), fallbacks.begin(), fallbacks.end());
    std::string header;
    // Right-to-left runs are marked \beginR ... \endR by the direction filter.
    if (HasRightToLeft(scripts)) header += "\\TeXXeTstate=1\n";
    if (fonts.empty()) return header;

    header += kMachinery;
    for (const FontClass& font : fonts) header += FontFamily(font) + CharacterClass(font);
    header += Crossings(fonts);
    if (scripts.Has(Script::Cjk)) {
        // Chinese and Japanese break lines between characters, not at spaces.
        header += "\\XeTeXlinebreaklocale \"zh\"\n\\XeTeXlinebreakskip=0pt plus 1pt\n";
    }
    return header;
}

}  // namespace plumade
