#include "cleanup/answer_structure.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "cleanup/line_kinds.h"
#include "text/utf.h"

namespace plumade {
namespace {

using View = std::u16string_view;

constexpr View kMathEnvironments[] = {
    u"align",   u"align*",    u"equation", u"equation*", u"gather",  u"gather*",  u"multline", u"multline*",
    u"alignat", u"alignat*",  u"flalign",  u"flalign*",  u"eqnarray", u"eqnarray*", u"aligned", u"alignedat",
    u"gathered", u"split",    u"cases",    u"matrix",    u"pmatrix", u"bmatrix",  u"Bmatrix",  u"vmatrix",
    u"Vmatrix"};

uint16_t Column(uint32_t column) { return static_cast<uint16_t>(std::min<uint32_t>(column, UINT16_MAX)); }

bool StartsWith(View view, View prefix) { return view.substr(0, prefix.size()) == prefix; }

bool EndsWith(View view, View suffix) {
    return view.size() >= suffix.size() && view.substr(view.size() - suffix.size()) == suffix;
}

// "$$", and "\[" or "\]" not written as TeX's line break "\\", which the math
// step turns into "$$" too.
size_t CountDisplayDelimiters(View line) {
    size_t count = 0;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        if (line[i] == u'$' && line[i + 1] == u'$') {
            ++count;
            ++i;
        } else if (line[i] == u'\\' && (line[i + 1] == u'[' || line[i + 1] == u']') &&
                   (i == 0 || line[i - 1] != u'\\')) {
            ++count;
            ++i;
        }
    }
    return count;
}

bool OpensDollarBlock(View line) {
    const View trimmed = TrimView(line);
    return (StartsWith(trimmed, u"$$") || StartsWith(trimmed, u"\\[")) && CountDisplayDelimiters(trimmed) % 2 == 1;
}

Text EndOfEnvironment(View name) { return u"\\end{" + Text(name) + u"}"; }

// The environment's name when the line, white space trimmed, begins with
// "\begin{name}" of a math environment: align, equation, gather, multline,
// alignat, flalign, eqnarray (each also starred), aligned, alignedat,
// gathered, split, cases and the matrices.
View MathEnvironmentBegun(View line) {
    const View trimmed = TrimView(line);
    const View begin = u"\\begin{";
    if (!StartsWith(trimmed, begin)) return {};
    const size_t close = trimmed.find(u'}', begin.size());
    if (close == View::npos) return {};
    const View name = trimmed.substr(begin.size(), close - begin.size());
    for (const View environment : kMathEnvironments) {
        if (name == environment) return environment;
    }
    return {};
}

// The level of the ATX heading whose marks begin at first: one to six "#",
// then white space or the line's end; 0 when there is none.
uint8_t AtxLevel(View line, size_t first) {
    size_t marks = first;
    while (marks < line.size() && marks - first < 7 && line[marks] == u'#') ++marks;
    const size_t level = marks - first;
    if (level == 0 || level > 6) return 0;
    return marks == line.size() || IsPatternSpace(line[marks]) ? static_cast<uint8_t>(level) : 0;
}

// "===" or "---", nothing but spaces and TABs after: a setext underline when it follows a paragraph.
bool IsUnderlineMarks(View rest) {
    if (rest.empty() || (rest[0] != u'=' && rest[0] != u'-')) return false;
    size_t marks = rest.find_first_not_of(rest[0]);
    if (marks == View::npos) return true;
    return rest.find_first_not_of(u" \t", marks) == View::npos;
}

// How a line bounds the stretch of lines inline code may run across (a
// paragraph, as Markdown reads it).
enum class InlineBound {
    None,    // continues the paragraph before it
    Before,  // starts a new paragraph: a list item or a quote
    Alone,   // a paragraph of its own: a heading, a rule or underline, a table row
};

class StructureReader {
public:
    explicit StructureReader(const Text& text) : text_(text), spans_(text) {}

