/*
 * Finds the emoji sequences of a text and writes each one that a colour bitmap font can draw as a
 * PNG file, together with a list that pairs sequences with file names. EmojiSequences decodes the
 * text to code points and uses EmojiEnd to mark each sequence. WriteEmojiPictures opens one
 * ColourFont for all of them, which shapes a sequence to one glyph with HarfBuzz and draws it with
 * FreeType. PngBytes then encodes the picture and EmojiPictureName names its file.
 */
#include "export/colour_emoji.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>
#include <png.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "export/platform/system.h"
#include "text/utf.h"

namespace plumade {

namespace {

// The code points EmojiEnd tests for: the joiner between pictographs, the enclosing keycap mark,
// and the selectors that ask for text or emoji presentation.
constexpr char32_t kZeroWidthJoiner = 0x200D;
constexpr char32_t kKeycapMark = 0x20E3;
constexpr char32_t kTextPresentation = 0xFE0E;
constexpr char32_t kEmojiPresentation = 0xFE0F;

bool Has(char32_t code, UProperty property) { return u_hasBinaryProperty(static_cast<UChar32>(code), property); }

bool IsRegionalIndicator(char32_t code) { return Has(code, UCHAR_REGIONAL_INDICATOR); }
bool IsKeycapBase(char32_t code) { return (code >= '0' && code <= '9') || code == '#' || code == '*'; }
bool IsTag(char32_t code) { return code >= 0xE0020 && code <= 0xE007F; }

// What follows an emoji and belongs to it: presentation selector, skin tone, tags.
bool ExtendsEmoji(char32_t code) {
    return code == kEmojiPresentation || Has(code, UCHAR_EMOJI_MODIFIER) || IsTag(code);
}

// The end of the emoji that starts at `at`, or `at` when none starts there.
size_t EmojiEnd(const std::u32string& codes, size_t at) {
    // Past the end, next gives U+0000, which matches none of the tests, so lookahead needs no
    // bounds checks.
    const auto next = [&codes](size_t i) { return i < codes.size() ? codes[i] : U'\0'; };
    const char32_t code = codes[at];
    // Two regional indicators in a row form a flag; a lone one is no emoji.
    if (IsRegionalIndicator(code) && IsRegionalIndicator(next(at + 1))) return at + 2;
    // A keycap needs its enclosing mark: "1", U+FE0F, U+20E3 ends at at + 3; "1", U+20E3 ends at
    // at + 2; a plain "1" is no emoji.
    if (IsKeycapBase(code)) {
        const size_t mark = next(at + 1) == kEmojiPresentation ? at + 2 : at + 1;
        return next(mark) == kKeycapMark ? mark + 1 : at;
    }
    // A following text-presentation selector asks for the character as text, so no emoji starts
    // here.
    if (next(at + 1) == kTextPresentation) return at;
    const bool emoji = Has(code, UCHAR_EMOJI_PRESENTATION) ||
                       (Has(code, UCHAR_EXTENDED_PICTOGRAPHIC) && next(at + 1) == kEmojiPresentation);
    if (!emoji) return at;
    size_t end = at + 1;
    while (true) {
        while (end < codes.size() && ExtendsEmoji(codes[end])) ++end;
        // A joiner continues the sequence only when a pictograph follows it: woman, U+200D, laptop
        // covers three code points, and the laptop's own extenders are taken on the next turn.
        if (next(end) != kZeroWidthJoiner || !Has(next(end + 1), UCHAR_EXTENDED_PICTOGRAPHIC)) return end;
        end += 2;
    }
}

struct Picture {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<unsigned char> rgba;  // rows top to bottom, not premultiplied
};

// The colour font, read by HarfBuzz to find an emoji's glyph (a flag or a
// keycap is a ligature of several characters) and by FreeType to draw it.
class ColourFont {
public:
    // Each step may fail and leave the later handles null; Readable holds only when every step
    // succeeded, including selecting the first fixed size that a bitmap font needs.
    explicit ColourFont(const std::string& path) {
        if (FT_Init_FreeType(&library_) != 0) return;
        if (FT_New_Face(library_, path.c_str(), 0, &face_) != 0 || face_->num_fixed_sizes == 0 ||
            FT_Select_Size(face_, 0) != 0) {
            return;
        }
        // HarfBuzz reads the file on its own; the blob and face are released here because the font
        // keeps its own references to them.
        hb_blob_t* blob = hb_blob_create_from_file(path.c_str());
        hb_face_t* face = hb_face_create(blob, 0);
        shaper_ = hb_font_create(face);
        hb_face_destroy(face);
        hb_blob_destroy(blob);
    }
    ~ColourFont() {
        if (shaper_ != nullptr) hb_font_destroy(shaper_);
        if (face_ != nullptr) FT_Done_Face(face_);
        if (library_ != nullptr) FT_Done_FreeType(library_);
    }
    ColourFont(const ColourFont&) = delete;
    ColourFont& operator=(const ColourFont&) = delete;

