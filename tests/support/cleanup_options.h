#pragma once
// The options of the ribbon's steps in one call, as the tests and benchmarks choose them.
#include "cleanup/cleanup_chain.h"

namespace plumade {

inline CleanUpOptions ChosenOptions(ListStyle listStyle, bool removeRules, bool removeHeadingEmojis) {
    return {{kListStyleStep, static_cast<int>(listStyle)},
            {kRemoveRulesStep, removeRules ? 1 : 0},
            {kRemoveHeadingEmojisStep, removeHeadingEmojis ? 1 : 0}};
}

}  // namespace plumade
