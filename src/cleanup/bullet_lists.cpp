#include "bullet_lists.h"

#include "line_kinds.h"
#include "pattern.h"

namespace plumade {
namespace {

// A run of marker units, then white space, then the item text. A marker unit is
// a symbol from the class or one of the sequences U+2714 U+FE0F, U+274C, U+2B50,
// U+26A0 U+FE0F, U+2B05 U+FE0F, U+27A1 U+FE0F and U+1F525. The single-character sequences U+274C, U+2B50 and U+1F525 are already in the
// class; listing them again would let a long run of them that is not followed by
// white space backtrack through every way of splitting it, so they are left out.
// The lines matched and the groups are the same.
const Text kEmojiItemPattern =
    u"^((?:[\\p{So}\\p{Sk}\\x{1F300}-\\x{1FAFF}\\x{2700}-\\x{27BF}]"
    u"|\u2714\uFE0F|\u26A0\uFE0F|\u2B05\uFE0F|\u27A1\uFE0F)+)\\s+(.+)$";
// Hyphen-minus, en dash, asterisk or plus sign, then white space and the item text.
const Text kPlainItemPattern = u"^([-\u2013*+])\\s+(.+)$";

BulletMatch MatchBullet(const Text& line, const Text& pattern) {
    const MatchResult match = PatternMatch(TrimLeft(line), pattern);
    if (!match.Success()) return {};
    return {true, match.Group(1), match.Group(2)};
}

bool IsHeadingOrFence(const Text& line) {
    return IsHeadingLine(line) || IsFenceLine(line);
}

// Markdown would join two consecutive ordinary lines; two trailing spaces keep
// the break, except around headings and code fences where it would show.
bool TakesHardBreak(const LineList& output, const Text& line) {
    return !IsBlank(line) && output.Count() > 0 && !IsBlank(output.Last()) && !IsHeadingOrFence(output.Last()) &&
           !IsHeadingOrFence(line);
}

Text EmojiItemEntry(const BulletMatch& item, bool keepEmoji, bool emojiOnly) {
    // The lone LF makes the item a paragraph of its own once the text is cut into lines again.
    if (emojiOnly) return u"\n" + item.marker + u" " + item.itemText;
    if (keepEmoji) return u"* " + item.marker + u" " + item.itemText;
    return u"* " + item.itemText;
}

}  // namespace

BulletMatch MatchEmojiBullet(const Text& line) { return MatchBullet(line, kEmojiItemPattern); }

BulletMatch MatchPlainBullet(const Text& line) { return MatchBullet(line, kPlainItemPattern); }

void EnsureBlankLineBeforeList(LineList& output) {
    if (output.Count() > 0 && !IsBlank(output.Last())) output.Add(Text());
}

Text NormalizeBulletLists(const Text& text, bool keepEmoji, bool emojiOnly) {
    LineList input;
    input.SetText(text);
    LineList output;
    bool inList = false;

    for (size_t i = 0; i < input.Count(); ++i) {
        const Text& line = input.Get(i);
        const BulletMatch emojiItem = MatchEmojiBullet(line);
        const BulletMatch plainItem = emojiItem.matched ? BulletMatch() : MatchPlainBullet(line);
        if (emojiItem.matched || plainItem.matched) {
            if (!inList) {
                EnsureBlankLineBeforeList(output);
                inList = true;
            }
            output.Add(emojiItem.matched ? EmojiItemEntry(emojiItem, keepEmoji, emojiOnly)
                                         : u"* " + plainItem.itemText);
            continue;
        }
        if (inList) {
            inList = false;
            EnsureBlankLineBeforeList(output);  // the empty line after the list
        }
        if (TakesHardBreak(output, line)) output.Last() += u"  ";
        output.Add(line);
    }
    if (inList) output.Add(Text());
    return output.GetText();
}

}  // namespace plumade