    bool Readable() const { return shaper_ != nullptr; }

    // The emoji drawn in colour; nothing when the font holds it as no single glyph.
    std::optional<Picture> Draw(const std::u32string& emoji) const {
        const std::optional<unsigned> glyph = Glyph(emoji);
        if (!glyph || FT_Load_Glyph(face_, *glyph, FT_LOAD_COLOR) != 0) return std::nullopt;
        const FT_Bitmap& bitmap = face_->glyph->bitmap;
        // Only a colour bitmap counts; any other pixel mode gives no picture.
        if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA || bitmap.width == 0 || bitmap.rows == 0) return std::nullopt;
        Picture picture{bitmap.width, bitmap.rows, std::vector<unsigned char>(4u * bitmap.width * bitmap.rows)};
        unsigned char* out = picture.rgba.data();
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const unsigned char* in = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            for (unsigned column = 0; column < bitmap.width; ++column, in += 4, out += 4) {
                // FreeType gives premultiplied blue, green, red, alpha.
                const unsigned alpha = in[3];
                for (int channel = 0; channel < 3; ++channel) {
                    // Undoes the premultiplication and swaps blue and red: blue 64 at alpha 128
                    // becomes 64 * 255 / 128 = 127, and min holds a channel above its alpha at
                    // 255.
                    out[channel] = alpha == 0 ? 0 : static_cast<unsigned char>(std::min(255u, in[2 - channel] * 255u / alpha));
                }
                out[3] = static_cast<unsigned char>(alpha);
            }
        }
        return picture;
    }

private:
    std::optional<unsigned> Glyph(const std::u32string& emoji) const {
        hb_buffer_t* buffer = hb_buffer_create();
        // Dropping default ignorables keeps an unused selector or joiner from counting as a second
        // glyph.
        hb_buffer_set_flags(buffer, HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES);
        hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(emoji.data()), static_cast<int>(emoji.size()),
                            0, static_cast<int>(emoji.size()));
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(shaper_, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, &count);
        std::optional<unsigned> glyph;
        // Only a sequence shaped into exactly one glyph is drawn; glyph 0 means the font has none
        // for it.
        if (count == 1 && glyphs[0].codepoint != 0) glyph = glyphs[0].codepoint;
        hb_buffer_destroy(buffer);
        return glyph;
    }

    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    hb_font_t* shaper_ = nullptr;
};

std::string PngBytes(const Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = picture.width;
    image.height = picture.height;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call passes no buffer and only asks for the size; the second writes into a buffer
    // of that size.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, picture.rgba.data(), 0, nullptr)) return "";
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, picture.rgba.data(), 0, nullptr)) return "";
    bytes.resize(size);
    return bytes;
}

}  // namespace

std::vector<std::u32string> EmojiSequences(const Text& text) {
    std::u32string codes;
    for (size_t i = 0; i < text.size();) codes.push_back(NextCodePoint(text, i));
    std::vector<std::u32string> found;
    for (size_t at = 0; at < codes.size();) {
        const size_t end = EmojiEnd(codes, at);
        if (end == at) {
            ++at;
            continue;
        }
        std::u32string emoji = codes.substr(at, end - at);
        // Each sequence is kept once, in the order it first appears.
        if (std::find(found.begin(), found.end(), emoji) == found.end()) found.push_back(std::move(emoji));
        at = end;
    }
    return found;
}

std::string EmojiPictureName(const std::u32string& emoji) {
    std::string name = "emoji";
    for (const char32_t code : emoji) {
        char hex[12];
        // One lowercase hex number per code point: U+1F600 gives emoji-1f600.png.
        std::snprintf(hex, sizeof hex, "-%x", static_cast<unsigned>(code));
        name += hex;
    }
    return name + ".png";
}

size_t WriteEmojiPictures(const std::vector<std::u32string>& emoji, const std::string& folder,
                          const std::string& fontPath) {
    if (emoji.empty()) return 0;
    const ColourFont font(fontPath);
    if (!font.Readable()) return 0;
    std::string list;
    size_t drawn = 0;
    for (const std::u32string& sequence : emoji) {
        const std::optional<Picture> picture = font.Draw(sequence);
        if (!picture) continue;
        const std::string png = PngBytes(*picture);
        if (png.empty()) continue;
        const std::string name = EmojiPictureName(sequence);
        WritePrivateFile(folder, name, png);
        std::string utf8;
        for (const char32_t code : sequence) AppendUtf8(utf8, code);
        // Each list line is the sequence in UTF-8, a tab and the picture's file name.
        list += utf8 + "\t" + name + "\n";
        ++drawn;
    }
    if (drawn > 0) WritePrivateFile(folder, kEmojiPictureList, list);
    return drawn;
}

}  // namespace plumade
