#pragma once
// How many groups a match result holds: groups 0 to k, k being the highest
// group that took part in the match. Told by the group the result refuses.
#include "text/error.h"
#include "text/pattern.h"

namespace plumade {

inline size_t GroupCount(const MatchResult& match) {
    size_t count = 0;
    for (;; ++count) {
        try {
            match.Group(count);
        } catch (const ProgrammingError&) {
            return count;
        }
    }
}

}  // namespace plumade
