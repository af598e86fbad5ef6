#include "cleanup_chain.h"

#include "bullet_lists.h"
#include "heading_emojis.h"
#include "horizontal_rules.h"
#include "math_delimiters.h"

namespace plumade {

Text RunCleanUpChain(const Text& text, const CleanUpOptions& options) {
    // The structure is read once; every step works on the same lines.
    Document document = ReadDocument(text);
    CloseOpenFences(document);
    NormalizeBulletLists(document, options.listStyle);
    NormalizeMath(document);
    if (options.removeRules) RemoveHorizontalRules(document);
    if (options.removeHeadingEmojis) RemoveHeadingEmojis(document);
    // Last, so that no step takes the blank line for the end of a list.
    SeparateFencesInListItems(document);
    return WriteDocument(document);
}

}  // namespace plumade
