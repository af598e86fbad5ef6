#include "heading_emojis.h"

#include "line_list.h"
#include "pattern.h"

namespace plumade {
namespace {

const char16_t* const kEmojiRun =
    u"[\\x{1F300}-\\x{1FAFF}\\x{2600}-\\x{26FF}\\x{2700}-\\x{27BF}\\x{2B00}-\\x{2BFF}"
    u"\\x{25A0}-\\x{25FF}\\x{2300}-\\x{23FF}\\x{FE00}-\\x{FE0F}\\x{200D}]+";

Text CleanHeadingText(const Text& headingText) {
    Text cleaned = PatternReplace(headingText, kEmojiRun, Text());
    cleaned = PatternReplace(cleaned, u"\\s{2,}", u" ");
    return Trim(cleaned);
}

// A heading left without text would no longer be one, so it keeps its emoji.
Text CleanHeadingLine(const Text& line) {
    const MatchResult heading = PatternMatch(line, u"^(\\s*#+)\\s+(.*)$");
    if (!heading.Success()) return line;
    const Text cleaned = CleanHeadingText(heading.Group(2));
    if (cleaned.empty()) return line;
    return heading.Group(1) + u" " + cleaned;
}

}  // namespace

Text RemoveHeadingEmojis(const Text& text) {
    LineList lines;
    lines.SetText(text);
    for (size_t i = 0; i < lines.Count(); ++i) lines.Put(i, CleanHeadingLine(lines.Get(i)));
    return lines.GetText();
}

}  // namespace plumade
