#include "cleanup/line_kinds.h"

#include "text/pattern.h"

namespace plumade {
namespace {

const FixedPattern kReferenceDefinitionLine{u"^ {0,3}\\[[^\\]^][^\\]]*\\]:"};
const FixedPattern kListItemLine{u"^\\s*(?:[-\u2013*+]|\\d{1,9}[.)])(?:\\s|$)"};

// A run of marker units, then white space, then the item text. A marker unit is
// a symbol from the class or one of the sequences U+2714 U+FE0F, U+274C, U+2B50,
// U+26A0 U+FE0F, U+2B05 U+FE0F, U+27A1 U+FE0F and U+1F525. The single-character sequences U+274C, U+2B50 and U+1F525 are already in the
// class; listing them again would let a long run of them that is not followed by
// white space backtrack through every way of splitting it, so they are left out.
// The lines matched and the groups are the same.
const FixedPattern kEmojiItem{
    u"^((?:[\\p{So}\\p{Sk}\\x{1F300}-\\x{1FAFF}\\x{2700}-\\x{27BF}]"
    u"|\u2714\uFE0F|\u26A0\uFE0F|\u2B05\uFE0F|\u27A1\uFE0F)+)\\s+(.+)$"};
// Hyphen-minus, en dash, asterisk or plus sign, then white space and the item text.
const FixedPattern kPlainItem{u"^([-\u2013*+])\\s+(.+)$"};

// The first code unit after the white space before an item marker: a cheap test
// that rules most lines out before the pattern runs.
bool MayLeadEmojiItem(char16_t first) {
    // "^" and "`" are the only ASCII characters among the symbols the pattern takes.
    return first >= 0x80 || first == u'^' || first == u'`';
}

bool MayLeadPlainItem(char16_t first) { return first == u'-' || first == u'\u2013' || first == u'*' || first == u'+'; }

// The first code unit that is not pattern white space (\s), or 0.
char16_t FirstNonPatternSpace(TextView line) {
    for (const char16_t c : line) {
        if (!IsPatternSpace(c)) return c;
    }
    return 0;
}

BulletMatch MatchBullet(TextView line, const FixedPattern& pattern) {
    const std::vector<TextView> groups = pattern.MatchGroups(TrimLeftView(line));
    if (groups.empty()) return {};
    return {true, groups[1], groups[2]};
}

}  // namespace

// Each test below checks the one character a match must begin with before the
// pattern runs: the clean-up asks this of nearly every line.
bool IsReferenceDefinitionLine(TextView line) {
    const size_t first = line.find_first_not_of(u' ');
    return first != TextView::npos && line[first] == u'[' && kReferenceDefinitionLine.Test(line);
}

bool IsThematicBreak(TextView line) {
    const char16_t mark = FirstNonWhiteSpace(line);
    if (mark != u'-' && mark != u'*' && mark != u'_') return false;
    size_t marks = 0;
    for (const char16_t c : line) {
        if (c == mark) {
            ++marks;
        } else if (c != u' ' && c != u'\t') {
            return false;
        }
    }
    return marks >= 3;
}

bool IsListItemLine(TextView line) {
    const char16_t first = FirstNonPatternSpace(line);
    return (MayLeadPlainItem(first) || IsAsciiDigit(first)) && kListItemLine.Test(line);
}

BulletMatch MatchEmojiBullet(TextView line) {
    return MayLeadEmojiItem(FirstNonWhiteSpace(line)) ? MatchBullet(line, kEmojiItem) : BulletMatch();
}

BulletMatch MatchPlainBullet(TextView line) {
    if (!MayLeadPlainItem(FirstNonWhiteSpace(line)) || IsThematicBreak(line)) return {};
    return MatchBullet(line, kPlainItem);
}

}  // namespace plumade