    AnswerStructure Read() {
        result_.ranges = CutLineRanges(text_);
        result_.lines.resize(ranges_.size());
        for (size_t i = 0; i < ranges_.size(); ++i) ReadLine(i);
        EndParagraph();
        if (fence_) EndFence(text_.size());
        result_.spans = spans_.Take();
        return std::move(result_);
    }

private:
    struct ItemFrame {
        uint32_t id;
        uint32_t contentColumn;
    };
    struct FenceBlock {
        Fence fence;
        uint32_t quoteDepth;
        uint32_t containerColumn;  // the content column of the list item that holds it
        size_t firstLine;
        size_t lastNonBlank;
        Text closing;
    };
    // What sits at the start of a line, after its quote marks.
    struct LineStart {
        uint32_t quoteDepth = 0;
        size_t contentBegin = 0;  // after the quote marks
        size_t first = 0;         // the first character that is not a space or TAB
        uint32_t indent = 0;      // columns from contentBegin to first
        bool blank = false;
    };
    struct Marker {
        ItemMarker kind = ItemMarker::None;
        uint32_t width = 0;  // columns of the marker itself
        size_t end = 0;      // where the marker ends in the text
    };

    View LineView(size_t i) const { return View(text_).substr(ranges_[i].begin, ranges_[i].end - ranges_[i].begin); }

    // Quote marks are read up to maxDepth: inside a fenced block the marks
    // beyond the fence's own quote are code.
    LineStart StartOf(const LineRange& range, uint32_t maxDepth) const {
        LineStart start;
        size_t p = range.begin;
        while (start.quoteDepth < maxDepth) {
            size_t q = p;
            while (q < range.end && q - p < 3 && text_[q] == u' ') ++q;
            if (q == range.end || text_[q] != u'>') break;
            ++start.quoteDepth;
            p = q + 1;
            if (p < range.end && (text_[p] == u' ' || text_[p] == u'\t')) ++p;
        }
        start.contentBegin = p;
        size_t k = p;
        while (k < range.end && (text_[k] == u' ' || text_[k] == u'\t')) {
            start.indent += text_[k] == u'\t' ? 4 - start.indent % 4 : 1;
            ++k;
        }
        start.first = k;
        start.blank = true;
        for (size_t j = k; j < range.end && start.blank; ++j) start.blank = IsWhiteSpace(text_[j]);
        return start;
    }

    // The text from `from` to the line's end with up to `columns` columns of leading spaces and TABs removed.
    View StripColumns(size_t from, size_t end, uint32_t columns) const {
        uint32_t column = 0;
        while (from < end && column < columns && (text_[from] == u' ' || text_[from] == u'\t')) {
            column += text_[from] == u'\t' ? 4 - column % 4 : 1;
            ++from;
        }
        return View(text_).substr(from, end - from);
    }

    // "-", an en dash, "*" or "+", or a number of up to nine digits and "." or
    // ")", followed by white space or the line's end; or a run of emoji and
    // white space, as the bullet step reads them. A rule ("- - -") is none.
    Marker MarkerAt(size_t first, size_t end) const {
        const char16_t c = text_[first];
        auto endsMarker = [&](size_t at) { return at == end || text_[at] == u' ' || text_[at] == u'\t'; };
        if ((c == u'-' || c == u'\u2013' || c == u'*' || c == u'+') && endsMarker(first + 1)) {
            if (IsRuleOrUnderline(first, end)) return {};
            return {ItemMarker::Bullet, 1, first + 1};
        }
        if (c >= u'0' && c <= u'9') {
            size_t i = first;
            while (i < end && i - first < 9 && text_[i] >= u'0' && text_[i] <= u'9') ++i;
            if (i < end && (text_[i] == u'.' || text_[i] == u')') && endsMarker(i + 1)) {
                return {ItemMarker::Numbered, static_cast<uint32_t>(i + 1 - first), i + 1};
            }
            return {};
        }
        if (c < 0x80) return {};
        const BulletMatch emoji = MatchEmojiBullet(View(text_).substr(first, end - first));
        if (!emoji.matched) return {};
        return {ItemMarker::Emoji, static_cast<uint32_t>(CountCodePoints(emoji.marker)), first + emoji.marker.size()};
    }

    // A thematic break, or a setext underline of "=" with nothing else but spaces and TABs.
    bool IsRuleOrUnderline(size_t first, size_t end) const {
        const View rest = View(text_).substr(first, end - first);
        if (text_[first] != u'=') return IsThematicBreak(rest);
        return rest.find_first_not_of(u"= \t") == View::npos;
    }

    InlineBound BoundOf(const LineStart& start, size_t end, bool marker, bool heading) const {
        const char16_t c = text_[start.first];
        if (heading) return InlineBound::Alone;
        if (IsRuleOrUnderline(start.first, end)) return InlineBound::Alone;
        if (c == u'|') return InlineBound::Alone;
        if (marker) return InlineBound::Before;
        return InlineBound::None;
    }

