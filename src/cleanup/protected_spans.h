#pragma once
// The parts of a Markdown text that every clean-up step passes through
// unchanged: code blocks, inline code spans, and the link syntax that the
// rewrites would otherwise take for lists or math (reference links and their
// definitions, footnote labels, autolinks). The answer's structure is read
// once (answer_structure.h) and gathers them there.
#include <optional>
#include <vector>

#include "text/text.h"

namespace plumade {

// Code units [begin, end) of the text.
struct Span {
    size_t begin = 0;
    size_t end = 0;
};
// Sorted, neither overlapping nor touching.
using Spans = std::vector<Span>;

// Gathers the spans of one text in order: the code blocks and definition
// lines the structure reading adds whole, and the code spans and link syntax
// it finds in each paragraph.
class SpanCollector {
public:
    explicit SpanCollector(const Text& text);
    void AddBlock(size_t begin, size_t end);
    // Code spans first; link syntax only in the text between them.
    void AddParagraph(size_t begin, size_t end);
    Spans Take();

private:
    void Add(size_t begin, size_t end);
    bool Escaped(size_t position, size_t floor) const;
    Spans CodeSpans(size_t begin, size_t end) const;
    std::optional<size_t> LineStartBefore(size_t position) const;
    std::optional<size_t> ClosingBracket(size_t open, size_t limit) const;
    size_t LineEndFrom(size_t position, size_t limit) const;
    std::optional<size_t> FootnoteLabel(size_t open, size_t limit) const;
    std::optional<size_t> ReferenceSyntax(size_t open, size_t limit) const;
    std::optional<size_t> Autolink(size_t open, size_t limit) const;
    void AddLinkSpans(size_t begin, size_t end);

    const Text& text_;
    Spans spans_;
};

// The spans that meet [begin, end), cut to it and counted from begin.
Spans SpansWithin(const Spans& spans, size_t begin, size_t end);

}  // namespace plumade
