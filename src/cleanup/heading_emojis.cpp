#include "heading_emojis.h"

#include "line_list.h"
#include "pattern.h"
#include "protected_spans.h"

namespace plumade {
namespace {

const FixedPattern kEmojiRun{
    u"[\\x{1F300}-\\x{1FAFF}\\x{2600}-\\x{26FF}\\x{2700}-\\x{27BF}\\x{2B00}-\\x{2BFF}"
    u"\\x{25A0}-\\x{25FF}\\x{2300}-\\x{23FF}\\x{FE00}-\\x{FE0F}\\x{200D}]+"};
const FixedPattern kSpaceRun{u"\\s{2,}"};
const FixedPattern kHeadingLine{u"^(\\s*#+)\\s+(.*)$"};

Text RemoveEmojiAndFoldSpaces(const Text& text) {
    return kSpaceRun.Replace(kEmojiRun.Replace(text, Text()), u" ");
}

// Code and link syntax inside the heading text stay as they are; the text
// around them is cleaned.
Text CleanHeadingText(const Text& headingText, const Spans& spans) {
    return Trim(RewriteOutside(headingText, spans, RemoveEmojiAndFoldSpaces));
}

bool IsPatternSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// A heading left without text would no longer be one, so it keeps its emoji.
// lineSpans: the protected spans of the line, counted from its start.
Text CleanHeadingLine(const Text& line, const Spans& lineSpans) {
    const MatchResult heading = kHeadingLine.Match(line);
    if (!heading.Success()) return line;
    // Where the heading text (group 2) begins: after the marks and the white space that follows them.
    size_t textBegin = heading.Group(1).size();
    while (textBegin < line.size() && IsPatternSpace(line[textBegin])) ++textBegin;
    const size_t textEnd = textBegin + heading.Group(2).size();
    const Text cleaned = CleanHeadingText(heading.Group(2), SpansWithin(lineSpans, textBegin, textEnd));
    if (cleaned.empty()) return line;
    return heading.Group(1) + u" " + cleaned;
}

}  // namespace

Text RemoveHeadingEmojis(const Text& text) {
    const Spans spans = FindProtectedSpans(text);
    LineList lines;
    for (const LineRange& range : CutLineRanges(text)) {
        const Text line = text.substr(range.begin, range.end - range.begin);
        const bool insideCode = ContinuesSpan(spans, range.begin);
        lines.Add(insideCode ? line : CleanHeadingLine(line, SpansWithin(spans, range.begin, range.end)));
    }
    return lines.GetText();
}

}  // namespace plumade
