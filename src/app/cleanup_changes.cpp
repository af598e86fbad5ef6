#include "app/cleanup_changes.h"

#include <dtl/dtl.hpp>
#include <algorithm>
#include <optional>
#include <string>

#include "cleanup/answer_structure.h"
#include "cleanup/horizontal_rules.h"
#include "export/export_document.h"
#include "text/utf.h"

namespace plumade {

namespace {

// A run of differing characters: the editor's [editorStart, editorEnd) became
// the prepared text's [preparedStart, preparedEnd).
struct Run {
    size_t editorStart;
    size_t editorEnd;
    size_t preparedStart;
    size_t preparedEnd;
};

Text WithLineFeeds(const Text& text) {
    Text result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r') {
            result += text[i];
            continue;
        }
        result += u'\n';
        if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    }
    return result;
}

// The maximal runs of units that are not common to both texts.
std::vector<Run> DifferingRuns(const Text& editor, const Text& prepared) {
    dtl::Diff<char16_t, Text> diff(editor, prepared);
    diff.compose();
    std::vector<Run> runs;
    size_t i = 0;
    size_t j = 0;
    bool open = false;
    for (const auto& [unit, info] : diff.getSes().getSequence()) {
        if (info.type == dtl::SES_COMMON) {
            if (open) runs.back() = {runs.back().editorStart, i, runs.back().preparedStart, j};
            open = false;
            ++i;
            ++j;
            continue;
        }
        if (!open) runs.push_back({i, i, j, j});
        open = true;
        if (info.type == dtl::SES_DELETE) ++i; else ++j;
    }
    if (open) runs.back() = {runs.back().editorStart, i, runs.back().preparedStart, j};
    return runs;
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

bool StartsInsidePair(const Text& text, size_t position) {
    return position > 0 && position < text.size() && IsLowSurrogate(text[position]);
}
bool EndsInsidePair(const Text& text, size_t position) {
    return position > 0 && position < text.size() && IsHighSurrogate(text[position - 1]);
}

// The diff compares code units, so a run may begin or end between the two
// halves of a character; the half outside it is common, so both texts take it in.
Run WholeCharacters(Run run, const Text& editor, const Text& prepared) {
    if (StartsInsidePair(editor, run.editorStart) || StartsInsidePair(prepared, run.preparedStart)) {
        --run.editorStart;
        --run.preparedStart;
    }
    if (EndsInsidePair(editor, run.editorEnd) || EndsInsidePair(prepared, run.preparedEnd)) {
        ++run.editorEnd;
        ++run.preparedEnd;
    }
    return run;
}

// Runs that touch, once whole characters, are one change.
std::vector<Run> Joined(const std::vector<Run>& runs, const Text& editor, const Text& prepared) {
    std::vector<Run> joined;
    for (const Run& raw : runs) {
        const Run run = WholeCharacters(raw, editor, prepared);
        if (!joined.empty() && run.editorStart <= joined.back().editorEnd) {
            joined.back().editorEnd = std::max(joined.back().editorEnd, run.editorEnd);
            joined.back().preparedEnd = std::max(joined.back().preparedEnd, run.preparedEnd);
        } else {
            joined.push_back(run);
        }
    }
    return joined;
}

Text Slice(const Text& text, size_t start, size_t end) { return text.substr(start, end - start); }

size_t LineStart(const Text& text, size_t position) {
    const size_t lineFeed = position == 0 ? Text::npos : text.rfind(u'\n', position - 1);
    return lineFeed == Text::npos ? 0 : lineFeed + 1;
}

size_t LineEnd(const Text& text, size_t position) {
    const size_t lineFeed = text.find(u'\n', position);
    return lineFeed == Text::npos ? text.size() : lineFeed;
}

// The first position in [start, end) that is not white space; end when none is.
size_t FirstText(const Text& text, size_t start, size_t end) {
    while (start < end && IsWhiteSpace(text[start])) ++start;
    return start;
}

bool IsBlankSlice(const Text& text, size_t start, size_t end) { return IsBlank(Slice(text, start, end)); }

// Whether the editor's line that holds position is a heading, as the clean-up reads it.
bool InHeading(const AnswerStructure& structure, size_t position) {
    const auto after = std::upper_bound(structure.ranges.begin(), structure.ranges.end(), position,
                                        [](size_t at, const LineRange& range) { return at < range.begin; });
    if (after == structure.ranges.begin()) return false;
    return structure.lines[static_cast<size_t>(after - structure.ranges.begin()) - 1].IsHeading();
}

// Every line with text is a rule ("---", "* * *").
bool OnlyRules(const Text& removed) {
    if (IsBlank(removed)) return false;
    for (const Text& line : SplitAt(removed, u'\n')) {
        if (!IsBlank(line) && !IsRuleLine(line)) return false;
    }
    return true;
}

std::optional<ChangeKind> KindOf(const Run& run, const Text& editor, const Text& prepared,
                                 const AnswerStructure& structure) {
    const Text removed = Slice(editor, run.editorStart, run.editorEnd);
    const Text added = Slice(prepared, run.preparedStart, run.preparedEnd);
    if (IsBlank(removed) && IsBlank(added)) return std::nullopt;  // layout
    if (added.find(u'$') != Text::npos)
        return removed.find(u'\\') != Text::npos ? ChangeKind::DelimiterRewritten : ChangeKind::Formula;
    if (IsBlank(added) && OnlyRules(removed)) return ChangeKind::RuleRemoved;
    // The lines where the change has text, past the line breaks it may add or remove.
    const size_t editorAt = FirstText(editor, run.editorStart, run.editorEnd);
    const size_t preparedAt = FirstText(prepared, run.preparedStart, run.preparedEnd);
    const size_t editorLine = LineStart(editor, editorAt);
    const Text preparedLine = Slice(prepared, LineStart(prepared, preparedAt), LineEnd(prepared, preparedAt));
    if (IsBlankSlice(editor, editorLine, editorAt) && preparedLine.compare(0, 2, u"* ") == 0)
        return ChangeKind::ListItem;
    if (InHeading(structure, editorAt)) return ChangeKind::EmojiRemoved;
    return std::nullopt;
}

struct KindedRun {
    ChangeKind kind;
    Run run;
};

bool IsMath(ChangeKind kind) { return kind == ChangeKind::Formula || kind == ChangeKind::DelimiterRewritten; }

bool IsBlankOnOneLine(const Text& text, size_t start, size_t end) {
    return IsBlankSlice(text, start, end) && Slice(text, start, end).find(u'\n') == Text::npos;
}

bool IsLayout(const Run& run, const Text& editor, const Text& prepared) {
    return IsBlankSlice(editor, run.editorStart, run.editorEnd) &&
           IsBlankSlice(prepared, run.preparedStart, run.preparedEnd);
}

// A replacement may reach the diff as a removal and an insertion with common
// white space between them ("] " for "$ "); the half that has no kind of its
// own joins the other.
std::vector<KindedRun> KindedRuns(const Text& editor, const Text& prepared) {
    const AnswerStructure structure = ReadStructure(editor);
    const auto kindOf = [&](const Run& run) { return KindOf(run, editor, prepared, structure); };
    const std::vector<Run> runs = Joined(DifferingRuns(editor, prepared), editor, prepared);
    std::vector<std::optional<ChangeKind>> kinds;
    for (const Run& run : runs) kinds.push_back(kindOf(run));
    std::vector<KindedRun> kinded;
    std::optional<Run> leftOver;  // waits for the next run with a kind
    for (size_t i = 0; i < runs.size(); ++i) {
        Run run = runs[i];
        if (leftOver && IsBlankSlice(editor, leftOver->editorEnd, run.editorStart)) {
            run.editorStart = leftOver->editorStart;
            run.preparedStart = leftOver->preparedStart;
        }
        leftOver.reset();
        if (kinds[i] && !IsMath(*kinds[i]) && !kinded.empty() && kinded.back().kind == *kinds[i] &&
            IsBlankOnOneLine(editor, kinded.back().run.editorEnd, run.editorStart)) {
            // Pieces of one change the diff split, such as an indentation and its bullet.
            kinded.back().run.editorEnd = run.editorEnd;
            kinded.back().run.preparedEnd = run.preparedEnd;
        } else if (kinds[i]) {
            kinded.push_back({kindOf(run).value_or(*kinds[i]), run});
        } else if (IsLayout(run, editor, prepared)) {
            continue;
        } else if (!kinded.empty() && IsBlankSlice(editor, kinded.back().run.editorEnd, run.editorStart)) {
            Run& before = kinded.back().run;
            before.editorEnd = run.editorEnd;
            before.preparedEnd = run.preparedEnd;
            kinded.back().kind = kindOf(before).value_or(kinded.back().kind);
        } else {
            leftOver = run;
        }
    }
    return kinded;
}

// The opening and closing dollars of one formula on one line are one change.
std::vector<KindedRun> PairedDelimiters(const std::vector<KindedRun>& runs, const Text& editor) {
    std::vector<KindedRun> paired;
    for (size_t i = 0; i < runs.size(); ++i) {
        KindedRun change = runs[i];
        if (IsMath(change.kind) && i + 1 < runs.size() && IsMath(runs[i + 1].kind) &&
            editor.find(u'\n', change.run.editorEnd) >= runs[i + 1].run.editorStart) {
            change.run.editorEnd = runs[i + 1].run.editorEnd;
            change.run.preparedEnd = runs[i + 1].run.preparedEnd;
            ++i;
        }
        paired.push_back(change);
    }
    return paired;
}

// Written with TeX's delimiters: \( \) or \[ \], or one of them alone.
bool IsTexDelimited(const Text& marked) {
    if (marked.size() < 2 || marked[0] != u'\\') return false;
    return marked[1] == u'(' || marked[1] == u'[' || marked[1] == u')' || marked[1] == u']';
}

size_t CharacterLength(const Text& text, size_t position) {
    return IsHighSurrogate(text[position]) && position + 1 < text.size() && IsLowSurrogate(text[position + 1]) ? 2
                                                                                                             : 1;
}

size_t CharacterLengthBefore(const Text& text, size_t position) {
    return position >= 2 && IsLowSurrogate(text[position - 1]) && IsHighSurrogate(text[position - 2]) ? 2 : 1;
}

// The editor's characters of the change without white space at its ends; a
// change that removes no text there (an insertion) takes in the character
// after it on its line, else the one before, so that it can be marked.
std::optional<CleanUpChange> MarkedChange(const KindedRun& kinded, const Text& editor, const Text& prepared) {
    Run run = kinded.run;
    size_t start = run.editorStart;
    size_t end = run.editorEnd;
    while (start < end && IsWhiteSpace(editor[start])) ++start;
    while (end > start && IsWhiteSpace(editor[end - 1])) --end;
    if (start == end) {
        if (run.editorEnd < editor.size() && editor[run.editorEnd] != u'\n') {
            const size_t width = CharacterLength(editor, run.editorEnd);
            run.editorEnd += width;
            run.preparedEnd += width;
            end = run.editorEnd;
            start = run.editorEnd - width;
        } else if (run.editorStart > 0 && editor[run.editorStart - 1] != u'\n') {
            const size_t width = CharacterLengthBefore(editor, run.editorStart);
            run.editorStart -= width;
            run.preparedStart -= width;
            start = run.editorStart;
            end = start + width;
        } else {
            return std::nullopt;
        }
    }
    // The diff may pair a dollar with the backslash of a command inside the
    // formula rather than the delimiter's; the marked text tells them apart.
    ChangeKind kind = kinded.kind;
    if (IsMath(kind))
        kind = IsTexDelimited(Slice(editor, start, end)) ? ChangeKind::DelimiterRewritten : ChangeKind::Formula;
    return CleanUpChange{kind, start, end - start, Trim(Slice(prepared, run.preparedStart, run.preparedEnd))};
}

struct KindWords {
    const char16_t* one;
    const char16_t* many;
};

// In the order of ChangeKind.
constexpr std::array<KindWords, kChangeKindCount> kKindWords = {{
    {u"formula", u"formulas"},
    {u"list item", u"list items"},
    {u"emoji", u"emoji"},
    {u"rule", u"rules"},
    {u"delimiter", u"delimiters"},
}};

Text Counted(size_t count, const KindWords& words) {
    return FromUtf8(std::to_string(count)).text + u" " + (count == 1 ? words.one : words.many);
}

}  // namespace

