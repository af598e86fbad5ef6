#include "cleanup/math_delimiters.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "cleanup/inline_math.h"

namespace plumade {
namespace {

constexpr TextView kDisplayDelimiter = u"$$";

bool Protected(const DocumentLine& line) {
    if (line.role.code) return true;
    return !line.text.empty() && line.spans.size() == 1 && line.spans[0].begin == 0 &&
           line.spans[0].end == line.text.size();
}

// A "\[" or "\]" that is free to be rewritten: outside every span of its line.
struct TexDelimiter {
    size_t line;
    size_t position;
    bool opens;
};

// Whether the line holds a "$", "[" or "(", with which every inline formula begins.
bool MayHoldInlineMath(TextView text) {
    for (const char16_t c : text) {
        if (c == u'$' || c == u'[' || c == u'(') return true;
    }
    return false;
}

bool OutsideSpans(const DocumentLine& line, size_t begin, size_t end) {
    for (const Span& span : line.spans) {
        if (span.begin < end && span.end > begin) return false;
    }
    return true;
}

// Whether the stretch of text that ends line i runs on into line i + 1 (no span
// and no code between them).
bool StretchRunsOn(const std::vector<DocumentLine>& lines, size_t i) {
    const DocumentLine& line = lines[i];
    const DocumentLine& next = lines[i + 1];
    if (line.role.code || next.role.code || line.breakInSpan || next.continuesSpan) return false;
    if (!line.spans.empty() && line.spans.back().end == line.text.size()) return false;
    return next.spans.empty() || next.spans.front().begin > 0;
}

// The "\[" or "\]" at position becomes "$$".
void ReplaceDelimiter(DocumentLine& line, size_t position, TextStore& store) {
    Text text(line.text);
    text.replace(position, 2, kDisplayDelimiter);
    line.text = store.Keep(text);
}

// The "\(" ... "\)" pairs of the line, and a line of "\[" or "\]" alone.
void ConvertTexInLine(DocumentLine& line, TextStore& store) {
    RewriteOutsideSpans(line, store, ConvertTexInlineMath);
    const TextView trimmed = TrimView(line.text);
    if ((trimmed == u"\\[" || trimmed == u"\\]") && line.spans.empty()) line.text = kDisplayDelimiter;
}

// In one reading of the lines: the TeX delimiters of each line, then each
// remaining "\[" ... "\]" pair, the shortest with at least one character
// inside, becomes "$$" ... "$$", across lines too, but never across code.
void ConvertTexDelimiters(std::vector<DocumentLine>& lines, TextStore& store) {
    std::vector<TexDelimiter> delimiters;
    std::vector<size_t> chainOf;  // delimiters in different chains never pair
    size_t chain = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        FetchAhead(lines, i);
        // Every TeX delimiter begins with a backslash; most lines hold none.
        if (!lines[i].role.code && lines[i].text.find(u'\\') != TextView::npos) {
            ConvertTexInLine(lines[i], store);
            const TextView text = lines[i].text;
            for (size_t at = text.find(u'\\'); at != TextView::npos && at + 1 < text.size(); at = text.find(u'\\', at + 1)) {
                if ((text[at + 1] != u'[' && text[at + 1] != u']') || !OutsideSpans(lines[i], at, at + 2)) continue;
                if (!delimiters.empty() && delimiters.back().line == i) {
                    // A span between two delimiters of one line parts them.
                    const size_t previous = delimiters.back().position;
                    if (!OutsideSpans(lines[i], previous, at + 2)) ++chain;
                }
                delimiters.push_back({i, at, text[at + 1] == u'['});
                chainOf.push_back(chain);
            }
        }
        // The next line's TeX is not rewritten yet; a rewrite never empties
        // the text before its first span, so the answer is the same.
        if (i + 1 < lines.size() && !StretchRunsOn(lines, i)) ++chain;
    }
    // The first "\]" after each delimiter, so that a long run of openers is not searched again and again.
    std::vector<size_t> nextClose(delimiters.size() + 1, delimiters.size());
    for (size_t k = delimiters.size(); k > 0; --k) nextClose[k - 1] = delimiters[k - 1].opens ? nextClose[k] : k - 1;
    for (size_t k = 0; k < delimiters.size(); ++k) {
        if (!delimiters[k].opens) continue;
        const TexDelimiter& open = delimiters[k];
        size_t m = nextClose[k];
        // "\[\]" holds nothing: the pair needs a character between.
        if (m < delimiters.size() && delimiters[m].line == open.line && delimiters[m].position < open.position + 3) {
            m = nextClose[m + 1];
        }
        if (m == delimiters.size() || chainOf[m] != chainOf[k]) continue;
        const TexDelimiter& close = delimiters[m];
        ReplaceDelimiter(lines[open.line], open.position, store);
        ReplaceDelimiter(lines[close.line], close.position, store);
        k = m;
    }
}

bool IsTableRow(TextView line) {
    const TextView row = TrimLeftView(line);
    return !row.empty() && row.front() == u'|';
}

// How many environments whose rows end in "\\" the display formula is inside.
class RowEnvironments {
public:
    void Enter(TextView line) { open_ += Count(line, u"\\begin{"); }
    void Leave(TextView line) {
        const size_t closed = Count(line, u"\\end{");
        open_ = closed < open_ ? open_ - closed : 0;
    }
    bool Inside() const { return open_ > 0; }

private:
    static bool HasRows(std::u16string_view name) {
        constexpr std::u16string_view kNames[] = {u"aligned", u"alignedat", u"align", u"align*", u"alignat", u"alignat*",
                                                  u"gathered", u"gather", u"gather*", u"split", u"cases", u"dcases",
                                                  u"rcases", u"array", u"matrix", u"pmatrix", u"bmatrix", u"Bmatrix",
                                                  u"vmatrix", u"Vmatrix", u"smallmatrix", u"eqnarray", u"eqnarray*"};
        return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
    }
    static size_t Count(TextView line, std::u16string_view opening) {
        size_t count = 0;
        for (size_t at = line.find(opening); at != TextView::npos; at = line.find(opening, at + 1)) {
            const size_t nameBegin = at + opening.size();
            const size_t nameEnd = line.find(u'}', nameBegin);
            if (nameEnd != TextView::npos && HasRows(line.substr(nameBegin, nameEnd - nameBegin))) ++count;
        }
        return count;
    }

