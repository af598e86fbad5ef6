/*
 * Works out the per-user folders for self-installation on POSIX from environment variables and,
 * for the desktop, the user-dirs.dirs file. ApplicationDataFolder is the base of the launcher and
 * icon folders, so an empty base leaves both empty. DesktopFolder reads the config file's text,
 * hands it to UserDirFromFile, and falls back to the environment and then ~/Desktop. It then
 * checks the result on disk.
 */
#include "install/platform/user_folders.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "platform/environment.h"

namespace plumade {
namespace {

// The value between the double quotes, its backslash escapes undone; nothing
// when the value is not quoted as the file's writers quote it.
std::optional<std::string> Unquote(const std::string& value) {
    // A value needs an opening quote and at least one more character; an unquoted one such as
    // $HOME/Desktop is rejected.
    if (value.size() < 2 || value.front() != '"') return std::nullopt;
    std::string plain;
    for (size_t i = 1; i < value.size(); ++i) {
        if (value[i] == '"') return plain;
        // A backslash makes the next character literal. Example: "a\"b" with its quotes yields
        // a"b.
        if (value[i] == '\\' && i + 1 < value.size()) ++i;
        plain += value[i];
    }
    // Reached when no closing quote follows, including when the value ends in a backslash.
    return std::nullopt;
}

}  // namespace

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
    // As with XDG_DATA_HOME, a relative XDG_CONFIG_HOME is ignored.
    const std::string configFolder = !configHome.empty() && configHome[0] == '/' ? configHome : home + "/.config";
    std::ifstream file(configFolder + "/user-dirs.dirs");
    // A missing or unreadable file leaves the text empty, so UserDirFromFile finds nothing and the
    // environment variable is used.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string desktop = UserDirFromFile(text, "XDG_DESKTOP_DIR", home).value_or(EnvironmentValue("XDG_DESKTOP_DIR"));
    // Example: HOME=/home/u, with no entry in the file and no variable, gives /home/u/Desktop.
    if (desktop.empty()) desktop = home.empty() ? "" : home + "/Desktop";
    // A relative value is never returned, and neither is the empty one left when HOME is unset.
    if (desktop.empty() || desktop[0] != '/') return "";
    // A session without a desktop names the home; the shortcut doesn't belong there.
    std::error_code error;
    // The shared error_code keeps both calls from throwing; if equivalent fails, for instance on
    // an empty home, it yields false and the desktop is kept.
    if (!std::filesystem::is_directory(desktop, error) || std::filesystem::equivalent(desktop, home, error)) return "";
    return desktop;
}

std::optional<std::string> UserDirFromFile(const std::string& fileText, const std::string& variable,
                                           const std::string& home) {
    std::optional<std::string> folder;
    std::istringstream lines(fileText);
    const std::string prefix = variable + "=";
    for (std::string line; std::getline(lines, line);) {
        const size_t start = line.find_first_not_of(" \t");
        // Leading spaces and tabs are skipped; the name must be followed directly by '=', so
        // XDG_DESKTOP_DIR2= does not match XDG_DESKTOP_DIR.
        if (start == std::string::npos || line.compare(start, prefix.size(), prefix) != 0) continue;
        std::optional<std::string> value = Unquote(line.substr(start + prefix.size()));
        if (!value) continue;
        // Only $HOME as a whole component is replaced. With home /home/u, "$HOME/Desktop" becomes
        // /home/u/Desktop, while "$HOMEDIR" stays as written.
        if (value->compare(0, 5, "$HOME") == 0 && (value->size() == 5 || (*value)[5] == '/'))
            value = home + value->substr(5);
        // A later match overwrites an earlier one; a line with a badly quoted value is skipped and
        // keeps the previous match.
        folder = std::move(value);
    }
    return folder;
}

}  // namespace plumade
