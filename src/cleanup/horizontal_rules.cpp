#include "horizontal_rules.h"

#include "line_kinds.h"
#include "line_list.h"
#include "pattern.h"
#include "protected_spans.h"

namespace plumade {
namespace {

bool IsRuleLine(const Text& line) { return PatternTest(line, u"^\\s*---\\s*$"); }

// Three hyphens under a line of text make that line a heading (setext), so the
// rule stays; under a blank line, an ATX heading or a fence it is a plain rule.
bool UnderlinesText(const Text& lineAbove) {
    return !IsBlank(lineAbove) && !IsHeadingLine(lineAbove) && !IsFenceLine(lineAbove);
}

// Lines are emptied in place, so the line above is judged as it stands now:
// a rule removed just before counts as empty. Lines of code blocks stay.
Text EmptyRuleLines(const Text& text) {
    const Spans spans = FindProtectedSpans(text);
    const std::vector<LineRange> ranges = CutLineRanges(text);
    LineList lines;
    for (const LineRange& range : ranges) lines.Add(text.substr(range.begin, range.end - range.begin));
    for (size_t i = 0; i < lines.Count(); ++i) {
        if (!IsRuleLine(lines.Get(i)) || ContinuesSpan(spans, ranges[i].begin)) continue;
        if (i > 0 && UnderlinesText(lines.Get(i - 1))) continue;
        lines.Put(i, Text());
    }
    return lines.GetText();
}

// Runs of three or more line breaks, white space between them included, become one empty line.
Text FoldEmptyLines(const Text& text) { return PatternReplace(text, u"(\\r?\\n\\s*){3,}", u"\r\n\r\n"); }

}  // namespace

Text RemoveLeadingRules(const Text& text) {
    if (!PatternTest(text, u"^---\\s*(\\r?\\n|$)")) return text;
    // The replacement is empty, so "^" matches again at the new start.
    return PatternReplace(text, u"^---\\s*(\\r?\\n)?", Text());
}

Text RemoveHorizontalRules(const Text& text) {
    Text result = EmptyRuleLines(text);
    // Emptied rules leave runs of empty lines behind; the blank lines inside code blocks stay.
    result = RewriteOutside(result, FindProtectedSpans(result), FoldEmptyLines);
    result = PatternReplace(result, u"^(\\s*\\r?\\n)*", Text());
    result = RemoveLeadingRules(result);
    return TrimLeft(result);
}

}  // namespace plumade
