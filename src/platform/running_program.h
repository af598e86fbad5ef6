#pragma once
// Where the running program's file is.
#include <string>
#include <system_error>

namespace plumade {

// The full path of the running program's executable file, from
// /proc/self/exe; empty with `error` set when it cannot be read.
std::string RunningProgramPath(std::error_code& error);

}  // namespace plumade
