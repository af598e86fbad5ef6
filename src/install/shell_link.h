#pragma once
// A Windows shell link (".lnk") file with a target and a working folder, built
// byte by byte, so the desktop shortcut can be written without the Windows
// Script Host. The target is stated by its path alone (LinkInfo with a local
// base path), without an item ID list, which only Windows can form.
#include <string>

namespace plumade {

// The bytes of a shell link to `targetPath` that starts in `workingFolder`
// (both UTF-8). Strings are stored as UTF-16; the ANSI copy of the target
// that the format also requires holds "?" for every character outside ASCII.
std::string ShellLinkBytes(const std::string& targetPath, const std::string& workingFolder);

}  // namespace plumade
