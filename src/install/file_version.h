#pragma once
// The four-part file version of a program file, as text.
#include <string>

namespace plumade {

inline constexpr const char* kNoProgramVersion = "0.0.0.0";

// "major.minor.release.build" from the version record stamped into the file
// at `path` (UTF-8); kNoProgramVersion for a file without a valid record, a file
// that is no ELF file, and a path that is missing or cannot be read. Windows
// builds have no reader for the version resource yet and always get the latter.
std::string ProgramVersion(const std::string& path);

}  // namespace plumade
