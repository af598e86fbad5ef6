#include "cleanup/cleanup_chain.h"

#include "cleanup/bare_addresses.h"
#include "cleanup/code_fences.h"
#include "cleanup/deep_nesting.h"
#include "cleanup/heading_emojis.h"
#include "cleanup/horizontal_rules.h"
#include "cleanup/math_delimiters.h"

#include <optional>

namespace plumade {

namespace {

const ChangeKind kListItemChange{"list item", "list items", "Becomes a list item: %1"};
const ChangeKind kFormulaChange{"formula", "formulas", "Becomes a formula: %1"};
const ChangeKind kRuleChange{"rule", "rules", "Horizontal rule removed"};
const ChangeKind kEmojiChange{"emoji", "emoji", "Emoji removed from the heading"};

// One edit a step made to a line: in the line as the step found it, `removed`
// code units at `at` became `added` ones.
struct LineEdit {
    size_t at;
    size_t removed;
    size_t added;
    int64_t previous;  // the edit an earlier step made to the same line; -1 when none
};

// Follows a position in a line after an edit back to the line before it; a
// position inside what the edit wrote goes to the start or the end of what it replaced.
size_t BeforeEdit(const LineEdit& edit, size_t position, bool isEnd) {
    if (position <= edit.at) return position;
    if (position >= edit.at + edit.added) return position - edit.added + edit.removed;
    return isEnd ? edit.at + edit.removed : edit.at;
}

Text WithoutWhiteSpace(TextView text) {
    Text kept;
    for (const char16_t c : text) {
        if (!IsWhiteSpace(c)) kept += c;
    }
    return kept;
}

// Keeps what each step changed, line by line: the lines of the answer before
// and after the step, compared where a step left them (most lines it leaves
// as they were, viewing the same text). Each change is followed back through
// the earlier steps' edits of its line to the answer as read.
class ChangeKeeper {
public:
    explicit ChangeKeeper(const Document& document) {
        const size_t count = document.lines.size();
        const char16_t* const answer = count > 0 ? document.lines.front().text.data() : nullptr;
        lineStarts_.reserve(count);
        for (const DocumentLine& line : document.lines) {
            lineStarts_.push_back(static_cast<size_t>(line.text.data() - answer));
        }
        lastEdit_.assign(count, -1);
    }

    void BeforeStep(const Document& document) {
        before_.assign(lineStarts_.size(), std::nullopt);
        for (const DocumentLine& line : document.lines) {
            if (line.origin != kAddedLine) before_[line.origin] = line.text;
        }
    }

    void AfterStep(Document& document, const ChangeKind* kind) {
        std::vector<bool> kept(lineStarts_.size(), false);
        for (const DocumentLine& line : document.lines) {
            if (line.origin == kAddedLine || !before_[line.origin]) continue;
            kept[line.origin] = true;
            Compare(document, line.origin, *before_[line.origin], line.text, kind);
        }
        // A line the step dropped lost all its text.
        for (uint32_t origin = 0; origin < lineStarts_.size(); ++origin) {
            if (before_[origin] && !kept[origin]) Compare(document, origin, *before_[origin], TextView(), kind);
        }
    }

private:
    void Compare(Document& document, uint32_t origin, TextView before, TextView after, const ChangeKind* kind) {
        if (before.data() == after.data() && before.size() == after.size()) return;
        size_t prefix = 0;
        while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix]) ++prefix;
        size_t suffix = 0;
        while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
               before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
            ++suffix;
        }
        const size_t removed = before.size() - prefix - suffix;
        const size_t added = after.size() - prefix - suffix;
        if (removed == 0 && added == 0) return;
        size_t begin = prefix;
        size_t end = prefix + removed;
        for (int64_t e = lastEdit_[origin]; e >= 0; e = edits_[static_cast<size_t>(e)].previous) {
            begin = BeforeEdit(edits_[static_cast<size_t>(e)], begin, false);
            end = BeforeEdit(edits_[static_cast<size_t>(e)], end, true);
        }
        edits_.push_back({prefix, removed, added, lastEdit_[origin]});
        lastEdit_[origin] = static_cast<int64_t>(edits_.size() - 1);
        const TextView becomes = after.substr(prefix, added);
        const bool layout = WithoutWhiteSpace(before.substr(prefix, removed)) == WithoutWhiteSpace(becomes);
        document.changes.push_back(
            {lineStarts_[origin] + begin, lineStarts_[origin] + end, layout ? nullptr : kind, Trim(becomes)});
    }

    std::vector<size_t> lineStarts_;  // in the answer, by line
    std::vector<std::optional<TextView>> before_;
    std::vector<LineEdit> edits_;
    std::vector<int64_t> lastEdit_;  // by line
};

}  // namespace

