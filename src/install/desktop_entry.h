#pragma once
// The freedesktop launcher that lets the desktop's menu start the installed
// program (the ".lnk" shortcut means nothing to a Linux desktop).
#include <string>

namespace plumade {

inline constexpr const char* kDesktopEntryFileName = "plumade.desktop";

// The launcher's text for `programPath`, started in `workingFolder` (UTF-8):
// Exec holds the path as one quoted argument and Path the folder, both
// escaped so that any character of a file name reads back unchanged.
std::string DesktopEntryText(const std::string& programPath, const std::string& workingFolder);

}  // namespace plumade
