#include "export/pdf_fonts.h"

#include <optional>

#include "export/platform/installed_fonts.h"

namespace plumade {

namespace {

// A family's faces by their family and style names, as fontconfig knows them.
struct FontFaces {
    const char* family;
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

const ScriptFont kScriptFonts[] = {
    {Script::Greek, "Greek", {"Noto Serif", "Regular", "Bold", "Italic", "Bold Italic", ""}},
    {Script::Cyrillic, "Cyrillic", {"Noto Serif", "Regular", "Bold", "Italic", "Bold Italic", ""}},
    // Simplified Chinese, face 2 of the collection. Matching the Latin
    // x-height would shrink the scripts that hang from a headline or have
    // none; those keep their design size.
    {Script::Cjk, "Cjk", {"Noto Serif CJK SC", "Regular", "Bold", "", "", "FontIndex=2, BoldFeatures={FontIndex=2}"}},
    {Script::Devanagari, "Devanagari", {"Noto Serif Devanagari", "Regular", "Bold", "", "", "Script=Devanagari, Scale=1.0"}},
    {Script::Arabic, "Arabic", {"Noto Naskh Arabic", "Regular", "Bold", "", "", "Script=Arabic, Scale=1.0"}},
    {Script::Hebrew, "Hebrew", {"Noto Serif Hebrew", "Regular", "Bold", "", "", "Script=Hebrew, Scale=1.0"}},
    // Colour emoji are bitmaps the engine cannot draw; Symbola's are outlines.
    {Script::Emoji, "Emoji", {"Symbola", "Regular", "", "", "", ""}},
};

// The fonts of the engine's LaTeX: Latin Modern for text and for code.
const FontFaces kMainFonts[] = {{"Latin Modern Roman", "10 Regular", "", "", "", ""},
                                {"Latin Modern Mono", "10 Regular", "", "", "", ""}};

// Asked in turn for a character the main fonts lack: a serif face close to
// the text first, then wider symbol sets (arrows, operators, super- and
// subscripts, modifier letters, dingbats).
const FallbackFont kFallbackFonts[] = {
    {"SerifSymbols", {"DejaVu Serif", "Book", "Bold", "", "", ""}},
    {"SansSymbols", {"DejaVu Sans", "Book", "Bold", "", "", ""}},
    {"MathSymbols", {"Noto Sans Math", "Regular", "", "", "", ""}},
    {"Symbols", {"Noto Sans Symbols", "Regular", "Bold", "", "", ""}},
    {"SymbolsTwo", {"Noto Sans Symbols2", "Regular", "", "", "", ""}},
    {"Symbola", {"Symbola", "Regular", "", "", "", ""}},
};

// A family as the engine loads it: the folder of its upright face (with its
// trailing separator) and the file names of the faces found there.
struct FoundFaces {
    std::string folder;
    std::string upright;
    std::string bold;
    std::string italic;
    std::string boldItalic;
};

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

// Nothing when the upright face is not installed; a face outside the upright
// face's folder is left out, the engine reads every face from that one.
std::optional<FoundFaces> FindFaces(const FontFaces& faces, const FontFiles& files) {
    const std::optional<std::string> upright = files.find(faces.family, faces.upright);
    if (!upright) return std::nullopt;
    FoundFaces found{FolderOf(*upright), upright->substr(FolderOf(*upright).size()), "", "", ""};
    const auto inFolder = [&](const char* style) -> std::string {
        if (*style == '\0') return "";
        const std::optional<std::string> path = files.find(faces.family, style);
        return path && FolderOf(*path) == found.folder ? path->substr(found.folder.size()) : "";
    };
    found.bold = inFolder(faces.bold);
    found.italic = inFolder(faces.italic);
    found.boldItalic = inFolder(faces.boldItalic);
    return found;
}

// The characters of the family's upright face; none when it is not installed.
FontCharacters UprightCharacters(const FontFaces& faces, const FontFiles& files) {
    const std::optional<std::string> upright = files.find(faces.family, faces.upright);
    return upright ? files.characters(*upright) : FontCharacters();
}

// One font the header switches to, and the characters it switches at.
struct FontClass {
    std::string name;
    FoundFaces faces;
    const char* features;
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

std::string FaceOption(const char* key, const std::string& file) {
    return file.empty() ? "" : std::string(", ") + key + "=" + file;
}

std::string FontFamily(const FontClass& font) {
    const FoundFaces& faces = font.faces;
    std::string options = "Path=" + faces.folder + FaceOption("BoldFont", faces.bold) +
                          FaceOption("ItalicFont", faces.italic) + FaceOption("BoldItalicFont", faces.boldItalic);
    if (*font.features != '\0') options += std::string(", ") + font.features;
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
        if (!scripts.Has(font.script)) continue;
        const std::optional<FoundFaces> found = FindFaces(font.faces, files);
        if (!found) continue;
        FontClass fontClass{font.name, *found, font.faces.features, {}};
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
    for (const FontFaces& font : kMainFonts) mainFonts.push_back(UprightCharacters(font, files));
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
        const std::optional<FoundFaces> found = FindFaces(font.faces, files);
        if (!found) continue;
        const FontCharacters held = files.characters(found->folder + found->upright);
        FontClass fontClass{font.name, *found, font.faces.features, {}};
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

}  // namespace

FontFiles SystemFontFiles() { return {InstalledFontFile, FontFileCharacters}; }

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