    void AddToParagraph(const LineRange& range, InlineBound bound) {
        if (bound != InlineBound::None) EndParagraph();
        if (!paragraph_) paragraph_ = range;
        paragraph_->end = range.end;
        if (bound == InlineBound::Alone) EndParagraph();
    }

    void EndParagraph() {
        if (!paragraph_) return;
        spans_.AddParagraph(paragraph_->begin, paragraph_->end);
        paragraph_.reset();
    }

    // Nothing closed the open fence: its block reaches spanEnd.
    void EndFence(size_t spanEnd) {
        spans_.AddBlock(ranges_[fence_->firstLine].begin, spanEnd);
        result_.openFences.push_back({fence_->lastNonBlank, fence_->closing});
        fence_.reset();
    }

    // Whether the line goes on inside the open fence: the same quote, and
    // indented into the list item that holds the fence.
    bool ContinuesFence(const LineStart& start) const {
        return start.quoteDepth == fence_->quoteDepth &&
               (start.blank || start.indent >= fence_->containerColumn);
    }

    void FenceLine(size_t i, const LineStart& start) {
        LineRole& role = result_.lines[i];
        role.code = true;
        role.kind = i == fence_->firstLine ? LineKind::FenceOpening : LineKind::Code;
        role.nestedCode = fence_->containerColumn > 0 || fence_->quoteDepth > 0;
        if (!start.blank) fence_->lastNonBlank = i;
        const View stripped = StripColumns(start.contentBegin, ranges_[i].end, fence_->containerColumn);
        if (i != fence_->firstLine && ClosesFence(fence_->fence, stripped)) {
            role.kind = LineKind::FenceClosing;
            spans_.AddBlock(ranges_[fence_->firstLine].begin, ranges_[i].end);
            fence_.reset();
        }
    }

    // Where the display block opened at line `open` ends: at its closing line,
    // nowhere (the answer ends first), or cut short by a code fence, which ends
    // the paragraph the formula would belong to.
    struct MathBlockEnd {
        std::optional<size_t> line;
        bool cutByCode = false;
    };

    MathBlockEnd FindMathBlockEnd(size_t open, MathDelimiter delimiter, View environment) {
        if (delimiter == MathDelimiter::Dollars && dollarsNeverClose_) return {};
        if (delimiter == MathDelimiter::Brackets && bracketsNeverClose_) return {};
        const Text end = delimiter == MathDelimiter::Environment ? EndOfEnvironment(environment) : Text();
        for (size_t j = open + 1; j < ranges_.size(); ++j) {
            const View line = LineView(j);
            if (line.find_first_of(u"`~") != View::npos && ParseFence(line)) return {std::nullopt, true};
            if (delimiter == MathDelimiter::Dollars && CountDisplayDelimiters(line) % 2 == 1) return {j};
            if (delimiter == MathDelimiter::Brackets && TrimView(line) == u"]") return {j};
            if (delimiter == MathDelimiter::Environment && EndsWith(TrimView(line), end)) return {j};
        }
        // No later opener of the kind can close either.
        if (delimiter == MathDelimiter::Dollars) dollarsNeverClose_ = true;
        if (delimiter == MathDelimiter::Brackets) bracketsNeverClose_ = true;
        return {};
    }

