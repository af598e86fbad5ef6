#pragma once
// The parts of a Markdown text that every clean-up step passes through
// unchanged: fenced code blocks, inline code spans, and the link syntax that
// the rewrites would otherwise take for lists or math (reference links and
// their definitions, footnote labels, autolinks). Found once per step, so
// that each rewrite runs over the text between them only.
#include <functional>
#include <vector>

#include "text.h"

namespace plumade {

// Code units [begin, end) of the text.
struct Span {
    size_t begin = 0;
    size_t end = 0;
};
// Sorted, neither overlapping nor touching.
using Spans = std::vector<Span>;

Spans FindProtectedSpans(const Text& text);

// The text with each non-empty stretch between the spans replaced by what
// rewrite makes of it; the spans themselves are copied as they stand.
Text RewriteOutside(const Text& text, const Spans& spans, const std::function<Text(const Text&)>& rewrite);

// Whether position lies inside a span past its first code unit: a line that
// starts there continues a code block or code span begun on an earlier line.
bool ContinuesSpan(const Spans& spans, size_t position);

// Whether [begin, end) lies entirely inside one span; an empty range only
// when it lies past the span's first code unit.
bool LiesInside(const Spans& spans, size_t begin, size_t end);

// The spans that meet [begin, end), cut to it and counted from begin.
Spans SpansWithin(const Spans& spans, size_t begin, size_t end);

}  // namespace plumade
