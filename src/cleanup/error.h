#pragma once
#include <stdexcept>
#include <string>

namespace plumade {

// Every failure of the program carries a message for the user (UTF-8).
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace plumade