    // Marks a display block that opens at line i; false when the line opens none.
    bool MathBlock(size_t i) {
        const View line = LineView(i);
        const View trimmed = TrimView(line);
        MathDelimiter delimiter = MathDelimiter::None;
        View environment;
        if (OpensDollarBlock(line)) {
            delimiter = MathDelimiter::Dollars;
        } else if (trimmed == u"[") {
            delimiter = MathDelimiter::Brackets;
        } else if (trimmed == u"]") {
            // A closing line with no opening one still ends a formula.
            result_.lines[i].math = MathLine::Close;
            result_.lines[i].mathDelimiter = MathDelimiter::Brackets;
            return true;
        } else if (!(environment = MathEnvironmentBegun(trimmed)).empty()) {
            delimiter = MathDelimiter::Environment;
            if (EndsWith(trimmed, EndOfEnvironment(environment))) {
                result_.lines[i].math = MathLine::Whole;
                result_.lines[i].mathDelimiter = delimiter;
                result_.lines[i].mathClosed = true;
                return true;
            }
        } else {
            return false;
        }
        LineRole& opening = result_.lines[i];
        opening.math = MathLine::Open;
        opening.mathDelimiter = delimiter;
        const MathBlockEnd blockEnd = FindMathBlockEnd(i, delimiter, environment);
        const std::optional<size_t> close = blockEnd.line;
        if (!close) {
            // An environment never ended, or a formula cut by code, is no formula;
            // the other openers leave the rest alone.
            if (delimiter == MathDelimiter::Environment || blockEnd.cutByCode) {
                opening.math = MathLine::None;
                opening.mathDelimiter = MathDelimiter::None;
                return false;
            }
            return true;
        }
        for (size_t j = i; j <= *close; ++j) {
            LineRole& role = result_.lines[j];
            role.mathDelimiter = delimiter;
            role.mathClosed = true;
            if (j == i) continue;
            const bool reopens = delimiter == MathDelimiter::Brackets && TrimView(LineView(j)) == u"[";
            role.math = j == *close ? MathLine::Close : reopens ? MathLine::Open : MathLine::Inside;
        }
        mathBlockEnd_ = *close + 1;
        return true;
    }

    // A "[label]:" line whose destination or title follow on the lines below.
    enum class Definition { None, WantsDestination, MayHaveTitle };

    // What may follow on the next line, given the rest of a definition's line from `from` on.
    Definition DefinitionRest(size_t from, size_t end, Definition whenEmpty) const {
        size_t i = from;
        while (i < end && IsWhiteSpace(text_[i])) ++i;
        if (i >= end) return whenEmpty;
        while (i < end && !IsWhiteSpace(text_[i])) ++i;  // the destination
        while (i < end && IsWhiteSpace(text_[i])) ++i;
        return i >= end ? Definition::MayHaveTitle : Definition::None;
    }

    bool DefinitionContinues(const LineStart& start) const {
        if (definition_ == Definition::WantsDestination) return true;
        const char16_t c = text_[start.first];
        return definition_ == Definition::MayHaveTitle && (c == u'"' || c == u'\'' || c == u'(');
    }

