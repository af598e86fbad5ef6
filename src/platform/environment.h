#pragma once
// Reading the process environment.
#include <string>

namespace plumade {

// The variable's value; an unset variable reads as empty.
std::string EnvironmentValue(const char* name);

}  // namespace plumade
