#pragma once
// The PDF engine's fonts for the characters an answer holds: a TeX header that
// switches to a covering font at each character the main fonts cannot draw,
// by script (Greek, CJK, Arabic, emoji...) and, for every other character, by
// a chain of fallback fonts.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "export/font_characters.h"
#include "export/text_scripts.h"

namespace plumade {

// The system's fonts as the header needs them; tests give their own.
struct FontFiles {
    // The file of the installed font of a family and style ("Noto Serif",
    // "Bold"); nothing when it is not installed.
    std::function<std::optional<std::string>(const std::string& family, const std::string& style)> find;
    // The characters of the font file at path; empty when it cannot be read.
    std::function<FontCharacters(const std::string& path)> characters;
};

// The installed fonts as fontconfig finds them, their characters read by FreeType.
FontFiles SystemFontFiles();

// Empty for an answer whose characters the main fonts (Latin Modern, text
// and code) all hold: it loads no more fonts. A script whose font is not
// installed is left out, as is a character no fallback holds, so the engine
// reports them missing rather than failing the export. outsideScripts: the
// answer's characters beyond ASCII and outside every script
// (CharactersOutsideScripts).
std::string PdfFontHeader(const ScriptSet& scripts, const std::vector<char32_t>& outsideScripts,
                          const FontFiles& files);

}  // namespace plumade
