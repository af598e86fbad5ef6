#include "cleanup/cleanup_chain.h"

#include "cleanup/bare_addresses.h"
#include "cleanup/deep_nesting.h"
#include "cleanup/heading_emojis.h"
#include "cleanup/horizontal_rules.h"
#include "cleanup/math_delimiters.h"

namespace plumade {

const CleanUpSteps& AllCleanUpSteps() {
    static const CleanUpSteps steps = {
        {"close-fences", [](Document& document, int) { CloseOpenFences(document); }},
        // Before the others, so no step reads an address as math or a list.
        {"link-bare-addresses", [](Document& document, int) { LinkBareAddresses(document); }},
        {kListStyleStep,
         [](Document& document, int style) { NormalizeBulletLists(document, static_cast<ListStyle>(style)); },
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
        {"math", [](Document& document, int) { NormalizeMath(document); }},
        {kRemoveRulesStep, [](Document& document, int) { RemoveHorizontalRules(document); },
         "Remove &Horizontal Lines", "When ticked, the export leaves out horizontal rules", "remove horizontal rules"},
        {kRemoveHeadingEmojisStep, [](Document& document, int) { RemoveHeadingEmojis(document); },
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

Document CleanUpDocument(const Text& text, const CleanUpOptions& options, const CleanUpSteps& steps) {
    // The structure is read once; every step works on the same lines.
    Document document = ReadDocument(text);
    for (const CleanUpStep& step : steps) {
        const int choice = options.Choice(step.id);
        if (step.IsOnOff() && choice == 0) continue;
        step.run(document, choice);
    }
    return document;
}

Text RunCleanUpChain(const Text& text, const CleanUpOptions& options, const CleanUpSteps& steps) {
    return WriteDocument(CleanUpDocument(text, options, steps));
}

}  // namespace plumade
