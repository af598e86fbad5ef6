#include "horizontal_rules.h"

#include "line_kinds.h"
#include "line_list.h"
#include "pattern.h"
#include "protected_spans.h"

namespace plumade {
namespace {

const FixedPattern kRuleLine{u"^\\s*---\\s*$"};
const FixedPattern kEmptyLineRun{u"(\\r?\\n\\s*){3,}"};
const FixedPattern kLeadingRule{u"^---\\s*(\\r?\\n|$)"};
const FixedPattern kLeadingRuleAndBreak{u"^---\\s*(\\r?\\n)?"};
const FixedPattern kLeadingEmptyLines{u"^(\\s*\\r?\\n)*"};

bool IsRuleLine(const Text& line) { return kRuleLine.Test(line); }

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
Text FoldEmptyLines(const Text& text) { return kEmptyLineRun.Replace(text, u"\r\n\r\n"); }

}  // namespace

Text RemoveLeadingRules(const Text& text) {
    if (!kLeadingRule.Test(text)) return text;
    // The replacement is empty, so "^" matches again at the new start.
    return kLeadingRuleAndBreak.Replace(text, Text());
}

Text RemoveHorizontalRules(const Text& text) {
    Text result = EmptyRuleLines(text);
    // Emptied rules leave runs of empty lines behind; the blank lines inside code blocks stay.
    result = RewriteOutside(result, FindProtectedSpans(result), FoldEmptyLines);
    result = kLeadingEmptyLines.Replace(result, Text());
    result = RemoveLeadingRules(result);
    return TrimLeft(result);
}

}  // namespace plumade
