#pragma once
// Chat answers of a chosen size for benchmarks and load tests, assembled from
// the blocks a real answer holds: emoji headings, bullet lists led by hyphens
// and by emoji, tables with math cells, code fences, display and inline math,
// bracket formulas and rules.
#include <cstddef>

#include "text/text.h"

namespace plumade {

// Whole blocks, CR LF line breaks, until the UTF-8 size reaches minUtf8Bytes.
// Every block is numbered, so no two are the same text.
Text GenerateAnswer(size_t minUtf8Bytes);

}  // namespace plumade
