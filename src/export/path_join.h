#pragma once
#include <string>

namespace plumade {

// The folder followed by the name, with a separator between them unless the
// folder already ends in one. An empty folder gives the bare name.
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace plumade
