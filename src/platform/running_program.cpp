/*
 * Resolves the /proc/self/exe link; on failure read_symlink sets error and the path is empty.
 */
#include "platform/running_program.h"

#include <filesystem>

namespace plumade {

std::string RunningProgramPath(std::error_code& error) {
    return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

}  // namespace plumade