std::vector<CleanUpChange> CompareWithPrepared(const Text& editorText, const Text& preparedText) {
    const Text prepared = WithLineFeeds(preparedText);
    std::vector<CleanUpChange> changes;
    for (const KindedRun& change : PairedDelimiters(KindedRuns(editorText, prepared), editorText)) {
        if (std::optional<CleanUpChange> marked = MarkedChange(change, editorText, prepared))
            changes.push_back(std::move(*marked));
    }
    return changes;
}

std::vector<CleanUpChange> FindCleanUpChanges(const Text& editorText, const CleanUpOptions& options) {
    return CompareWithPrepared(editorText, PreparedText(editorText, options));
}

Text DescribeChangeCount(const std::vector<CleanUpChange>& changes) {
    if (changes.empty()) return u"No changes";
    std::array<size_t, kChangeKindCount> counts{};
    for (const CleanUpChange& change : changes) ++counts[static_cast<size_t>(change.kind)];
    Text text = Counted(changes.size(), {u"change", u"changes"}) + u":";
    const char16_t* separator = u" ";
    for (size_t kind = 0; kind < kChangeKindCount; ++kind) {
        if (counts[kind] == 0) continue;
        text += separator + Counted(counts[kind], kKindWords[kind]);
        separator = u", ";
    }
    return text;
}

}  // namespace plumade
