#pragma once
// Each clean-up step, and the whole chain, from a text to a text, as the
// tests and benchmarks call them: the program runs them on a Document.
#include "cleanup/bullet_lists.h"
#include "cleanup/cleanup_chain.h"
#include "cleanup/heading_emojis.h"
#include "cleanup/horizontal_rules.h"
#include "cleanup/math_delimiters.h"

namespace plumade {

inline Text RunCleanUpChain(const Text& text, const CleanUpOptions& options,
                            const CleanUpSteps& steps = AllCleanUpSteps()) {
    return WriteDocument(CleanUpDocument(text, options, steps));
}

template <typename Step>
Text RunStep(const Text& text, Step&& step) {
    Document document = ReadDocument(text);
    step(document);
    return WriteDocument(document);
}

inline Text NormalizeBulletLists(const Text& text, ListStyle style) {
    return RunStep(text, [style](Document& document) { NormalizeBulletLists(document, style); });
}
inline Text NormalizeMath(const Text& text) {
    return RunStep(text, [](Document& document) { NormalizeMath(document); });
}
inline Text RemoveHorizontalRules(const Text& text) {
    return RunStep(text, [](Document& document) { RemoveHorizontalRules(document); });
}
inline Text RemoveHeadingEmojis(const Text& text) {
    return RunStep(text, [](Document& document) { RemoveHeadingEmojis(document); });
}

}  // namespace plumade
