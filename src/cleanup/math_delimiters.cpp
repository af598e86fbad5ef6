#include "math_delimiters.h"

#include <string_view>
#include <vector>

#include "line_list.h"
#include "pattern.h"

namespace plumade {
namespace {

const Text kTexDisplayOpenLinePattern = uR"re(^\s*\\\[\s*$)re";
const Text kTexDisplayCloseLinePattern = uR"re(^\s*\\\]\s*$)re";
const Text kTexDisplayPattern = uR"re(\\\[(.+?)\\\])re";

// A bracket group not led by "\", a letter, a digit or "}". Task boxes ("[ ]",
// "[x]") and link texts (a group followed by "(") are Markdown, not math.
const Text kBracketMathPattern = uR"re((?<![\\a-zA-Z0-9}])\[(?![ xX]\])[^\[\]]+\](?!\())re";
const Text kBracketMathReplacePattern =
    uR"re((?<![\\a-zA-Z0-9}])\[(?![ xX]\])\s*([^\[\]]+?)\s*\](?!\())re";

const Text kMathContentPattern =
    uR"re([+\-*/^=<>]|\\(frac|sum|sqrt|int|lim|cdot|times|leq|geq|neq|approx|infty|pi|theta|alpha|beta|gamma|delta|epsilon|lambda|mu|nu|xi|rho|sigma|phi|psi|omega|sin|cos|tan|arcsin|arccos|arctan|log|ln|exp|binom|choose|overline|underline|mathbf|text|vec|hat|bar|dot|ddot|tilde|partial|nabla|forall|exists|subset|subseteq|cup|cap|rightarrow|leftarrow|leftrightarrow|sum|prod|int))re";

const Text kTableBarPattern = uR"re((?<!\$)\|(?!\$))re";

const Text kInlineDollars = uR"re(\$$1\$)re";
const Text kDisplayDollars = uR"re(\$\$$1\$\$)re";
const Text kDisplayDelimiter = u"$$";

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

// A line outside every display block: bracket math first, then parentheses.
Text ConvertInlineMath(Text line) {
    if (HasBracketMath(line) && !HasDollarMath(line)) {
        line = PatternReplace(line, kBracketMathReplacePattern, kInlineDollars);
    }
    return ConvertParenMathInCells(line);
}

// The four TeX delimiter rewrites, in their order: inline pairs, "\[" and "\]"
// lines (with their reach across blank lines), then the remaining display pairs.
Text RewriteTexDelimiters(const Text& text) {
    Text rewritten = ConvertTexInlineMath(text);
    rewritten = PatternReplaceWithOptions(rewritten, kTexDisplayOpenLinePattern, uR"re(\$\$)re", kMultiLine);
    rewritten = PatternReplaceWithOptions(rewritten, kTexDisplayCloseLinePattern, uR"re(\$\$)re", kMultiLine);
    return PatternReplaceWithOptions(rewritten, kTexDisplayPattern, kDisplayDollars, kSingleLine);
}

// Walks the pieces of the text, tracking "[" ... "]" display lines and
// display formulas that span lines between "$$" pieces; only lines outside
// both are rewritten.
class PieceConverter {
public:
    void Convert(const Text& piece) {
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
            entries_.Add(ConvertInlineMath(piece));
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

}  // namespace

bool HasDollarMath(const Text& text) {
    return text.find(kDisplayDelimiter) != Text::npos || PatternTest(text, uR"re(\$[^$].*?\$)re");
}

bool HasBracketMath(const Text& text) { return PatternTest(text, kBracketMathPattern); }

bool LooksLikeMath(const Text& text) { return PatternTest(text, kMathContentPattern); }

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
    if (!PatternTest(text, kTableBarPattern)) return ConvertParenMath(text);
    std::vector<Text> cells = SplitAt(text, u'|');
    for (Text& cell : cells) cell = ConvertParenMath(cell);
    return JoinWith(u"|", cells);
}

Text NormalizeMath(const Text& text) {
    // Each stage's input is released as soon as the next one holds the text:
    // a pasted answer can be many megabytes.
    Text converted;
    {
        std::vector<Text> pieces = SplitAt(RewriteTexDelimiters(text), u"\r\n");
        PieceConverter converter;
        for (Text& piece : pieces) {
            converter.Convert(piece);
            Text().swap(piece);
        }
        converted = converter.GetText();
    }
    return PatternReplace(Trim(converted), uR"re((\r?\n){3,})re", u"\r\n\r\n");
}

}  // namespace plumade
