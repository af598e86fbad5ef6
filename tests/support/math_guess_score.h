#pragma once
// How well the math guess does on a labelled set of bracket groups: each line
// of the set is a line as pasted and what the clean-up should make of it, and
// for a fault known and not yet mended, what the clean-up makes of it today. A
// formula is the text between "$" or "$$" delimiters; the ones the source line
// already had are not counted.
#include <string>
#include <vector>

#include "text/text.h"

namespace plumade {

struct LabelledLine {
    size_t lineNumber = 0;  // in the file, for messages
    Text source;
    Text expected;
    Text knownMiss;  // empty unless the clean-up is known to make something else
};

// The lines of a labelled file; notes (";;") and empty lines are skipped, "="
// stands for the source line itself. Throws when the file cannot be read.
std::vector<LabelledLine> ReadLabelledLines(const std::string& path);

// The clean-up of the line as one line of an answer, not as the whole text,
// whose leading white space the clean-up would trim.
Text CleanedAsAnswerLine(const LabelledLine& line);

// The formulas of a line, each trimmed of white space, in order.
std::vector<Text> FormulasIn(TextView line);

struct GuessScore {
    size_t guessed = 0;   // formulas the clean-up made
    size_t labelled = 0;  // formulas the labels ask for
    size_t right = 0;     // formulas in both
    size_t lines = 0;
    size_t exactLines = 0;  // lines the clean-up made exactly as labelled

    void Add(const LabelledLine& line, TextView cleaned);
    double Precision() const;
    double Recall() const;
    // "precision 0.97 (95/98), recall 0.93 (95/102), lines exact 110/120"
    std::string Summary() const;
};

}  // namespace plumade
