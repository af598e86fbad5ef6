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
// What only TeX writes: a command, or a braced sub- or superscript.
const FixedPattern kUnmistakableTex{uR"re(\\[A-Za-z]|[_^]\{)re"};
// TeX's text commands with their argument, and the names of all others: what
// remains of a formula once they are gone holds no words of prose.
const FixedPattern kTexWords{uR"re(\\(?:text[a-z]*|math(?:rm|it|bf|sf)|mbox|operatorname)\s*\{[^{}]*\}|\\[A-Za-z]+)re"};
// Two words in a row: prose ("You can check", "aporte mensal"), never one formula.
const FixedPattern kProsePhrase{uR"re((?<!\p{L})\p{L}{3,}\s+\p{L}{3,})re"};
// A name of code ("user_id", "my_file"), whose "_" is no subscript.
const FixedPattern kCodeName{uR"re(\p{L}[\p{L}\d]+_[\p{L}\d]{2,})re"};
// One term as "\( x \)" leaves it: a number, one or two Latin or Greek
// letters after an optional number ("x", "dv", "2x"), or three or four
// capitals ("PMT"), with an optional prime.
const FixedPattern kLoneTerm{uR"re(^(?:[-\x{2212}]?\d+(?:[.,]\d+)?|\d*[\p{Latin}\p{Greek}]{1,2}|[A-Z]{3,4})'?$)re"};

// Prose, code and links hold the characters of math too; these are never formulas.
bool HoldsCodeOrLink(TextView text) {
    return text.find(u"://") != TextView::npos || text.find(u'`') != TextView::npos || text.find(u"](") != TextView::npos;
}

