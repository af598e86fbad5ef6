#pragma once
// The PDF engine's fonts for the characters an answer holds: a TeX header that
// switches to a covering font at each character the main fonts cannot draw,
// by script (Greek, CJK, Arabic, emoji...) and, for every other character, by
// a chain of fallback fonts.
#include <functional>
#include <string>
#include <vector>

#include "export/font_characters.h"
#include "export/text_scripts.h"

namespace plumade {

// The system's font files as the header needs them; tests give their own.
struct FontFiles {
    std::function<bool(const std::string& path)> installed;
    // The characters of the font at path; empty when it is not installed.
    std::function<FontCharacters(const std::string& path)> characters;
};

// The installed files, read from the system's font folders.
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
