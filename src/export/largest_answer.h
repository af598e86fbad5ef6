#pragma once
// The largest answer file the program reads, in the window and in
// plumade-convert: more than any answer holds, and a bound on the memory an
// endless or huge input can take.
#include <cstdint>
#include <string>

namespace plumade {

inline constexpr std::uintmax_t kLargestAnswerFile = 20u * 1024u * 1024u;

// "20 MB", for messages.
inline std::string LargestAnswerFileText() { return std::to_string(kLargestAnswerFile >> 20) + " MB"; }

}  // namespace plumade
