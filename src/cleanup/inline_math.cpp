#include "cleanup/inline_math.h"

#include <optional>
#include <string_view>
#include <vector>

#include "cleanup/math_delimiters.h"
#include "text/pattern.h"

namespace plumade {
namespace {

// An operator, or a TeX command. A "-" or "/" that joins words (two letters
// before it, a letter or digit after it: "GPT-4", "read/write") is no operator.
const FixedPattern kMathContent{
    uR"re([+*^=<>|]|(?<!\p{L}\p{L})[-/]|[-/](?![\p{L}0-9])|(?<!\p{L})\p{L}\(|\\(frac|sum|sqrt|int|lim|cdot|times|leq|geq|neq|approx|infty|pi|theta|alpha|beta|gamma|delta|epsilon|lambda|mu|nu|xi|rho|sigma|phi|psi|omega|sin|cos|tan|arcsin|arccos|arctan|log|ln|exp|binom|choose|overline|underline|mathbf|text|vec|hat|bar|dot|ddot|tilde|partial|nabla|forall|exists|subset|subseteq|cup|cap|rightarrow|leftarrow|leftrightarrow|sum|prod|int))re"};
const FixedPattern kLongWord{uR"re(\p{L}{4,})re"};
const FixedPattern kTexCommand{uR"re(\\[a-zA-Z])re"};
const FixedPattern kTableBar{uR"re((?<!\$)\|(?!\$))re"};
const FixedPattern kInlineDollarPair{uR"re(\$[^$].*?\$)re"};

// Prose that holds the characters of math: a date or a year in a range
// ("2024-08-23", "Q3-2024"), a version ("13+", "ES6+", "C++"), a key
// combination ("Alt+F4"), a time zone ("UTC+2"), a page reference ("pp. 3-7"),
// a version bound ("(>= 3.8)"), a command-line flag ("-O0"), or a letter of a
// script other than Latin and Greek.
const FixedPattern kProse{
    uR"re(\d{4}[-/]\d|\b[A-Za-z]?\d{1,2}[-/]\d{4}\b|\d\+(?![\w(])|\p{L}\+\+|\b(?i:ctrl|alt|shift|cmd|command|option|win|super|meta|fn)\s*\+|\b(?:UTC|GMT)[-+\x{2212}]\d|\bpp?\.\s*\d|^\s*(?:[<>]=?|[=!~]=)\s*v?\d|^\s*(?:--[A-Za-z][\w-]*|-[A-Za-z][A-Za-z0-9]+|-[A-Z])\s*$|[^\p{Latin}\p{Greek}\P{L}])re"};
// A number with a word beside it: units and counts ("10-15 min", "so 100 km/h").
const FixedPattern kNumberBesideWord{uR"re(\b\d[\d.,]*\s+\p{L}{2,}\b|\b\p{L}{2,}\.?\s+\d)re"};
// A slash between two words or letters ("A/B", "Mon / Wed", "Y/n").
const FixedPattern kSlashBetweenLetters{uR"re(\p{L}\s*/\s*\p{L})re"};
const FixedPattern kOperatorBesidesSlash{uR"re([+*^=<>\\])re"};
const FixedPattern kNoLetterOrDigit{uR"re(^[^\p{L}\d\\]*$)re"};
// A character class ("a-z", "A-Za-z0-9") in brackets.
const FixedPattern kCharacterClass{uR"re(^(?:[A-Za-z0-9]-[A-Za-z0-9])+$)re"};
// One symbol, a differential or a TeX command, with spaces on both sides, as
// "\( u \)" leaves it when the answer loses its backslashes.
const FixedPattern kPaddedSymbol{uR"re(^\s+(?:d?[\p{Latin}\p{Greek}]|\\[A-Za-z]+)'?\s+$)re"};

// Prose, code and links hold the characters of math too; these are never formulas.
bool HoldsCodeOrLink(TextView text) {
    return text.find(u"://") != TextView::npos || text.find(u'`') != TextView::npos || text.find(u"](") != TextView::npos;
}

// Dates, times, ranges and page spans: digits, white space and "- / . : ,".
bool IsNumbersAndSeparators(TextView text) {
    for (const char16_t c : text) {
        if (!(c >= u'0' && c <= u'9') && !IsWhiteSpace(c) && std::u16string_view(u"-/.:,").find(c) == std::u16string_view::npos) {
            return false;
        }
    }
    return true;
}

void AppendInlineMath(Text& out, TextView formula) {
    out += u'$';
    out += formula;
    out += u'$';
}

// Where a one-line pattern match that starts at from must end at the latest:
// at the next newline character, or at a code unit of a broken surrogate pair,
// which the pattern engine never matches.
size_t LineEnd(TextView text, size_t from) {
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
}  // namespace

Text ConvertTexInlineMath(TextView text) {
    const Text open = u"\\(";
    const Text close = u"\\)";
    Text out;
    out.reserve(text.size());
    size_t copied = 0;
    size_t lineEnd = 0;
    for (size_t start = text.find(open); start != TextView::npos;) {
        if (start >= lineEnd) lineEnd = LineEnd(text, start + open.size());
        const size_t end = std::u16string_view(text).substr(0, lineEnd).find(close, start + open.size() + 1);
        if (end == TextView::npos) {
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
    out.append(text, copied, TextView::npos);
    return out;
}

namespace {

// A bracket group the bracket rewrite judges: a "[" that doesn't follow "\",
// an ASCII letter, a digit or "}", one or more characters that are no
// bracket, and a "]". Task boxes ("[ ]", "[x]") and link texts (a group
// followed by "(") are Markdown and are never judged.
struct BracketGroup {
    size_t open = 0;
    size_t close = 0;
};

bool FollowsWordOrCommand(TextView text, size_t open) {
    if (open == 0) return false;
    const char16_t c = text[open - 1];
    return c == u'\\' || c == u'}' || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

bool IsTaskBox(TextView text, const BracketGroup& group) {
    if (group.close != group.open + 2) return false;
    const char16_t box = text[group.open + 1];
    return box == u' ' || box == u'x' || box == u'X';
}

std::optional<BracketGroup> NextBracketGroup(TextView text, size_t from) {
    for (size_t open = text.find(u'[', from); open != TextView::npos; open = text.find(u'[', open + 1)) {
        const size_t close = text.find_first_of(u"[]", open + 1);
        if (close == TextView::npos) return std::nullopt;
        if (text[close] == u'[' || close == open + 1) continue;
        const BracketGroup group{open, close};
        const bool linkText = close + 1 < text.size() && text[close + 1] == u'(';
        if (!FollowsWordOrCommand(text, open) && !IsTaskBox(text, group) && !linkText) return group;
    }
    return std::nullopt;
}

Text BracketContent(TextView text, const BracketGroup& group) {
    return Trim(text.substr(group.open + 1, group.close - group.open - 1));
}

// Each bracket group whose content looks like math becomes "$", the content
// trimmed, "$"; the others ("[1]", "[Note]") stay.
Text ConvertBracketMath(TextView text) {
    if (text.find(u'[') == TextView::npos) return Text(text);
    Text out;
    size_t copied = 0;
    for (auto group = NextBracketGroup(text, 0); group; group = NextBracketGroup(text, group->close + 1)) {
        const Text content = BracketContent(text, *group);
        if (!LooksLikeMath(content) || kCharacterClass.Test(content)) continue;
        out.append(text, copied, group->open - copied);
        AppendInlineMath(out, content);
        copied = group->close + 1;
    }
    out.append(text, copied, TextView::npos);
    return out;
}

// An operator, "^", "_" or "=" next to a group (spaces between allowed)
// makes the group part of a larger expression, which is left as written.
bool IsOperator(char16_t c) {
    constexpr std::u16string_view kOperators = u"+-*/^_=<>\u2264\u2265\u2260\u2248\u00D7\u00F7\u22C5\u2212";
    return kOperators.find(c) != std::u16string_view::npos;
}

bool TouchesOperator(TextView text, size_t open, size_t close) {
    size_t after = close + 1;
    while (after < text.size() && text[after] == u' ') ++after;
    if (after < text.size() && IsOperator(text[after])) return true;
    size_t before = open;
    while (before > 0 && text[before - 1] == u' ') --before;
    if (before == 0 || !IsOperator(text[before - 1])) return false;
    // A list marker at the start of the line is no operator.
    size_t marker = before - 1;
    while (marker > 0 && IsWhiteSpace(text[marker - 1])) --marker;
    return marker > 0;
}

// Only text that begins with white space can be one.
bool IsPaddedSymbol(TextView text) { return !text.empty() && IsPatternSpace(text.front()) && kPaddedSymbol.Test(text); }

// From the "(" at open to the ")" at close: dollar math when the content looks
// like math or is a lone symbol padded by spaces, otherwise the group as it
// stood. A group right after "]" is a link destination and is never judged.
void AppendGroup(Text& out, TextView text, size_t open, size_t close) {
    const TextView inner = text.substr(open + 1, close - open - 1);
    const bool linkDestination = open > 0 && text[open - 1] == u']';
    if (!linkDestination && !TouchesOperator(text, open, close) && (IsPaddedSymbol(inner) || LooksLikeMath(inner))) {
        AppendInlineMath(out, Trim(inner));
    } else {
        out.append(text, open, close - open + 1);
    }
}

// Dollar math as the converter reads it: "$$" ... "$$", or a "$" before a
// character that is not white space, up to a "$" after one that is not white
// space and before no digit ("$5 to $6" is money).
struct DollarMath {
    size_t begin = 0;
    size_t end = 0;
    bool display = false;
};

std::optional<DollarMath> NextDollarMath(TextView text, size_t from) {
    for (size_t i = text.find(u'$', from); i != TextView::npos; i = text.find(u'$', i + 1)) {
        if (i + 1 < text.size() && text[i + 1] == u'$') {
            const size_t close = text.find(u"$$", i + 2);
            if (close == TextView::npos) return std::nullopt;
            return DollarMath{i, close + 2, true};
        }
        if (i + 1 >= text.size() || IsWhiteSpace(text[i + 1])) continue;
        for (size_t j = text.find(u'$', i + 2); j != TextView::npos; j = text.find(u'$', j + 1)) {
            const bool digitAfter = j + 1 < text.size() && text[j + 1] >= u'0' && text[j + 1] <= u'9';
            if (!IsWhiteSpace(text[j - 1]) && !digitAfter) return DollarMath{i, j + 1, false};
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// Text outside dollar math: bracket formulas first, then parenthesised ones
// in the text around them. A "$" left here (money, a pair the converter
// does not read) leaves the stretch alone, as the formulas could not be told
// from it.
Text ConvertOutsideDollars(TextView text) {
    if (text.find(u'$') != TextView::npos) return Text(text);
    // Without a bracket group that looks like math this is the text itself.
    const Text bracketed = ConvertBracketMath(text);
    if (bracketed.find(u'$') == Text::npos) return ConvertParenMathInCells(bracketed);  // no formula to step around
    const TextView converted = bracketed;
    Text out;
    out.reserve(converted.size() + 8);
    size_t from = 0;
    for (size_t open = converted.find(u'$'); open != TextView::npos; open = converted.find(u'$', from)) {
        const size_t close = converted.find(u'$', open + 1);
        out += ConvertParenMathInCells(converted.substr(from, open - from));
        out.append(converted, open, close + 1 - open);
        from = close + 1;
    }
    out += ConvertParenMathInCells(converted.substr(from));
    return out;
}

const std::pair<std::u16string_view, std::u16string_view> kDisplayForms[] = {
    {u"align", u"aligned"},     {u"align*", u"aligned"},     {u"flalign", u"aligned"},
    {u"flalign*", u"aligned"},  {u"eqnarray", u"aligned"},   {u"eqnarray*", u"aligned"},
    {u"alignat", u"alignedat"}, {u"alignat*", u"alignedat"}, {u"gather", u"gathered"},
    {u"gather*", u"gathered"},  {u"multline", u"gathered"},  {u"multline*", u"gathered"},
    {u"equation", u"gathered"}, {u"equation*", u"gathered"},
};

}  // namespace

Text ConvertInlineMath(TextView stretch) {
    if (stretch.find(u'$') == TextView::npos) return ConvertOutsideDollars(stretch);  // no dollar math to step around
    Text out;
    size_t from = 0;
    for (auto math = NextDollarMath(stretch, 0); math; math = NextDollarMath(stretch, from)) {
        out += ConvertOutsideDollars(stretch.substr(from, math->begin - from));
        const TextView formula = stretch.substr(math->begin, math->end - math->begin);
        if (math->display) {
            out += UseDisplayForms(formula);
        } else {
            out += formula;
        }
        from = math->end;
    }
    out += ConvertOutsideDollars(stretch.substr(from));
    return out;
}

Text UseDisplayForms(TextView formula) {
    if (formula.find(u"{") == TextView::npos) return Text(formula);
    Text out;
    size_t from = 0;
    for (size_t at = formula.find(u'\\'); at != TextView::npos; at = formula.find(u'\\', at + 1)) {
        const TextView rest = formula.substr(at);
        const size_t nameBegin = rest.substr(0, 7) == u"\\begin{" ? 7 : rest.substr(0, 5) == u"\\end{" ? 5 : 0;
        if (nameBegin == 0) continue;
        const size_t nameEnd = rest.find(u'}', nameBegin);
        if (nameEnd == std::u16string_view::npos) continue;
        const std::u16string_view name = rest.substr(nameBegin, nameEnd - nameBegin);
        for (const auto& [environment, displayForm] : kDisplayForms) {
            if (name != environment) continue;
            out.append(formula, from, at + nameBegin - from);
            out += displayForm;
            from = at + nameEnd;
            break;
        }
    }
    out.append(formula, from, TextView::npos);
    return out;
}

bool HasDollarMath(TextView text) {
    if (text.find(u'$') == TextView::npos) return false;  // spares the pattern most stretches of prose
    return text.find(u"$$") != TextView::npos || kInlineDollarPair.Test(text);
}

bool HasBracketMath(TextView text) {
    for (auto group = NextBracketGroup(text, 0); group; group = NextBracketGroup(text, group->close + 1)) {
        if (LooksLikeMath(BracketContent(text, *group))) return true;
    }
    return false;
}

bool LooksLikeMath(TextView text) {
    // The tests are independent of each other; those that rule out most prose
    // cheaply (no operator at all, a long word) run before the long prose pattern.
    // Every match of the math content holds one of these characters.
    if (text.find_first_of(u"+*^=<>|-/\\(") == TextView::npos) return false;
    const bool command = text.find(u'\\') != TextView::npos && kTexCommand.Test(text);
    if (!command && kLongWord.Test(text)) return false;
    if (HoldsCodeOrLink(text) || IsNumbersAndSeparators(text) || !kMathContent.Test(text)) return false;
    if (kProse.Test(text) || kNoLetterOrDigit.Test(text)) return false;
    if (kSlashBetweenLetters.Test(text) && !kOperatorBesidesSlash.Test(text)) return false;
    return command || !kNumberBesideWord.Test(text);
}

Text ConvertParenMath(TextView text) {
    if (HasDollarMath(text) || HasBracketMath(text)) return Text(text);

    Text out;
    out.reserve(text.size());
    bool inDollars = false;
    size_t depth = 0;
    size_t open = 0;    // the "(" of the outermost open group
    size_t copied = 0;  // the text before it is in out; the text between groups is copied in runs
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'$') inDollars = !inDollars;
        if (inDollars) continue;
        if (c == u'(') {
            if (depth == 0) {
                out.append(text, copied, i - copied);
                open = copied = i;
            }
            ++depth;
        } else if (c == u')' && depth > 0) {
            --depth;
            if (depth == 0) {
                AppendGroup(out, text, open, i);
                copied = i + 1;
            }
        }
    }
    // The text after the last group; an unclosed group is copied back as it stood.
    out.append(text, copied, TextView::npos);
    return out;
}

Text ConvertParenMathInCells(TextView text) {
    // The pattern only runs where a bar could be a cell's end.
    if (text.find(u'|') == TextView::npos || !kTableBar.Test(text)) return ConvertParenMath(text);
    // A bar inside parentheses is part of a formula ("P(+|D)"), not a cell's end.
    Text out;
    out.reserve(text.size());
    size_t depth = 0;
    size_t cell = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        const char16_t c = i < text.size() ? text[i] : u'|';
        if (c == u'(') ++depth;
        if (c == u')' && depth > 0) --depth;
        if (c != u'|' || (depth > 0 && i < text.size())) continue;
        out += ConvertParenMath(text.substr(cell, i - cell));
        if (i < text.size()) out += u'|';
        cell = i + 1;
        depth = 0;
    }
    return out;
}


}  // namespace plumade
