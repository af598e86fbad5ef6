#pragma once
#include <stdexcept>
#include <string>

namespace plumade {

// A failure the user can act on, with a message written for the user (UTF-8).
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// A fault in the program itself (a bad index, a fixed pattern that does not
// compile): no input of the user's causes it, so no message for the user.
class ProgrammingError : public std::logic_error {
public:
    explicit ProgrammingError(const std::string& message) : std::logic_error(message) {}
};

}  // namespace plumade
