// Prints the precision and recall of the math guess on each labelled set
// named on the command line; `make test` and `make bench` show them.
#include <iostream>

#include "math_guess_score.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        plumade::GuessScore score;
        for (const plumade::LabelledLine& line : plumade::ReadLabelledLines(argv[i])) {
            score.Add(line, plumade::CleanedAsAnswerLine(line));
        }
        std::cout << "Math guess on " << argv[i] << ": " << score.Summary() << "\n";
    }
    return 0;
}
