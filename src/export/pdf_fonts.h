#pragma once
// The PDF engine's fonts for the scripts an answer holds: a TeX header that
// switches to a covering font at each character of such a script.
#include <functional>
#include <string>

#include "export/text_scripts.h"

namespace plumade {

inline constexpr const char* kFontHeaderFileName = "plumade_export_fonts.tex";

// Whether a font file is installed.
using FontFileTest = std::function<bool(const std::string& path)>;

// Empty for an answer that needs no more than the Latin fonts. A script whose
// font file is not installed is left out, so its characters are reported
// missing by the engine rather than failing the export.
std::string PdfFontHeader(const ScriptSet& scripts, const FontFileTest& installed);

}  // namespace plumade
