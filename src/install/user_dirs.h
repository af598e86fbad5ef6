#pragma once
// The freedesktop user-dirs.dirs file, which names the session's desktop,
// documents and other folders in lines such as XDG_DESKTOP_DIR="$HOME/Desktop".
#include <optional>
#include <string>

namespace plumade {

// The folder the file's text gives for `variable` (such as "XDG_DESKTOP_DIR"),
// with "$HOME" at its start replaced by `home`; nothing when the text has no
// such line. The last line for a variable counts, as when a shell reads it.
std::optional<std::string> UserDirFromFile(const std::string& fileText, const std::string& variable,
                                           const std::string& home);

}  // namespace plumade
