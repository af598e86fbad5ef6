#pragma once
// Emoji in colour for the PDF engine, which draws outlines only: each emoji of
// the answer that the colour emoji font holds is drawn from it into a PNG in
// the export's folder before the converter runs, and a filter
// (kColourEmojiFilter) sets the picture in the text at the text's height.
#include <string>
#include <vector>

#include "text/text.h"

namespace plumade {

// Debian's colour emoji font (fonts-noto-color-emoji).
inline constexpr const char* kColourEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

// In the export's folder: one line for each picture, the emoji's UTF-8, a
// tab, the picture's file name beside the list. The filter reads it from its
// working folder.
inline constexpr const char* kEmojiPictureList = "plumade_export_emoji.txt";

// The emoji of a text, each once, in the order they first appear: a pair of
// regional indicators (a flag), a keycap, or a character shown as emoji by
// default or asked to be with U+FE0F, with its skin tone, tags and the parts
// joined to it by U+200D. A character asked to be text (U+FE0E) is none.
std::vector<std::u32string> EmojiSequences(const Text& text);

// The picture's file name for an emoji: its code points in hex.
std::string EmojiPictureName(const std::u32string& emoji);

// Draws each emoji that the font at fontPath holds as one glyph into a PNG in
// folder and lists it in kEmojiPictureList. Returns how many it drew: none
// when the font cannot be read, and then it writes no list.
size_t WriteEmojiPictures(const std::vector<std::u32string>& emoji, const std::string& folder,
                          const std::string& fontPath = kColourEmojiFont);

}  // namespace plumade
