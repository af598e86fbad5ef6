#include "install/ensure_installed.h"

#include <filesystem>

#include "install/platform/install_files.h"
#include "install/platform/user_folders.h"
#include "install/program_version.h"

namespace plumade {
namespace {

namespace fs = std::filesystem;

std::string Join(const std::string& folder, const std::string& name) { return (fs::path(folder) / name).string(); }

struct InstallPaths {
    std::string installFolder;
    std::string runningProgram;
    std::string installedProgram;
};

InstallPaths FormPaths(InstallPlatform& platform) {
    InstallPaths paths;
    paths.installFolder = Join(ApplicationDataFolder(), kInstallFolderName);
    paths.runningProgram = platform.RunningProgramPath();
    paths.installedProgram = Join(paths.installFolder, fs::path(paths.runningProgram).filename().string());
    return paths;
}

// Empty when there is no installed copy, so that a program without version
// information ("0.0.0.0") still installs the first time.
std::string InstalledVersion(const InstallPaths& paths) {
    return FileExists(paths.installedProgram) ? ProgramVersion(paths.installedProgram) : "";
}

void CopyProgramFiles(const InstallPaths& paths, const std::vector<std::string>& companionFiles) {
    CopyFileReplacing(paths.runningProgram, paths.installedProgram);
    const std::string programFolder = fs::path(paths.runningProgram).parent_path().string();
    for (const std::string& name : companionFiles) {
        const std::string source = Join(programFolder, name);
        if (FileExists(source)) CopyFileReplacing(source, Join(paths.installFolder, name));
    }
}

// The escapes of a value of the string type: applied last, undone first by a reader.
std::string EscapeString(const std::string& value) {
    std::string escaped;
    for (const char c : value) {
        switch (c) {
            case '\\': escaped += "\\\\"; break;
            case '\n': escaped += "\\n"; break;
            case '\t': escaped += "\\t"; break;
            case '\r': escaped += "\\r"; break;
            default: escaped += c;
        }
    }
    // A leading space would be taken for the space around "=".
    if (!escaped.empty() && escaped[0] == ' ') escaped.replace(0, 1, "\\s");
    return escaped;
}

// One argument of Exec: in double quotes, with the characters that are
// special inside them escaped, and "%" doubled so it is no field code.
std::string QuoteExecArgument(const std::string& argument) {
    std::string quoted = "\"";
    for (const char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
        if (c == '%') quoted += '%';
    }
    return quoted + "\"";
}

// The icon and the menu launcher, then the desktop launcher where the
// session has a desktop folder; gives the desktop launcher's path, or empty.
// On Linux the menu is the launcher that matters, so a session without a
// desktop folder is no failure.
std::string WriteShortcuts(const InstallPaths& paths, const std::string& iconSvg) {
    std::string icon;
    const std::string icons = IconFolder();
    if (!icons.empty()) {
        CreateFolders(icons);
        icon = Join(icons, kIconFileName);
        WriteFileReplacing(icon, iconSvg);
    }
    const std::string entry = DesktopEntryText(paths.installedProgram, icon);
    const std::string launchers = LauncherFolder();
    if (!launchers.empty()) {
        CreateFolders(launchers);
        WriteFileReplacing(Join(launchers, kDesktopEntryFileName), entry);
    }
    const std::string desktop = DesktopFolder();
    if (desktop.empty()) return "";
    const std::string shortcut = Join(desktop, kShortcutFileName);
    WriteFileReplacing(shortcut, entry);
    MarkLaunchable(shortcut);
    return shortcut;
}

}  // namespace

InstallOutcome EnsureInstalled(InstallPlatform& platform, const std::vector<std::string>& companionFiles,
                               const std::string& iconSvg) {
    const InstallPaths paths = FormPaths(platform);
    InstallOutcome outcome{InstallStep::NothingToDo, paths.installFolder, paths.installedProgram, {}};
    if (!FolderExists(paths.installFolder)) CreateFolders(paths.installFolder);

    // Plain inequality, not "newer": an older program started elsewhere replaces a newer installed copy.
    if (InstalledVersion(paths) == ProgramVersion(paths.runningProgram)) return outcome;

    CopyProgramFiles(paths, companionFiles);
    outcome.desktopShortcut = WriteShortcuts(paths, iconSvg);
    outcome.step =
        paths.runningProgram == paths.installedProgram ? InstallStep::Installed : InstallStep::InstalledRelaunch;
    return outcome;
}

std::string DesktopEntryText(const std::string& programPath, const std::string& iconPath) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Plumade by Velmora\n"
           "Comment=Turns a chat assistant's Markdown answer into a Word, HTML or PDF document\n"
           "Exec=" + EscapeString(QuoteExecArgument(programPath)) + " %F\n"
           "Icon=" + EscapeString(iconPath) + "\n"
           "Terminal=false\n"
           "Categories=Office;\n"
           "MimeType=text/markdown;text/x-markdown;\n";
}

}  // namespace plumade
