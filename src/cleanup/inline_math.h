#pragma once
// Math inside one stretch of a line: "\(" ... "\)" pairs, and the brackets and
// parentheses that hold a formula written without backslashes, judged in the
// text outside the dollar math already there.
#include <optional>

#include "text/text.h"

namespace plumade {

// Each "\(" ... "\)" pair on one line becomes "$", the content trimmed, "$".
Text ConvertTexInlineMath(TextView text);

// Bracket and parenthesis formulas become dollar math in the text outside the
// dollar math of the stretch; display math there takes its display forms.
Text ConvertInlineMath(TextView stretch);

// A line that holds nothing but a bracket formula ("[ S_n = \frac{n}{2} ]",
// which was "\[ ... \]" before copying lost the backslashes) as display
// math on that line; none for any other line.
std::optional<Text> ConvertBracketLine(TextView line);

// In a table row "\|" is the cell's own bar, escaped for the table, and never
// TeX's double bar: inside the formulas of the row it becomes "\vert".
Text UseBarsInRowFormulas(TextView stretch);

// "align" and its kin cannot stand inside display math; "aligned" and its kin can.
Text UseDisplayForms(TextView formula);

}  // namespace plumade