const CleanUpSteps& AllCleanUpSteps() {
    static const CleanUpSteps steps = {
        {"close-fences", [](Document& document, int) { CloseOpenFences(document); }},
        // Before the others, so no step reads an address as math or a list.
        {"link-bare-addresses", [](Document& document, int) { LinkBareAddresses(document); }},
        {kListStyleStep,
         [](Document& document, int style) { NormalizeBulletLists(document, static_cast<ListStyle>(style)); },
         &kListItemChange,
         "Bullet list style",
         nullptr,
         nullptr,
         "STYLE",
         {
             // In the order of ListStyle.
             // An emoji line with no item above or below it is no item, in every style.
             {"normal", "&Normal Bullet List (No Emoji)",
              "Bullet items led by the same emoji become plain bullet items; emoji that differ between the items "
              "of a list (such as a check mark and a cross) stay at the start of each item, and a line led by an "
              "emoji on its own stays a paragraph"},
             {"keep-emoji", "&Keep Emoji in Bullet List",
              "Bullet items led by an emoji become bullet items that keep the emoji; a line led by an emoji on its "
              "own stays a paragraph"},
             {"emoji-only", "Emoji &Only",
              "Bullet items led by an emoji keep the emoji as their only bullet; a line led by an emoji on its own "
              "stays a paragraph"},
         }},
        {"math", [](Document& document, int) { NormalizeMath(document); }, &kFormulaChange},
        {kRemoveRulesStep, [](Document& document, int) { RemoveHorizontalRules(document); }, &kRuleChange,
         "Remove &Horizontal Lines", "When ticked, the export leaves out horizontal rules", "remove horizontal rules"},
        {kRemoveHeadingEmojisStep, [](Document& document, int) { RemoveHeadingEmojis(document); }, &kEmojiChange,
         "Remove Headings E&mojis", "When ticked, the export takes emoji out of headings", "remove emoji from headings"},
        // After the steps that rewrite the text, so that no step takes the blank line for the end of a list.
        {"separate-list-fences", [](Document& document, int) { SeparateFencesInListItems(document); }},
        // After every step that writes Markdown, so that it sees what Pandoc will read.
        {"escape-deep-nesting", [](Document& document, int) { EscapeDeepNesting(document); }},
    };
    return steps;
}

int CleanUpOptions::Choice(const char* stepId) const {
    const auto chosen = choices_.find(stepId);
    return chosen == choices_.end() ? 0 : chosen->second;
}

Document CleanUpDocument(const Text& text, const CleanUpOptions& options, const CleanUpSteps& steps,
                         KeepChanges keep) {
    // The structure is read once; every step works on the same lines.
    Document document = ReadDocument(text);
    std::optional<ChangeKeeper> changes;
    if (keep == KeepChanges::Yes) changes.emplace(document);
    for (const CleanUpStep& step : steps) {
        const int choice = options.Choice(step.id);
        if (step.IsOnOff() && choice == 0) continue;
        if (changes) changes->BeforeStep(document);
        step.run(document, choice);
        if (changes) {
            // A line break a step left inside a line is its change, not the next step's.
            SplitInnerLineBreaks(document);
            changes->AfterStep(document, step.changeKind);
        }
    }
    return document;
}

}  // namespace plumade