    void ReadLine(size_t i) {
        const LineRange& range = ranges_[i];
        LineRole& role = result_.lines[i];
        if (fence_) {
            const LineStart inFence = StartOf(range, fence_->quoteDepth);
            if (ContinuesFence(inFence)) {
                textRun_.reset();
                FenceLine(i, inFence);
                quoteDepth_ = inFence.quoteDepth;
                previousIsText_ = false;
                return;
            }
            EndFence(ranges_[i - 1].end);
        }
        LineStart start = StartOf(range, UINT32_MAX);
        const char16_t c = start.blank ? u' ' : text_[start.first];
        const Marker marker = start.blank ? Marker() : MarkerAt(start.first, range.end);
        const bool fenceMark = c == u'`' || c == u'~';
        const bool startsBlock = marker.kind != ItemMarker::None || fenceMark || c == u'#' || c == u'|' ||
                                 (!start.blank && IsRuleOrUnderline(start.first, range.end));
        // A line of text without quote marks right after quoted text continues it.
        if (start.quoteDepth < quoteDepth_ && previousIsText_ && !start.blank && !startsBlock) {
            start.quoteDepth = quoteDepth_;
        }
        if (start.quoteDepth != quoteDepth_) {
            items_.clear();
            EndParagraph();
        }
        quoteDepth_ = start.quoteDepth;
        role.quoteDepth = static_cast<uint8_t>(std::min<uint32_t>(start.quoteDepth, UINT8_MAX));

        const uint8_t atxLevel = start.blank ? 0 : AtxLevel(text_, start.first);
        if (i < mathBlockEnd_) {
            AddToParagraph(range, start.blank ? InlineBound::Alone : BoundOf(start, range.end, false, atxLevel > 0));
            previousIsText_ = !start.blank;
            role.kind = start.blank ? LineKind::Blank : LineKind::Paragraph;
            if (start.blank) textRun_.reset();
            return;
        }
        if (start.blank) {
            EndParagraph();
            role.kind = LineKind::Blank;
            textRun_.reset();
            previousIsText_ = false;
            definition_ = Definition::None;
            return;
        }

        if (definition_ != Definition::None && !startsBlock && DefinitionContinues(start)) {
            EndParagraph();
            role.referenceDefinition = true;
            textRun_.reset();
            spans_.AddBlock(start.first, range.end);
            definition_ = definition_ == Definition::WantsDestination
                              ? DefinitionRest(start.first, range.end, Definition::None)
                              : Definition::None;
            previousIsText_ = false;
            return;
        }
        definition_ = Definition::None;
        // Items the line is not indented into end, unless it continues their paragraph.
        while (!items_.empty() && start.indent < items_.back().contentColumn && !(previousIsText_ && !startsBlock)) {
            items_.pop_back();
        }
        const uint32_t container = items_.empty() ? 0 : items_.back().contentColumn;
        const bool inContainer = !items_.empty() || start.quoteDepth > 0;

        // Indented code: four columns past the item's content or the margin, not inside a paragraph.
        if (start.indent >= container + 4 && !previousIsText_) {
            EndParagraph();
            textRun_.reset();
            role.code = true;
            role.nestedCode = inContainer;
            role.kind = LineKind::Code;
            if (indentedCodeEnd_) {
                // The blank lines between two stretches of the block are code too.
                for (size_t j = *indentedCodeEnd_ + 1; j < i; ++j) {
                    LineRole& between = result_.lines[j];
                    between.code = true;
                    between.nestedCode = inContainer;
                    between.kind = LineKind::Code;
                }
            }
            indentedCodeEnd_ = i;
            spans_.AddBlock(range.begin, range.end);
            return;
        }
        indentedCodeEnd_.reset();

        if (fenceMark && start.indent <= container + 3) {
            if (const std::optional<Fence> fence =
                    ParseFence(StripColumns(start.contentBegin, range.end, container))) {
                EndParagraph();
                textRun_.reset();
                Text closing = text_.substr(range.begin, start.first - range.begin);
                closing.append(fence->length, fence->mark);
                fence_ = FenceBlock{*fence, start.quoteDepth, container, i, i, std::move(closing)};
                FenceLine(i, start);
                previousIsText_ = false;
                return;
            }
        }

        const bool blockIndent = start.indent <= container + 3;
        const View rest = View(text_).substr(start.first, range.end - start.first);
        if (blockIndent && marker.kind == ItemMarker::None && IsUnderlineMarks(rest) && textRun_ &&
            textRun_->lastLine + 1 == i && textRun_->quoteDepth == start.quoteDepth &&
            textRun_->container == container) {
            // The paragraph above becomes a heading; its formula lines stay formulas.
            const uint8_t level = rest[0] == u'=' ? 1 : 2;
            for (size_t j = textRun_->firstLine; j < i; ++j) {
                LineRole& text = result_.lines[j];
                if (text.math != MathLine::None) continue;
                text.kind = LineKind::SetextHeading;
                text.headingLevel = level;
            }
            role.kind = LineKind::Underline;
            role.headingLevel = level;
        } else if (blockIndent && marker.kind == ItemMarker::None && atxLevel > 0) {
            role.kind = LineKind::Heading;
            role.headingLevel = atxLevel;
        } else if (blockIndent && marker.kind == ItemMarker::None && IsThematicBreak(rest)) {
            role.kind = LineKind::Rule;
        }

        if (role.kind == LineKind::Paragraph && MathBlock(i)) {
            AddToParagraph(range, BoundOf(start, range.end, false, false));
            previousIsText_ = true;
            ContinueTextRun(i, start.quoteDepth, container);
            return;
        }

        if (marker.kind != ItemMarker::None) {
            size_t content = marker.end;
            uint32_t spaces = 0;
            while (content < range.end && (text_[content] == u' ' || text_[content] == u'\t')) {
                spaces += text_[content] == u'\t' ? 4 - spaces % 4 : 1;
                ++content;
            }
            if (spaces == 0 || spaces > 4 || content == range.end) spaces = 1;
            role.item.marker = marker.kind;
            role.item.id = nextItemId_++;
            role.item.parent = items_.empty() ? -1 : static_cast<int32_t>(items_.back().id);
            role.item.markerColumn = Column(start.indent);
            role.item.contentColumn = Column(start.indent + marker.width + spaces);
            items_.push_back({role.item.id, role.item.contentColumn});
        }

        if (c == u'[' && IsReferenceDefinitionLine(View(text_).substr(start.contentBegin, range.end - start.contentBegin))) {
            role.referenceDefinition = true;
            const size_t colon = text_.find(u"]:", start.first);
            definition_ = DefinitionRest(colon + 2, range.end, Definition::WantsDestination);
        }
        // Emoji-led lines are no Markdown items, so they go on with the paragraph for inline code.
        const bool markdownItem = marker.kind == ItemMarker::Bullet || marker.kind == ItemMarker::Numbered;
        const InlineBound bound = BoundOf(start, range.end, markdownItem, role.kind == LineKind::Heading);
        AddToParagraph(range, bound);
        previousIsText_ = bound != InlineBound::Alone;
        if (role.kind == LineKind::Paragraph && !role.referenceDefinition) {
            // An item's text lies inside the item: an underline must be indented into it.
            ContinueTextRun(i, start.quoteDepth, markdownItem ? role.item.contentColumn : container);
        } else {
            textRun_.reset();
        }
    }

