#include "cleanup/document.h"

#include <algorithm>
#include <utility>

#include "text/lines.h"

namespace plumade {

Document ReadDocument(const Text& text) {
    AnswerStructure structure = ReadStructure(text);
    Document document;
    document.openFences = std::move(structure.openFences);
    document.answerSize = text.size();
    // Room for the lines the steps put in (empty lines around lists, "$$" lines,
    // "Emoji Only" items cut in two), so that they seldom move the lines. Room
    // no step uses is reserved but never touched, so no memory backs it.
    document.lines.reserve(structure.lines.size() + structure.lines.size() / 4 + 16);
    // Lines and spans both come in the order of the text, so one walk over the
    // spans hands each line its own.
    const Spans& spans = structure.spans;
    size_t nextSpan = 0;  // the first span that ends after the line's start
    for (size_t i = 0; i < structure.lines.size(); ++i) {
        const LineRange& range = structure.ranges[i];
        while (nextSpan < spans.size() && spans[nextSpan].end <= range.begin) ++nextSpan;
        DocumentLine line;
        line.text = TextView(text).substr(range.begin, range.end - range.begin);
        line.role = structure.lines[i];
        line.origin = static_cast<uint32_t>(i);
        line.continuesSpan = nextSpan < spans.size() && spans[nextSpan].begin < range.begin;
        for (size_t k = nextSpan; k < spans.size() && spans[k].begin < range.end; ++k) {
            const Span& span = spans[k];
            line.spans.push_back({std::max(span.begin, range.begin) - range.begin, std::min(span.end, range.end) - range.begin});
            // The last span that meets the line holds its line break when it reaches past it.
            line.breakInSpan = span.end > range.end;
        }
        document.lines.push_back(std::move(line));
    }
    return document;
}

Text WriteDocument(const Document& document) {
    size_t total = 0;
    for (const DocumentLine& line : document.lines) total += line.text.size() + 2;
    Text text;
    text.reserve(total);
    for (size_t i = 0; i < document.lines.size(); ++i) {
        FetchAhead(document.lines, i);
        text += document.lines[i].text;
        if (i + 1 < document.lines.size() || document.endsWithBreak) text += u"\r\n";
    }
    return text;
}

void InsertLines(std::vector<DocumentLine>& lines, std::vector<Insertion> insertions) {
    if (insertions.empty()) return;
    size_t read = lines.size();
    // Grown by what it needs only: the lines of a large answer are held twice while they move.
    if (lines.capacity() < lines.size() + insertions.size()) lines.reserve(lines.size() + insertions.size());
    lines.resize(lines.size() + insertions.size());
    size_t write = lines.size();
    for (size_t next = insertions.size(); next > 0; --next) {
        Insertion& insertion = insertions[next - 1];
        while (read > insertion.before) lines[--write] = std::move(lines[--read]);
        lines[--write] = std::move(insertion.line);
    }
}

void MoveLine(std::vector<DocumentLine>& lines, size_t from, size_t to) {
    if (from != to) lines[to] = std::move(lines[from]);
}

void SplitInnerLineBreaks(Document& document) {
    if (!document.innerLineBreaks) return;
    document.innerLineBreaks = false;
    std::vector<Insertion> parts;
    for (size_t i = 0; i < document.lines.size(); ++i) {
        DocumentLine& line = document.lines[i];
        if (!line.innerBreak) continue;
        line.innerBreak = false;
        // Each part takes the spans inside it, counted from its own start.
        const TextView text = line.text;
        const Spans spans = line.spans.all();
        bool first = true;
        // The part that holds the line's text is the answer's line; the parts
        // before it are empty lines a step put in.
        const uint32_t origin = line.origin;
        line.origin = kAddedLine;
        VisitLines(text, [&](size_t begin, size_t end) {
            const TextView part = text.substr(begin, end - begin);
            if (first) {
                line.text = part;
                line.spans = SpansWithin(spans, begin, end);
                first = false;
                return;
            }
            DocumentLine added = line;
            added.text = part;
            added.spans = SpansWithin(spans, begin, end);
            parts.push_back({i + 1, std::move(added)});
        });
        if (parts.empty() || parts.back().before != i + 1) {
            line.origin = origin;
        } else {
            parts.back().line.origin = origin;
        }
    }
    InsertLines(document.lines, std::move(parts));
}

const Spans& LineSpans::all() const {
    static const Spans kNone;
    return spans_ ? *spans_ : kNone;
}

void LineRewrite::CopyUpTo(size_t to) {
    for (; nextSpan_ < line_.spans.size() && line_.spans[nextSpan_].begin < to; ++nextSpan_) {
        const Span& span = line_.spans[nextSpan_];
        const size_t begin = out_.size() + (span.begin - copied_);
        spans_.push_back({begin, begin + span.end - span.begin});
    }
    out_.append(line_.text.substr(copied_, to - copied_));
    copied_ = to;
}

void LineRewrite::Finish(DocumentLine& line, TextStore& written) {
    CopyUpTo(line_.text.size());
    line.text = written.Keep(out_);
    line.spans = std::move(spans_);
}

TextView TextStore::Keep(TextView text) {
    constexpr size_t kBlockSize = 64 * 1024;
    if (text.size() > freeSize_) {
        freeSize_ = std::max(kBlockSize, text.size());
        blocks_.push_back(std::make_unique<char16_t[]>(freeSize_));
        free_ = blocks_.back().get();
    }
    char16_t* const kept = free_;
    std::copy(text.begin(), text.end(), kept);
    free_ += text.size();
    freeSize_ -= text.size();
    return TextView(kept, text.size());
}

void RewriteOutsideSpans(DocumentLine& line, TextStore& store, const std::function<Text(TextView)>& rewrite) {
    if (line.spans.empty()) {
        const Text rewritten = rewrite(line.text);
        // Most lines come back as they were: they keep viewing the answer.
        if (rewritten != line.text) line.text = store.Keep(rewritten);
        return;
    }
    Text out;
    out.reserve(line.text.size());
    Spans moved;
    size_t from = 0;
    auto rewriteUpTo = [&](size_t to) {
        if (to > from) out += rewrite(line.text.substr(from, to - from));
    };
    for (const Span& span : line.spans) {
        rewriteUpTo(span.begin);
        moved.push_back({out.size(), out.size() + span.end - span.begin});
        out.append(line.text, span.begin, span.end - span.begin);
        from = span.end;
    }
    rewriteUpTo(line.text.size());
    if (out != line.text) line.text = store.Keep(out);
    line.spans = std::move(moved);
}

void EraseFront(DocumentLine& line, size_t count) {
    if (count == 0) return;
    line.text.remove_prefix(count);
    Spans moved;
    for (const Span& span : line.spans) {
        if (span.begin >= count) moved.push_back({span.begin - count, span.end - count});
    }
    line.spans = std::move(moved);
}

DocumentLine AddedLine(TextView text) {
    DocumentLine line;
    line.text = text;
    if (IsBlank(text)) line.role.kind = LineKind::Blank;
    return line;
}

}  // namespace plumade
