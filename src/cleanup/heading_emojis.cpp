#include "cleanup/heading_emojis.h"

#include "cleanup/protected_spans.h"
#include "text/pattern.h"

namespace plumade {
namespace {

// Pictographs and symbols with their selectors, joiners and skin tones, so a
// sequence joined by U+200D goes whole; a keycap (digit, "#" or "*", an
// optional U+FE0F, U+20E3) goes with its digit; a flag, two regional
// indicators or a black flag with its tag characters, goes whole.
const FixedPattern kEmojiRun{
    u"(?:[\\x{1F300}-\\x{1FAFF}\\x{2600}-\\x{26FF}\\x{2700}-\\x{27BF}\\x{2B00}-\\x{2BFF}"
    u"\\x{25A0}-\\x{25FF}\\x{2300}-\\x{23FF}\\x{FE00}-\\x{FE0F}\\x{200D}\\x{E0020}-\\x{E007F}]"
    u"|[0-9#*]\\x{FE0F}?\\x{20E3}|[\\x{1F1E6}-\\x{1F1FF}]{2})++"};
const FixedPattern kSpaceRun{u"\\s{2,}"};

bool MayHoldEmoji(TextView text) {
    for (const char16_t c : text) {
        if (c >= 0x200D) return true;  // the lowest character of the emoji run
    }
    return false;
}

bool HasSpaceRun(TextView text) {
    for (size_t i = 1; i < text.size(); ++i) {
        if (IsPatternSpace(text[i - 1]) && IsPatternSpace(text[i])) return true;
    }
    return false;
}

// The patterns run only where they can match, which spares most headings one or both.
Text RemoveEmojiAndFoldSpaces(TextView text) {
    const Text withoutEmoji = MayHoldEmoji(text) ? kEmojiRun.Replace(text, Text()) : Text(text);
    return HasSpaceRun(withoutEmoji) ? kSpaceRun.Replace(withoutEmoji, u" ") : withoutEmoji;
}

// A heading left without text would no longer be one, so it keeps its emoji.
// An ATX heading gets one space between its marks and its text.
void CleanHeadingLine(DocumentLine& line, TextStore& store) {
    const HeadingParts parts = HeadingPartsOf(line.text, line.role);
    const TextView prefix = line.text.substr(0, parts.marksEnd);
    const TextView separator = line.role.kind == LineKind::Heading ? TextView(u" ") : TextView();
    DocumentLine headingText = AddedLine(line.text.substr(parts.textBegin));
    headingText.spans = SpansWithin(line.spans.all(), parts.textBegin, line.text.size());
    RewriteOutsideSpans(headingText, store, RemoveEmojiAndFoldSpaces);
    const Text cleaned = Trim(headingText.text);
    if (cleaned.empty()) return;
    line.text = store.Keep(Text(prefix) + Text(separator) + cleaned);
    // Code and link syntax inside the heading text stay as they are; only white space went before them.
    const size_t leading = headingText.text.size() - TrimLeftView(headingText.text).size();
    const size_t offset = prefix.size() + separator.size();
    line.spans.clear();
    for (const Span& span : headingText.spans) {
        if (span.begin >= leading && span.end - leading <= cleaned.size()) {
            line.spans.push_back({span.begin - leading + offset, span.end - leading + offset});
        }
    }
}

}  // namespace

void RemoveHeadingEmojis(Document& document) {
    SplitInnerLineBreaks(document);
    std::vector<DocumentLine>& lines = document.lines;
    for (size_t i = 0; i < lines.size(); ++i) {
        FetchAhead(lines, i);
        if (IsFreeText(lines[i]) && lines[i].role.IsHeading()) CleanHeadingLine(lines[i], document.written);
    }
    document.endsWithBreak = true;
}

}  // namespace plumade