    // A paragraph's lines, as far as a setext underline would make them a heading.
    struct TextRun {
        size_t firstLine;
        size_t lastLine;
        uint32_t quoteDepth;
        uint32_t container;
    };

    void ContinueTextRun(size_t i, uint32_t quoteDepth, uint32_t container) {
        if (textRun_ && textRun_->lastLine + 1 == i && textRun_->quoteDepth == quoteDepth &&
            textRun_->container == container) {
            textRun_->lastLine = i;
        } else {
            textRun_ = TextRun{i, i, quoteDepth, container};
        }
    }

    const Text& text_;
    AnswerStructure result_;
    const std::vector<LineRange>& ranges_ = result_.ranges;
    SpanCollector spans_;
    std::vector<ItemFrame> items_;
    uint32_t nextItemId_ = 0;
    uint32_t quoteDepth_ = 0;  // of the line before
    bool previousIsText_ = false;
    std::optional<FenceBlock> fence_;
    std::optional<size_t> indentedCodeEnd_;
    std::optional<TextRun> textRun_;
    std::optional<LineRange> paragraph_;
    size_t mathBlockEnd_ = 0;  // lines before it belong to a display block already read
    bool dollarsNeverClose_ = false;
    bool bracketsNeverClose_ = false;
    Definition definition_ = Definition::None;
};

}  // namespace

AnswerStructure ReadStructure(const Text& text) { return StructureReader(text).Read(); }

std::optional<Fence> ParseFence(TextView line) {
    size_t i = 0;
    while (i < line.size() && i < 3 && line[i] == u' ') ++i;
    if (i == line.size() || (line[i] != u'`' && line[i] != u'~')) return std::nullopt;
    Fence fence;
    fence.mark = line[i];
    const size_t marksBegin = i;
    while (i < line.size() && line[i] == fence.mark) ++i;
    fence.length = i - marksBegin;
    if (fence.length < 3) return std::nullopt;
    const TextView rest = line.substr(i);
    // A backtick in the info string would make the line inline code instead.
    if (fence.mark == u'`' && rest.find(u'`') != TextView::npos) return std::nullopt;
    fence.bare = IsBlank(rest);
    return fence;
}

bool ClosesFence(const Fence& opening, TextView line) {
    const std::optional<Fence> fence = ParseFence(line);
    return fence && fence->bare && fence->mark == opening.mark && fence->length >= opening.length;
}

HeadingParts HeadingPartsOf(TextView line, const LineRole& role) {
    size_t at = 0;
    // The quote marks, each after up to three spaces and with the space after it.
    for (uint8_t quote = 0; quote < role.quoteDepth; ++quote) {
        size_t mark = at;
        while (mark < line.size() && mark - at < 3 && line[mark] == u' ') ++mark;
        if (mark == line.size() || line[mark] != u'>') break;
        at = mark + 1;
        if (at < line.size() && (line[at] == u' ' || line[at] == u'\t')) ++at;
    }
    while (at < line.size() && IsPatternSpace(line[at])) ++at;
    HeadingParts parts;
    if (role.kind == LineKind::Heading) {
        while (at < line.size() && line[at] == u'#') ++at;
        parts.marksEnd = at;
        while (at < line.size() && IsPatternSpace(line[at])) ++at;
    } else {
        parts.marksEnd = at;
    }
    parts.textBegin = at;
    return parts;
}

}  // namespace plumade
