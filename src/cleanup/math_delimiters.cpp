#include "math_delimiters.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "line_list.h"
#include "pattern.h"
#include "protected_spans.h"

namespace plumade {
namespace {

const FixedPattern kTexDisplayPair{uR"re(\\\[(.+?)\\\])re", kSingleLine};

// An operator, or a TeX command. A "-" or "/" that joins words (two letters
// before it, a letter or digit after it: "GPT-4", "read/write") is no operator.
const FixedPattern kMathContent{
    uR"re([+*^=<>]|(?<!\p{L}\p{L})[-/]|[-/](?![\p{L}0-9])|\\(frac|sum|sqrt|int|lim|cdot|times|leq|geq|neq|approx|infty|pi|theta|alpha|beta|gamma|delta|epsilon|lambda|mu|nu|xi|rho|sigma|phi|psi|omega|sin|cos|tan|arcsin|arccos|arctan|log|ln|exp|binom|choose|overline|underline|mathbf|text|vec|hat|bar|dot|ddot|tilde|partial|nabla|forall|exists|subset|subseteq|cup|cap|rightarrow|leftarrow|leftrightarrow|sum|prod|int))re"};
const FixedPattern kLongWord{uR"re(\p{L}{4,})re"};
const FixedPattern kTexCommand{uR"re(\\[a-zA-Z])re"};
const FixedPattern kTableBar{uR"re((?<!\$)\|(?!\$))re"};
const FixedPattern kLineBreakRun{uR"re((\r?\n){3,})re"};
const FixedPattern kInlineDollarPair{uR"re(\$[^$].*?\$)re"};

const Text kDisplayDollars = uR"re(\$\$$1\$\$)re";
const Text kDisplayDelimiter = u"$$";

// Prose, code and links hold the characters of math too; these are never formulas.
bool HoldsCodeOrLink(const Text& text) {
    return text.find(u"://") != Text::npos || text.find(u'`') != Text::npos || text.find(u"](") != Text::npos;
}

// Dates, times, ranges and page spans: digits, white space and "- / . : ,".
bool IsNumbersAndSeparators(const Text& text) {
    for (const char16_t c : text) {
        if (!(c >= u'0' && c <= u'9') && !IsWhiteSpace(c) && Text(u"-/.:,").find(c) == Text::npos) return false;
    }
    return true;
}

void AppendInlineMath(Text& out, const Text& formula) {
    out += u'$';
    out += formula;
    out += u'$';
}

// Where a one-line pattern match that starts at from must end at the latest:
// at the next newline character, or at a code unit of a broken surrogate pair,
// which the pattern engine never matches.
size_t LineEnd(const Text& text, size_t from) {
    auto isHigh = [](char16_t c) { return c >= 0xD800 && c <= 0xDBFF; };
    auto isLow = [](char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; };
    for (size_t i = from; i < text.size(); ++i) {
        const char16_t c = text[i];
        if ((c >= u'\n' && c <= u'\r') || c == u'\u0085' || c == u'\u2028' || c == u'\u2029') return i;
        if (isHigh(c) && i + 1 < text.size() && isLow(text[i + 1])) {
            ++i;
        } else if (isHigh(c) || isLow(c)) {
            return i;
        }
    }
    return text.size();
}

// Each "\(" ... "\)" pair on one line, the shortest with at least one
// character inside, becomes "$", the content trimmed, "$": the converter
// rejects "$ x $". A pair holding only white space stays as it is. This is
// the match rule of "\\\((.+?)\\\)" with a choice per match, scanned by hand
// because a pattern that also skips the blank pairs backtracks over whole lines.
Text ConvertTexInlineMath(const Text& text) {
    const Text open = u"\\(";
    const Text close = u"\\)";
    Text out;
    out.reserve(text.size());
    size_t copied = 0;
    size_t lineEnd = 0;
    for (size_t start = text.find(open); start != Text::npos;) {
        if (start >= lineEnd) lineEnd = LineEnd(text, start + open.size());
        const size_t end = std::u16string_view(text).substr(0, lineEnd).find(close, start + open.size() + 1);
        if (end == Text::npos) {
            // No later "\(" on this line can close either.
            start = text.find(open, lineEnd);
            continue;
        }
        const Text content = Trim(text.substr(start + open.size(), end - start - open.size()));
        if (!content.empty()) {
            out.append(text, copied, start - copied);
            AppendInlineMath(out, content);
            copied = end + close.size();
        }
        start = text.find(open, end + close.size());
    }
    out.append(text, copied, Text::npos);
    return out;
}

// Occurrences of "$$", counted left to right without overlap.
size_t CountDisplayDelimiters(const Text& text) {
    size_t count = 0;
    for (size_t hit = text.find(kDisplayDelimiter); hit != Text::npos; hit = text.find(kDisplayDelimiter, hit + kDisplayDelimiter.size())) {
        ++count;
    }
    return count;
}

bool HasOddDisplayDelimiters(const Text& text) { return CountDisplayDelimiters(text) % 2 == 1; }

bool BeginsWithDisplayDelimiter(const Text& text) {
    return TrimLeft(text).compare(0, kDisplayDelimiter.size(), kDisplayDelimiter) == 0;
}

// A bracket group the bracket rewrite judges: a "[" that doesn't follow "\",
// an ASCII letter, a digit or "}", one or more characters that are no
// bracket, and a "]". Task boxes ("[ ]", "[x]") and link texts (a group
// followed by "(") are Markdown and are never judged.
struct BracketGroup {
    size_t open = 0;
    size_t close = 0;
};

bool FollowsWordOrCommand(const Text& text, size_t open) {
    if (open == 0) return false;
    const char16_t c = text[open - 1];
    return c == u'\\' || c == u'}' || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

bool IsTaskBox(const Text& text, const BracketGroup& group) {
    if (group.close != group.open + 2) return false;
    const char16_t box = text[group.open + 1];
    return box == u' ' || box == u'x' || box == u'X';
}

std::optional<BracketGroup> NextBracketGroup(const Text& text, size_t from) {
    for (size_t open = text.find(u'[', from); open != Text::npos; open = text.find(u'[', open + 1)) {
        const size_t close = text.find_first_of(u"[]", open + 1);
        if (close == Text::npos) return std::nullopt;
        if (text[close] == u'[' || close == open + 1) continue;
        const BracketGroup group{open, close};
        const bool linkText = close + 1 < text.size() && text[close + 1] == u'(';
        if (!FollowsWordOrCommand(text, open) && !IsTaskBox(text, group) && !linkText) return group;
    }
    return std::nullopt;
}

Text BracketContent(const Text& text, const BracketGroup& group) {
    return Trim(text.substr(group.open + 1, group.close - group.open - 1));
}

// Each bracket group whose content looks like math becomes "$", the content
// trimmed, "$"; the others ("[1]", "[Note]") stay.
Text ConvertBracketMath(const Text& text) {
    Text out;
    size_t copied = 0;
    for (auto group = NextBracketGroup(text, 0); group; group = NextBracketGroup(text, group->close + 1)) {
        const Text content = BracketContent(text, *group);
        if (!LooksLikeMath(content)) continue;
        out.append(text, copied, group->open - copied);
        AppendInlineMath(out, content);
        copied = group->close + 1;
    }
    out.append(text, copied, Text::npos);
    return out;
}

// A stretch of a line outside every display block and every protected span:
// bracket math first, then parentheses.
Text ConvertInlineMath(Text stretch) {
    if (HasBracketMath(stretch) && !HasDollarMath(stretch)) stretch = ConvertBracketMath(stretch);
    return ConvertParenMathInCells(stretch);
}

// A line that holds nothing but "\[" or "\]" becomes "$$"; the line breaks and
// blank lines around it stay, so what follows the formula keeps its kind.
Text ConvertDisplayDelimiterLines(const Text& text) {
    const Spans spans = FindProtectedSpans(text);
    Text out;
    out.reserve(text.size());
    size_t copied = 0;
    for (const LineRange& line : CutLineRanges(text)) {
        const Text trimmed = Trim(text.substr(line.begin, line.end - line.begin));
        if (trimmed != u"\\[" && trimmed != u"\\]") continue;
        if (!SpansWithin(spans, line.begin, line.end).empty()) continue;
        out.append(text, copied, line.begin - copied);
        out += kDisplayDelimiter;
        copied = line.end;
    }
    out.append(text, copied, Text::npos);
    return out;
}

Text ConvertTexDisplayPairs(const Text& text) {
    return kTexDisplayPair.Replace(text, kDisplayDollars);
}

// The TeX delimiter rewrites, in their order: inline pairs, "\[" and "\]"
// lines, then the remaining display pairs; none reaches into a protected span.
Text RewriteTexDelimiters(const Text& text) {
    Text rewritten = RewriteOutside(text, FindProtectedSpans(text), ConvertTexInlineMath);
    rewritten = ConvertDisplayDelimiterLines(rewritten);
    return RewriteOutside(rewritten, FindProtectedSpans(rewritten), ConvertTexDisplayPairs);
}

// Walks the pieces of the text, tracking "[" ... "]" display lines and
// display formulas that span lines between "$$" pieces; only lines outside
// both are rewritten.
class PieceConverter {
public:
    // spans: the protected spans that meet the piece, counted from its start.
    void Convert(const Text& piece, const Spans& spans, bool protectedWhole) {
        if (protectedWhole) {
            entries_.Add(piece);
            return;
        }
        if (inDollarBlock_) {
            entries_.Add(piece);
            if (HasOddDisplayDelimiters(piece)) inDollarBlock_ = false;
            return;
        }
        if (!inBracketDisplay_ && BeginsWithDisplayDelimiter(piece) && HasOddDisplayDelimiters(piece)) {
            entries_.Add(piece);
            inDollarBlock_ = true;
            return;
        }
        const Text trimmed = Trim(piece);
        if (trimmed == u"[") {
            entries_.Add(Text());
            entries_.Add(kDisplayDelimiter);
            inBracketDisplay_ = true;
        } else if (trimmed == u"]") {
            entries_.Add(kDisplayDelimiter);
            entries_.Add(Text());
            inBracketDisplay_ = false;
        } else if (inBracketDisplay_) {
            entries_.Add(piece);
        } else {
            // Each stretch between protected spans is judged alone, as a table cell is.
            entries_.Add(RewriteOutside(piece, spans, ConvertInlineMath));
        }
    }

    Text GetText() const { return entries_.GetText(); }

private:
    LineList entries_;
    bool inBracketDisplay_ = false;
    bool inDollarBlock_ = false;
};

// From the "(" at open to the ")" at close: dollar math when the content looks
// like math, otherwise the group as it stood. A group right after "]" is a
// link destination and is never judged.
void AppendGroup(Text& out, const Text& text, size_t open, size_t close) {
    const Text inner = text.substr(open + 1, close - open - 1);
    const bool linkDestination = open > 0 && text[open - 1] == u']';
    if (!linkDestination && LooksLikeMath(inner)) {
        AppendInlineMath(out, Trim(inner));
    } else {
        out.append(text, open, close - open + 1);
    }
}

// Calls piece(begin, end) for each piece of the text between CR LF pairs,
// empty pieces included; the empty text has none.
template <typename Piece>
void ForEachPiece(const Text& text, Piece piece) {
    if (text.empty()) return;
    size_t begin = 0;
    for (size_t hit = text.find(u"\r\n"); hit != Text::npos; hit = text.find(u"\r\n", begin)) {
        piece(begin, hit);
        begin = hit + 2;
    }
    piece(begin, text.size());
}

// Trim that stops at a protected span (the trailing blank lines of a code
// block left open); the spans are moved along with the text.
Text TrimOutside(const Text& text, Spans& spans) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && IsWhiteSpace(text[first])) ++first;
    while (last > first && IsWhiteSpace(text[last - 1])) --last;
    if (!spans.empty()) {
        first = std::min(first, spans.front().begin);
        last = std::max(last, spans.back().end);
    }
    for (Span& span : spans) {
        span.begin -= first;
        span.end -= first;
    }
    return text.substr(first, last - first);
}

// Three or more line breaks in a row (nothing between them) become one empty line.
Text FoldLineBreakRuns(const Text& text) { return kLineBreakRun.Replace(text, u"\r\n\r\n"); }

}  // namespace

