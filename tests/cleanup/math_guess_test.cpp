// The math guess on chat answers' bracket groups, each labelled with what the
// clean-up should make of its line: every label is a case (a known miss is
// held to what the clean-up makes today, and counts against the figures), and
// the figures of the guess on each set are printed.
#include <gtest/gtest.h>

#include <iostream>

#include "math_guess_score.h"

namespace plumade {
namespace {

void ExpectEveryLabel(const std::string& path) {
    GuessScore score;
    for (const LabelledLine& line : ReadLabelledLines(path)) {
        const Text cleaned = CleanedAsAnswerLine(line);
        EXPECT_EQ(cleaned, line.knownMiss.empty() ? line.expected : line.knownMiss) << path << ":" << line.lineNumber;
        score.Add(line, cleaned);
    }
    std::cout << path << ": " << score.Summary() << "\n";
}

TEST(MathGuess, TuningSet) { ExpectEveryLabel(PLUMADE_TEST_DATA "/bracket_groups.tsv"); }

TEST(MathGuess, HeldOutSet) { ExpectEveryLabel(PLUMADE_TEST_DATA "/bracket_groups_held_out.tsv"); }

}  // namespace
}  // namespace plumade