// Dates, times, ranges and page spans: digits, white space and "- / . : ,".
bool IsNumbersAndSeparators(TextView text) {
    for (const char16_t c : text) {
        if (!IsAsciiDigit(c) && !IsWhiteSpace(c) && std::u16string_view(u"-/.:,").find(c) == std::u16string_view::npos) {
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
    return c == u'\\' || c == u'}' || IsAsciiLetter(c) || IsAsciiDigit(c);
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

bool HoldsUnescapedDollar(TextView text) {
    for (size_t at = text.find(u'$'); at != TextView::npos; at = text.find(u'$', at + 1)) {
        if (at == 0 || text[at - 1] != u'\\') return true;
    }
    return false;
}

// Two words of prose in a row outside TeX's commands and their text arguments.
bool HoldsProsePhrase(TextView text) {
    if (!kProsePhrase.Test(text)) return false;
    return text.find(u'\\') == TextView::npos || kProsePhrase.Test(kTexWords.Replace(text, u" "));
}

// How the brackets were written is the strongest sign. "( x )" keeps the
// spaces of "\( x \)", whose backslashes were lost in copying: a formula when
// its content is one. Brackets that hug their content are the answer's own
// prose, unless only TeX could have written what they hold. Words of prose
// never make one formula, whatever they are mixed with.
enum class GroupKind { Prose, LostDelimiters, TexInProse };

GroupKind JudgeGroup(TextView inner) {
    const TextView content = TrimView(inner);
    if (content.empty() || HoldsCodeOrLink(content) || HoldsUnescapedDollar(content)) return GroupKind::Prose;
    const bool padded = content.size() < inner.size() && IsWhiteSpace(inner.front()) && IsWhiteSpace(inner.back());
    const bool unmistakable = content.find_first_of(u"\\{") != TextView::npos && kUnmistakableTex.Test(content);
    if (!padded && !unmistakable) return GroupKind::Prose;
    if (HoldsProsePhrase(content)) return GroupKind::Prose;
    if (!padded) return GroupKind::TexInProse;
    const bool scripts = content.find_first_of(u"^_") != TextView::npos && !kCodeName.Test(content);
    const bool formula = unmistakable || scripts || kLoneTerm.Test(content) || LooksLikeMath(content);
    return formula ? GroupKind::LostDelimiters : GroupKind::Prose;
}

// "%" opens a comment in TeX; in a formula recovered from the answer's text it
// is the percent sign that "\%" lost in copying.
void AppendRecoveredFormula(Text& out, TextView formula, TextView delimiter = u"$") {
    out += delimiter;
    for (size_t i = 0; i < formula.size(); ++i) {
        if (formula[i] == u'%' && (i == 0 || formula[i - 1] != u'\\')) out += u'\\';
        out += formula[i];
    }
    out += delimiter;
}

// The group from open to close (its brackets included) as dollar math, or
// false when it is prose. A formula that hugged its brackets keeps them.
bool AppendIfFormula(Text& out, TextView text, size_t open, size_t close) {
    const TextView inner = text.substr(open + 1, close - open - 1);
    const GroupKind kind = JudgeGroup(inner);
    if (kind == GroupKind::Prose) return false;
    if (kind == GroupKind::LostDelimiters) {
        AppendRecoveredFormula(out, TrimView(inner));
        return true;
    }
    if (TouchesOperator(text, open, close)) return false;
    out += text[open];
    AppendRecoveredFormula(out, TrimView(inner));
    out += text[close];
    return true;
}

// Prose nests brackets a level or two; deeper groups are not searched, so a
// long run of brackets costs a bounded number of readings.
constexpr int kSearchedLevels = 4;

// The parenthesised groups of the text: each formula becomes dollar math; in
// the groups of prose the groups inside are judged on their own. A group
// right after "]" is a link destination and is never judged; an unclosed
// group is copied back as it stood.
void AppendParenGroups(Text& out, TextView text, int level) {
    size_t depth = 0;
    size_t open = 0;    // the "(" of the outermost open group
    size_t copied = 0;  // the text before it is in out; the text between groups is copied in runs
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'(') {
            if (depth == 0) {
                out.append(text, copied, i - copied);
                open = copied = i;
            }
            ++depth;
        } else if (c == u')' && depth > 0 && --depth == 0) {
            copied = i + 1;
            const bool linkDestination = open > 0 && text[open - 1] == u']';
            if (!linkDestination && AppendIfFormula(out, text, open, i)) continue;
            if (linkDestination || level + 1 >= kSearchedLevels) {
                out.append(text, open, i + 1 - open);
                continue;
            }
            out += u'(';
            AppendParenGroups(out, text.substr(open + 1, i - open - 1), level + 1);
            out += u')';
        }
    }
    out.append(text, copied, TextView::npos);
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

// Each cell of a table row on its own; a bar inside parentheses is part of a
// formula ("P(+|D)"), not a cell's end.
void AppendParenGroupsInCells(Text& out, TextView text) {
    if (text.find(u'|') == TextView::npos || !kTableBar.Test(text)) return AppendParenGroups(out, text, 0);
    size_t depth = 0;
    size_t cell = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        const char16_t c = i < text.size() ? text[i] : u'|';
        if (c == u'(') ++depth;
        if (c == u')' && depth > 0) --depth;
        if (c != u'|' || (depth > 0 && i < text.size())) continue;
        AppendParenGroups(out, text.substr(cell, i - cell), 0);
        if (i < text.size()) out += u'|';
        cell = i + 1;
        depth = 0;
    }
}

// Text outside dollar math: bracket formulas first, then parenthesised ones
// in the text around them. A "$" left here (money, a pair the converter does
// not read) is judged with the group that holds it, not for the whole stretch.
Text ConvertOutsideDollars(TextView text) {
    Text out;
    out.reserve(text.size() + 8);
    size_t copied = 0;
    for (auto group = NextBracketGroup(text, 0); group; group = NextBracketGroup(text, group->close + 1)) {
        const TextView content = text.substr(group->open + 1, group->close - group->open - 1);
        if (kCharacterClass.Test(TrimView(content))) continue;
        Text formula;
        if (!AppendIfFormula(formula, text, group->open, group->close)) continue;
        AppendParenGroupsInCells(out, text.substr(copied, group->open - copied));
        out += formula;
        copied = group->close + 1;
    }
    AppendParenGroupsInCells(out, text.substr(copied));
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

std::optional<Text> ConvertBracketLine(TextView line) {
    const TextView trimmed = TrimView(line);
    if (trimmed.size() < 3 || trimmed.front() != u'[' || trimmed.back() != u']') return std::nullopt;
    const auto group = NextBracketGroup(trimmed, 0);
    if (!group || group->open != 0 || group->close + 1 != trimmed.size()) return std::nullopt;
    const TextView inner = trimmed.substr(1, trimmed.size() - 2);
    if (JudgeGroup(inner) != GroupKind::LostDelimiters) return std::nullopt;
    Text display(line.substr(0, line.find(u'[')));
    AppendRecoveredFormula(display, TrimView(inner), u"$$");
    return display;
}

Text UseBarsInRowFormulas(TextView stretch) {
    if (stretch.find(u"\\|") == TextView::npos) return Text(stretch);
    Text out;
    size_t from = 0;
    for (auto math = NextDollarMath(stretch, 0); math; math = NextDollarMath(stretch, from)) {
        out.append(stretch, from, math->begin - from);
        const TextView formula = stretch.substr(math->begin, math->end - math->begin);
        for (size_t i = 0; i < formula.size(); ++i) {
            const bool escapedBar = formula[i] == u'\\' && i + 1 < formula.size() && formula[i + 1] == u'|';
            out += escapedBar ? TextView(u"\\vert ") : formula.substr(i, 1);
            if (escapedBar) ++i;
        }
        from = math->end;
    }
    out.append(stretch, from, TextView::npos);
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

}  // namespace plumade
