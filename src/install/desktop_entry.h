#pragma once
// The freedesktop launcher that starts the installed program from the
// desktop's menu and, as the desktop shortcut, from the desktop itself.
#include <string>

namespace plumade {

inline constexpr const char* kDesktopEntryFileName = "plumade.desktop";

// The launcher's text for `programPath` with the icon at `iconPath` (UTF-8):
// Exec holds the path as one quoted argument, then the files a file manager
// hands over, Icon the icon's path, both escaped so that any character of a
// file name reads back unchanged. It offers itself for Markdown and text
// files. There is no Path: the program starts in the user's home, where its
// dialogs begin.
std::string DesktopEntryText(const std::string& programPath, const std::string& iconPath);

}  // namespace plumade
