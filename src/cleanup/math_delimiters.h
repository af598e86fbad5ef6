#pragma once
// Math delimiters: TeX delimiters, bracket lines, bracketed and parenthesised
// math become dollar math, which the converter reads.
#include "cleanup/document.h"
#include "text/text.h"

namespace plumade {

bool HasDollarMath(TextView text);
bool HasBracketMath(TextView text);
bool LooksLikeMath(TextView text);
Text ConvertParenMath(TextView text);
Text ConvertParenMathInCells(TextView text);
// The step on the answer's lines, read once for the whole clean-up.
void NormalizeMath(Document& document);
Text NormalizeMath(const Text& text);

}  // namespace plumade
