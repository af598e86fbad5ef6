#pragma once
// Where self-installation puts things for this user. Paths are UTF-8; each
// is empty when it cannot be found (or the system has no such folder).
#include <string>

namespace plumade {

// The user's application-data folder: $XDG_DATA_HOME, by default ~/.local/share.
std::string ApplicationDataFolder();
// The folder whose launchers the desktop's menu lists.
std::string LauncherFolder();
// The folder of this user's scalable application icons.
std::string IconFolder();
// The user's profile folder, which holds "Desktop": $HOME.
std::string UserProfileFolder();

}  // namespace plumade