    size_t open_ = 0;
};

// A row that ends in one "\" lost the other in copying ("\\" is TeX's row
// end; a lone "\" before the line break is only a space, and the rows run
// into one line).
void EndRowWithDoubleBackslash(Text& row) {
    size_t end = row.size();
    while (end > 0 && IsWhiteSpace(row[end - 1])) --end;
    const bool loneBackslash = end > 0 && row[end - 1] == u'\\' && (end == 1 || row[end - 2] != u'\\');
    if (loneBackslash) row.insert(end, 1, u'\\');
}

DocumentLine DelimiterLine(MathLine place) {
    DocumentLine line = AddedLine(kDisplayDelimiter);
    line.role.math = place;
    line.role.mathDelimiter = MathDelimiter::Dollars;
    line.role.mathClosed = true;
    return line;
}

// A line written over one of the answer's keeps its place in the answer.
DocumentLine InPlaceOf(const DocumentLine& replaced, DocumentLine line) {
    line.origin = replaced.origin;
    return line;
}

// Each line by its place in the display blocks: "[" and "]" lines and bare
// environments get "$$" lines, formulas keep their lines in display forms,
// every other line has its inline math rewritten. After a block that never
// closes, the rest stays as it is.
void ConvertLines(std::vector<DocumentLine>& lines, TextStore& store) {
    std::vector<Insertion> delimiters;
    RowEnvironments rows;
    for (size_t i = 0; i < lines.size(); ++i) {
        FetchAhead(lines, i);
        DocumentLine& line = lines[i];
        const LineRole role = line.role;
        if (role.math == MathLine::None) rows = RowEnvironments();
        if (Protected(line)) continue;
        if (role.mathDelimiter == MathDelimiter::Brackets && role.math == MathLine::Open) {
            line = InPlaceOf(line, AddedLine(TextView()));
            delimiters.push_back({i + 1, DelimiterLine(MathLine::Open)});
            if (!role.mathClosed) break;
            continue;
        }
        if (role.mathDelimiter == MathDelimiter::Brackets && role.math == MathLine::Close) {
            line = InPlaceOf(line, DelimiterLine(MathLine::Close));
            delimiters.push_back({i + 1, AddedLine(TextView())});
            continue;
        }
        if (role.math == MathLine::None) {
            // Most lines hold no formula; the rewrite would copy them unchanged.
            if (!MayHoldInlineMath(line.text)) continue;
            if (const auto display = line.spans.empty() ? ConvertBracketLine(line.text) : std::nullopt) {
                line.text = store.Keep(*display);
            } else {
                RewriteOutsideSpans(line, store, ConvertInlineMath);
            }
            if (IsTableRow(line.text)) RewriteOutsideSpans(line, store, UseBarsInRowFormulas);
            continue;
        }
        const bool environment = role.mathDelimiter == MathDelimiter::Environment;
        if (environment && (role.math == MathLine::Open || role.math == MathLine::Whole)) {
            delimiters.push_back({i, DelimiterLine(MathLine::Open)});
        }
        if (role.mathClosed) {
            rows.Enter(line.text);
            Text display = UseDisplayForms(line.text);
            if (rows.Inside()) EndRowWithDoubleBackslash(display);
            rows.Leave(line.text);
            if (display != line.text) line.text = store.Keep(display);
        }
        if (environment && (role.math == MathLine::Close || role.math == MathLine::Whole)) {
            delimiters.push_back({i + 1, DelimiterLine(MathLine::Close)});
        }
        if (!role.mathClosed) break;
    }
    InsertLines(lines, std::move(delimiters));
}

bool IsEmptyAndFree(const DocumentLine& line) { return line.text.empty() && IsFreeText(line); }

void TrimLeftOf(DocumentLine& line) {
    size_t first = 0;
    while (first < line.text.size() && IsWhiteSpace(line.text[first])) ++first;
    EraseFront(line, first);
}

void TrimRightOf(DocumentLine& line) {
    size_t last = line.text.size();
    while (last > 0 && IsWhiteSpace(line.text[last - 1])) --last;
    if (!line.spans.empty()) last = std::max(last, line.spans.back().end);
    line.text = line.text.substr(0, last);
}

// The white space at both ends of the text goes, except inside code; three
// or more line breaks in a row (nothing between them) become one empty line.
void TrimAndFold(std::vector<DocumentLine>& lines) {
    size_t first = 0;
    while (first < lines.size() && IsBlank(lines[first].text) && !lines[first].role.code) ++first;
    size_t last = lines.size();
    while (last > first && IsBlank(lines[last - 1].text) && !lines[last - 1].role.code &&
           !lines[last - 1].continuesSpan) {
        --last;
    }
    size_t kept = 0;
    for (size_t i = first; i < last;) {
        size_t empty = 0;
        while (i + empty < last && IsEmptyAndFree(lines[i + empty])) ++empty;
        if (empty == 0) {
            MoveLine(lines, i++, kept++);
            continue;
        }
        // The line break before the run, one for each empty line, and a lone LF opening the next line.
        DocumentLine& next = lines[i + empty];
        // Only a line a step marked can hold one, so the others' text is not read.
        const bool loneBreakNext = next.innerBreak && !next.text.empty() && next.text[0] == u'\n';
        if (1 + empty + (loneBreakNext ? 1 : 0) >= 3) {
            MoveLine(lines, i, kept++);
            if (loneBreakNext) EraseFront(next, 1);
        } else {
            for (size_t k = 0; k < empty; ++k) MoveLine(lines, i + k, kept++);
        }
        i += empty;
    }
    lines.resize(kept);
    if (!lines.empty() && !lines.front().role.code) TrimLeftOf(lines.front());
    if (!lines.empty() && !lines.back().role.code) TrimRightOf(lines.back());
}

}  // namespace

void NormalizeMath(Document& document) {
    std::vector<DocumentLine>& lines = document.lines;
    ConvertTexDelimiters(lines, document.written);
    ConvertLines(lines, document.written);
    TrimAndFold(lines);
    document.endsWithBreak = false;
}

}  // namespace plumade
