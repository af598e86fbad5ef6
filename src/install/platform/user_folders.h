#pragma once
// Where self-installation puts things for this user. Paths are UTF-8; each
// is empty when it cannot be found (or the system has no such folder).
#include <optional>
#include <string>

namespace plumade {

// The user's application-data folder: $XDG_DATA_HOME, by default ~/.local/share.
std::string ApplicationDataFolder();
// The folder whose launchers the desktop's menu lists.
std::string LauncherFolder();
// The folder of this user's scalable application icons.
std::string IconFolder();
// The desktop folder of the user's session, as xdg-user-dir names it: the
// XDG_DESKTOP_DIR of $XDG_CONFIG_HOME/user-dirs.dirs, else of the
// environment, else ~/Desktop. Empty when that folder does not exist, or is
// the home itself (the session shows no desktop).
std::string DesktopFolder();

// The folder the text of a user-dirs.dirs file gives for `variable` (such as
// "XDG_DESKTOP_DIR"), from lines such as XDG_DESKTOP_DIR="$HOME/Desktop",
// with "$HOME" at its start replaced by `home`; nothing when the text has no
// such line. The last line for a variable counts, as when a shell reads it.
std::optional<std::string> UserDirFromFile(const std::string& fileText, const std::string& variable,
                                           const std::string& home);

}  // namespace plumade
