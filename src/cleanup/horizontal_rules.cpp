#include "cleanup/horizontal_rules.h"

#include "cleanup/protected_spans.h"
#include "text/lines.h"
#include "text/pattern.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace plumade {
namespace {

// Three hyphens or three asterisks, alone on the line, spaced or not.
const FixedPattern kRuleLine{u"^\\s*(?:-[ \\t]*-[ \\t]*-|\\*[ \\t]*\\*[ \\t]*\\*)\\s*$"};
const FixedPattern kLeadingRule{u"^---\\s*(\\r?\\n|$)"};
const FixedPattern kLeadingRuleAndBreak{u"^---\\s*(\\r?\\n)?"};
const FixedPattern kLeadingEmptyLines{u"^(\\s*\\r?\\n)*"};

bool IsPatternBlank(TextView line) {
    for (const char16_t c : line) {
        if (!IsPatternSpace(c)) return false;
    }
    return true;
}

// Empties the rule lines and folds the empty lines, reading each line's text
// once.
//
// Three hyphens that underline a paragraph make it a heading, so they stay;
// every other rule goes. Code and formulas keep theirs.
//
// A run of white space holding three or more line breaks (two blank lines or
// more after a line) becomes one empty line, the indentation of the line
// after it included; code keeps its own.
void EmptyRulesAndFoldEmptyLines(std::vector<DocumentLine>& lines) {
    size_t kept = 0;      // where the next line that stays goes
    size_t blankRun = 0;  // the blank lines just read, not yet placed
    // Places the blank lines that end before `end`; says whether they folded.
    auto placeBlankRun = [&](size_t end) {
        const size_t begin = end - blankRun;
        // The run starts at the line break of the line before it, so a run at the very start stays.
        const bool fold = blankRun >= 2 && begin > 0;
        if (fold) {
            lines[begin].text = TextView();
            MoveLine(lines, begin, kept++);
        } else {
            for (size_t k = begin; k < end; ++k) MoveLine(lines, k, kept++);
        }
        blankRun = 0;
        return fold;
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        FetchAhead(lines, i);
        DocumentLine& line = lines[i];
        const bool freeText = IsFreeText(line);
        bool blank = freeText && IsPatternBlank(line.text);
        const bool inFormula = line.role.mathClosed && line.role.math != MathLine::None;
        const bool underline = line.role.kind == LineKind::Underline;
        if (freeText && !blank && !inFormula && !underline && IsRuleLine(line.text)) {
            line.text = TextView();
            line.spans.clear();
            blank = true;
        }
        if (blank) {
            ++blankRun;
            continue;
        }
        if (placeBlankRun(i) && freeText) {
            size_t indent = 0;
            while (indent < line.text.size() && IsPatternSpace(line.text[indent])) ++indent;
            EraseFront(line, indent);
        }
        MoveLine(lines, i, kept++);
    }
    placeBlankRun(lines.size());  // a run that ends the text: it ends with CR LF CR LF
    lines.resize(kept);
}

// Blank lines and rules at the start of the text go, and the white space
// before its first character.
void TrimStart(Document& document) {
    std::vector<DocumentLine>& lines = document.lines;
    if (lines.empty()) return;
    size_t last = 0;  // the first line that is neither blank nor led by a rule
    while (last + 1 < lines.size() &&
           (IsPatternBlank(lines[last].text) || TrimLeftView(lines[last].text).substr(0, 3) == u"---")) {
        ++last;
    }
    Text start;
    for (size_t i = 0; i <= last; ++i) {
        start += lines[i].text;
        start += u"\r\n";
    }
    const TextView kept =
        document.written.Keep(TrimLeftView(RemoveLeadingRules(kLeadingEmptyLines.Replace(start, Text()))));
    std::vector<DocumentLine> head;
    VisitLines(kept, [&](size_t begin, size_t end) { head.push_back(AddedLine(kept.substr(begin, end - begin))); });
    // The last of them is what is left of the first line of text, with its role and spans.
    if (!head.empty()) {
        DocumentLine& first = lines[last];
        const size_t removed = first.text.size() - std::min(first.text.size(), head.back().text.size());
        if (first.text.substr(removed) == head.back().text) {
            EraseFront(first, removed);
            head.back() = std::move(first);
        }
    }
    // The head takes the place of the lines it was made from; the lines after
    // them move only when the head is of another length, which is seldom.
    const auto replaced = static_cast<std::ptrdiff_t>(last + 1);
    const auto common = std::min(replaced, static_cast<std::ptrdiff_t>(head.size()));
    std::move(head.begin(), head.begin() + common, lines.begin());
    lines.erase(lines.begin() + common, lines.begin() + replaced);
    lines.insert(lines.begin() + common, std::make_move_iterator(head.begin() + common),
                 std::make_move_iterator(head.end()));
}

}  // namespace

bool IsRuleLine(TextView line) {
    // Most lines are no rule; the first character tells without the pattern.
    const size_t first = line.find_first_not_of(u" \t\n\v\f\r");
    return first != TextView::npos && (line[first] == u'-' || line[first] == u'*') && kRuleLine.Test(line);
}

TextView RemoveLeadingRules(TextView text) {
    if (!kLeadingRule.Test(text)) return text;
    // The replacement is empty, so "^" matches again at the new start, and only
    // the start of the text goes.
    return text.substr(text.size() - kLeadingRuleAndBreak.Replace(text, Text()).size());
}

void RemoveHorizontalRules(Document& document) {
    SplitInnerLineBreaks(document);
    document.endsWithBreak = true;
    EmptyRulesAndFoldEmptyLines(document.lines);
    TrimStart(document);
}

}  // namespace plumade
