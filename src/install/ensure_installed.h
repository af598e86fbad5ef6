#pragma once
// Self-installation at every start: when the per-user install folder holds no
// copy of the running program, or one whose version text differs, copy the
// program there, put a shortcut on the desktop, greet the user and hand over
// to the installed copy.
#include <string>
#include <vector>

#include "install/platform/install_platform.h"

namespace plumade {

inline constexpr const char* kInstallFolderName = "Plumade";
// The desktop shortcut: a launcher.
inline constexpr const char* kShortcutFileName = "Plumade by Velmora.desktop";
// The launcher the desktop's menu lists.
inline constexpr const char* kDesktopEntryFileName = "plumade.desktop";
inline constexpr const char* kIconFileName = "plumade.svg";

enum class InstallStep {
    NothingToDo,        // this version is installed already
    Installed,          // copied; the running program is the installed copy
    InstalledRelaunch,  // copied; the installed copy should take over from here
};

struct InstallOutcome {
    InstallStep step = InstallStep::NothingToDo;
    std::string installFolder;
    std::string installedProgram;
    // Empty when nothing was installed, or the session has no desktop folder.
    std::string desktopShortcut;
};

// `companionFiles` are the names of the files the program needs beside it
// (its reference document, its converter filter); those present beside the
// running program are copied with it, after it, in the order given. Nothing
// else of the folder is copied: started from a downloads or build folder, the
// user's profile would otherwise receive all of that folder. `iconSvg` is the
// program's icon, installed for the launchers to show.
//
// The desktop shortcut goes to the session's desktop folder; without one it
// is left out, and the menu entry is the program's launcher.
//
// Failures (a file that cannot be copied, a shortcut that cannot be written)
// raise Error and end the installation at that step; files copied before
// stay copied. The caller greets the user and starts the installed copy.
InstallOutcome EnsureInstalled(InstallPlatform& platform, const std::vector<std::string>& companionFiles,
                               const std::string& iconSvg);

// The freedesktop launcher's text for `programPath` with the icon at
// `iconPath` (UTF-8), for the menu and the desktop alike: Exec holds the path
// as one quoted argument, then the files a file manager hands over, Icon the
// icon's path, both escaped so that any character of a file name reads back
// unchanged. It offers itself for Markdown and text files. There is no Path:
// the program starts in the user's home, where its dialogs begin.
std::string DesktopEntryText(const std::string& programPath, const std::string& iconPath);

}  // namespace plumade
