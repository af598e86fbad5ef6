/*
 * Copies a variable's value out of the environment into a string of its own.
 */
#include "platform/environment.h"

#include <cstdlib>

namespace plumade {

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? "" : value;
}

}  // namespace plumade
