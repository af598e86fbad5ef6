/*
 * Asks fontconfig for the installed faces of one family and style, fetching only each face's file
 * and width, and returns the file of the face whose width is nearest the normal width. The three
 * deleters let unique_ptr free the pattern, object set and font set on every return.
 */
#include "export/platform/installed_fonts.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <memory>

namespace plumade {

namespace {

struct PatternFree {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct ObjectSetFree {
    void operator()(FcObjectSet* objects) const { FcObjectSetDestroy(objects); }
};
struct FontSetFree {
    void operator()(FcFontSet* fonts) const { FcFontSetDestroy(fonts); }
};

const FcChar8* Name(const std::string& text) { return reinterpret_cast<const FcChar8*>(text.c_str()); }

}  // namespace

std::optional<std::string> InstalledFontFile(const std::string& family, const std::string& style) {
    const std::unique_ptr<FcPattern, PatternFree> pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, Name(family));
    FcPatternAddString(pattern.get(), FC_STYLE, Name(style));
    const std::unique_ptr<FcObjectSet, ObjectSetFree> objects(FcObjectSetBuild(FC_FILE, FC_WIDTH, nullptr));
    const std::unique_ptr<FcFontSet, FontSetFree> fonts(FcFontList(nullptr, pattern.get(), objects.get()));
    if (!fonts) return std::nullopt;
    // A family may hold a condensed face of the same style (DejaVu Serif's "Book").
    std::optional<std::string> closest;
    int closestDistance = 0;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        // A face without a file name cannot be returned, so it is skipped.
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
        // A face that states no width counts as normal, distance 0.
        int width = FC_WIDTH_NORMAL;
        FcPatternGetInteger(fonts->fonts[i], FC_WIDTH, 0, &width);
        const int distance = std::abs(width - FC_WIDTH_NORMAL);
        // Only a strictly smaller distance replaces the choice, so the first face wins a tie. With
        // FC_WIDTH_NORMAL at 100, a condensed face at 75 gives 25 and a normal face gives 0, so
        // the normal one wins in either order.
        if (!closest || distance < closestDistance) {
            // Copied into the string because the font set owning the name is destroyed on return.
            closest = reinterpret_cast<const char*>(file);
            closestDistance = distance;
        }
    }
    return closest;
}

}  // namespace plumade
