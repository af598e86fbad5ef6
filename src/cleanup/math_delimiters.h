#pragma once
// Math delimiters: TeX delimiters, bracket lines, bracketed and parenthesised
// math become dollar math, which the converter reads.
#include "text.h"

namespace plumade {

bool HasDollarMath(const Text& text);
bool HasBracketMath(const Text& text);
bool LooksLikeMath(const Text& text);
Text ConvertParenMath(const Text& text);
Text ConvertParenMathInCells(const Text& text);
Text NormalizeMath(const Text& text);

}  // namespace plumade
