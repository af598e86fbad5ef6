#pragma once
// Math delimiters: TeX delimiters, bracket lines, bracketed and parenthesised
// math become dollar math, which the converter reads.
#include "cleanup/document.h"
#include "text/text.h"

namespace plumade {

// Whether a text holds an operator or a TeX command of math, and none of the
// prose that holds those characters too (dates, versions, key combinations).
bool LooksLikeMath(TextView text);
// The step on the answer's lines, read once for the whole clean-up.
void NormalizeMath(Document& document);

}  // namespace plumade
