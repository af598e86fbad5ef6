#include "install/platform/user_folders.h"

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

std::string UserProfileFolder() { return EnvironmentValue("HOME"); }

}  // namespace plumade
