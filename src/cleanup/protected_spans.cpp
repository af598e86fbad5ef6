#include "cleanup/protected_spans.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "cleanup/line_kinds.h"
#include "text/lines.h"

namespace plumade {

SpanCollector::SpanCollector(const Text& text) : text_(text) {}

void SpanCollector::AddBlock(size_t begin, size_t end) { Add(begin, end); }

Spans SpanCollector::Take() { return std::move(spans_); }

void SpanCollector::Add(size_t begin, size_t end) {
    if (!spans_.empty() && spans_.back().end >= begin) {
        spans_.back().end = std::max(spans_.back().end, end);
    } else {
        spans_.push_back({begin, end});
    }
}

// Code spans first; link syntax only in the text between them.
void SpanCollector::AddParagraph(size_t begin, size_t end) {
    size_t from = begin;
    for (const Span& code : CodeSpans(begin, end)) {
        AddLinkSpans(from, code.begin);
        Add(code.begin, code.end);
        from = code.end;
    }
    AddLinkSpans(from, end);
}

// An odd number of backslashes right before position, none before floor, escapes it.
bool SpanCollector::Escaped(size_t position, size_t floor) const {
    return IsBackslashEscaped(TextView(text_).substr(floor), position - floor);
}

// A run of n backticks opens a code span that the next run of exactly n
// backticks closes; a run that nothing closes is plain text. A backslash
// escapes the first backtick of an opening run, never a closing one.
Spans SpanCollector::CodeSpans(size_t begin, size_t end) const {
    struct Run {
        size_t position;
        size_t length;
    };
    if (std::find(text_.begin() + begin, text_.begin() + end, u'`') == text_.begin() + end) return {};
    std::vector<Run> runs;
    std::unordered_map<size_t, std::vector<size_t>> runsOfLength;  // indexes into runs, ascending
    for (size_t i = begin; i < end;) {
        if (text_[i] != u'`') {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < end && text_[j] == u'`') ++j;
        runsOfLength[j - i].push_back(runs.size());
        runs.push_back({i, j - i});
        i = j;
    }
    std::unordered_map<size_t, size_t> nextOfLength;  // how far each list has been passed
    Spans found;
    size_t consumed = begin;
    for (size_t k = 0; k < runs.size(); ++k) {
        size_t open = runs[k].position;
        size_t length = runs[k].length;
        if (open < consumed) continue;
        if (Escaped(open, consumed)) {
            ++open;
            --length;
        }
        if (length == 0) continue;
        const auto candidates = runsOfLength.find(length);
        if (candidates == runsOfLength.end()) continue;
        size_t& next = nextOfLength[length];
        while (next < candidates->second.size() && candidates->second[next] <= k) ++next;
        if (next == candidates->second.size()) continue;
        const Run& close = runs[candidates->second[next]];
        found.push_back({open, close.position + close.length});
        consumed = close.position + close.length;
    }
    return found;
}

// Where the line of position starts, when nothing but up to three spaces comes before it there.
std::optional<size_t> SpanCollector::LineStartBefore(size_t position) const {
    size_t indent = 0;
    while (position > 0 && text_[position - 1] == u' ' && indent < 3) {
        --position;
        ++indent;
    }
    if (position == 0 || IsLineBreak(text_[position - 1])) return position;
    return std::nullopt;
}

// The "]" that closes the "[" at open with no other bracket between, before limit.
std::optional<size_t> SpanCollector::ClosingBracket(size_t open, size_t limit) const {
    for (size_t i = open + 1; i < limit; ++i) {
        if (text_[i] == u']') return i;
        if (text_[i] == u'[') return std::nullopt;
    }
    return std::nullopt;
}

size_t SpanCollector::LineEndFrom(size_t position, size_t limit) const {
    while (position < limit && !IsLineBreak(text_[position])) ++position;
    return position;
}

// "[^id]" anywhere, "[^id]:" at the start of a line; gives the end.
std::optional<size_t> SpanCollector::FootnoteLabel(size_t open, size_t limit) const {
    size_t i = open + 2;
    while (i < limit && !IsWhiteSpace(text_[i]) && text_[i] != u'[' && text_[i] != u']') ++i;
    if (i == open + 2 || i >= limit || text_[i] != u']') return std::nullopt;
    if (i + 1 < limit && text_[i + 1] == u':' && LineStartBefore(open)) return i + 2;
    return i + 1;
}

// A "[ref]:" definition line, up to its end; "[text][ref]" and "[text][]"
// anywhere. Gives the end.
std::optional<size_t> SpanCollector::ReferenceSyntax(size_t open, size_t limit) const {
    if (const std::optional<size_t> lineStart = LineStartBefore(open)) {
        const size_t lineEnd = LineEndFrom(open, limit);
        if (IsReferenceDefinitionLine(TextView(text_).substr(*lineStart, lineEnd - *lineStart))) return lineEnd;
    }
    const std::optional<size_t> close = ClosingBracket(open, limit);
    if (!close || *close + 1 >= limit || text_[*close + 1] != u'[') return std::nullopt;
    const std::optional<size_t> refClose = ClosingBracket(*close + 1, limit);
    if (!refClose) return std::nullopt;
    return *refClose + 1;
}

// "<scheme:address>": a scheme of two to 32 letters, digits, "+", "." or
// "-" led by a letter, then no white space and no angle bracket.
std::optional<size_t> SpanCollector::Autolink(size_t open, size_t limit) const {
    size_t i = open + 1;
    if (i >= limit || !IsAsciiLetter(text_[i])) return std::nullopt;
    const size_t schemeBegin = i;
    while (i < limit && (IsAsciiLetter(text_[i]) || IsAsciiDigit(text_[i]) || text_[i] == u'+' ||
                         text_[i] == u'.' || text_[i] == u'-')) {
        ++i;
    }
    const size_t schemeLength = i - schemeBegin;
    if (schemeLength < 2 || schemeLength > 32 || i >= limit || text_[i] != u':') return std::nullopt;
    while (i < limit && !IsWhiteSpace(text_[i]) && text_[i] != u'<' && text_[i] != u'>') ++i;
    if (i >= limit || text_[i] != u'>') return std::nullopt;
    return i + 1;
}

void SpanCollector::AddLinkSpans(size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) {
        std::optional<size_t> spanEnd;
        if (text_[i] == u'[' && !Escaped(i, begin)) {
            spanEnd = i + 1 < end && text_[i + 1] == u'^' ? FootnoteLabel(i, end) : ReferenceSyntax(i, end);
        } else if (text_[i] == u'<') {
            spanEnd = Autolink(i, end);
        }
        if (!spanEnd) continue;
        Add(i, *spanEnd);
        i = *spanEnd - 1;
    }
}

namespace {

// The first span that ends after position.
Spans::const_iterator FirstEndingAfter(const Spans& spans, size_t position) {
    return std::upper_bound(spans.begin(), spans.end(), position,
                            [](size_t p, const Span& span) { return p < span.end; });
}

}  // namespace

Spans SpansWithin(const Spans& spans, size_t begin, size_t end) {
    Spans within;
    for (auto span = FirstEndingAfter(spans, begin); span != spans.end() && span->begin < end; ++span) {
        within.push_back({std::max(span->begin, begin) - begin, std::min(span->end, end) - begin});
    }
    return within;
}

}  // namespace plumade
