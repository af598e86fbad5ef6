#pragma once
// Math delimiters: TeX delimiters, bracket lines, bracketed and parenthesised
// math become dollar math, which the converter reads.
#include "document.h"
#include "text.h"

namespace plumade {

bool HasDollarMath(const Text& text);
bool HasBracketMath(const Text& text);
bool LooksLikeMath(const Text& text);
Text ConvertParenMath(const Text& text);
Text ConvertParenMathInCells(const Text& text);
// The step on the answer's lines, read once for the whole clean-up.
void NormalizeMath(Document& document);
Text NormalizeMath(const Text& text);

}  // namespace plumade
