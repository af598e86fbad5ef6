#include "cleanup_chain.h"

#include "bullet_lists.h"
#include "heading_emojis.h"
#include "horizontal_rules.h"
#include "math_delimiters.h"

namespace plumade {

Text RunCleanUpChain(const Text& text, const CleanUpOptions& options) {
    Text result = NormalizeBulletLists(text, options.listStyle);
    result = NormalizeMath(result);
    if (options.removeRules) result = RemoveHorizontalRules(result);
    if (options.removeHeadingEmojis) result = RemoveHeadingEmojis(result);
    return result;
}

}  // namespace plumade
