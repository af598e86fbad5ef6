#pragma once
// Building and counting runs of a piece of text, as the tests of hostile
// answers write them.
#include <string>

namespace plumade {

inline std::string Repeat(const std::string& piece, size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) text += piece;
    return text;
}

// How often the piece occurs in the text, without overlapping.
inline size_t Occurrences(const std::string& text, const std::string& piece) {
    size_t count = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size())) ++count;
    return count;
}

}  // namespace plumade
