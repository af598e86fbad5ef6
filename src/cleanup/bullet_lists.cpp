#include "bullet_lists.h"

#include "line_kinds.h"
#include "pattern.h"
#include "protected_spans.h"

namespace plumade {
namespace {

// A run of marker units, then white space, then the item text. A marker unit is
// a symbol from the class or one of the sequences U+2714 U+FE0F, U+274C, U+2B50,
// U+26A0 U+FE0F, U+2B05 U+FE0F, U+27A1 U+FE0F and U+1F525. The single-character sequences U+274C, U+2B50 and U+1F525 are already in the
// class; listing them again would let a long run of them that is not followed by
// white space backtrack through every way of splitting it, so they are left out.
// The lines matched and the groups are the same.
const FixedPattern kEmojiItem{
    u"^((?:[\\p{So}\\p{Sk}\\x{1F300}-\\x{1FAFF}\\x{2700}-\\x{27BF}]"
    u"|\u2714\uFE0F|\u26A0\uFE0F|\u2B05\uFE0F|\u27A1\uFE0F)+)\\s+(.+)$"};
// Hyphen-minus, en dash, asterisk or plus sign, then white space and the item text.
const FixedPattern kPlainItem{u"^([-\u2013*+])\\s+(.+)$"};

BulletMatch MatchBullet(const Text& line, const FixedPattern& pattern) {
    const MatchResult match = pattern.Match(TrimLeft(line));
    if (!match.Success()) return {};
    return {true, match.Group(1), match.Group(2)};
}

bool IsHeadingOrFence(const Text& line) {
    return IsHeadingLine(line) || IsFenceLine(line);
}

// Markdown would join two consecutive ordinary lines; two trailing spaces keep
// the break, except around headings and code fences where it would show, and
// before a list item, where it would only add an empty line to the item above,
// and after a link reference definition, which is no text.
bool TakesHardBreak(const LineList& output, const Text& line) {
    return !IsBlank(line) && output.Count() > 0 && !IsBlank(output.Last()) && !IsHeadingOrFence(output.Last()) &&
           !IsReferenceDefinitionLine(output.Last()) && !IsHeadingOrFence(line) && !IsListItemLine(line);
}

// An item marker that is (part of) code or link syntax leaves the line ordinary.
BulletMatch UnprotectedItem(const BulletMatch& item, const Text& line, const Spans& lineSpans) {
    if (!item.matched) return item;
    const size_t markerBegin = line.size() - TrimLeft(line).size();
    for (const Span& span : lineSpans) {
        if (span.begin < markerBegin + item.marker.size() && span.end > markerBegin) return {};
    }
    return item;
}

Text EmojiItemEntry(const BulletMatch& item, ListStyle style) {
    // The lone LF makes the item a paragraph of its own once the text is cut into lines again.
    if (style == ListStyle::EmojiOnly) return u"\n" + item.marker + u" " + item.itemText;
    if (style == ListStyle::KeepEmoji) return u"* " + item.marker + u" " + item.itemText;
    return u"* " + item.itemText;
}

}  // namespace

BulletMatch MatchEmojiBullet(const Text& line) { return MatchBullet(line, kEmojiItem); }

BulletMatch MatchPlainBullet(const Text& line) { return MatchBullet(line, kPlainItem); }

void EnsureBlankLineBeforeList(LineList& output) {
    if (output.Count() > 0 && !IsBlank(output.Last())) output.Add(Text());
}

Text NormalizeBulletLists(const Text& text, ListStyle style) {
    const Spans spans = FindProtectedSpans(text);
    LineList output;
    bool inList = false;
    // The line break after the last entry lies inside a code span: nothing may be appended there.
    bool lastBreakProtected = false;

    for (const LineRange& range : CutLineRanges(text)) {
        const Text line = text.substr(range.begin, range.end - range.begin);
        const bool continuesCode = ContinuesSpan(spans, range.begin);
        const bool breakProtected = ContinuesSpan(spans, range.end);
        if (continuesCode) {
            // Inside a code block or a code span begun above: the line as it stands, nothing between.
            output.Add(line);
            lastBreakProtected = breakProtected;
            continue;
        }
        const Spans lineSpans = SpansWithin(spans, range.begin, range.end);
        const BulletMatch emojiItem = UnprotectedItem(MatchEmojiBullet(line), line, lineSpans);
        const BulletMatch plainItem =
            emojiItem.matched ? BulletMatch() : UnprotectedItem(MatchPlainBullet(line), line, lineSpans);
        if (emojiItem.matched || plainItem.matched) {
            if (!inList) {
                EnsureBlankLineBeforeList(output);
                inList = true;
            }
            output.Add(emojiItem.matched ? EmojiItemEntry(emojiItem, style)
                                         : u"* " + plainItem.itemText);
            lastBreakProtected = breakProtected;
            continue;
        }
        if (inList) {
            inList = false;
            EnsureBlankLineBeforeList(output);  // the empty line after the list
        }
        if (!lastBreakProtected && TakesHardBreak(output, line)) output.Last() += u"  ";
        output.Add(line);
        lastBreakProtected = breakProtected;
    }
    if (inList) output.Add(Text());
    return output.GetText();
}

}  // namespace plumade
