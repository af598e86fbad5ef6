/*
 * Scores the math clean-up against a labelled file. ReadLabelledLines turns each TAB-separated
 * line into a source, an expected text and an optional known miss. CleanedAsAnswerLine runs the
 * clean-up on one source. GuessScore::Add takes the formulas the clean-up added and those the
 * label added, each found by NewFormulas with the source's own formulas removed as a multiset, and
 * counts how many the two share. Precision and Recall divide that shared count by the guessed
 * count and by the labelled count.
 */
#include "math_guess_score.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "cleanup/math_delimiters.h"
#include "text/utf.h"
#include "cleanup_steps.h"

namespace plumade {
namespace {

// The formulas of `line` that are not among those of `source`, each counted
// as often as it appears beyond its count there.
std::vector<Text> NewFormulas(TextView source, TextView line) {
    // A matched formula is erased from the copy, so each formula of the source excuses only one
    // equal formula in the line.
    std::vector<Text> before = FormulasIn(source);
    std::vector<Text> added;
    for (Text& formula : FormulasIn(line)) {
        const auto found = std::find(before.begin(), before.end(), formula);
        if (found != before.end()) {
            before.erase(found);
        } else {
            added.push_back(std::move(formula));
        }
    }
    return added;
}

// Multiset intersection: `a` is taken by value and each match is erased from it, so a = {x, x, y}
// and b = {x, z, x, x} give 2.
size_t CountInBoth(std::vector<Text> a, const std::vector<Text>& b) {
    size_t both = 0;
    for (const Text& formula : b) {
        const auto found = std::find(a.begin(), a.end(), formula);
        if (found == a.end()) continue;
        a.erase(found);
        ++both;
    }
    return both;
}

Text Decoded(const std::string& bytes, const std::string& where) {
    Utf8Decoded decoded = FromUtf8(bytes);
    if (decoded.invalidOffset) throw std::runtime_error(where + ": not UTF-8");
    return std::move(decoded.text);
}

// Nothing to divide by counts as a perfect score, so a set where no formula was guessed has
// precision 1.
double Ratio(size_t part, size_t whole) { return whole == 0 ? 1.0 : static_cast<double>(part) / static_cast<double>(whole); }

}  // namespace

std::vector<LabelledLine> ReadLabelledLines(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::vector<LabelledLine> lines;
    std::string line;
    for (size_t number = 1; std::getline(file, line); ++number) {
        // rfind at position 0 tests only the prefix, so any line starting with ";;" is a note.
        if (line.empty() || line.rfind(";;", 0) == 0) continue;
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) throw std::runtime_error(path + ":" + std::to_string(number) + ": no TAB");
        const std::string where = path + ":" + std::to_string(number);
        const Text source = Decoded(line.substr(0, tab), where);
        const size_t missTab = line.find('\t', tab + 1);
        // Without a second TAB the expected text runs to the end of the line and the known miss
        // stays empty.
        const std::string expected = line.substr(tab + 1, missTab == std::string::npos ? std::string::npos : missTab - tab - 1);
        const std::string knownMiss = missTab == std::string::npos ? std::string() : line.substr(missTab + 1);
        lines.push_back({number, source, expected == "=" ? source : Decoded(expected, where),
                         knownMiss == "=" ? source : Decoded(knownMiss, where)});
    }
    return lines;
}

Text CleanedAsAnswerLine(const LabelledLine& line) {
    const Text before = u"Answer:\r\n";
    // The prefix puts the source after a line break, so it is cleaned as a later line; then as
    // many units as the prefix had are cut off again.
    return NormalizeMath(before + line.source).substr(before.size());
}

std::vector<Text> FormulasIn(TextView line) {
    std::vector<Text> formulas;
    size_t at = 0;
    while ((at = line.find(u'$', at)) != TextView::npos) {
        // A dollar after a backslash is literal and opens nothing.
        if (at > 0 && line[at - 1] == u'\\') {
            ++at;
            continue;
        }
        // "$$" is tried first, so "$$x$$" gives the one formula "x" rather than two empty ones.
        const TextView delimiter = line.substr(at, 2) == u"$$" ? TextView(u"$$") : TextView(u"$");
        size_t close = at + delimiter.size();
        while ((close = line.find(delimiter, close)) != TextView::npos && line[close - 1] == u'\\') ++close;
        // An opening with no closing delimiter ends the scan, and the text after it yields no
        // formulas.
        if (close == TextView::npos) break;
        formulas.push_back(Trim(line.substr(at + delimiter.size(), close - at - delimiter.size())));
        at = close + delimiter.size();
    }
    return formulas;
}

void GuessScore::Add(const LabelledLine& line, TextView cleaned) {
    const std::vector<Text> guessedFormulas = NewFormulas(line.source, cleaned);
    const std::vector<Text> labelledFormulas = NewFormulas(line.source, line.expected);
    guessed += guessedFormulas.size();
    labelled += labelledFormulas.size();
    right += CountInBoth(guessedFormulas, labelledFormulas);
    ++lines;
    if (cleaned == line.expected) ++exactLines;
}

double GuessScore::Precision() const { return Ratio(right, guessed); }

double GuessScore::Recall() const { return Ratio(right, labelled); }

std::string GuessScore::Summary() const {
    char text[160];
    std::snprintf(text, sizeof text, "precision %.3f (%zu/%zu), recall %.3f (%zu/%zu), lines exact %zu/%zu", Precision(),
                  right, guessed, Recall(), right, labelled, exactLines, lines);
    return text;
}

}  // namespace plumade
