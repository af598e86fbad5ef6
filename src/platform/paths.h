#pragma once
// Paths: joining a folder and a name, the running program's file, a program
// found in the folders of PATH.
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace plumade {

// The folder followed by the name, with one separator between them unless the
// folder already ends in one. An empty folder gives the bare name; a name
// that is itself a full path stands alone.
inline std::string JoinPath(const std::string& folder, const std::string& name) {
    return (std::filesystem::path(folder) / name).string();
}

// The path of the first file (not folder) named fileName in the folders of
// pathValue, a PATH value. Entries are trimmed of white space (up to U+0020);
// empty entries, which would mean the current folder, are skipped. A link
// counts when its target is a file; a folder the system will not look into
// counts as one without the file, as it does for the shell.
std::optional<std::string> FindOnPath(const std::string& pathValue, const std::string& fileName);

// The full path of the running program's executable file, from
// /proc/self/exe; empty with `error` set when it cannot be read.
std::string RunningProgramPath(std::error_code& error);

}  // namespace plumade
