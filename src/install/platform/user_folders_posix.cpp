#include "install/platform/user_folders.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "install/user_dirs.h"
#include "platform/environment.h"

namespace plumade {

std::string ApplicationDataFolder() {
    // A relative $XDG_DATA_HOME is invalid and to be ignored.
    const std::string dataHome = EnvironmentValue("XDG_DATA_HOME");
    if (!dataHome.empty() && dataHome[0] == '/') return dataHome;
    const std::string home = EnvironmentValue("HOME");
    return home.empty() ? "" : home + "/.local/share";
}

std::string LauncherFolder() {
    const std::string dataHome = ApplicationDataFolder();
    return dataHome.empty() ? "" : dataHome + "/applications";
}

std::string IconFolder() {
    const std::string dataHome = ApplicationDataFolder();
    return dataHome.empty() ? "" : dataHome + "/icons/hicolor/scalable/apps";
}

std::string DesktopFolder() {
    const std::string home = EnvironmentValue("HOME");
    const std::string configHome = EnvironmentValue("XDG_CONFIG_HOME");
    const std::string configFolder = !configHome.empty() && configHome[0] == '/' ? configHome : home + "/.config";
    std::ifstream file(configFolder + "/user-dirs.dirs");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string desktop = UserDirFromFile(text, "XDG_DESKTOP_DIR", home).value_or(EnvironmentValue("XDG_DESKTOP_DIR"));
    if (desktop.empty()) desktop = home.empty() ? "" : home + "/Desktop";
    if (desktop.empty() || desktop[0] != '/') return "";
    // A session without a desktop names the home; the shortcut doesn't belong there.
    std::error_code error;
    if (!std::filesystem::is_directory(desktop, error) || std::filesystem::equivalent(desktop, home, error)) return "";
    return desktop;
}

}  // namespace plumade
