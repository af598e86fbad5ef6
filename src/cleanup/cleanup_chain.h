#pragma once
// The clean-up steps of an export in their fixed order, one row each, and the
// chain that runs them. The ribbon and plumade-convert offer the choices the
// rows name, so a new step is a row here and the function it runs.
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cleanup/bullet_lists.h"
#include "cleanup/document.h"
#include "text/text.h"

namespace plumade {

// The ids of the steps that offer a choice.
inline constexpr const char* kListStyleStep = "list-style";
inline constexpr const char* kRemoveRulesStep = "remove-rules";
inline constexpr const char* kRemoveHeadingEmojisStep = "remove-heading-emojis";

// One of the choices of a step that offers several.
struct StepChoice {
    const char* name;         // on the command line: "keep-emoji"
    const char* caption;      // on the ribbon, with its mnemonic
    const char* description;  // what the ribbon says the choice does
};

struct CleanUpStep {
    // Names the step; for a step the user chooses, also its command-line
    // option ("--" and the id).
    const char* id;
    // Rewrites the answer; `choice` is the number of the chosen choice (1 for
    // an on/off step, which runs only when on).
    void (*run)(Document& document, int choice);
    // What the window calls the changes the step makes; none: they are not marked.
    const ChangeKind* changeKind = nullptr;
    // A step without a caption always runs. With one, the ribbon offers it:
    // an on/off step as a check box with this caption (with its mnemonic), a
    // step with choices as a radio group of this accessible name.
    const char* caption = nullptr;
    const char* description = nullptr;  // the check box's help
    const char* help = nullptr;         // an on/off step's line in --help
    const char* valueName = nullptr;    // a step with choices: its value in --help ("STYLE")
    std::vector<StepChoice> choices = {};  // empty: on or off; else the first is the default

    bool IsOptional() const { return caption != nullptr; }
    bool IsOnOff() const { return IsOptional() && choices.empty(); }
};

using CleanUpSteps = std::vector<CleanUpStep>;

// Every step, in the order they run.
const CleanUpSteps& AllCleanUpSteps();

// The user's choice for each step that offers one, by the step's id: 1 is on
// for an on/off step; for a step with choices, the number of the choice (from
// 0). A step not chosen is off, or at its first choice.
class CleanUpOptions {
public:
    CleanUpOptions() = default;
    CleanUpOptions(std::initializer_list<std::pair<const std::string, int>> choices) : choices_(choices) {}

    int Choice(const char* stepId) const;
    void Choose(const char* stepId, int choice) { choices_[stepId] = choice; }

private:
    std::map<std::string, int, std::less<>> choices_;
};

// Whether the document keeps the changes each step made (the window's marks):
// the export does not pay for them.
enum class KeepChanges { No, Yes };

// The answer's lines after the chosen steps; they view the text, which must
// outlive the document.
Document CleanUpDocument(const Text& text, const CleanUpOptions& options,
                         const CleanUpSteps& steps = AllCleanUpSteps(), KeepChanges keep = KeepChanges::No);
Document CleanUpDocument(Text&& text, const CleanUpOptions& options, const CleanUpSteps& steps = AllCleanUpSteps(),
                         KeepChanges keep = KeepChanges::No) = delete;

}  // namespace plumade