bool HasDollarMath(const Text& text) {
    return text.find(kDisplayDelimiter) != Text::npos || kInlineDollarPair.Test(text);
}

bool HasBracketMath(const Text& text) {
    for (auto group = NextBracketGroup(text, 0); group; group = NextBracketGroup(text, group->close + 1)) {
        if (LooksLikeMath(BracketContent(text, *group))) return true;
    }
    return false;
}

bool LooksLikeMath(const Text& text) {
    if (HoldsCodeOrLink(text) || IsNumbersAndSeparators(text)) return false;
    if (kLongWord.Test(text) && !kTexCommand.Test(text)) return false;
    return kMathContent.Test(text);
}

Text ConvertParenMath(const Text& text) {
    if (HasDollarMath(text) || HasBracketMath(text)) return text;

    Text out;
    out.reserve(text.size());
    bool inDollars = false;
    size_t depth = 0;
    size_t open = 0;  // the "(" of the outermost open group
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'$') inDollars = !inDollars;
        if (!inDollars) {
            if (c == u'(') {
                if (depth == 0) open = i;
                ++depth;
            } else if (c == u')' && depth > 0) {
                --depth;
                if (depth == 0) {
                    AppendGroup(out, text, open, i);
                    continue;
                }
            }
        }
        if (depth == 0) out += c;
    }
    // An unclosed group is copied back as it stood.
    if (depth > 0) out.append(text, open, Text::npos);
    return out;
}

Text ConvertParenMathInCells(const Text& text) {
    if (!kTableBar.Test(text)) return ConvertParenMath(text);
    std::vector<Text> cells = SplitAt(text, u'|');
    for (Text& cell : cells) cell = ConvertParenMath(cell);
    return JoinWith(u"|", cells);
}

Text NormalizeMath(const Text& text) {
    // Each stage's input is released as soon as the next one holds the text:
    // a pasted answer can be many megabytes.
    Text converted;
    {
        const Text rewritten = RewriteTexDelimiters(text);
        const Spans spans = FindProtectedSpans(rewritten);
        PieceConverter converter;
        ForEachPiece(rewritten, [&](size_t begin, size_t end) {
            converter.Convert(rewritten.substr(begin, end - begin), SpansWithin(spans, begin, end),
                              LiesInside(spans, begin, end));
        });
        converted = converter.GetText();
    }
    Spans spans = FindProtectedSpans(converted);
    converted = TrimOutside(converted, spans);
    return RewriteOutside(converted, spans, FoldLineBreakRuns);
}

}  // namespace plumade
